// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The main window in use: a search by mouse or keyboard alone, its count typed or stepped,
// and what the list shows after it.
#include "emirp_search.h"
#include "form1_fixture.h"
#include "shown_lines.h"
#include "typed_counts.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

#include <algorithm>

// Drives the form through simulated clicks and keys, then reads the outcome back from the list,
// the edit and the up-down, so the form's own wiring is tested along with the search. Qt Test runs
// the slots in the order declared, and a slot ending in _data fills the rows that its partner
// fetches with QFETCH. Tests that do not set the up-down's position rely on its starting value of
// 2.
class TestForm1Search : public Form1Fixture {
    Q_OBJECT

private slots:
    void initTestCase() { startApplication(); }
    // Qt Test calls init and cleanup around every test and also around every data row, not once
    // per function.
    void init() { showForm(); }
    void cleanup() { closeForm(); }

    void theDigitRangeIsTheSearchs();
    void startUp();
    void clickReachesTheHandler();
    void search_data();
    void search();
    void searchTwiceDoesNotDouble();
    void searchAfterArrows_data();
    void searchAfterArrows();
    void typedCount_data();
    void typedCount();
    void tabOrder();
    void keyboardOnly();
    void contextMenuByKeyboard_data();
    void contextMenuByKeyboard();
    void enterKey_data();
    void enterKey();
    void searchShowsTheListFromTheTop_data();
    void searchShowsTheListFromTheTop();
};

// The arrows stop where the search's range does: written once for each, they must agree.
void TestForm1Search::theDigitRangeIsTheSearchs()
{
    QCOMPARE(form_->UpDown1->Min(), emirp::kMinDigits);
    QCOMPARE(form_->UpDown1->Max(), emirp::kMaxDigits);
}

void TestForm1Search::startUp()
{
    // The list stays empty until a search runs; enterKey relies on this when it expects 0 lines.
    QCOMPARE(form_->ListBox1->count(), 0);
    QCOMPARE(form_->UpDown1->Position(), 2);
    QCOMPARE(form_->DigitsEdt->text(), QStringLiteral("2"));
}

// The layout binds the click by name: a click on the button must run the handler.
void TestForm1Search::clickReachesTheHandler()
{
    // The button emits clicked() even with nothing connected to it, so the spy only proves the
    // click; the list's count below proves that the handler ran.
    QSignalSpy clicked(form_->SearchUpBtn, &QPushButton::clicked);
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    // The starting position of 2 gives the two-digit emirps: 13, 17, 31, 37, 71, 73, 79 and 97.
    QCOMPARE(form_->ListBox1->count(), 8);
}

void TestForm1Search::search_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    for (const ShownLines& row : kShownLines)
        QTest::addRow("%d digits", row.digits) << row.digits << row.count << row.first << row.last;
}

void TestForm1Search::search()
{
    QFETCH(int, digits);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    form_->UpDown1->setPosition(digits);
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    const QStringList lines = listLines();
    // The count is compared first because a failed QCOMPARE returns: where lines are expected, an
    // empty list never reaches first() and last().
    QCOMPARE(lines.size(), count);
    QCOMPARE(lines.first(), first);
    QCOMPARE(lines.last(), last);
    // Between them, one emirp of that many digits a line, ascending.
    qlonglong previous = 0;
    for (const QString& line : lines) {
        QVERIFY2(line.endsWith(QLatin1String(" is an emirp")), qPrintable(line));
        // The number is the text before the first space: "107" from "107 is an emirp".
        const QString number = line.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(number.size(), digits);
        // Strictly greater, so a repeated line fails as well as one out of order. Text that is not
        // a number converts to 0 and fails too, as previous starts at 0.
        QVERIFY2(number.toLongLong() > previous, qPrintable(line));
        previous = number.toLongLong();
    }
}

void TestForm1Search::searchTwiceDoesNotDouble()
{
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    const QStringList once = listLines();
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    // The second search must replace the lines; appending them would give 16.
    QCOMPARE(listLines(), once);
    QCOMPARE(once.size(), 8);

    // A different count must also clear the old lines: 28 are expected, where keeping the first 8
    // would give 36.
    form_->UpDown1->setPosition(3);
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    QCOMPARE(form_->ListBox1->count(), 28);
}

void TestForm1Search::searchAfterArrows_data()
{
    QTest::addColumn<int>("ups");
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one up: 3 digits") << 1 << 0 << 28 << "3";
    QTest::newRow("down at 2 stays at 2") << 0 << 1 << 8 << "2";
    // Seven clicks go from 2 to 9 and the other three must do nothing. Arrows that wrapped from 9
    // round to 2 would end on 4.
    QTest::newRow("ten ups stop at 9") << 10 << 0 << 101 << "9";
    // Surplus clicks must not be remembered: a position that ran on unseen to 12 would come down
    // to 11, not 8.
    QTest::newRow("up to 9, one down: 8") << 10 << 1 << 101 << "8";
}

void TestForm1Search::searchAfterArrows()
{
    QFETCH(int, ups);
    QFETCH(int, downs);
    QFETCH(int, count);
    QFETCH(QString, shown);
    for (int i = 0; i < ups; ++i)
        QTest::mouseClick(form_->UpDown1->UpButton(), Qt::LeftButton);
    for (int i = 0; i < downs; ++i)
        QTest::mouseClick(form_->UpDown1->DownButton(), Qt::LeftButton);
    // Checked before the search, so it is the arrows themselves that must have updated the edit.
    QCOMPARE(form_->DigitsEdt->text(), shown);
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    QCOMPARE(form_->ListBox1->count(), count);
    // 8 and 9 digits both list 101 lines, so the count alone cannot tell which was searched.
    QCOMPARE(listedDigits(), shown.toInt());
}

// Text typed into the edit: a count from 2 to 9 is searched; anything else searches the
// last count, and the edit then shows the count that was searched.
void TestForm1Search::typedCount_data()
{
    // The same 5 that typedCount sets as the position before it pastes; keep the two equal, since
    // rejected text falls back to that count.
    AddTypedCountRows(5);
}

void TestForm1Search::typedCount()
{
    QFETCH(QString, typed);
    QFETCH(int, count);
    form_->UpDown1->setPosition(5);
    // In a window that is not active, setFocus() only marks the widget to get the focus later.
    ACTIVATE_OR_SKIP();
    form_->DigitsEdt->setFocus();
    QTest::keyClick(form_->DigitsEdt, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form_->DigitsEdt, Qt::Key_Delete);
    // Pasting puts the whole text in at once, including characters that have no key to click.
    QGuiApplication::clipboard()->setText(typed);
    QTest::keyClick(form_->DigitsEdt, Qt::Key_V, Qt::ControlModifier);

    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    // Reading Position() settles the box as well (see updown.h), so the text compared next is the
    // settled one.
    QCOMPARE(form_->UpDown1->Position(), count);
    QCOMPARE(form_->DigitsEdt->text(), QString::number(count));
    QCOMPARE(listedDigits(), count);
}

void TestForm1Search::tabOrder()
{
    ACTIVATE_OR_SKIP();
    // The circle starts and ends on Search, so four Tabs visit every stop. The arrow buttons are
    // not among them, and Tab must leave the memo instead of being typed into it.
    QCOMPARE(QApplication::focusWidget(), form_->SearchUpBtn);
    const QList<QWidget*> order{form_->DigitsEdt, form_->ListBox1, form_->Memo1,
                                form_->SearchUpBtn};
    for (QWidget* next : order) {
        // Each key goes to whichever widget has the focus now, so a wrong stop is caught where it
        // happens.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form_->Memo1);
}

// Choose 4 digits and search with the keyboard alone.
void TestForm1Search::keyboardOnly()
{
    ACTIVATE_OR_SKIP();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->DigitsEdt);
    // Up in the edit steps the position as the arrow button does: 2 to 3 to 4.
    QTest::keyClick(form_->DigitsEdt, Qt::Key_Up);
    QTest::keyClick(form_->DigitsEdt, Qt::Key_Up);
    QCOMPARE(form_->DigitsEdt->text(), QStringLiteral("4"));
    QTest::keyClick(form_->DigitsEdt, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form_->SearchUpBtn);
    QTest::keyClick(form_->SearchUpBtn, Qt::Key_Space);
    QCOMPARE(form_->ListBox1->count(), 101);
    QCOMPARE(form_->ListBox1->Items().Strings(0), QStringLiteral("1009 is an emirp"));
}

void TestForm1Search::contextMenuByKeyboard_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // The entry is compared with its & mnemonic marks; an empty one means that no menu may open.
    QTest::addColumn<QString>("entry");
    // The menu key is Qt's own, turned into a context menu before any widget sees the key.
    const int f10 = Qt::Key_F10;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("Shift+F10 on the results list") << "ListBox1" << f10 << shift << "Copy &All";
    QTest::newRow("Shift+F10 in the digit box") << "DigitsEdt" << f10 << shift << "Select All";
    QTest::newRow("Shift+F10 in the puzzle") << "Memo1" << f10 << shift << "Select All";
    QTest::newRow("Shift+F10 on Search, which has no menu") << "SearchUpBtn" << f10 << shift << "";
    QTest::newRow("F10 alone opens nothing") << "ListBox1" << f10 << 0 << "";
}

// The menu a mouse's right button opens is there for the keyboard too.
void TestForm1Search::contextMenuByKeyboard()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, entry);
    form_->UpDown1->setPosition(2);
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    ACTIVATE_OR_SKIP();
    auto* widget = form_->findChild<QWidget*>(control);
    QVERIFY(widget);
    widget->setFocus(Qt::TabFocusReason);
    QTest::keyClick(widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // keyClick() has returned by now, so the menu must open without blocking: one run with exec()
    // would hold the test inside the key press.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (entry.isEmpty()) {
        QVERIFY(!menu);
        return;
    }
    QVERIFY(menu);
    QStringList entries;
    // Menu texts may carry their shortcut after a tab; "Select All\tCtrl+A" is cut to "Select
    // All".
    for (const QAction* action : menu->actions())
        entries << action->text().section('\t', 0, 0);
    // Closed before the checks, as a failing one returns at once and would leave the popup open
    // for the next row. The menu is still read below, so process no events in between: a menu that
    // deletes itself on close does so from the event loop.
    menu->close();
    QVERIFY2(entries.contains(entry), qPrintable(entries.join(", ")));
    // Keyboard menus open beside the control, not wherever the mouse happens to be, where
    // the screen leaves room for them there.
    const QRect beside =
        QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).adjusted(-2, -2, 2, 40);
    // Covers the menu wherever in beside its corner lies. A control of 100 by 20 makes beside 104
    // by 62, and a menu of 150 by 200 makes room 254 by 262.
    const QRect room = beside.adjusted(0, 0, menu->width(), menu->height());
    if (widget->screen()->availableGeometry().contains(room))
        QVERIFY(beside.contains(menu->geometry().topLeft()));
}

void TestForm1Search::enterKey_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("shown");
    // An empty typed leaves the edit's text alone; lines is 0 where the key must not start a
    // search.
    struct Row {
        const char* name;
        const char* control;
        const char* typed;
        int key;
        int lines;
        const char* shown;
    };
    const int ret = Qt::Key_Return;
    const int enter = Qt::Key_Enter;
    const Row rows[]{
        {"Return on the focused button", "SearchUpBtn", "", ret, 28, "3"},
        {"keypad Enter on the focused button", "SearchUpBtn", "", enter, 28, "3"},
        {"Return in the digit box adopts 4", "DigitsEdt", "4", ret, 101, "4"},
        {"keypad Enter in the digit box adopts 2", "DigitsEdt", "2", enter, 8, "2"},
        {"Return in the digit box after x keeps 3", "DigitsEdt", "x", ret, 28, "3"},
        {"Return in the list searches", "ListBox1", "", ret, 28, "3"},
        {"Return in the memo types a line break", "Memo1", "", ret, 0, "3"},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << QString::fromLatin1(r.control) << QString::fromLatin1(r.typed)
                              << r.key << r.lines << QString::fromLatin1(r.shown);
}

// Return and Enter click the focused button, and elsewhere the default button, Search;
// the puzzle box keeps them for its own lines.
void TestForm1Search::enterKey()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, lines);
    QFETCH(QString, shown);
    // Not the starting 2, so 28 lines show that the position set here was searched.
    form_->UpDown1->setPosition(3);
    ACTIVATE_OR_SKIP();
    auto* widget = form_->findChild<QWidget*>(control);
    QVERIFY(widget);
    widget->setFocus();
    QCOMPARE(QApplication::focusWidget(), widget);
    if (!typed.isEmpty()) {
        // Selects the old text so that typing replaces it; otherwise 4 would join the 3 already
        // there and make a number out of range.
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(widget, typed);
    }
    const int memoLines = form_->Memo1->Lines().size();
    // A real keypad Enter arrives with the keypad modifier, so the simulated one carries it too.
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(widget, Qt::Key(key), modifiers);

    QCOMPARE(form_->ListBox1->count(), lines);
    // Read without asking for Position() first, which would settle the box itself: after x, the
    // search alone must have brought back the 3.
    QCOMPARE(form_->DigitsEdt->text(), shown);
    if (lines > 0)
        QCOMPARE(listedDigits(), shown.toInt());
    // Only the memo may gain a line, and only one; the key must not reach it from another control.
    QCOMPARE(form_->Memo1->Lines().size(), memoLines + (widget == form_->Memo1 ? 1 : 0));
    QVERIFY(form_->SearchUpBtn->Default());
}

void TestForm1Search::searchShowsTheListFromTheTop_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("top");
    QTest::newRow("5 digits scrolled to the end, then 4") << 5 << 4 << "1009 is an emirp";
    QTest::newRow("9 digits scrolled to the end, then 3: the answer shows")
        << 9 << 3 << "107 is an emirp";
}

void TestForm1Search::searchShowsTheListFromTheTop()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, top);
    TListBox* list = form_->ListBox1;
    form_->UpDown1->setPosition(before);
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    // Leaves a selected row and a scrolled view behind, the two things the next search must reset.
    list->setCurrentRow(list->count() - 1);
    list->scrollToBottom();
    // The list may lay out its rows late, so this waits for a real scroll offset; without one, the
    // check for 0 below would prove nothing.
    QTRY_VERIFY(list->verticalScrollBar()->value() > 0);
    QCOMPARE(list->selectedItems().size(), 1);

    form_->UpDown1->setPosition(after);
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    // Lets any pending layout or scrolling happen before the scroll bar is read.
    QCoreApplication::processEvents();
    QCOMPARE(list->verticalScrollBar()->value(), 0);
    // A point just inside the viewport's top left corner, so this is the topmost visible row and
    // not merely row 0.
    const QListWidgetItem* first = list->itemAt(QPoint(2, 2));
    QVERIFY(first);
    QCOMPARE(first->text(), top);
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(list->selectedItems().isEmpty());
}

QTEST_MAIN(TestForm1Search)
#include "tst_form1_search.moc"
