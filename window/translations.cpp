/*
 * Installs up to two translators: Qt's own qtbase catalogue, and a small built-in one for the
 * words in kWords. LayerTranslator settles on one language when constructed, and translate then
 * looks only at that language's row. Both choose by the default QLocale at the time of the call,
 * so a change of locale afterwards has no effect on them. A translator with nothing to offer is
 * deleted instead of installed; the others belong to the application object.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>
#include <cstring>

namespace {

// The layer's own words, in the languages Qt's translations cover, kept here rather than
// in Qt's message files so that building needs no translation tools for a word or two.
struct Word {
    const char* language;  // as QLocale names it: de, pt_BR
    // Context and source must match the caller's strings exactly, ampersand included, or the row
    // is not found.
    const char* context;
    const char* source;
    const char* translation;
};
constexpr std::array kWords{
    Word{"ar", "TListBox", "Copy &All", "انسخ ال&كل"},
    Word{"bg", "TListBox", "Copy &All", "Копиране на &всичко"},
    Word{"ca", "TListBox", "Copy &All", "Copia-ho &tot"},
    Word{"cs", "TListBox", "Copy &All", "Kopírovat &vše"},
    Word{"da", "TListBox", "Copy &All", "Kopiér &alt"},
    Word{"de", "TListBox", "Copy &All", "&Alles kopieren"},
    Word{"es", "TListBox", "Copy &All", "Copiar &todo"},
    Word{"fa", "TListBox", "Copy &All", "کپی &همه"},
    Word{"fi", "TListBox", "Copy &All", "Kopioi k&aikki"},
    Word{"fr", "TListBox", "Copy &All", "Copier &tout"},
    Word{"he", "TListBox", "Copy &All", "העתק ה&כל"},
    Word{"hr", "TListBox", "Copy &All", "Kopiraj &sve"},
    Word{"hu", "TListBox", "Copy &All", "&Összes másolása"},
    Word{"it", "TListBox", "Copy &All", "Copia &tutto"},
    Word{"ja", "TListBox", "Copy &All", "すべてコピー(&A)"},
    Word{"ko", "TListBox", "Copy &All", "모두 복사(&A)"},
    Word{"lv", "TListBox", "Copy &All", "Kopēt &visu"},
    Word{"nl", "TListBox", "Copy &All", "&Alles kopiëren"},
    Word{"nn", "TListBox", "Copy &All", "Kopier &alt"},
    Word{"pl", "TListBox", "Copy &All", "Skopiuj &wszystko"},
    Word{"pt", "TListBox", "Copy &All", "Copiar &tudo"},
    Word{"pt_BR", "TListBox", "Copy &All", "Copiar &tudo"},
    Word{"ru", "TListBox", "Copy &All", "Копировать &всё"},
    Word{"sk", "TListBox", "Copy &All", "Kopírovať &všetko"},
    Word{"tr", "TListBox", "Copy &All", "&Tümünü Kopyala"},
    Word{"uk", "TListBox", "Copy &All", "Копіювати &все"},
    Word{"zh_CN", "TListBox", "Copy &All", "全部复制(&A)"},
    Word{"zh_TW", "TListBox", "Copy &All", "全部複製(&A)"},
};

class LayerTranslator final : public QTranslator {
public:
    explicit LayerTranslator(QObject* parent) : QTranslator(parent)
    {
        // The user's first language that has words here, most particular first (pt_BR, pt).
        for (QString name : QLocale().uiLanguages()) {
            // uiLanguages() separates with hyphens, the table with underscores.
            name.replace('-', '_');
            // Drops the last part on each round: de_DE has no row, so de is tried next. A name
            // without an underscore becomes empty and ends the loop.
            for (; !name.isEmpty(); name = name.section('_', 0, -2)) {
                for (const Word& w : kWords)
                    if (name == QLatin1String(w.language))
                        language_ = w.language;
                if (language_)
                    return;
            }
        }
    }

    // The base class judges by loaded message data, and this translator loads none.
    bool isEmpty() const override { return !language_; }

    // A null string means "not mine", and Qt then asks the next translator or falls back to the
    // source text. The plural count is ignored.
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int) const override
    {
        // qtTrId asks with no context.
        if (!language_ || disambiguation || !context || !source)
            return {};
        // Languages are compared by address, not by text: language_ was copied from a row of this
        // table, and each language has one row.
        for (const Word& w : kWords)
            if (w.language == language_ && !std::strcmp(w.context, context) &&
                !std::strcmp(w.source, source))
                return QString::fromUtf8(w.translation);
        return {};
    }

private:
    // Stays null when none of the user's languages has a row.
    const char* language_ = nullptr;
};

}  // namespace

void InstallTranslations(QCoreApplication& application)
{
    auto* qt = new QTranslator(&application);
    // Fails when no catalogue fits the locale; Qt's texts then stay as written in its source.
    if (qt->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    // Qt asks the translator installed last first, so this one is consulted before Qt's catalogue.
    auto* layer = new LayerTranslator(&application);
    if (!layer->isEmpty())
        QCoreApplication::installTranslator(layer);
    else
        delete layer;
}
