// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
#include "accessible.h"
#include "controls.h"
#include "queued_work.h"
#include "typed_counts.h"
#include "updown.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <tuple>

// Drives a TUpDown joined to a TEdit the way a user would, with clicks, keys, paste, wheel turns
// and drops, and checks that the position and the text in the edit agree afterwards. Qt Test calls
// the private slots by name: init() builds a fresh window with a range of 2 to 9 before every test
// and data row, and cleanup() destroys it. A slot ending in _data fills the table from which the
// slot of the same name without the suffix fetches its rows. Most checks work through the shared
// window_, edit_ and upDown_, so a test may change range, wrapping or association without
// affecting the next.
class TestUpDown : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once, ahead of the first init(), so it holds for every widget the tests
    // create.
    void initTestCase() { layer::InstallAccessibility(); }
    void init();
    void cleanup();

    void attachesToTheEditsRightSide();
    void followsTheEditWhenItMoves();
    void clampsToTheRange_data();
    void clampsToTheRange();
    void arrows_data();
    void arrows();
    void keysInTheEdit_data();
    void keysInTheEdit();
    void signalsOnlyRealChanges();
    void extremeRangeDoesNotOverflow();
    void typedText_data();
    void typedText();
    void leavingTheEditShowsThePosition();
    void associateByUnknownNameIsNone();
    void wheel_data();
    void wheel();
    void drop_data();
    void drop();
    void aStepKeepsTheWholeTextSelected_data();
    void aStepGoesNoFurther_data();
    void aStepGoesNoFurther();
    void aStepKeepsTheWholeTextSelected();
    void theRangeKeepsThePositionInside_data();
    void theRangeKeepsThePositionInside();
    void holdingAnArrowRepeats();
    void aBoxNoLongerAssociatedDrivesNothing();
    void theArrowsShareItsHeight_data();
    void theArrowsShareItsHeight();
    void anUpDownOnItsOwnNamesItsArrows();

private:
    // Owns the edit and the up-down as their Qt parent, so resetting it deletes both.
    std::unique_ptr<QWidget> window_;
    // Borrowed pointers into window_: they dangle after cleanup() until the next init() sets them
    // again, and must not be deleted here.
    TEdit* edit_ = nullptr;
    TUpDown* upDown_ = nullptr;
};

// Leaves the position at 2, the least of the range, and the edit associated and on screen; several
// tests rely on that start without setting it again.
void TestUpDown::init()
{
    window_ = std::make_unique<QWidget>();
    window_->resize(200, 100);
    edit_ = new TEdit(window_.get());
    // The name has to be set before setAssociate() below, which finds the edit by it.
    edit_->setObjectName("Edit");
    edit_->setGeometry(10, 20, 25, 28);
    upDown_ = new TUpDown(window_.get());
    // Only the width of 24 outlasts the association, which replaces the place and the height with
    // ones taken from the edit.
    upDown_->setGeometry(0, 0, 24, 10);
    upDown_->setMin(2);
    upDown_->setMax(9);
    upDown_->setPosition(2);
    upDown_->setAssociate(QStringLiteral("Edit"));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

// Runs after a failed test too, so a check that returns early from a test leaves no window behind.
void TestUpDown::cleanup()
{
    window_.reset();
}

void TestUpDown::attachesToTheEditsRightSide()
{
    QCOMPARE(upDown_->Associate(), edit_);
    // The edit starts at x 10 and is 25 wide, so the up-down begins at 35; top 20 and height 28
    // are the edit's, width 24 its own.
    QCOMPARE(upDown_->geometry(), QRect(35, 20, 24, 28));
    // Nothing here gave the edit a text: the 2 is the position, shown through the association.
    QCOMPARE(edit_->text(), QStringLiteral("2"));
}

void TestUpDown::followsTheEditWhenItMoves()
{
    edit_->setGeometry(50, 60, 40, 30);
    // 50 + 40 puts the left side at 90. The new top and height are taken over as well, while the
    // width stays 24.
    QCOMPARE(upDown_->geometry(), QRect(90, 60, 24, 30));
}

void TestUpDown::clampsToTheRange_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("position");
    QTest::newRow("inside") << 5 << 5;
    QTest::newRow("min") << 2 << 2;
    QTest::newRow("max") << 9 << 9;
    QTest::newRow("below min") << 1 << 2;
    QTest::newRow("above max") << 10 << 9;
    // The two ends of int catch a clamp that subtracts before it compares, since such a difference
    // could overflow.
    QTest::newRow("INT_MIN") << INT_MIN << 2;
    QTest::newRow("INT_MAX") << INT_MAX << 9;
}

void TestUpDown::clampsToTheRange()
{
    QFETCH(int, requested);
    QFETCH(int, position);
    // A request outside the range is not ignored but moved to the nearer end: from position 2,
    // asking for 10 gives 9.
    upDown_->setPosition(requested);
    QCOMPARE(upDown_->Position(), position);
    QCOMPARE(edit_->text(), QString::number(position));
}

void TestUpDown::arrows_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("ups");
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("position");
    QTest::newRow("up steps by one") << 2 << false << 1 << 0 << 3;
    QTest::newRow("three ups") << 2 << false << 3 << 0 << 5;
    QTest::newRow("down steps by one") << 5 << false << 0 << 1 << 4;
    QTest::newRow("up at max stays at max") << 9 << false << 1 << 0 << 9;
    QTest::newRow("down at min stays at min") << 2 << false << 0 << 1 << 2;
    // Seven steps lead from 2 to 9, so the other 13 clicks have to change nothing.
    QTest::newRow("many ups stop at max") << 2 << false << 20 << 0 << 9;
    QTest::newRow("many downs stop at min") << 9 << false << 0 << 20 << 2;
    // Wrapping goes from one end straight to the other, so a single click takes 9 to 2.
    QTest::newRow("wrap: up at max gives min") << 9 << true << 1 << 0 << 2;
    QTest::newRow("wrap: down at min gives max") << 2 << true << 0 << 1 << 9;
}

void TestUpDown::arrows()
{
    QFETCH(int, start);
    QFETCH(bool, wrap);
    QFETCH(int, ups);
    QFETCH(int, downs);
    QFETCH(int, position);
    upDown_->setWrap(wrap);
    upDown_->setPosition(start);
    // All the ups come before the downs, so a row using both would end at a place that depends on
    // this order.
    for (int i = 0; i < ups; ++i)
        QTest::mouseClick(upDown_->UpButton(), Qt::LeftButton);
    for (int i = 0; i < downs; ++i)
        QTest::mouseClick(upDown_->DownButton(), Qt::LeftButton);
    QCOMPARE(upDown_->Position(), position);
    QCOMPARE(edit_->text(), QString::number(position));
}

void TestUpDown::keysInTheEdit_data()
{
    QTest::addColumn<int>("start");
    // The keys are held as int, and keysInTheEdit() casts each back to Qt::Key before sending it.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("position");
    QTest::newRow("Up steps up") << 2 << QList<int>{Qt::Key_Up} << 3;
    QTest::newRow("Down steps down") << 5 << QList<int>{Qt::Key_Down} << 4;
    QTest::newRow("Up at max stays") << 9 << QList<int>{Qt::Key_Up, Qt::Key_Up} << 9;
    QTest::newRow("Down at min stays") << 2 << QList<int>{Qt::Key_Down} << 2;
    // 4 goes to 5, 6 and back to 5.
    QTest::newRow("up and back") << 4 << QList<int>{Qt::Key_Up, Qt::Key_Up, Qt::Key_Down} << 5;
    // Ten steps, as a spin box's page: here to the end of the range.
    QTest::newRow("Page Up to the most") << 3 << QList<int>{Qt::Key_PageUp} << 9;
    // Ten steps down from 8 would be -2, so the page stops at 2.
    QTest::newRow("Page Down to the least") << 8 << QList<int>{Qt::Key_PageDown} << 2;
    QTest::newRow("Page Up at max stays") << 9 << QList<int>{Qt::Key_PageUp} << 9;
    // The page stops at 2 and Up then counts from there, giving 3; the steps cut off by the range
    // are not remembered.
    QTest::newRow("Page Down, then Up") << 5 << QList<int>{Qt::Key_PageDown, Qt::Key_Up} << 3;
}

void TestUpDown::keysInTheEdit()
{
    QFETCH(int, start);
    QFETCH(QList<int>, keys);
    QFETCH(int, position);
    upDown_->setPosition(start);
    for (int key : keys)
        QTest::keyClick(edit_, static_cast<Qt::Key>(key));
    QCOMPARE(upDown_->Position(), position);
    QCOMPARE(edit_->text(), QString::number(position));
}

// The spy is made after init() has set the position, so it records only the clicks: 2 to 3, 3 to
// 2, and a third that changes nothing and must send no signal.
void TestUpDown::signalsOnlyRealChanges()
{
    QSignalSpy spy(upDown_, &TUpDown::positionChanged);
    QTest::mouseClick(upDown_->UpButton(), Qt::LeftButton);
    QTest::mouseClick(upDown_->DownButton(), Qt::LeftButton);
    QTest::mouseClick(upDown_->DownButton(), Qt::LeftButton);  // already at min
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), 3);
    QCOMPARE(spy.at(1).at(0).toInt(), 2);
}

// Adding one to INT_MAX, or taking one from INT_MIN, is undefined for a signed int, so a step has
// to notice the end of the range before it does the sum.
void TestUpDown::extremeRangeDoesNotOverflow()
{
    upDown_->setMin(INT_MIN);
    upDown_->setMax(INT_MAX);
    upDown_->setPosition(INT_MAX);
    upDown_->StepUp();
    QCOMPARE(upDown_->Position(), INT_MAX);
    // With wrapping on, the same step now leads from INT_MAX to INT_MIN, and StepDown() leads
    // back.
    upDown_->setWrap(true);
    upDown_->StepUp();
    QCOMPARE(upDown_->Position(), INT_MIN);
    upDown_->StepDown();
    QCOMPARE(upDown_->Position(), INT_MAX);
}

// Text pasted over the edit's content: only a whole number in range is adopted.
void TestUpDown::typedText_data()
{
    // The 4 must equal the position typedText() starts from, as it is the count expected wherever
    // the text is refused.
    AddTypedCountRows(4);
}

// The text arrives in one paste, not key by key: 99 typed singly would pass through 9, which is in
// range, and leave 9 where the row expects 4.
void TestUpDown::typedText()
{
    QFETCH(QString, typed);
    QFETCH(int, count);
    upDown_->setPosition(4);
    // Qt gives a widget the keyboard focus only while its window is active, so the test waits for
    // that before it goes on.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    edit_->setFocus();
    QGuiApplication::clipboard()->setText(typed);
    // Selecting everything first makes the paste replace the old count; otherwise 7 would join the
    // 4 already there.
    QTest::keyClick(edit_, Qt::Key_A, Qt::ControlModifier);
    if (typed.isEmpty())
        QTest::keyClick(edit_, Qt::Key_Backspace);
    else
        QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
    // Refused text stays in the box: after abc it shows abc while the position is still 4. Line
    // breaks are the exception, taken out of the text, so that a 1, a break and a 0 become 10,
    // which is out of range.
    QCOMPARE(edit_->text(), QString(typed).remove(QRegularExpression("[\\n\\r\\x{2028}]")));
    QCOMPARE(upDown_->Position(), count);
}

// The Return key is what brings the count back here; the focus is not moved to another control.
void TestUpDown::leavingTheEditShowsThePosition()
{
    upDown_->setPosition(6);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    edit_->setFocus();
    QTest::keyClick(edit_, Qt::Key_A, Qt::ControlModifier);
    // The x replaces the selected 6, and x1 is no whole number, so the position has nothing to
    // adopt and stays 6.
    QTest::keyClicks(edit_, "x1");
    QCOMPARE(edit_->text(), QStringLiteral("x1"));
    QTest::keyClick(edit_, Qt::Key_Return);
    QCOMPARE(edit_->text(), QStringLiteral("6"));
    QCOMPARE(upDown_->Position(), 6);
}

void TestUpDown::associateByUnknownNameIsNone()
{
    // A name that matches no edit also ends the association init() made, rather than leaving the
    // old one in place.
    upDown_->setAssociate(QStringLiteral("NoSuchEdit"));
    QCOMPARE(upDown_->Associate(), nullptr);
    upDown_->setPosition(8);  // with no edit to show it in
    QCOMPARE(upDown_->Position(), 8);
    // The edit still shows the 2 from before, as the new position is no longer written to it.
    QCOMPARE(edit_->text(), QStringLiteral("2"));
}

void TestUpDown::wheel_data()
{
    QTest::addColumn<QString>("over");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<QList<int>>("turns");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("changes");
    // The turns are vertical wheel angles, one event each, with 120 to a notch; changes is how
    // many positionChanged signals they must cause together.
    const auto row = [](const char* name, const char* over, int start, bool wrap, bool inverted,
                        QList<int> turns, int position, int changes) {
        QTest::newRow(name) << QString::fromLatin1(over) << start << wrap << inverted << turns
                            << position << changes;
    };
    row("over the box, a notch up: one more", "box", 2, false, false, {120}, 3, 1);
    row("over the up arrow, a notch up", "up", 2, false, false, {120}, 3, 1);
    row("over the down arrow, a notch down", "down", 5, false, false, {-120}, 4, 1);
    // 360 is three times 120, and each step is signalled on its own: 3, 4 and 5.
    row("three notches at once are three steps", "box", 2, false, false, {360}, 5, 3);
    row("down at 2 stays at 2", "box", 2, false, false, {-120}, 2, 0);
    // Unlike the arrows, the wheel stops at the end even with wrapping on.
    row("up at 9 stays at 9, wrap or not", "up", 9, true, false, {120}, 9, 0);
    row("down at 2 stays at 2, wrap or not", "down", 2, true, false, {-120}, 2, 0);
    // Turns smaller than a notch add up across events: four times 30 is 120, hence one step at the
    // fourth.
    row("a touchpad's four quarter notches make one step", "box", 5, false, false, {30, 30, 30, 30},
        6, 1);
    row("three quarters make none yet", "box", 5, false, false, {30, 30, 30}, 5, 0);
    // Merely summed, 90 - 30 + 90 is 150 and would make a step. Each change of direction drops
    // what had gathered, so the last 90 stands alone and falls short of 120.
    row("a turn the other way starts afresh", "box", 5, false, false, {90, -30, 90}, 5, 0);
    // The event is marked inverted, so its -120 counts as a notch up.
    row("natural scrolling: the physical way counts", "box", 5, false, true, {-120}, 6, 1);
    // Two such turns added together would overflow an int. Only the seven steps from 2 to 9 may
    // take effect, with a signal for each.
    row("the largest turn stops at 9", "box", 2, false, false, {INT_MAX, INT_MAX}, 9, 7);
    row("the largest turn down stops at 2", "box", 9, false, false, {INT_MIN, INT_MIN}, 2, 7);
}

// As the mouse sends it: to the window, which hands it to the control under the pointer.
void TestUpDown::wheel()
{
    QFETCH(QString, over);
    QFETCH(int, start);
    QFETCH(bool, wrap);
    QFETCH(bool, inverted);
    QFETCH(QList<int>, turns);
    QFETCH(int, position);
    QFETCH(int, changes);
    upDown_->setWrap(wrap);
    upDown_->setPosition(start);
    // The row's word box means the edit, not the up-down itself. The casts give the branches one
    // common type, QWidget*.
    QWidget* target = over == QLatin1String("box")  ? static_cast<QWidget*>(edit_)
                      : over == QLatin1String("up") ? static_cast<QWidget*>(upDown_->UpButton())
                                                    : upDown_->DownButton();
    QSignalSpy changed(upDown_, &TUpDown::positionChanged);
    for (const int turn : turns) {
        const QPointF at = QPointF(target->rect().center());
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, inverted);
        // Spontaneous, as QTest sends its mouse events, so that Qt hands an event the
        // control leaves unused on to its parent.
        QSpontaneKeyEvent::setSpontaneous(&event);
        // sendEvent() would clear the spontaneous mark just set, so the event goes through
        // notify() directly.
        qApp->notify(target, &event);
    }
    QCOMPARE(upDown_->Position(), position);
    QCOMPARE(edit_->text(), QString::number(position));
    QCOMPARE(changed.count(), changes);
}

// drop() starts from 4, so that is the position every refused row expects.
void TestUpDown::drop_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("position");
    QTest::newRow("7 dragged from the puzzle: taken as typed") << "7" << true << 7;
    QTest::newRow("9") << "9" << true << 9;
    QTest::newRow("a word: refused, nothing moves") << "emirp" << false << 4;
    QTest::newRow("10: refused") << "10" << false << 4;
    QTest::newRow("empty: refused") << "" << false << 4;
    QTest::newRow("7 and a line break: taken as pasted") << "7\n" << true << 7;
    QTest::newRow("6 between spaces: taken as pasted") << " 6 " << true << 6;
    QTest::newRow("a tab and 8") << "\t8" << true << 8;
    QTest::newRow("spaces alone: refused") << "  " << false << 4;
}

// The drag is refused on entry unless the text is a count, so a source that moves its text
// keeps it; a count dropped replaces the box's text, as if typed over it.
void TestUpDown::drop()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(int, position);
    upDown_->setPosition(4);
    QMimeData data;
    data.setText(text);
    const QPoint at = edit_->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(edit_, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    // The drop is sent even where the drag was refused on entry, so the drop handling has to turn
    // the text down by itself.
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(edit_, &drop);
    QCOMPARE(drop.isAccepted(), accepted);
    QCOMPARE(upDown_->Position(), position);
    // The box ends up with the plain count: 6 dropped between spaces shows as 6, whereas
    // typedText() expects pasted spaces to stay.
    QCOMPARE(edit_->text(), QString::number(position));
}

void TestUpDown::aStepKeepsTheWholeTextSelected_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selected");  // characters from the start; -1 for all
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("position");
    // Tab into the box selects its text: after a step, a count typed still replaces it.
    QTest::newRow("all selected: 5 typed after Up is 5") << "2" << -1 << true << 5;
    // Up turns 2 into 3, and the 5 then lands behind it. 35 is out of range, so the position stays
    // 3.
    QTest::newRow("nothing selected: 5 typed after Up is 35, kept 3") << "2" << 0 << false << 3;
    // Only the space before the count: the step's text is not selected, and 5 makes 35.
    QTest::newRow("part selected: 5 typed after Up is 35, kept 3") << " 2" << 1 << false << 3;
}

void TestUpDown::aStepKeepsTheWholeTextSelected()
{
    QFETCH(QString, text);
    QFETCH(int, selected);
    QFETCH(bool, whole);
    QFETCH(int, position);
    edit_->setFocus();
    edit_->setText(text);
    // Puts the cursor behind the text without selecting, so that with nothing selected the typed 5
    // follows the count.
    edit_->end(false);
    if (selected < 0)
        edit_->selectAll();
    else if (selected > 0)
        edit_->setSelection(0, selected);
    QTest::keyClick(edit_, Qt::Key_Up);
    QCOMPARE(edit_->text(), QStringLiteral("3"));
    // The selection is checked before typing, because the 5 would replace it.
    QCOMPARE(edit_->selectedText(), whole ? QStringLiteral("3") : QString());
    QTest::keyClicks(edit_, QStringLiteral("5"));
    QCOMPARE(upDown_->Position(), position);
}

// The test starts from 4, so one step ends at 5 or 3.
void TestUpDown::aStepGoesNoFurther_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("position");
    QTest::newRow("the Up key") << "Up" << 5;
    QTest::newRow("the Down key") << "Down" << 3;
    QTest::newRow("a wheel notch up") << "wheel up" << 5;
    QTest::newRow("a wheel notch down") << "wheel down" << 3;
}

// In a window that scrolls, the key or notch that steps the count does not scroll it too.
void TestUpDown::aStepGoesNoFurther()
{
    QFETCH(QString, how);
    QFETCH(int, position);
    QScrollArea area;
    // Made without a parent: setWidget() below hands the page, and with it the edit and the
    // up-down, to the scroll area.
    auto* page = new QWidget;
    page->resize(300, 3000);
    auto* edit = new TEdit(page);
    edit->setObjectName("Box");
    edit->setGeometry(10, 1500, 25, 28);
    auto* upDown = new TUpDown(page);
    upDown->setMin(2);
    upDown->setMax(9);
    upDown->setAssociate(QStringLiteral("Box"));
    upDown->setPosition(4);
    area.setWidget(page);
    area.resize(200, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // The edit lies halfway down a page 3000 high in an area 200 high, which leaves room to scroll
    // both ways, so a stray scroll up or down would show.
    area.ensureWidgetVisible(edit);
    edit->setFocus();
    const int scrolled = area.verticalScrollBar()->value();
    // At 0 the area could not scroll up, and the rows that step up would pass without proving
    // anything.
    QVERIFY(scrolled > 0);

    if (how.startsWith("wheel")) {
        // Only the window system's own wheel events go on to the widgets around.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs the window system's own wheel: the X test runs it, with xdotool");
        const QPoint at = edit->mapToGlobal(edit->rect().center());
        // X counts wheel turns as buttons, 4 for up and 5 for down. execute() waits for the
        // program to end and returns its exit code, 0 for success.
        QCOMPARE(QProcess::execute("xdotool",
                                   {"mousemove", QString::number(at.x()), QString::number(at.y()),
                                    "click", how == "wheel up" ? "4" : "5"}),
                 0);
    } else {
        QTest::keyClick(edit, how == "Up" ? Qt::Key_Up : Qt::Key_Down);
    }
    // Wheel events from the window system arrive through the event loop, so this retries while
    // events are handled instead of comparing once.
    QTRY_COMPARE(upDown->Position(), position);
    QVERIFY(RunQueuedWork());
    QCOMPARE(area.verticalScrollBar()->value(), scrolled);
}

// The column min tells which bound is set: true for Min, false for Max. otherBound is what the
// bound not set must be afterwards.
void TestUpDown::theRangeKeepsThePositionInside_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("min");
    QTest::addColumn<int>("bound");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("otherBound");
    QTest::newRow("Min above the position: raised to it") << 2 << true << 5 << 5 << 9;
    QTest::newRow("Max below the position: lowered to it") << 7 << false << 4 << 4 << 2;
    QTest::newRow("Min within: the position stays") << 7 << true << 3 << 7 << 9;
    // Min 12 lies above Max 9, so Max rises to 12 too, and the position, left below the range,
    // becomes 12.
    QTest::newRow("Min above Max: Max follows") << 4 << true << 12 << 12 << 12;
    QTest::newRow("Max below Min: Min follows") << 4 << false << 1 << 1 << 1;
}

// A new bound moves the position, and what the box shows, back into the range.
void TestUpDown::theRangeKeepsThePositionInside()
{
    QFETCH(int, start);
    QFETCH(bool, min);
    QFETCH(int, bound);
    QFETCH(int, position);
    QFETCH(int, otherBound);
    upDown_->setPosition(start);
    if (min)
        upDown_->setMin(bound);
    else
        upDown_->setMax(bound);
    QCOMPARE(upDown_->Position(), position);
    QCOMPARE(edit_->text(), QString::number(position));
    // Reads the bound that was not set, to show that it moved only where the two would have
    // crossed.
    QCOMPARE(min ? upDown_->Max() : upDown_->Min(), otherBound);
}

// The arrow held down steps on and on, as a held key does, and stops when let go.
void TestUpDown::holdingAnArrowRepeats()
{
    QToolButton* up = upDown_->UpButton();
    // Qt's delays, shortened: the repeat, not its pace, is the up-down's.
    up->setAutoRepeatDelay(30);
    up->setAutoRepeatInterval(10);
    QSignalSpy moved(upDown_, &TUpDown::positionChanged);
    const QPoint at = up->rect().center();
    QTest::mousePress(up, Qt::LeftButton, Qt::NoModifier, at);
    // From 2 to 5 takes at least three changes during one press. wait() returns false when no
    // signal comes within five seconds, which ends the test with a message instead of looping
    // forever.
    while (upDown_->Position() < 5)
        QVERIFY2(
            moved.wait(5000),
            qPrintable(QStringLiteral("held, the position stayed at %1").arg(upDown_->Position())));
    QTest::mouseRelease(up, Qt::LeftButton, Qt::NoModifier, at);
    // Qt repeats an arrow only while it is down.
    QVERIFY(!up->isDown());
}

// Once the up-down has another box, the first one's keys and text no longer move it.
void TestUpDown::aBoxNoLongerAssociatedDrivesNothing()
{
    auto* other = new TEdit(window_.get());
    other->setGeometry(100, 20, 25, 28);
    // A child added to a window already on screen stays hidden until it is shown.
    other->show();
    upDown_->setPosition(4);
    upDown_->setAssociate(other);
    // Associating shows the position in the new box at once, and the up-down moves to its right
    // side: 100 + 25 is 125.
    QCOMPARE(other->text(), QStringLiteral("4"));
    QCOMPARE(upDown_->geometry().topLeft(), QPoint(125, 20));

    edit_->setFocus();
    QTest::keyClick(edit_, Qt::Key_Up);
    // 7 is in range, so the position would follow it if this edit were still listened to. The key
    // before and the move after try the other two ties.
    edit_->setText(QStringLiteral("7"));
    edit_->move(10, 60);
    QCOMPARE(upDown_->Position(), 4);
    QCOMPARE(upDown_->geometry().topLeft(), QPoint(125, 20));

    other->setFocus();
    QTest::keyClick(other, Qt::Key_Up);
    QCOMPARE(upDown_->Position(), 5);
    // The old box is not written to either: it keeps its 7 while the position goes from 4 to 5.
    QCOMPARE(edit_->text(), QStringLiteral("7"));
}

void TestUpDown::theArrowsShareItsHeight_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("up");
    QTest::addColumn<QRect>("down");
    QTest::newRow("even: halves") << QSize(24, 28) << QRect(0, 0, 24, 14) << QRect(0, 14, 24, 14);
    // 41 halves to 20 for the upper arrow, and the lower one starts at 20 and takes the remaining
    // 21, so no row of pixels is left over.
    QTest::newRow("odd: the lower one a pixel taller")
        << QSize(30, 41) << QRect(0, 0, 30, 20) << QRect(0, 20, 30, 21);
}

// The arrows fill the control whatever its size, the up one above.
void TestUpDown::theArrowsShareItsHeight()
{
    QFETCH(QSize, size);
    QFETCH(QRect, up);
    QFETCH(QRect, down);
    // Ends the association first, so that the size under test is the control's own and not one
    // taken from the edit. The cast picks the form that takes an edit, not a name.
    upDown_->setAssociate(static_cast<TEdit*>(nullptr));
    upDown_->resize(size);
    QCOMPARE(upDown_->UpButton()->geometry(), up);
    QCOMPARE(upDown_->DownButton()->geometry(), down);
}

// With no box, the up-down is no part of a spin button: assistive technology meets its
// arrows as buttons of their own, named for what they do.
// Without a box, the arrows are buttons of their own, which assistive technology presses.
void TestUpDown::anUpDownOnItsOwnNamesItsArrows()
{
    upDown_->setPosition(5);
    upDown_->setAssociate(static_cast<TEdit*>(nullptr));
    // The order matters: Increase takes 5 to 6, and Decrease starts from that 6 to come back to 5.
    for (const auto& [button, name, after] : {std::tuple{upDown_->UpButton(), "Increase", 6},
                                              std::tuple{upDown_->DownButton(), "Decrease", 5}}) {
        QAccessibleInterface* arrow = QAccessible::queryAccessibleInterface(button);
        QVERIFY(arrow && arrow->isValid());
        QCOMPARE(arrow->role(), QAccessible::Button);
        QCOMPARE(arrow->text(QAccessible::Name), QString::fromLatin1(name));
        QAccessibleActionInterface* actions = arrow->actionInterface();
        QVERIFY(actions);
        // On failure the message lists the actions the button does offer.
        QVERIFY2(actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
                 qPrintable(actions->actionNames().join(QLatin1String(", "))));
        // Presses through the accessibility interface alone, with no mouse event, and the position
        // must have changed by the time the call returns.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(upDown_->Position(), after);
    }
}

// Supplies main(), which creates the application object and runs the slots. The .moc file is
// included because a Q_OBJECT class defined in a source file needs its generated code in the same
// file.
QTEST_MAIN(TestUpDown)
#include "tst_updown.moc"
