// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The controls that act on themselves alone, at settings the window's layout does not use,
// so that a setting which is only stored and read back, but never takes effect, shows.
#include "controls.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace {

// A box with a line of text in it, of each kind that has a context menu.
using MakeBox = QWidget* (*)(QWidget* parent);
// The parent owns the box, here and in the two makers below, so no caller deletes it. The one line
// gives the list a row that can be made current, without which its menu could not offer Copy.
QWidget* MakeList(QWidget* parent)
{
    auto* list = new TListBox(parent);
    list->Items().Add(QStringLiteral("13 is an emirp"));
    return list;
}
// The "2" is there to be compared: a paste that wiped or changed the text shows up against it.
QWidget* MakeEdit(QWidget* parent)
{
    return new TEdit(QStringLiteral("2"), parent);
}
QWidget* MakeMemo(QWidget* parent)
{
    // The text goes in through setLines, so the memo holds one line that a paste of nothing must
    // leave as it was.
    auto* memo = new TMemo(parent);
    memo->setLines({QStringLiteral("What number?")});
    return memo;
}

// The widget that takes a box's mouse and menu events: a scrolling box's viewport.
QWidget* Receiver(QWidget* box)
{
    // An edit box is no scroll area, so the cast gives null and the box itself is returned. A list
    // or a memo takes these events on its viewport, whose coordinates start inside the frame.
    auto* area = qobject_cast<QAbstractScrollArea*>(box);
    return area ? area->viewport() : box;
}

// Takes a memo or an edit box only. The second cast is not checked, so a list passed here would be
// read through a null pointer.
QString Shown(const QWidget* box)
{
    if (const auto* memo = qobject_cast<const TMemo*>(box))
        return memo->toPlainText();
    return qobject_cast<const TEdit*>(box)->text();
}

// A way to paste into a box.
using Paste = void (*)(QWidget* box);
void PasteByCtrlV(QWidget* box)
{
    // Keys go to the box itself, unlike the mouse events below, which go to its viewport.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}
void PasteByShiftInsert(QWidget* box)
{
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
}
// The middle button pastes the selection and not the clipboard, which is why its rows carry true
// for "bySelection". The point (20, 10) lies inside the 200 by 100 box that showAndPaste lays out.
void PasteByMiddleButton(QWidget* box)
{
    QTest::mouseClick(Receiver(box), Qt::MiddleButton, {}, QPoint(20, 10));
}

// The columns "make", "paste" and "bySelection", and a row for each way of pasting into
// each box, the menu's when one is given.
void AddPasteRows(Paste menu = nullptr)
{
    // Each row streams its values in the order of these columns and with their exact types, so a
    // change here needs the same change in the four rows below.
    QTest::addColumn<MakeBox>("make");
    QTest::addColumn<Paste>("paste");
    QTest::addColumn<bool>("bySelection");
    // Two boxes and three ways of pasting make six rows, or eight when a menu function is given.
    // The list is left out, as Shown cannot read it.
    const QList<QPair<const char*, MakeBox>> boxes{{"the memo", MakeMemo},
                                                   {"an edit box", MakeEdit}};
    for (const auto& [box, make] : boxes) {
        // The Paste(...) conversion makes the streamed value a function pointer of the column's
        // own type, which QtTest checks against the column.
        QTest::addRow("%s, Ctrl+V", box) << make << Paste(PasteByCtrlV) << false;
        QTest::addRow("%s, Shift+Insert", box) << make << Paste(PasteByShiftInsert) << false;
        QTest::addRow("%s, the middle button", box) << make << Paste(PasteByMiddleButton) << true;
        // Null means no menu rows.
        if (menu)
            QTest::addRow("%s, the menu", box) << make << menu << false;
    }
}

}  // namespace

// Lets the two function-pointer types serve as test data, which QtTest stores by meta-type. The
// macro specializes a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(MakeBox)
Q_DECLARE_METATYPE(Paste)

class TestControls : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fontSetters_data();
    void fontSetters();
    void fontNameNamesAnInstalledFace_data();
    void fontNameNamesAnInstalledFace();
    void itemHeightSetsTheRowHeight_data();
    void itemHeightSetsTheRowHeight();
    void stringsKeepTheirOrder();
    void listMenuCopies_data();
    void listMenuCopies();
    void captionFromTheTopLeft();
    void autoSizeFollowsTheFont();
    void fixedSizeIgnoresTheFont();
    void memoLinesRoundTrip();
    void memoWrapsAtItsWidth_data();
    void memoWrapsAtItsWidth();
    void pasteOfNothingDoesNothing_data();
    void keyboardMenusOpenOnTheirFirstEntry_data();
    void keyboardMenusOpenOnTheirFirstEntry();
    void keysTypedAheadInAMenu_data();
    void keysTypedAheadInAMenu();
    void pasteOfNothingDoesNothing();
    void pasteOfTextArrives_data();
    void pasteOfTextArrives();
    void thePictureAtTwiceTheSize_data();
    void thePictureAtTwiceTheSize();

private:
    // Its checks return from this helper alone when they fail. A caller therefore has to ask
    // QTest::currentTestFailed() before it goes on.
    void showAndPaste(QWidget* box, Paste paste);

    // Parent and owner of the boxes under test. It is made anew for each data row, so no font,
    // focus or text carries over from one row to the next.
    std::unique_ptr<QWidget> window_;
};

void TestControls::initTestCase()
{
    layer::SubstituteWindowsFaces();  // as the application starts
}

// QtTest calls this before every test function, and again before every data row of one, with
// cleanup after each.
void TestControls::init()
{
    window_ = std::make_unique<QWidget>();
    window_->resize(400, 300);
}

void TestControls::cleanup()
{
    // Deletes the window and, with it, the child boxes the test made with new.
    window_.reset();
}

void TestControls::fontSetters_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("-20: character height 20 px") << -20 << 20;
    QTest::newRow("24: cell height taken as 24 px") << 24 << 24;
    // The 7 is the size the test gives the font before it calls the setters.
    QTest::newRow("0: the font's own size stays") << 0 << 7;
}

void TestControls::fontSetters()
{
    QFETCH(int, height);
    QFETCH(int, pixelSize);
    auto* edit = new TEdit(window_.get());
    QFont start = edit->font();
    // A size that no other row asks for. With height 0 the font must still be at 7, while -20 and
    // 24 must replace it with 20 and 24.
    start.setPixelSize(7);
    edit->setFont(start);

    edit->setFontName(QStringLiteral("MS Sans Serif"));
    edit->setFontHeight(height);
    edit->setFontBold(true);
    QCOMPARE(edit->font().pixelSize(), pixelSize);
    QVERIFY(edit->font().bold());
    QCOMPARE(edit->property("fontName").toString(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(QFontInfo(edit->font()).family(), QStringLiteral("Liberation Sans"));

    // Taking bold off again must change the weight alone, so the size is compared a second time.
    edit->setFontBold(false);
    QVERIFY(!edit->font().bold());
    QCOMPARE(edit->font().pixelSize(), pixelSize);
}

void TestControls::fontNameNamesAnInstalledFace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    const QString standIn = QStringLiteral("Liberation Sans");
    QTest::newRow("MS Sans Serif: its stand-in") << "MS Sans Serif" << standIn;
    QTest::newRow("tahoma, in any case: its stand-in") << "tahoma" << standIn;
    const QString installed = QStringLiteral("DejaVu Serif");
    // The row after this needs a face that is really present, or it would test the same case as
    // the missing face. A failure here ends the data function.
    QVERIFY(QFontDatabase::hasFamily(installed));
    QTest::newRow("an installed face: itself") << installed << installed;
    QTest::newRow("a missing face with no stand-in: itself") << "No Such Face"
                                                             << "No Such Face";
}

// The font carries the installed face itself, not a name for Qt's matcher to resolve.
void TestControls::fontNameNamesAnInstalledFace()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    TLabel label;
    label.setFontName(name);
    // Compares the font's own list of families and not what QFontInfo resolves, since Qt's matcher
    // could reach the right face from a wrong name.
    QCOMPARE(label.font().families(), QStringList{family});
    // The name comes back as given, case included: "tahoma" stays "tahoma" though the font carries
    // Liberation Sans.
    QCOMPARE(label.FontName(), name);
}

void TestControls::itemHeightSetsTheRowHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("whileShown");
    // A height below the text's own shows whether the setting wins over the size the text would
    // ask for.
    QTest::newRow("8 px: shorter than the text") << 8 << false;
    QTest::newRow("20 px") << 20 << false;
    QTest::newRow("31 px") << 31 << false;
    QTest::newRow("20 px, set while the lines show") << 20 << true;
}

void TestControls::itemHeightSetsTheRowHeight()
{
    QFETCH(int, height);
    QFETCH(bool, whileShown);
    auto* list = new TListBox(window_.get());
    list->setGeometry(10, 10, 150, 200);
    for (const char* line : {"one", "two", "three"})
        list->Items().Add(QString::fromLatin1(line));
    // The height is set either before the window is shown or after, never both. The second way
    // needs rows that are already laid out to be laid out again.
    if (!whileShown)
        list->setItemHeight(height);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    if (whileShown)
        list->setItemHeight(height);

    QCOMPARE(list->ItemHeight(), height);
    // Rows must follow each other without a gap: at 31 px their tops are 0, 31 and 62. Checking
    // the top as well as the height catches spacing added between rows.
    for (int row = 0; row < 3; ++row) {
        const QRect rect = list->visualItemRect(list->item(row));
        QCOMPARE(rect.height(), height);
        QCOMPARE(rect.top(), row * height);
    }
}

void TestControls::stringsKeepTheirOrder()
{
    auto* list = new TListBox(window_.get());
    TStrings& items = list->Items();
    QCOMPARE(items.Count(), 0);
    // Deliberately out of numeric order, so a list that sorted its lines would put 13 first and
    // fail.
    for (const char* line : {"97 is an emirp", "13 is an emirp", "31 is an emirp"})
        items.Add(QString::fromLatin1(line));
    QCOMPARE(items.Count(), 3);
    QCOMPARE(items.Strings(0), QStringLiteral("97 is an emirp"));
    QCOMPARE(items.Strings(2), QStringLiteral("31 is an emirp"));
    // An index past either end, here 3 of three lines and -1, gives an empty string.
    QCOMPARE(items.Strings(3), QString());
    QCOMPARE(items.Strings(-1), QString());
    list->Clear();
    QCOMPARE(items.Count(), 0);
}

// A label taller than its caption shows it from its top-left corner, as the layout's
// heading is placed.
void TestControls::captionFromTheTopLeft()
{
    auto* label = new TLabel(window_.get());
    // Must be off before the geometry is set, or the label would shrink to its caption and leave
    // no spare height to test.
    label->setAutoSize(false);
    label->setGeometry(10, 10, 200, 120);
    label->setCaption(QStringLiteral("How many digits?"));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    const QImage shown = label->grab().toImage();
    // The bottom right corner stands for the background: a short caption drawn from the top left
    // does not reach it.
    const QColor ground = shown.pixelColor(shown.width() - 1, shown.height() - 1);
    int top = -1;
    // Finds the topmost row that has a pixel unlike the background. Both loops test top, so the
    // first hit ends them, and -1 afterwards means nothing was drawn.
    for (int y = 0; y < shown.height() && top < 0; ++y)
        for (int x = 0; x < shown.width() && top < 0; ++x)
            if (shown.pixelColor(x, y) != ground)
                top = y;
    QVERIFY(top >= 0);
    // The grabbed image is in device pixels and the font's height is not, hence the factor. A 16
    // px line centred in the 120 px label would start near 52 and fail, while one at the top
    // starts below 16.
    QVERIFY2(top < label->fontMetrics().height() * shown.devicePixelRatio(),
             qPrintable(QString::number(top)));
}

void TestControls::autoSizeFollowsTheFont()
{
    auto* label = new TLabel(window_.get());
    label->move(5, 5);
    label->setCaption(QStringLiteral("The first 100"));
    // Read without showing the window: the label must take its new size as soon as the caption is
    // set.
    const QSize small = label->size();
    QCOMPARE(small, label->sizeHint());

    label->setFontHeight(-40);
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY(label->width() > small.width());
    QVERIFY(label->height() > small.height());
    // The label grows to the right and down; its top left corner stays where it was put.
    QCOMPARE(label->pos(), QPoint(5, 5));

    // Goes the other way, to a shorter caption, so a label that could only grow would fail.
    label->setCaption(QStringLiteral("1"));
    QCOMPARE(label->size(), label->sizeHint());
}

void TestControls::fixedSizeIgnoresTheFont()
{
    auto* label = new TLabel(window_.get());
    label->setAutoSize(false);
    // Far too small for this caption at 40 px, so any resizing to fit would show.
    label->resize(60, 30);
    label->setCaption(QStringLiteral("How many digits?"));
    label->setFontHeight(-40);
    QCOMPARE(label->size(), QSize(60, 30));
}

void TestControls::listMenuCopies_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("copied");
    const QStringList three{"13 is an emirp", "17 is an emirp", "31 is an emirp"};
    // Row 1 is the second line, "17 is an emirp". Copy puts it on the clipboard without a line
    // break, whereas Copy All ends every line with one, the last included.
    QTest::newRow("Copy: the current line") << three << 1 << "&Copy" << true << "17 is an emirp";
    QTest::newRow("Copy All: every line, in order, each with its line break")
        << three << 1 << "Copy &All" << true << "13 is an emirp\n17 is an emirp\n31 is an emirp\n";
    QTest::newRow("Copy All with no current line")
        << three << -1 << "Copy &All" << true << "13 is an emirp\n17 is an emirp\n31 is an emirp\n";
    // "untouched" is what the test puts on the clipboard beforehand. A greyed entry is not
    // triggered, so finding that text again shows that opening and closing the menu copied
    // nothing.
    QTest::newRow("Copy with no current line: greyed")
        << three << -1 << "&Copy" << false << "untouched";
    QTest::newRow("an empty list: Copy All greyed")
        << QStringList() << -1 << "Copy &All" << false << "untouched";
}

// The right button's menu, as a user meets it; its entry is chosen and the clipboard read.
void TestControls::listMenuCopies()
{
    QFETCH(QStringList, lines);
    QFETCH(int, current);
    QFETCH(QString, entry);
    QFETCH(bool, enabled);
    QFETCH(QString, copied);
    auto* list = new TListBox(window_.get());
    list->setGeometry(10, 10, 150, 200);
    for (const QString& line : lines)
        list->Items().Add(line);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // After the show, which gives the list the focus and with it a current line.
    list->setCurrentRow(current);
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));

    const QPoint at(20, 5);
    // The event carries the same point twice, in the viewport's coordinates and in the screen's,
    // as one from a real pointer would.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &click);
    // The menu has to be open when sendEvent returns. A handler that ran its own event loop would
    // hold the test up at the call above.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList entries;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
        entries << action->text();
        if (action->text() == entry)
            chosen = action;
    }
    // Compares the whole menu, so an entry added, renamed or moved fails here even when the chosen
    // one still works.
    QCOMPARE(entries, QStringList({"&Copy", "Copy &All"}));
    QVERIFY(chosen);
    QCOMPARE(chosen->isEnabled(), enabled);
    if (enabled)
        chosen->trigger();
    menu->close();
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    // The list keeps its look: a single line at most is selected, the current one kept.
    if (current >= 0)
        QCOMPARE(list->currentRow(), current);
    // Guards against copying everything by first selecting every row, which would leave the list
    // looking different.
    QVERIFY(list->selectedItems().size() <= 1);
}

void TestControls::memoLinesRoundTrip()
{
    auto* memo = new TMemo(window_.get());
    // Chosen for what a round trip tends to lose: spaces at either end, quotes, an empty line in
    // the middle and two at the end. Six lines go in and six must come back.
    const QStringList lines{" leading", "\"quoted\"", "", "trailing  ", "", ""};
    memo->setLines(lines);
    QCOMPARE(memo->Lines(), lines);
    memo->setColor(Qt::cyan);
    QCOMPARE(memo->palette().color(QPalette::Base), QColor(Qt::cyan));
}

void TestControls::memoWrapsAtItsWidth_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("atSpaces");
    QTest::newRow("words: wrapped at their spaces")
        << "is a prime number which forms a different prime" << true;
    // 56 letters without a space, far wider than the 120 px memo, so the line can only be broken
    // inside the word.
    QTest::newRow("a word longer than the line: broken at its edge")
        << QString("Quinnet").repeated(8) << false;
}

// Every laid-out line fits the memo's width; where words fit, each line ends at a space.
void TestControls::memoWrapsAtItsWidth()
{
    QFETCH(QString, line);
    QFETCH(bool, atSpaces);
    auto* memo = new TMemo(window_.get());
    memo->setGeometry(10, 10, 120, 200);
    memo->setLines({line});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    const QTextBlock block = memo->document()->firstBlock();
    const QTextLayout* layout = block.layout();
    // With a single laid-out line the loop below would prove nothing about wrapping.
    QVERIFY(layout->lineCount() > 1);
    // The viewport is what the text has to fit, and it is narrower than the memo by the frame.
    const qreal width = memo->viewport()->width();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine shown = layout->lineAt(i);
        QVERIFY2(shown.naturalTextWidth() <= width, qPrintable(QString::number(i)));
        // The last line ends where the text does, with no space after it, so it is exempt from the
        // check below. For the others the space counts as part of the line: "is a prime " starts
        // at 0 with length 11, and character 10 is the space.
        const bool last = i == layout->lineCount() - 1;
        if (atSpaces && !last)
            QCOMPARE(line.at(shown.textStart() + shown.textLength() - 1), QLatin1Char(' '));
    }
}

void TestControls::pasteOfNothingDoesNothing_data()
{
    // It captures nothing, so it converts to the plain function pointer that the column holds. A
    // check that fails inside returns from the lambda alone, and the test learns of it through
    // currentTestFailed.
    const Paste menu = [](QWidget* box) {
        const QPoint at(20, 10);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(Receiver(box), &click);
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(shown);
        const QList<QAction*> entries = shown->actions();
        const auto it = std::find_if(entries.cbegin(), entries.cend(), [](const QAction* a) {
            // The text may hold an ampersand for the mnemonic and a shortcut after the word, so
            // the one is removed and only the start compared.
            return a->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Paste"));
        });
        QVERIFY(it != entries.cend());
        QVERIFY(!(*it)->isEnabled());
        shown->close();
    };
    AddPasteRows(menu);
}

// As on a desktop where nothing was copied yet: on X the clipboard is then data with no
// format, which a paste by any way must leave as it finds it.
void TestControls::pasteOfNothingDoesNothing()
{
    QFETCH(MakeBox, make);
    QFETCH(Paste, paste);
    QFETCH(bool, bySelection);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Without a selection the middle button has nothing to read, so the row is skipped and does
    // not pass for the wrong reason.
    if (bySelection && !clipboard->supportsSelection())
        QSKIP("no selection to paste with the middle button here (the X test runs it)");
    clipboard->clear(QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->clear(QClipboard::Selection);
    // Some platforms give null after a clear and others an object with no formats. The second is
    // the case wanted here, so it is made where missing; the clipboard takes ownership of the
    // object.
    if (!clipboard->mimeData())
        clipboard->setMimeData(new QMimeData);  // what X hands over when nothing is copied
    QWidget* box = make(window_.get());
    // Read before the paste, so the comparison at the end holds for either box, whatever text its
    // maker gave it.
    const QString text = Shown(box);
    showAndPaste(box, paste);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Shown(box), text);
}

void TestControls::pasteOfTextArrives_data()
{
    // No menu rows: the menu function of the other test checks that Paste is greyed, which it must
    // not be when there is text.
    AddPasteRows();
}

// Text copied arrives in an emptied box by every way of pasting it.
void TestControls::pasteOfTextArrives()
{
    QFETCH(MakeBox, make);
    QFETCH(Paste, paste);
    QFETCH(bool, bySelection);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (bySelection && !clipboard->supportsSelection())
        QSKIP("no selection to paste with the middle button here (the X test runs it)");
    const QString copied = QStringLiteral("13 is an emirp");
    // Filled in the one place that the row's way of pasting reads from.
    clipboard->setText(copied, bySelection ? QClipboard::Selection : QClipboard::Clipboard);
    QWidget* box = make(window_.get());
    if (auto* memo = qobject_cast<TMemo*>(box))
        memo->clear();
    else
        qobject_cast<TEdit*>(box)->clear();
    showAndPaste(box, paste);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Shown(box), copied);
}

// The box shown in the window, with the focus, and pasted into.
void TestControls::showAndPaste(QWidget* box, Paste paste)
{
    box->setGeometry(10, 10, 200, 100);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Ctrl+V and Shift+Insert act on the box that has the focus, and the window has to be on
    // screen before it can give it.
    box->setFocus();
    paste(box);
}

void TestControls::keyboardMenusOpenOnTheirFirstEntry_data()
{
    QTest::addColumn<MakeBox>("make");
    // Held as an int, as the event's reason has no need to be a test data type of its own; the
    // test casts it back. An empty "current" stands for no active entry.
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("current");
    const int keyboard = QContextMenuEvent::Keyboard;
    const int mouse = QContextMenuEvent::Mouse;
    QTest::newRow("the list, by the keyboard: Copy") << MakeBox(MakeList) << keyboard << "&Copy";
    QTest::newRow("the list, by the mouse: none") << MakeBox(MakeList) << mouse << "";
    // Nothing selected and nothing to undo: the first entry that can be chosen.
    QTest::newRow("an edit box, by the keyboard: Select All")
        << MakeBox(MakeEdit) << keyboard << "Select All";
    QTest::newRow("an edit box, by the mouse: none") << MakeBox(MakeEdit) << mouse << "";
    QTest::newRow("the memo, by the keyboard: Select All")
        << MakeBox(MakeMemo) << keyboard << "Select All";
    QTest::newRow("the memo, by the mouse: none") << MakeBox(MakeMemo) << mouse << "";
}

// A menu the keyboard opens has a current entry at once, for the keys and for a screen
// reader; one the mouse opens waits for the pointer.
void TestControls::keyboardMenusOpenOnTheirFirstEntry()
{
    QFETCH(MakeBox, make);
    QFETCH(int, reason);
    QFETCH(QString, current);
    // With the clipboard empty, Paste is greyed too, which leaves Select All as the first entry
    // that can be chosen in the text boxes.
    QGuiApplication::clipboard()->clear();
    QWidget* box = make(window_.get());
    QWidget* receiver = Receiver(box);
    box->setGeometry(10, 10, 150, 100);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    box->setFocus();
    // Copy is greyed while the list has no current line, and then it could not be the menu's first
    // choice.
    if (auto* list = qobject_cast<TListBox*>(box))
        list->setCurrentRow(0);
    // A selection would enable Cut and Copy, which stand before Select All.
    if (auto* edit = qobject_cast<TEdit*>(box))
        edit->deselect();

    const QPoint at(5, 5);
    QContextMenuEvent open(QContextMenuEvent::Reason(reason), at, receiver->mapToGlobal(at));
    QApplication::sendEvent(receiver, &open);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // Lets anything queued by the opening run, so that the place and the active entry are read as
    // the user would find them.
    QCoreApplication::processEvents();
    // Where the pointer is, or, the list's from the keyboard, under its current line.
    auto* list = qobject_cast<TListBox*>(box);
    const QPoint where =
        list && reason == QContextMenuEvent::Keyboard
            ? list->viewport()->mapToGlobal(list->visualItemRect(list->currentItem()).bottomLeft())
            : receiver->mapToGlobal(at);
    QCOMPARE(menu->pos(), where);
    const QAction* active = menu->activeAction();
    // Drops the shortcut that follows a tab: "Select All\tCtrl+A" becomes "Select All". It is
    // copied now because the menu and its actions are gone once it has closed.
    QString shown = active ? active->text().section(QLatin1Char('\t'), 0, 0) : QString();
    const QPointer<QMenu> closing = menu;
    menu->close();
    QTRY_VERIFY(closing.isNull());  // each opening makes a menu: closed, it goes
    QCOMPARE(shown.remove(QLatin1Char('&')), QString(current).remove(QLatin1Char('&')));
}

// 0 in a row's keys: the event loop turns there.
void TestControls::keysTypedAheadInAMenu_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("copied");
    const QString line = QStringLiteral("17 is an emirp");
    const QString all = QStringLiteral("13 is an emirp\n17 is an emirp\n31 is an emirp\n");
    // Row 1 is made current in the test, so Copy gives the line with 17.
    QTest::newRow("Return at once: Copy") << QList<int>{Qt::Key_Return} << line;
    QTest::newRow("a turn, Return: Copy") << QList<int>{0, Qt::Key_Return} << line;
    // Down must move on from Copy, already active, to Copy All. With no entry active yet it would
    // land on Copy, and Return would copy one line only.
    QTest::newRow("Down, Return at once: Copy All")
        << QList<int>{Qt::Key_Down, Qt::Key_Return} << all;
    QTest::newRow("Down, a turn, Return: Copy All")
        << QList<int>{Qt::Key_Down, 0, Qt::Key_Return} << all;
    QTest::newRow("a turn, Down, Return: Copy All")
        << QList<int>{0, Qt::Key_Down, Qt::Key_Return} << all;
}

// The list's menu opened by the keyboard, and keys that follow before the event loop turns
// (typed ahead) or after it: they act from the first entry either way.
void TestControls::keysTypedAheadInAMenu()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, copied);
    auto* list = new TListBox(window_.get());
    list->setGeometry(10, 10, 150, 200);
    for (const char* line : {"13 is an emirp", "17 is an emirp", "31 is an emirp"})
        list->Items().Add(QString::fromLatin1(line));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    list->setFocus();
    list->setCurrentRow(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));

    QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(5, 5),
                           list->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(list->viewport(), &open);
    // Goes null when the menu is deleted, which is how the wait after the keys sees that Return
    // closed it.
    const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    for (const int key : keys) {
        if (key == 0)
            QCoreApplication::processEvents();
        else
            QTest::keyClick(menu.data(), Qt::Key(key));
    }
    // The deletion may wait for the event loop, so it is polled for and not tested at once.
    QTRY_VERIFY(menu.isNull());
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

void TestControls::thePictureAtTwiceTheSize_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("twice");
    QTest::newRow("at scale 1, the picture itself") << QStringLiteral("plain") << false;
    QTest::newRow("at 1.25, the larger one, smoothed") << QStringLiteral("fractional") << true;
}

// Above scale 1 an image draws its picture at twice the size in the picture's place, scaled
// smoothly where the screen's scale is fractional. Its fixture: grey at the picture's size,
// and one-pixel columns of black and white at twice it, which a smooth scale blends to
// greys and an unsmoothed one keeps black and white.
void TestControls::thePictureAtTwiceTheSize()
{
    QFETCH(QString, screen);
    QFETCH(bool, twice);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("the screens are the offscreen platform's (see CMakeLists.txt)");
    const auto screens = QGuiApplication::screens();
    // The screens are found by name, so their order in the platform's setup does not matter.
    const auto on = std::find_if(screens.cbegin(), screens.cend(),
                                 [&screen](const QScreen* s) { return s->name() == screen; });
    QVERIFY2(on != screens.cend(), qPrintable(screen));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Twice the 20 by 20 picture each way. Even columns are black and odd ones white.
    QImage columns(40, 40, QImage::Format_RGB32);
    for (int x = 0; x < columns.width(); ++x) {
        for (int y = 0; y < columns.height(); ++y)
            columns.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    const QString file = dir.filePath(QStringLiteral("picture@2x.png"));
    QVERIFY(columns.save(file));
    // A flat grey that the file does not contain, so the colours on screen tell which of the two
    // was drawn.
    QPixmap picture(20, 20);
    picture.fill(QColor(128, 128, 128));

    TImage image;
    image.setPixmap(picture);
    image.setPicture2x(file);
    // The image is a window of its own, so its geometry is in desktop coordinates, and starting
    // from the screen's corner puts it on that screen. This comes before show, so that it is drawn
    // at that screen's scale from the start.
    image.setGeometry(QRect((*on)->geometry().topLeft() + QPoint(10, 10), QSize(20, 20)));
    image.show();
    QVERIFY(QTest::qWaitForWindowExposed(&image));
    QCOMPARE(image.screen(), *on);
    QCOMPARE(image.devicePixelRatioF(), twice ? 1.25 : 1.0);
    const QImage shown = image.grab().toImage().convertToFormat(QImage::Format_RGB32);

    int black = 0, white = 0, grey = 0, between = 0;
    for (int x = 0; x < shown.width(); ++x) {
        for (int y = 0; y < shown.height(); ++y) {
            // The chained conditional picks one of the four counters as an lvalue, and the
            // increment outside the brackets applies to it alone.
            const QRgb p = shown.pixel(x, y);
            (p == qRgb(0, 0, 0)         ? black
             : p == qRgb(255, 255, 255) ? white
             : p == qRgb(128, 128, 128) ? grey
                                        : between)++;
        }
    }
    // Built before the checks so that a failure reports how the pixels were shared out.
    const QString counts = QStringLiteral("%1 black, %2 white, %3 grey, %4 between")
                               .arg(black)
                               .arg(white)
                               .arg(grey)
                               .arg(between);
    if (!twice) {
        // All 400 pixels must be the picture's grey; a single other one means the larger file was
        // used or blended in.
        QVERIFY2(grey == shown.width() * shown.height(), qPrintable(counts));
        return;
    }
    // 20 px at 1.25 gives 25 device pixels a side, 625 in all. More than 312 of them must be
    // neither black nor white, which an unsmoothed drawing fails with none, and fewer than 625 may
    // be plain grey, which the small picture fails by filling them all.
    QCOMPARE(shown.size(), QSize(25, 25));
    // Smoothed, most device pixels blend a black and a white column.
    QVERIFY2(grey + between > shown.width() * shown.height() / 2 && grey < 25 * 25,
             qPrintable(counts));
}

// Makes the application object before any test runs, as widgets, fonts and the clipboard need one.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
