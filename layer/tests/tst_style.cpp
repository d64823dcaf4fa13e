// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The application's style, on a window of the controls it draws the edges of: borders,
// focus rings and the list's current line, in a light and a dark palette.
#include "colours.h"
#include "controls.h"
#include "style.h"
#include "updown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QtMath>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

class TestStyle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void bordersStandOut_data();
    void bordersStandOut();
    void focusIsVisible_data();
    void focusIsVisible();
    void currentLineStandsOut_data();
    void currentLineStandsOut();
    void scrollingLeavesNoTrace();
    void edgesAreEven_data();
    void edgesAreEven();
    void currentLineIsOneMark_data();
    void currentLineIsOneMark();
    void arrowsPointTheirWay_data();
    void arrowsPointTheirWay();
    void thumbStandsOut_data();
    void thumbStandsOut();

private:
    void show(const QString& palette);
    bool activate();
    QWidget* find(const QString& name) const;
    void grabWithAndWithoutFocus(const QString& control, const QString& elsewhere,
                                 QImage& unfocused, QImage& focused);

    QPalette palette_;
    std::unique_ptr<QWidget> window_;
    TListBox* list_ = nullptr;
};

void TestStyle::initTestCase()
{
    TStyle::Install();
    palette_ = QApplication::palette();
}

void TestStyle::cleanup()
{
    window_.reset();
    QApplication::setPalette(palette_);
}

// The device pixels a logical rectangle covers: its edges on the device's grid.
QRect DeviceRect(const QRect& r, qreal ratio)
{
    return QRect(QPoint(qRound(r.left() * ratio), qRound(r.top() * ratio)),
                 QPoint(qRound((r.right() + 1) * ratio) - 1, qRound((r.bottom() + 1) * ratio) - 1));
}

// The palettes the rows are drawn in: the style's own light one, a themed dark one, and two
// where no mix of the window's colours stands out (all one grey, and greys a shade apart).
QPalette Palette(const QString& name)
{
    if (name == QLatin1String("dark"))
        return DarkPalette();
    if (name == QLatin1String("one grey")) {
        const QColor grey(0x80, 0x80, 0x80);
        return QPalette(grey, grey, grey, grey, grey, grey, grey, grey, grey);
    }
    if (name == QLatin1String("close greys")) {
        const QColor text(0x70, 0x70, 0x70), ground(0x60, 0x60, 0x60), base(0x68, 0x68, 0x68);
        return QPalette(text, ground, ground, ground, ground, text, text, base, ground);
    }
    return QApplication::style()->standardPalette();
}

const char* const kPalettes[] = {"light", "dark", "one grey", "close greys"};

// As at a start under a themed desktop, the palette there before the window: an edit box,
// a default button, a list of 101 lines and a yellow memo in black.
void TestStyle::show(const QString& palette)
{
    QApplication::setPalette(Palette(palette));
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 260);
    auto* edit = new TEdit(window_.get());
    edit->setObjectName(QStringLiteral("edit"));
    edit->setGeometry(10, 10, 60, 22);
    edit->setText(QStringLiteral("3"));
    auto* digits = new TEdit(window_.get());
    digits->setGeometry(10, 100, 25, 28);
    digits->setText(QStringLiteral("2"));
    auto* upDown = new TUpDown(window_.get());
    upDown->setObjectName(QStringLiteral("upDown"));
    upDown->resize(24, 28);
    upDown->setAssociate(digits);
    auto* button = new TButton(window_.get());
    button->setObjectName(QStringLiteral("button"));
    button->setGeometry(10, 50, 80, 26);
    button->setText(QStringLiteral("Search"));
    button->setDefault(true);
    list_ = new TListBox(window_.get());
    list_->setObjectName(QStringLiteral("list"));
    list_->setGeometry(120, 10, 150, 230);
    for (int i = 0; i < 101; ++i)
        list_->Items().Add(QStringLiteral("line %1").arg(i));
    auto* memo = new TMemo(window_.get());
    memo->setObjectName(QStringLiteral("memo"));
    memo->setGeometry(290, 10, 120, 120);
    memo->setColor(Qt::yellow);
    memo->setFontColor(Qt::black);
    memo->setLines({QStringLiteral("Some words"), QStringLiteral("on two lines")});
    auto* across = new QScrollBar(Qt::Horizontal, window_.get());
    across->setObjectName(QStringLiteral("across"));
    across->setGeometry(290, 200, 120, 16);
    across->setRange(0, 100);
    across->setPageStep(10);
    across->setValue(40);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

bool TestStyle::activate()
{
    window_->activateWindow();
    return QTest::qWaitForWindowActive(window_.get());
}

QWidget* TestStyle::find(const QString& name) const
{
    return window_->findChild<QWidget*>(name);
}

// The control as the window shows it, with the focus elsewhere and then on it: its device
// pixels in the window, which may fall otherwise than in a picture of the control alone.
void TestStyle::grabWithAndWithoutFocus(const QString& control, const QString& elsewhere,
                                        QImage& unfocused, QImage& focused)
{
    QWidget* widget = find(control);
    QWidget* other = find(elsewhere);
    QVERIFY(widget && other);
    other->setFocus();
    QTRY_VERIFY(!widget->hasFocus());
    const QImage before = window_->grab().toImage();
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());
    const QImage after = window_->grab().toImage();
    const QRect box = DeviceRect(widget->geometry(), after.devicePixelRatio());
    unfocused = before.copy(box);
    focused = after.copy(box);
}

void TestStyle::bordersStandOut_data()
{
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QString>("control");
    // The sides that meet the window: the arrows meet the edit box on their left and each
    // other in the middle.
    QTest::addColumn<QString>("sides");
    for (const char* palette : kPalettes)
        for (const auto& [control, sides] :
             {std::pair{"edit", "tblr"}, std::pair{"list", "tblr"}, std::pair{"memo", "tblr"},
              std::pair{"button", "tblr"}, std::pair{"up arrow", "tr"},
              std::pair{"down arrow", "br"}})
            QTest::addRow("%s palette: %s", palette, control) << palette << control << sides;
}

// What a user must find: the outermost pixels of each box, the button and each arrow button
// against the window's just outside them, on every side that meets the window. Within a
// box's border, its own ground (seen down its left side, where no text comes); on an arrow
// button, the arrow against the face beside it.
void TestStyle::bordersStandOut()
{
    QFETCH(QString, palette);
    QFETCH(QString, control);
    QFETCH(QString, sides);
    show(palette);
    // Nothing focused: the border alone must do it.
    window_->setFocus();
    const auto* upDown = qobject_cast<TUpDown*>(find(QStringLiteral("upDown")));
    QVERIFY(upDown);
    QWidget* widget = control == QLatin1String("up arrow")     ? upDown->UpButton()
                      : control == QLatin1String("down arrow") ? upDown->DownButton()
                                                               : find(control);
    QVERIFY(widget);
    const QImage shown = window_->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    const QRect box =
        DeviceRect(QRect(widget->mapTo(window_.get(), QPoint(0, 0)), widget->size()), ratio);
    double lowest = 1e9;
    int samples = 0;
    int below = 0;
    const auto sample = [&](const QPoint& edge, const QPoint& outside) {
        const double c = Contrast(shown.pixelColor(edge), shown.pixelColor(outside));
        lowest = std::min(lowest, c);
        below += c < 3.0;
        ++samples;
    };
    for (int x = box.left(); x <= box.right(); ++x) {
        if (sides.contains('t'))
            sample({x, box.top()}, {x, box.top() - 1});
        if (sides.contains('b'))
            sample({x, box.bottom()}, {x, box.bottom() + 1});
    }
    for (int y = box.top(); y <= box.bottom(); ++y) {
        if (sides.contains('l'))
            sample({box.left(), y}, {box.left() - 1, y});
        if (sides.contains('r'))
            sample({box.right(), y}, {box.right() + 1, y});
    }
    qInfo("%s: border against the window %.2f:1 at the least", qPrintable(control), lowest);
    QCOMPARE(below, 0);
    QVERIFY(samples > 0);
    // No heavier than it needs to be, where the palette's own colours mix to 3:1.
    if (palette == QLatin1String("light") || palette == QLatin1String("dark"))
        QVERIFY2(lowest < 3.6, qPrintable(QString::number(lowest)));
    if (qobject_cast<QAbstractButton*>(widget) && widget->parentWidget() == upDown) {
        const QPoint centre = box.center();
        const QColor face = shown.pixelColor(box.left() + qRound(3 * ratio), centre.y());
        double strongest = 1;
        for (int y = box.top() + qRound(2 * ratio); y < box.bottom() - qRound(2 * ratio); ++y)
            for (int x = centre.x() - qRound(4 * ratio); x <= centre.x() + qRound(4 * ratio); ++x)
                strongest = std::max(strongest, Contrast(shown.pixelColor(x, y), face));
        qInfo("%s: the arrow against its face %.2f:1", qPrintable(control), strongest);
        QVERIFY(strongest >= 3.0);
    } else if (!qobject_cast<QAbstractButton*>(widget)) {
        // The border's width in device pixels: one logical pixel, rounded down.
        const int inside = int(ratio + 1e-6);
        const QColor ground = widget->palette().color(QPalette::Base);
        for (int y = box.top() + 2 * inside; y < box.bottom() - 2 * inside; ++y)
            for (int x = box.left() + inside; x < box.left() + 4 * inside; ++x)
                QCOMPARE(shown.pixelColor(x, y), ground);
    }
}

// A control to focus and one to leave the focus on, in the first of the palettes.
void AddFocusRows(std::size_t palettes)
{
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("elsewhere");
    for (std::size_t i = 0; i < palettes; ++i)
        for (const auto& [control, elsewhere] :
             {std::pair{"button", "memo"}, std::pair{"edit", "button"}, std::pair{"list", "button"},
              std::pair{"memo", "button"}})
            QTest::addRow("%s palette: %s", kPalettes[i], control)
                << kPalettes[i] << control << elsewhere;
}

void TestStyle::focusIsVisible_data()
{
    AddFocusRows(std::size(kPalettes));
}

// The same pixels with and without the focus: they must differ at least 3:1 all the way
// round the control, two pixels deep from its edge, so that a keyboard user sees where the
// focus is. The button is a default one, which some styles draw the same focused or not.
void TestStyle::focusIsVisible()
{
    QFETCH(QString, palette);
    QFETCH(QString, control);
    QFETCH(QString, elsewhere);
    show(palette);
    QVERIFY(activate());
    QImage unfocused, focused;
    grabWithAndWithoutFocus(control, elsewhere, unfocused, focused);

    // Per side, the share of its length where both pixels next to the edge changed 3:1.
    const int w = focused.width();
    const int h = focused.height();
    // Two logical pixels, in whole device pixels: rounded down at a fractional scale.
    const int reach = int(2 * focused.devicePixelRatio() + 1e-6);
    const auto changed = [&](int x, int y) {
        return Contrast(focused.pixelColor(x, y), unfocused.pixelColor(x, y)) >= 3.0;
    };
    const auto side = [&](bool across, bool far) {
        int hits = 0;
        const int length = across ? w : h;
        for (int i = 0; i < length; ++i) {
            bool hit = true;
            for (int d = 0; d < reach && hit; ++d) {
                const int depth = far ? (across ? h : w) - 1 - d : d;
                hit = across ? changed(i, depth) : changed(depth, i);
            }
            hits += hit;
        }
        return double(hits) / length;
    };
    const double top = side(true, false), bottom = side(true, true);
    const double left = side(false, false), right = side(false, true);
    qInfo("%s: a 3:1 change along %.0f%% of the top, %.0f%% bottom, %.0f%% left, %.0f%% right",
          qPrintable(control), 100 * top, 100 * bottom, 100 * left, 100 * right);
    for (const double share : {top, bottom, left, right})
        QVERIFY2(share >= 0.9,
                 qPrintable(QStringLiteral("a 3:1 change along %1% of the top, %2% bottom, %3% "
                                           "left, %4% right, not 90% of each")
                                .arg(qRound(100 * top))
                                .arg(qRound(100 * bottom))
                                .arg(qRound(100 * left))
                                .arg(qRound(100 * right))));
}

void TestStyle::currentLineStandsOut_data()
{
    QTest::addColumn<QString>("palette");
    QTest::addColumn<bool>("selected");
    for (const char* palette : kPalettes) {
        QTest::addRow("%s palette: current line", palette) << palette << false;
        QTest::addRow("%s palette: current and selected line", palette) << palette << true;
    }
}

// In the focused list, the ground of the current line against the lines either side of it,
// and its text against its ground, as a keyboard user must tell which line Ctrl+C copies.
void TestStyle::currentLineStandsOut()
{
    QFETCH(QString, palette);
    QFETCH(bool, selected);
    show(palette);
    QVERIFY(activate());
    list_->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list_->hasFocus());
    const QModelIndex current = list_->model()->index(3, 0);
    list_->selectionModel()->setCurrentIndex(current, selected ? QItemSelectionModel::ClearAndSelect
                                                               : QItemSelectionModel::Clear);
    const QImage shown = list_->viewport()->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    // A line's ground: its middle row's pixel near the right end, where no text reaches.
    const auto ground = [&](int row) {
        const QRect line = list_->visualRect(list_->model()->index(row, 0));
        return shown.pixelColor(int((line.right() - 3) * ratio), int(line.center().y() * ratio));
    };
    const QColor mark = ground(3);
    const double above = Contrast(mark, ground(2));
    const double below = Contrast(mark, ground(4));
    // Its text: the pixel of the line that differs most from its ground.
    const QRect line = list_->visualRect(current);
    double text = 1;
    for (int y = int(line.top() * ratio); y < int((line.bottom() + 1) * ratio); ++y)
        for (int x = int(line.left() * ratio); x < int((line.right() + 1) * ratio); ++x)
            text = std::max(text, Contrast(shown.pixelColor(x, y), mark));
    qInfo("current line %s: %.2f:1 against the line above, %.2f:1 below, text %.2f:1",
          qPrintable(mark.name()), above, below, text);
    QVERIFY(above >= 3.0);
    QVERIFY(below >= 3.0);
    QVERIFY(text >= 4.5);
}

// What the window system shows of the focused list after the wheel and Page Down, each of
// which moves what is shown already, and after the list is painted afresh: the same pixels,
// with nothing of the edge or the focus carried along with the lines.
void TestStyle::scrollingLeavesNoTrace()
{
    show(QStringLiteral("light"));
    QVERIFY(activate());
    const auto onScreen = [&] {
        // Painted: the updates a scroll posts, then those their painting posts.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QImage window = window_->screen()->grabWindow(window_->winId()).toImage();
        const qreal ratio = window.devicePixelRatio();
        return window.copy(QRect(list_->geometry().topLeft() * ratio, list_->size() * ratio));
    };
    onScreen();
    // A click on a line, three notches of the wheel, Page Down.
    const QPoint at = list_->visualRect(list_->model()->index(5, 0)).center();
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_VERIFY(list_->hasFocus());
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent wheel(at, list_->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list_->viewport(), &wheel);
        // Shown before the next, as notches come.
        onScreen();
    }
    QVERIFY(list_->verticalScrollBar()->value() > 0);
    QTest::keyClick(list_, Qt::Key_PageDown);
    const QImage scrolled = onScreen();
    list_->update();
    list_->viewport()->update();
    const QImage repainted = onScreen();
    QCOMPARE(scrolled.size(), repainted.size());
    int rows = 0;
    for (int y = 0; y < scrolled.height(); ++y)
        rows += std::memcmp(scrolled.constScanLine(y), repainted.constScanLine(y),
                            std::size_t(scrolled.bytesPerLine())) != 0;
    QCOMPARE(rows, 0);
}

void TestStyle::edgesAreEven_data()
{
    AddFocusRows(2);  // light and dark
}

// As the window shows them, at whatever scale the test runs: the border, and the ring with
// the focus, as many device pixels deep on every side: top and bottom at the middle, left
// and right a quarter of the way down.
void TestStyle::edgesAreEven()
{
    QFETCH(QString, palette);
    QFETCH(QString, control);
    QFETCH(QString, elsewhere);
    show(palette);
    QVERIFY(activate());
    // The list's current line, shown in reverse with the focus, away from where the sides
    // are measured.
    list_->setCurrentRow(8);
    QImage unfocused, focused;
    grabWithAndWithoutFocus(control, elsewhere, unfocused, focused);
    const QRect box = focused.rect();
    const int x = box.center().x();
    const int y = box.top() + box.height() / 4;
    // From the edge pixel inwards: x, y and the step inwards, for top, bottom, left, right.
    const struct {
        QPoint from;
        QPoint step;
    } sides[] = {{{x, box.top()}, {0, 1}},
                 {{x, box.bottom()}, {0, -1}},
                 {{box.left(), y}, {1, 0}},
                 {{box.right(), y}, {-1, 0}}};
    QList<int> border, ring;
    for (const auto& side : sides) {
        const QColor edge = unfocused.pixelColor(side.from);
        int b = 0;
        while (b < 8 && unfocused.pixelColor(side.from + b * side.step) == edge)
            ++b;
        int r = 0;
        while (r < 8 && Contrast(focused.pixelColor(side.from + r * side.step),
                                 unfocused.pixelColor(side.from + r * side.step)) >= 3.0)
            ++r;
        border << b;
        ring << r;
    }
    qInfo("%s: border %d %d %d %d, ring %d %d %d %d device pixels (top, bottom, left, right)",
          qPrintable(control), border[0], border[1], border[2], border[3], ring[0], ring[1],
          ring[2], ring[3]);
    QCOMPARE(QList<int>(4, border[0]), border);
    QCOMPARE(QList<int>(4, ring[0]), ring);
    QVERIFY(ring[0] > 0);
}

void TestStyle::currentLineIsOneMark_data()
{
    QTest::addColumn<QString>("style");
    for (const QString& style : QStyleFactory::keys())
        QTest::newRow(qPrintable(style)) << style;
}

// Under each style Qt offers here, the focused list's current line is marked once, by its
// reversed ground: along its edges, no pixel of another mark (a style's own focus
// rectangle).
void TestStyle::currentLineIsOneMark()
{
    QFETCH(QString, style);
    const auto* installed = qobject_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(installed);
    const QString before = installed->baseStyle()->name();
    QApplication::setStyle(QStyleFactory::create(style));
    TStyle::Install();
    show(QStringLiteral("light"));
    QVERIFY(activate());
    list_->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list_->hasFocus());
    list_->setCurrentRow(3, QItemSelectionModel::Clear);
    const QImage shown = list_->viewport()->grab().toImage();
    QApplication::setStyle(QStyleFactory::create(before));
    TStyle::Install();
    // Its edges, as far as the viewport shows it, less where its text may touch them (the
    // left half of the top and bottom).
    const QRect line =
        DeviceRect(list_->visualRect(list_->model()->index(3, 0)), shown.devicePixelRatio()) &
        shown.rect();
    const QColor mark = shown.pixelColor(line.right() - 3, line.center().y());
    int other = 0;
    for (int x = line.center().x(); x <= line.right(); ++x)
        other += (shown.pixelColor(x, line.top()) != mark) +
                 (shown.pixelColor(x, line.bottom()) != mark);
    for (int y = line.top(); y <= line.bottom(); ++y)
        other += (shown.pixelColor(line.left(), y) != mark) +
                 (shown.pixelColor(line.right(), y) != mark);
    qInfo("%s: %d pixels along the current line's edges unlike its ground %s", qPrintable(style),
          other, qPrintable(mark.name()));
    QCOMPARE(other, 0);
}

void TestStyle::arrowsPointTheirWay_data()
{
    QTest::addColumn<bool>("up");
    QTest::newRow("the up arrow: its tip at the top") << true;
    QTest::newRow("the down arrow: its tip at the bottom") << false;
}

// An arrow's ink is narrowest at its tip: the first row of it for the up arrow, the last for
// the down arrow. The ink is what differs from the button's face, read at its corner
// within the edge.
void TestStyle::arrowsPointTheirWay()
{
    QFETCH(bool, up);
    show(QStringLiteral("light"));
    auto* upDown = qobject_cast<TUpDown*>(find(QStringLiteral("upDown")));
    QVERIFY(upDown);
    QWidget* button = up ? upDown->UpButton() : upDown->DownButton();
    const QImage image = button->grab().toImage();
    const int edge = qCeil(3 * image.devicePixelRatio());
    const QRect inside = image.rect().adjusted(edge, edge, -edge, -edge);
    const QColor face = image.pixelColor(inside.topLeft());
    QList<int> widths;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        int width = 0;
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            width += std::abs(c.lightness() - face.lightness()) > 64;
        }
        if (width > 0)
            widths << width;
    }
    QVERIFY2(widths.size() >= 2, "no arrow drawn");
    if (up)
        QVERIFY2(widths.first() < widths.last(), "the up arrow points down");
    else
        QVERIFY2(widths.first() > widths.last(), "the down arrow points up");
    // Its slopes are smooth: pixels part covered come out between the face and the ink.
    int ink = face.lightness();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const int l = image.pixelColor(x, y).lightness();
            if (std::abs(l - face.lightness()) > std::abs(ink - face.lightness()))
                ink = l;
        }
    }
    int between = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const int l = image.pixelColor(x, y).lightness();
            between += std::abs(l - face.lightness()) > 16 && std::abs(l - ink) > 16;
        }
    }
    QVERIFY2(between > 0, "the arrow's slopes are stepped: no pixel between its face and ink");
}

void TestStyle::thumbStandsOut_data()
{
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QString>("bar");
    for (const char* palette : kPalettes)
        for (const char* bar : {"list", "across"})
            QTest::addRow("%s palette: %s", palette, bar) << palette << bar;
}

// Where in the list one is: the thumb's middle against the groove beyond each of its ends
// and beside it, where the groove shows, on a list of 101 lines and a bar across.
void TestStyle::thumbStandsOut()
{
    QFETCH(QString, palette);
    QFETCH(QString, bar);
    show(palette);
    auto* scrollBar = bar == QLatin1String("list") ? list_->verticalScrollBar()
                                                   : window_->findChild<QScrollBar*>(bar);
    QVERIFY(scrollBar && scrollBar->isVisible());
    scrollBar->setValue((scrollBar->minimum() + scrollBar->maximum()) / 2);
    QStyleOptionSlider option;
    option.initFrom(scrollBar);
    option.subControls = QStyle::SC_All;
    option.orientation = scrollBar->orientation();
    option.minimum = scrollBar->minimum();
    option.maximum = scrollBar->maximum();
    option.sliderPosition = option.sliderValue = scrollBar->value();
    option.singleStep = scrollBar->singleStep();
    option.pageStep = scrollBar->pageStep();
    const QStyle* style = scrollBar->style();
    const auto at = [&](QStyle::SubControl part) {
        const QRect r = style->subControlRect(QStyle::CC_ScrollBar, &option, part, scrollBar);
        return QRect(scrollBar->mapTo(window_.get(), r.topLeft()), r.size());
    };
    const QImage shown = window_->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    const QRect thumb = DeviceRect(at(QStyle::SC_ScrollBarSlider), ratio);
    const QRect groove = DeviceRect(at(QStyle::SC_ScrollBarGroove), ratio);
    QVERIFY(groove.contains(thumb));
    const bool across = option.orientation == Qt::Horizontal;
    const QColor middle = shown.pixelColor(thumb.center());
    const QPoint c = thumb.center();
    // Beyond either end, halfway to the groove's; beside it, a device pixel inside the bar.
    const QPoint samples[] = {across ? QPoint((groove.left() + thumb.left()) / 2, c.y())
                                     : QPoint(c.x(), (groove.top() + thumb.top()) / 2),
                              across ? QPoint((thumb.right() + groove.right()) / 2, c.y())
                                     : QPoint(c.x(), (thumb.bottom() + groove.bottom()) / 2),
                              across ? QPoint(c.x(), groove.top()) : QPoint(groove.left(), c.y()),
                              across ? QPoint(c.x(), groove.bottom())
                                     : QPoint(groove.right(), c.y())};
    for (const QPoint& p : samples) {
        const double ratioFound = Contrast(middle, shown.pixelColor(p));
        qInfo("thumb %s against the groove at (%d, %d): %.2f:1", qPrintable(middle.name()), p.x(),
              p.y(), ratioFound);
        QVERIFY(ratioFound >= 3.0);
    }
    // Two pixels of groove beside the thumb, the way across it: halfway through them, groove.
    const QRectF logical = at(QStyle::SC_ScrollBarSlider);
    const QPointF beside = across ? QPointF(logical.center().x(), logical.top() + 1.5)
                                  : QPointF(logical.left() + 1.5, logical.center().y());
    const QPoint p(qFloor(beside.x() * ratio), qFloor(beside.y() * ratio));
    QVERIFY2(
        shown.pixelColor(p) == shown.pixelColor(samples[0]),
        qPrintable(QStringLiteral("at (%1, %2), a pixel and a half inside the thumb's side, %3, "
                                  "not the groove's %4")
                       .arg(p.x())
                       .arg(p.y())
                       .arg(shown.pixelColor(p).name(), shown.pixelColor(samples[0]).name())));
}

QTEST_MAIN(TestStyle)
#include "tst_style.moc"
