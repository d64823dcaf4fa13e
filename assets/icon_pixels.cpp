// Writes the window icon's pixels as C++ arrays, premultiplied ARGB32 a row at a time, so
// that the program shows its icon without decoding a PNG as it starts.
// usage: icon_pixels OUT.cpp PNG...      (each PNG square; its side is its size)
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: icon_pixels OUT.cpp PNG...\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out << "// Made by icon_pixels from the icon's PNGs when the program was built.\n"
        << "#include \"iconpixels.h\"\n\nnamespace {\n";
    QStringList entries;
    for (int i = 2; i < argc; ++i) {
        const QImage image = QImage(QString::fromLocal8Bit(argv[i]))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "icon_pixels: %s is not a square picture\n", argv[i]);
            return 1;
        }
        const QString name = QStringLiteral("kIcon%1").arg(image.width());
        out << "\nconst quint32 " << name << "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if ((y * image.width() + x) % 8 == 0)
                    out << "\n   ";
                out << " 0x" << QString::number(row[x], 16).rightJustified(8, '0') << ',';
            }
        }
        out << "\n};\n";
        entries << QStringLiteral("    {%1, %2},").arg(image.width()).arg(name);
    }
    out << "\n}  // namespace\n\nconst IconPixels kIconPixels[] = {\n"
        << entries.join('\n') << "\n};\nconst int kIconPixelsCount = " << entries.size() << ";\n";
    return out.status() == QTextStream::Ok && file.flush() ? 0 : 1;
}
