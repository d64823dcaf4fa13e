// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The main window as designed: its controls, their places, fonts and colours, whatever the
// system font and palette.
#include "colours.h"
#include "designed_geometry.h"
#include "form1_fixture.h"

#include <QAccessible>
#include <QFile>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

class TestForm1 : public Form1Fixture {
    Q_OBJECT

private slots:
    void initTestCase() { startApplication(); }
    void init() { showForm(); }
    void cleanup() { closeForm(); }

    void window();
    void controls();
    void layoutSettingsAreProperties_data();
    void layoutSettingsAreProperties();
    void geometry_data();
    void geometry();
    void everyControlIsDesigned();
    void statusBarFitsTheSystemFont_data();
    void statusBarFitsTheSystemFont();
    void autoSizedHeading();
    void fonts_data();
    void fonts();
    void textsFitTheirBoxes();
    void memoLines();
    void picture();
    void resizeMovesOnlyTheStatusBar_data();
    void resizeMovesOnlyTheStatusBar();
    void accessibleNames_data();
    void accessibleNames();
    void textContrast_data();
    void textContrast();
    void stackingOrder();
    void aLaterShowKeepsWhereTheUserPutIt();

private:
    void showWithPalette(bool dark);
};

void TestForm1::window()
{
    // Named as the program names its one instance, not as its class.
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Quinnet #5"));
    QCOMPARE(form_->size(), QSize(688, 453));
    QCOMPARE(form_->Position(), TForm::poDesktopCenter);
    const QFont font = form_->font();
    QCOMPARE(form_->property("fontName").toString(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(font.pixelSize(), 11);
    QVERIFY(!font.bold());
    if (OnWayland())
        return;  // the compositor places the window
    const QRect available = form_->screen()->availableGeometry();
    // Centred with its frame, but never with the title bar off the screen; how thick the
    // frame is, is the window manager's business.
    const QRect frame = form_->frameGeometry();
    // A copy of the frame is centred on the available area to find where the real one should
    // stand. The larger of the two edges is then taken, so a frame taller than the screen is
    // expected at the top of the area and not above it.
    QRect centred = frame;
    centred.moveCenter(available.center());
    const QPoint offset = frame.topLeft() - QPoint(std::max(centred.left(), available.left()),
                                                   std::max(centred.top(), available.top()));
    // The slack in each direction is the total thickness of the frame plus one pixel. With a frame
    // 8 pixels wider than the form, a horizontal offset of up to 9 passes.
    QVERIFY2(qAbs(offset.x()) <= 1 + frame.width() - form_->width() &&
                 qAbs(offset.y()) <= 1 + frame.height() - form_->height(),
             "the window is centred on the desktop when first shown");
}

// The layout's settings of each control.
void TestForm1::controls()
{
    QCOMPARE(form_->SearchUpBtn->text(), QStringLiteral(" Search "));
    QCOMPARE(form_->Label1->Caption(),
             QStringLiteral("How many digits in the \"emirp\" we are searching for?"));
    QVERIFY(!form_->Label1->AutoSize());
    QVERIFY(form_->Label1->wordWrap());
    QCOMPARE(form_->Label1->buddy(), form_->DigitsEdt);
    QCOMPARE(form_->Label2->Caption(), QStringLiteral("The first 100"));
    // The limits 2 and 9, together with no wrapping, are what searchAfterArrows counts on when it
    // clicks past either end.
    QCOMPARE(form_->UpDown1->Min(), 2);
    QCOMPARE(form_->UpDown1->Max(), 9);
    QVERIFY(!form_->UpDown1->Wrap());
    QCOMPARE(form_->UpDown1->Associate(), form_->DigitsEdt);
    QCOMPARE(form_->ListBox1->ItemHeight(), 13);
    QVERIFY(!form_->ListBox1->isSortingEnabled());
    QCOMPARE(form_->Memo1->palette().color(QPalette::Base), QColor(Qt::yellow));
    QVERIFY(!form_->Memo1->isReadOnly());
    QCOMPARE(form_->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(form_->StatusBar1->PanelText(),
             QStringLiteral("Quinnet #5 \u00b7 an emirp puzzle, answered by search"));
}

// Each setting the layout gives a control is a property of its class, which reads back what
// the layout set: a form saved by Qt Designer sets them by name, as dynamic properties,
// which only a declared property turns into its setter. Rectangles, pictures, names of
// other controls and enumerations are checked as declared alone.
void TestForm1::layoutSettingsAreProperties_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    // The macro has to expand to a string literal, since QStringLiteral accepts nothing else. The
    // layout is read as a file here, so the rows follow the layout without a list kept by hand.
    QFile file(QStringLiteral(QUINNET_FORM_LAYOUT));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader ui(&file);
    // A stack of the names of the widgets that are open at this point of the file. The last entry
    // owns the property being read, and the first is the form itself.
    QStringList controls;
    while (!ui.atEnd()) {
        ui.readNext();
        // The closing tag pops the name, so properties that follow a nested widget belong to its
        // parent again.
        if (ui.isEndElement() && ui.name() == QLatin1String("widget"))
            controls.removeLast();
        if (!ui.isStartElement())
            continue;
        if (ui.name() == QLatin1String("widget")) {
            controls << ui.attributes().value(QLatin1String("name")).toString();
            continue;
        }
        // Property elements outside any widget have no owner to test, and the empty check also
        // keeps last() below from being called on an empty list.
        if (ui.name() != QLatin1String("property") || controls.isEmpty())
            continue;
        const QString property = ui.attributes().value(QLatin1String("name")).toString();
        // Designer and uic set a label's buddy themselves (controls proves it).
        if (property == QLatin1String("buddy"))
            continue;
        // Steps from the property element into its child, whose tag gives the type of the value.
        QVERIFY(ui.readNextStartElement());
        const QString type = ui.name().toString();
        // Stays invalid for the types not read below, which tells the test to check the
        // declaration and skip the value.
        QVariant value;
        if (type == QLatin1String("string")) {
            value = ui.readElementText();
        } else if (type == QLatin1String("number")) {
            value = ui.readElementText().toInt();
        } else if (type == QLatin1String("bool")) {
            value = ui.readElementText() == QLatin1String("true");
        } else if (type == QLatin1String("stringlist")) {
            // Reads child strings until the end tag of the list, where readNextStartElement gives
            // false. The reader then stands at the end of the element, as it does after
            // readElementText.
            QStringList lines;
            while (ui.readNextStartElement())
                lines << ui.readElementText();
            value = lines;
        } else if (type == QLatin1String("color")) {
            // Takes the three child elements in file order as red, green and blue, so 255, 255, 0
            // becomes yellow.
            int rgb[3] = {};
            for (int& part : rgb) {
                QVERIFY(ui.readNextStartElement());
                part = ui.readElementText().toInt();
            }
            // The loop stops at the end of the third part; this moves on to the end of the colour
            // element itself.
            ui.skipCurrentElement();
            value = QColor(rgb[0], rgb[1], rgb[2]);
        } else {
            ui.skipCurrentElement();
        }
        // One entry on the stack means the property is the form's own. It is passed as an empty
        // control name, while the row's title still shows the real one.
        QTest::addRow("%s.%s", qPrintable(controls.last()), qPrintable(property))
            << (controls.size() == 1 ? QString() : controls.last()) << property << value;
    }
    // The loop also ends on malformed XML, because atEnd is true after an error. Without this
    // check a broken layout would just give fewer rows.
    QVERIFY2(!ui.hasError(), qPrintable(ui.errorString()));
}

void TestForm1::layoutSettingsAreProperties()
{
    QFETCH(QString, control);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    // findChild looks at descendants and would not find the form itself, so an empty name selects
    // the form directly.
    const QObject* widget = control.isEmpty() ? form_.get() : form_->findChild<QWidget*>(control);
    QVERIFY(widget);
    // Asking the meta-object matters because setProperty with an undeclared name creates a dynamic
    // property, which property() would read back without complaint. Inherited properties count as
    // declared.
    QVERIFY2(widget->metaObject()->indexOfProperty(qPrintable(property)) >= 0,
             "not a property of its class");
    if (value.isValid())
        QCOMPARE(widget->property(qPrintable(property)), value);
}

void TestForm1::geometry_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    for (const auto& [control, geometry] : LayoutGeometry())
        QTest::newRow(qPrintable(control)) << control << geometry;
}

// Every control the layout makes has its place written down above, or is one that places
// itself: the heading sized to its caption and the status bar.
void TestForm1::everyControlIsDesigned()
{
    QFile file(QStringLiteral(QUINNET_FORM_LAYOUT));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader ui(&file);
    QStringList made;
    int depth = 0;
    while (!ui.atEnd()) {
        ui.readNext();
        if (ui.name() != QLatin1String("widget"))
            continue;
        if (ui.isStartElement() && ++depth == 2)
            made << ui.attributes().value(QLatin1String("name")).toString();
        else if (ui.isEndElement())
            --depth;
    }
    QVERIFY2(!ui.hasError(), qPrintable(ui.errorString()));
    QStringList designed{QStringLiteral("Label2"), QStringLiteral("StatusBar1")};
    for (const auto& [control, geometry] : LayoutGeometry())
        designed << control;
    made.sort();
    designed.sort();
    QCOMPARE(made, designed);
}

void TestForm1::geometry()
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    const auto* widget = form_->findChild<QWidget*>(control);
    QVERIFY(widget);
    // The rectangle is relative to the parent widget, so the place of the window on the screen
    // does not matter here.
    QCOMPARE(widget->geometry(), geometry);
}

// The status bar keeps the system's font, whichever it is, and is as high as its text needs;
// the window grows by what it needs beyond its designed 19 px, so that every control stays
// where it was designed and wholly above the bar, and the credit shows to its end or ends
// in "…", assistive technology hearing all of it. The font is the system's as the window
// opens (a desktop's setting) or changes while it shows.
void TestForm1::statusBarFitsTheSystemFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("whileShown");
    QTest::newRow("the system's own") << QString() << 0 << false;
    QTest::newRow("a serif face") << QStringLiteral("DejaVu Serif") << 9 << true;
    for (const int points : {16, 20, 24, 28}) {
        QTest::addRow("%d pt as the window opens", points)
            << QStringLiteral("DejaVu Sans") << points << false;
        QTest::addRow("%d pt while it shows", points)
            << QStringLiteral("DejaVu Sans") << points << true;
    }
}

void TestForm1::statusBarFitsTheSystemFont()
{
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(bool, whileShown);
    if (!family.isEmpty()) {
        QFont font(family);
        font.setPointSize(pointSize);
        if (!whileShown)
            form_.reset();
        QApplication::setFont(font);
        if (!whileShown)
            init();
    }
    const QFont system = QApplication::font();
    const TStatusBar* bar = form_->StatusBar1;
    QTRY_COMPARE(bar->font().family(), system.family());
    QCOMPARE(bar->font().pointSize(), system.pointSize());
    QTRY_COMPARE(form_->size(), LeastClientSize(*form_, system));
    QCOMPARE(bar->geometry(), StatusBarGeometry(*form_, system));
    for (const auto& [control, geometry] : LayoutGeometry()) {
        const auto* widget = form_->findChild<QWidget*>(control);
        QCOMPARE(widget->geometry(), geometry);
        QVERIFY2(widget->geometry().bottom() < bar->y(),
                 qPrintable(QStringLiteral("%1 reaches down to %2, the bar starts at %3")
                                .arg(control)
                                .arg(widget->geometry().bottom())
                                .arg(bar->y())));
    }
    const QString credit = QStringLiteral("Quinnet #5 \u00b7 an emirp puzzle, answered by search");
    const auto* panel = bar->findChild<QLabel*>();
    QVERIFY(panel);
    const QString shown = panel->text();
    QVERIFY2(shown == credit ||
                 (shown.endsWith(QChar(0x2026)) && credit.startsWith(shown.chopped(1))),
             qPrintable(shown));
    QVERIFY2(bar->fontMetrics().horizontalAdvance(shown) <= panel->contentsRect().width(),
             qPrintable(QStringLiteral("\"%1\" is wider than the bar").arg(shown)));
    QCOMPARE(
        QAccessible::queryAccessibleInterface(const_cast<QLabel*>(panel))->text(QAccessible::Name),
        credit);
}

// Label2 keeps its designed corner and takes the size of its caption.
void TestForm1::autoSizedHeading()
{
    const TLabel* label = form_->Label2;
    QVERIFY(label->AutoSize());
    QCOMPARE(label->pos(), QPoint(520, 24));
    // The size follows from the font's metrics, so it is compared with the label's own hint and
    // not with fixed numbers. The width check below makes sure the hint really covers the caption.
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->Caption()));
}

void TestForm1::fonts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    const QString sans = QStringLiteral("MS Sans Serif");
    QTest::newRow("Label1: 16 px") << "Label1" << sans << 16 << false;
    QTest::newRow("Label2: 16 px") << "Label2" << sans << 16 << false;
    QTest::newRow("SearchUpBtn: 16 px") << "SearchUpBtn" << sans << 16 << false;
    QTest::newRow("DigitsEdt: 16 px bold") << "DigitsEdt" << sans << 16 << true;
    QTest::newRow("Memo1: 16 px bold") << "Memo1" << sans << 16 << true;
    // The list sets no font of its own: it takes the window's.
    QTest::newRow("ListBox1: the window's 11 px") << "ListBox1" << QString() << 11 << false;
}

void TestForm1::fonts()
{
    QFETCH(QString, control);
    QFETCH(QString, fontName);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    const auto* widget = form_->findChild<QWidget*>(control);
    QVERIFY(widget);
    // An empty expected name means that the control reports no font name of its own; its size then
    // has to come from the window.
    QCOMPARE(widget->property("fontName").toString(), fontName);
    QCOMPARE(widget->font().pixelSize(), pixelSize);
    QCOMPARE(widget->font().bold(), bold);
    // The missing Windows face falls back to its metric-compatible free stand-in.
    QCOMPARE(QFontInfo(widget->font()).family(), QStringLiteral("Liberation Sans"));
}

void TestForm1::textsFitTheirBoxes()
{
    for (const TLabel* label : {form_->Label1, form_->Label2}) {
        // Lays the caption out with word wrap in the label's content area. Text that needs more
        // room gives a rectangle reaching outside that area, so containment proves that nothing is
        // cut off.
        const QRect needed = label->fontMetrics().boundingRect(
            label->contentsRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
            label->Caption());
        QVERIFY2(label->contentsRect().contains(needed), qPrintable(label->objectName()));
    }

    const QFontMetrics button(form_->SearchUpBtn->font());
    QVERIFY(button.horizontalAdvance(form_->SearchUpBtn->text()) < form_->SearchUpBtn->width());

    // Every memo line stays on one line, and the last one is inside the visible area.
    const TMemo* memo = form_->Memo1;
    // A block is one line of the memo's text, and its layout counts the rows it takes on screen.
    // The memo wraps at its width, so a count of 2 means that the line was too wide for the box.
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
        QVERIFY2(b.layout()->lineCount() == 1, qPrintable("wrapped: " + b.text()));
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    // cursorRect is in viewport coordinates, so its bottom can be compared directly with the
    // viewport's height. The cursor at the end of the text stands for the last line.
    QVERIFY(memo->cursorRect(end).bottom() <= memo->viewport()->height());
}

void TestForm1::memoLines()
{
    // The comparison is exact: double spaces, spaces at the ends of lines and empty entries all
    // count, including the two empty lines at the end.
    const QStringList expected{
        "An \"emirp\"  (\"prime\" spelled ",
        "backwards),   is a prime number ",
        "which forms a different prime ",
        "when its digits are reversed.",
        "",
        "A prime number is a integer with ",
        "no exact integer divisors",
        "except 1 and the number itself.",
        "",
        "The text on the back of our next",
        " Quinnet will say \"The smallest ",
        "3-digit emirp\"",
        "",
        "What number should we place on ",
        "the front? ",
        "",
        "",
    };
    QCOMPARE(form_->Memo1->Lines(), expected);
}

// The bitmap is drawn at the control's top-left, unscaled; the rest of the box is bare. At a
// device pixel ratio of 2 the picture drawn at twice the size takes its place, pixel for pixel.
void TestForm1::picture()
{
    const QImage bitmap(QStringLiteral(":/assets/quinnets.bmp"));
    QCOMPARE(bitmap.size(), QSize(134, 132));
    QCOMPARE(bitmap.depth(), 32);  // Qt loads 24-bit BMPs as RGB32
    const QImage bitmap2x(QStringLiteral(":/assets/quinnets@2x.png"));
    QCOMPARE(bitmap2x.size(), QSize(268, 264));

    const qreal ratio = form_->devicePixelRatioF();
    QVERIFY2(ratio == 1 || ratio == 2, "this test runs at scale 1 or 2");
    // Picks the image that should have been drawn at this scale. The grab is in device pixels, so
    // at ratio 2 the 137 by 137 control gives an image of 274 by 274.
    const QImage& expected = ratio == 2 ? bitmap2x : bitmap;
    const QImage shown = form_->Image1->grab().toImage();
    QCOMPARE(shown.size(), QSize(137, 137) * ratio);
    QCOMPARE(form_->Image1->geometry(), QRect(328, 24, 137, 137));
    // Sample points in logical coordinates. They include the first pixel, (0, 0), and the last,
    // (133, 131), of the 134 by 132 picture, so a shift or a stretch would show.
    for (const QPoint logical : {QPoint(0, 0), QPoint(67, 66), QPoint(133, 131), QPoint(5, 120),
                                 QPoint(31, 31), QPoint(60, 62)}) {
        for (const QPoint offset : {QPoint(0, 0), QPoint(1, 1)}) {
            // At ratio 2 the offset reaches a second device pixel of the same logical one: (67,
            // 66) gives (134, 132) and (135, 133). Simple doubling of the small picture could
            // differ there. At ratio 1 the offset vanishes and both passes read the same pixel.
            const QPoint p = logical * ratio + offset * (ratio - 1);
            QVERIFY2(shown.pixel(p) == expected.pixel(p),
                     qPrintable(QStringLiteral("at %1,%2").arg(p.x()).arg(p.y())));
        }
    }
    const QColor bare = form_->Image1->palette().color(QPalette::Window);
    // Column 135 lies right of the picture, which ends at 133, but still inside the 137 wide
    // control. Both points should therefore show the window colour.
    QCOMPARE(shown.pixelColor(QPoint(135, 135) * ratio), bare);
    QCOMPARE(shown.pixelColor(QPoint(135, 10) * ratio), bare);
}

void TestForm1::resizeMovesOnlyTheStatusBar_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("size");
    QTest::newRow("larger") << QSize(900, 700) << QSize(900, 700);
    // No smaller than designed, or than the screen's room where that is smaller (at scale 2).
    QTest::newRow("smaller: no smaller than designed") << QSize(400, 300) << QSize(688, 453);
    QTest::newRow("back to designed") << QSize(688, 453) << QSize(688, 453);
}

void TestForm1::resizeMovesOnlyTheStatusBar()
{
    QFETCH(QSize, asked);
    QFETCH(QSize, size);
    QHash<QWidget*, QRect> before;
    for (QWidget* w : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        before.insert(w, w->geometry());

    form_->resize(asked);
    const QSize room =
        form_->screen()->availableGeometry().size().shrunkBy(form_->windowHandle()->frameMargins());
    QTRY_COMPARE(form_->size(), asked.expandedTo(size.boundedTo(room)));

    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.key() == form_->StatusBar1)
            continue;
        QCOMPARE(it.key()->geometry(), it.value());
    }
    QCOMPARE(form_->StatusBar1->geometry(), StatusBarGeometry(*form_, QApplication::font()));
}

void TestForm1::accessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    const std::pair<const char*, const char*> names[]{
        {"SearchUpBtn", "Search"},
        {"DigitsEdt", "Digits"},
        {"UpDown1", "Digit count"},
        {"ListBox1", "Results"},
        {"Memo1", "Puzzle"},
        {"Image1", "Numbered Quinnets"},
        {"StatusBar1", "Status"},
        {"Label1", "How many digits in the \"emirp\" we are searching for?"},
        {"Label2", "The first 100"},
    };
    for (const auto& [control, name] : names)
        QTest::newRow(control) << control << QString::fromLatin1(name);
}

void TestForm1::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    auto* widget = form_->findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    // Asks through Qt's accessibility interface, as a screen reader would, so the name is checked
    // where it is used and not in the property that supplies it.
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void TestForm1::textContrast_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("background");
    // Pairs each control with the palette roles of its text and of what lies behind it. The roles
    // travel through the table as int and are cast back in the test.
    const QList<std::tuple<const char*, QPalette::ColorRole, QPalette::ColorRole>> controls{
        {"Memo1", QPalette::Text, QPalette::Base},
        {"Label1", QPalette::WindowText, QPalette::Window},
        {"Label2", QPalette::WindowText, QPalette::Window},
        {"DigitsEdt", QPalette::Text, QPalette::Base},
        {"ListBox1", QPalette::Text, QPalette::Base},
        {"SearchUpBtn", QPalette::ButtonText, QPalette::Button},
        {"StatusBar1", QPalette::WindowText, QPalette::Window},
    };
    for (const bool dark : {false, true})
        for (const auto& [control, text, background] : controls)
            QTest::addRow("%s palette: %s", dark ? "dark" : "light", control)
                << dark << control << int(text) << int(background);
}

// Every text stays readable whatever the desktop's palette, the yellow puzzle box too.
void TestForm1::textContrast()
{
    QFETCH(bool, dark);
    QFETCH(QString, control);
    QFETCH(int, text);
    QFETCH(int, background);
    // Replaces the form that init built, so widgets may be looked up only after this call.
    showWithPalette(dark);
    const auto* widget = form_->findChild<QWidget*>(control);
    QVERIFY(widget);
    const QPalette p = widget->palette();
    // Names the active colour group outright, so the result does not depend on whether the window
    // has become active.
    const QColor fore = p.color(QPalette::Active, QPalette::ColorRole(text));
    const QColor back = p.color(QPalette::Active, QPalette::ColorRole(background));
    const double ratio = Contrast(fore, back);
    QVERIFY2(
        ratio >= 7.0,
        qPrintable(
            QStringLiteral("%1 on %2: %3:1").arg(fore.name(), back.name()).arg(ratio, 0, 'f', 2)));
    // Makes sure the contrast is not reached by giving up the yellow background under a dark
    // palette.
    if (control == QLatin1String("Memo1"))
        QCOMPARE(back, QColor(Qt::yellow));
}

void TestForm1::showWithPalette(bool dark)
{
    // As at a start under a themed desktop: the palette is there before the window.
    form_.reset();
    // The palette applies to the whole application and outlives the form; cleanup undoes it after
    // the row.
    QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
    form_ = std::make_unique<TForm1>();
    form_->show();
    // A failure here leaves only this helper. The row is marked as failed, but the caller goes on.
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

// Bottom to top in the order the controls are made, the status bar uppermost.
void TestForm1::stackingOrder()
{
    QStringList stack;
    // Qt keeps sibling widgets in the parent's child list in stacking order, the last one on top,
    // so reading the list gives the order directly. Children that are not widgets are left out.
    for (const QObject* child : form_->children())
        if (child->isWidgetType())
            stack << child->objectName();
    const QStringList expected{"Label1",  "Label2",   "Image1", "SearchUpBtn", "DigitsEdt",
                               "UpDown1", "ListBox1", "Memo1",  "StatusBar1"};
    QCOMPARE(stack, expected);
}

// Centred when first shown only: hidden and shown again, it stays where it was moved to.
void TestForm1::aLaterShowKeepsWhereTheUserPutIt()
{
    const QPoint moved = form_->pos() + QPoint(-40, 25);
    form_->move(moved);
    QTRY_COMPARE(form_->pos(), moved);
    form_->hide();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QCOMPARE(form_->pos(), moved);
}

// Supplies main, which creates the application object and runs the class. The moc file is included
// below because a class with Q_OBJECT declared in a source file needs its generated code in the
// same file.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
