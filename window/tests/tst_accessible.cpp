// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The window as assistive technology meets it, through Qt's accessibility interfaces: the
// roles and names, the digit count as one spin button, and the events a screen reader
// speaks from.
#include "U_Quinnet5.h"
#include "accessible.h"
#include "queued_work.h"
#include "shown_lines.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Every value-changed event, as the count it announces, for the objects it names; every
// focus event, as the object and child it names; and what is announced, by an announcement
// (Qt 6.8 on) or a notification that shows (before).
QList<QPair<QObject*, int>> valueEvents;
QList<QPair<QObject*, int>> focusEvents;
QStringList announcements;
QRect notificationRect;  // where the last notification shows, for a magnifier
bool notificationFound = false;  // and whether its parent lists it
// The focus events and the windows' activations, in the order a screen reader hears them.
QStringList heard;

void RecordEvent(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::ValueChanged) {
        valueEvents << qMakePair(event->object(),
                                 static_cast<QAccessibleValueChangeEvent*>(event)->value().toInt());
    } else if (event->type() == QAccessible::Focus) {
        focusEvents << qMakePair(event->object(), event->child());
        heard << QStringLiteral("focus %1 %2")
                     .arg(QString::fromLatin1(event->object()->metaObject()->className()))
                     .arg(event->child());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    } else if (event->type() == QAccessible::Announcement) {
        announcements << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
    } else if (event->type() == QAccessible::ObjectShow) {
        QAccessibleInterface* shown = event->accessibleInterface();
        if (shown && shown->role() == QAccessible::Notification) {
            announcements << shown->text(QAccessible::Name);
            notificationRect = shown->rect();
            // A screen reader finds it from its parent, as it finds any object.
            QAccessibleInterface* parent = shown->parent();
            const int index = parent ? parent->indexOfChild(shown) : -1;
            notificationFound = index >= 0 && parent->child(index) &&
                                parent->child(index)->object() == shown->object();
        }
    }
}

// Qt's bridge tells assistive technology of a window's activation as the window hears it.
class ActivationRecorder : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate)
            heard << QStringLiteral("active %1")
                         .arg(QString::fromLatin1(watched->metaObject()->className()));
        return false;
    }
};

// The spin button that the digit box and its up-down make.
QAccessibleInterface* SpinButton(const TForm1& form)
{
    return QAccessible::queryAccessibleInterface(form.DigitsEdt);
}

// What a row does to the window, and to the spin button's text of a given length.
using FormAction = void (*)(TForm1&);
using TextEdit = void (*)(QAccessibleEditableTextInterface&, int);

#define REQUIRE_BRIDGE()                                                                           \
    do {                                                                                           \
        if (!QAccessible::isActive())                                                              \
            QSKIP("Qt sends accessibility events only while a bridge is active: run on xcb "       \
                  "with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");                                      \
    } while (false)

}  // namespace

Q_DECLARE_METATYPE(FormAction)
Q_DECLARE_METATYPE(TextEdit)

class TestAccessible : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rolesAndNames_data();
    void rolesAndNames();
    void theUpDownIsPartOfTheSpinButton();
    void valueInterface();
    void theSpinButtonCoversBoxAndArrows();
    void settingTheValue_data();
    void settingTheValue();
    void everyChangeIsAnnounced_data();
    void everyChangeIsAnnounced();
    void textSetThroughTheInterfaceIsSearched_data();
    void textSetThroughTheInterfaceIsSearched();
    void searchIsPressedThroughItsAction();
    void enteringTheListNamesItsCurrentLine();
    void enteringAnEmptyListNamesNoLine();
    void clearedTwiceInATurnAnnouncesOnce();
    void searchAnnouncesTheCount_data();
    void searchAnnouncesTheCount();
    void refilledWhileInTheListNamesTheNewFirstLine();
    void aClickNamesItsLineOnce();
    void textInterfaceSelection_data();
    void caretMovedThroughTheInterface_data();
    void caretMovedThroughTheInterface();
    void textInterfaceGeometry();
    void characterBoxesAreWhereTheBoxDrawsThem_data();
    void characterBoxesAreWhereTheBoxDrawsThem();
    void scrollingToASubstringShowsIt();
    void readOnlyTextIsNotEditable();
    void textInterfaceSelection();
    void aKeyboardMenuNamesItsFirstEntryLast();

private:
    QAccessibleInterface* spinButton() const { return SpinButton(*form_); }
    void activate();

    std::unique_ptr<TForm1> form_;
    QAccessible::UpdateHandler previous_ = nullptr;
    ActivationRecorder activations_;
};

void TestAccessible::initTestCase()
{
    layer::InstallAccessibility();  // as the application starts
    previous_ = QAccessible::installUpdateHandler(RecordEvent);
    qApp->installEventFilter(&activations_);
}

void TestAccessible::cleanupTestCase()
{
    QAccessible::installUpdateHandler(previous_);
}

void TestAccessible::init()
{
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    valueEvents.clear();
}

void TestAccessible::cleanup()
{
    form_.reset();
}

void TestAccessible::activate()
{
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestAccessible::rolesAndNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("the window: a frame named by its caption")
        << "Form1" << int(QAccessible::Window) << "Quinnet #5";
    QTest::newRow("the digit box: a spin button")
        << "DigitsEdt" << int(QAccessible::SpinBox) << "Digits";
    QTest::newRow("Search") << "SearchUpBtn" << int(QAccessible::Button) << "Search";
    QTest::newRow("the list") << "ListBox1" << int(QAccessible::List) << "Results";
    QTest::newRow("the picture") << "Image1" << int(QAccessible::Graphic) << "Numbered Quinnets";
    QTest::newRow("the puzzle") << "Memo1" << int(QAccessible::EditableText) << "Puzzle";
    QTest::newRow("the status bar") << "StatusBar1" << int(QAccessible::StatusBar) << "Status";
    QTest::newRow("the question") << "Label1" << int(QAccessible::StaticText)
                                  << "How many digits in the \"emirp\" we are searching for?";
}

void TestAccessible::rolesAndNames()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QObject* object = control == QLatin1String("Form1") ? static_cast<QObject*>(form_.get())
                                                        : form_->findChild<QWidget*>(control);
    QVERIFY(object);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Role(role));
    QCOMPARE(iface->text(QAccessible::Name), name);
}

// The form lists the spin button but not the up-down beside it, and its tree is whole.
void TestAccessible::theUpDownIsPartOfTheSpinButton()
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
    QVERIFY(window);
    QList<QObject*> children;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        QVERIFY(child);
        QCOMPARE(window->indexOfChild(child), i);
        QCOMPARE(child->parent(), window);
        children << child->object();
    }
    QCOMPARE(children.size(), 8);
    QVERIFY(children.contains(form_->DigitsEdt));
    QVERIFY(!children.contains(form_->UpDown1));
    QCOMPARE(window->indexOfChild(QAccessible::queryAccessibleInterface(form_->UpDown1)), -1);

    // The status bar's credit is readable text.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form_->StatusBar1);
    QVERIFY(bar && bar->childCount() >= 1);
    bool credit = false;
    for (int i = 0; i < bar->childCount(); ++i)
        credit = credit || bar->child(i)->text(QAccessible::Name) == form_->StatusBar1->PanelText();
    QVERIFY(credit);
}

void TestAccessible::valueInterface()
{
    QAccessibleValueInterface* value = spinButton()->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 2);
    QCOMPARE(value->minimumValue().toInt(), 2);
    QCOMPARE(value->maximumValue().toInt(), 9);
    QCOMPARE(value->minimumStepSize().toInt(), 1);
    QVERIFY(spinButton()->textInterface());
    QVERIFY(spinButton()->editableTextInterface());
    QVERIFY2(spinButton()->state().editable, "told its text cannot be changed");
    QVERIFY2(spinButton()->state().selectableText, "told its text cannot be selected");
    QCOMPARE(spinButton()->text(QAccessible::Value), QStringLiteral("2"));

    // A spin button steps both ways, beyond what every focusable control does.
    QCOMPARE(spinButton()->actionInterface()->actionNames(),
             QStringList({QAccessibleActionInterface::setFocusAction(),
                          QAccessibleActionInterface::increaseAction(),
                          QAccessibleActionInterface::decreaseAction()}));
    spinButton()->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(value->currentValue().toInt(), 3);
    QCOMPARE(form_->DigitsEdt->text(), QStringLiteral("3"));
    spinButton()->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    spinButton()->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(value->currentValue().toInt(), 2);
    // An action of every control, which Qt carries out.
    activate();
    form_->SearchUpBtn->setFocus();
    QTRY_VERIFY(form_->SearchUpBtn->hasFocus());
    spinButton()->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_VERIFY(form_->DigitsEdt->hasFocus());
    QCOMPARE(value->currentValue().toInt(), 2);
}

// What a screen reader's pointer or a magnifier finds at a point: the arrows are part of
// the spin button too.
void TestAccessible::theSpinButtonCoversBoxAndArrows()
{
    const QRect box(form_->DigitsEdt->mapToGlobal(QPoint(0, 0)), form_->DigitsEdt->size());
    const QRect arrows(form_->UpDown1->mapToGlobal(QPoint(0, 0)), form_->UpDown1->size());
    QCOMPARE(spinButton()->rect(), box.united(arrows));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
    for (const QPoint at : {box.center(), arrows.center(), arrows.topLeft() + QPoint(2, 2),
                            arrows.bottomRight() - QPoint(2, 2)}) {
        QAccessibleInterface* found = window->childAt(at.x(), at.y());
        QVERIFY2(found && found->object() == form_->DigitsEdt,
                 qPrintable(QStringLiteral("at %1,%2").arg(at.x()).arg(at.y())));
    }
}

void TestAccessible::settingTheValue_data()
{
    QTest::addColumn<QVariant>("set");
    QTest::addColumn<int>("position");
    QTest::newRow("1 clamps to 2") << QVariant(1) << 2;
    QTest::newRow("5") << QVariant(5) << 5;
    QTest::newRow("10 clamps to 9") << QVariant(10) << 9;
    QTest::newRow("7.0 as a double") << QVariant(7.0) << 7;
    QTest::newRow("2.9999999999999996 is 3, the nearest step") << QVariant(2.9999999999999996) << 3;
    QTest::newRow("2.5 is 3, as Qt's spin box rounds it") << QVariant(2.5) << 3;
    QTest::newRow("8.9999999 is 9") << QVariant(8.9999999) << 9;
    QTest::newRow("4.4 is 4") << QVariant(4.4) << 4;
    QTest::newRow("-1e300 clamps to 2") << QVariant(-1e300) << 2;
    QTest::newRow("NaN keeps 4") << QVariant(std::numeric_limits<double>::quiet_NaN()) << 4;
    QTest::newRow("text that is no number keeps 4") << QVariant(QStringLiteral("six")) << 4;
}

void TestAccessible::settingTheValue()
{
    QFETCH(QVariant, set);
    QFETCH(int, position);
    form_->UpDown1->setPosition(4);
    QVERIFY(spinButton()->valueInterface());
    spinButton()->valueInterface()->setCurrentValue(set);
    QCOMPARE(spinButton()->valueInterface()->currentValue().toInt(), position);
    QCOMPARE(form_->DigitsEdt->text(), QString::number(position));
    QCOMPARE(form_->UpDown1->Position(), position);
}

void TestAccessible::everyChangeIsAnnounced_data()
{
    QTest::addColumn<FormAction>("before");
    QTest::addColumn<FormAction>("change");
    QTest::addColumn<int>("announced");
    const auto type7 = [](TForm1& f) {
        QTest::keyClick(f.DigitsEdt, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.DigitsEdt, "7");
    };
    const FormAction nothing = [](TForm1&) {};
    QTest::newRow("up arrow") << nothing << FormAction([](TForm1& f) {
        QTest::mouseClick(f.UpDown1->UpButton(), Qt::LeftButton);
    }) << 6;
    QTest::newRow("down arrow") << nothing << FormAction([](TForm1& f) {
        QTest::mouseClick(f.UpDown1->DownButton(), Qt::LeftButton);
    }) << 4;
    QTest::newRow("Up key in the box")
        << nothing << FormAction([](TForm1& f) { QTest::keyClick(f.DigitsEdt, Qt::Key_Up); }) << 6;
    QTest::newRow("typing 7") << nothing << FormAction(type7) << 7;
    QTest::newRow("pasting 8") << nothing << FormAction([](TForm1& f) {
        QGuiApplication::clipboard()->setText(QStringLiteral("8"));
        QTest::keyClick(f.DigitsEdt, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.DigitsEdt, Qt::Key_V, Qt::ControlModifier);
    }) << 8;
    QTest::newRow("undoing the typed 7") << FormAction(type7) << FormAction([](TForm1& f) {
        QTest::keyClick(f.DigitsEdt, Qt::Key_Z, Qt::ControlModifier);
    }) << 5;
    QTest::newRow("the value interface")
        << nothing
        << FormAction([](TForm1& f) { SpinButton(f)->valueInterface()->setCurrentValue(3); }) << 3;
    QTest::newRow("the text interface") << nothing << FormAction([](TForm1& f) {
        SpinButton(f)->editableTextInterface()->replaceText(0, int(f.DigitsEdt->text().size()),
                                                            QStringLiteral("9"));
    }) << 9;
    QTest::newRow("the increase action") << nothing << FormAction([](TForm1& f) {
        SpinButton(f)->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    }) << 6;
    QTest::newRow("a wheel notch over the box") << nothing << FormAction([](TForm1& f) {
        TEdit* box = f.DigitsEdt;
        const QPointF at(box->rect().center());
        QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
    }) << 6;
    QTest::newRow("a 7 dropped on the box") << nothing << FormAction([](TForm1& f) {
        TEdit* box = f.DigitsEdt;
        QMimeData data;
        data.setText(QStringLiteral("7"));
        QDragEnterEvent enter(box->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(QPointF(box->rect().center()), Qt::CopyAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
    }) << 7;
}

// Whatever moves the count, a value-changed event for the spin button says the new one.
void TestAccessible::everyChangeIsAnnounced()
{
    QFETCH(FormAction, before);
    QFETCH(FormAction, change);
    QFETCH(int, announced);
    REQUIRE_BRIDGE();
    form_->UpDown1->setPosition(5);
    QVERIFY(spinButton()->valueInterface() && spinButton()->editableTextInterface());
    activate();
    form_->DigitsEdt->setFocus();
    TEdit* box = form_->DigitsEdt;
    before(*form_);
    valueEvents.clear();
    change(*form_);

    QCOMPARE(box->text(), QString::number(announced));
    QCOMPARE(valueEvents.size(), 1);
    QCOMPARE(valueEvents.first().first, box);
    QCOMPARE(valueEvents.first().second, announced);
}

void TestAccessible::textSetThroughTheInterfaceIsSearched_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<TextEdit>("edit");
    QTest::addColumn<int>("searched");
    const TextEdit replaceWith8 = [](QAccessibleEditableTextInterface& t, int length) {
        t.replaceText(0, length, QStringLiteral("8"));
    };
    const TextEdit replaceWith4 = [](QAccessibleEditableTextInterface& t, int length) {
        t.replaceText(0, length, QStringLiteral("4"));
    };
    const TextEdit replaceWithX = [](QAccessibleEditableTextInterface& t, int length) {
        t.replaceText(0, length, QStringLiteral("x"));
    };
    const TextEdit insert5 = [](QAccessibleEditableTextInterface& t, int length) {
        t.insertText(length, QStringLiteral("5"));
    };
    const TextEdit deleteAll = [](QAccessibleEditableTextInterface& t, int length) {
        t.deleteText(0, length);
    };
    QTest::newRow("8 replaces the text") << false << replaceWith8 << 8;
    QTest::newRow("4 replaces the text in the focused box") << true << replaceWith4 << 4;
    QTest::newRow("x in the focused box keeps 3 and is settled by Search")
        << true << replaceWithX << 3;
    QTest::newRow("5 inserted after the 3 makes 35, which keeps 3") << false << insert5 << 3;
    QTest::newRow("deleting the 3 keeps it") << false << deleteAll << 3;
    QTest::newRow("deleting the 3 in the focused box keeps it") << true << deleteAll << 3;
}

// Text set as dictation and screen readers set it is reconciled as typing is; Search, pressed
// while the focus stays where it was, lists what the box shows.
void TestAccessible::textSetThroughTheInterfaceIsSearched()
{
    QFETCH(bool, focused);
    QFETCH(TextEdit, edit);
    QFETCH(int, searched);
    form_->UpDown1->setPosition(3);
    activate();
    (focused ? static_cast<QWidget*>(form_->DigitsEdt) : form_->ListBox1)->setFocus();
    QAccessibleEditableTextInterface* editable = spinButton()->editableTextInterface();
    QVERIFY(editable);
    edit(*editable, int(form_->DigitsEdt->text().size()));
    if (!focused)  // nobody is typing there: the box shows the count at once
        QCOMPARE(form_->DigitsEdt->text(), QString::number(searched));

    // The click a screen reader's press ends in (searchIsPressedThroughItsAction), once
    // what was queued meanwhile has run.
    QVERIFY(RunQueuedWork());
    form_->SearchUpBtn->click();

    const ShownLines& expected = Shown(searched);
    QCOMPARE(form_->ListBox1->count(), expected.count);
    QCOMPARE(form_->DigitsEdt->text(), QString::number(searched));
    QCOMPARE(form_->ListBox1->Items().Strings(0), QString::fromLatin1(expected.first));
    QCOMPARE(form_->ListBox1->Items().Strings(expected.count - 1),
             QString::fromLatin1(expected.last));
}

// A screen reader presses Search through its action. The press is animated: the click comes
// a moment later, and the search with it, the focus where it was.
void TestAccessible::searchIsPressedThroughItsAction()
{
    form_->UpDown1->setPosition(4);
    activate();
    form_->DigitsEdt->setFocus();
    QAccessibleInterface* search = QAccessible::queryAccessibleInterface(form_->SearchUpBtn);
    QSignalSpy clicked(form_->SearchUpBtn, &QPushButton::clicked);
    search->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(clicked.wait());
    QCOMPARE(form_->ListBox1->count(), Shown(4).count);
    QCOMPARE(QApplication::focusWidget(), form_->DigitsEdt);
}

// Entering the list makes its first line current; the last focus event a screen reader
// hears must name that line, the puzzle's answer after a 3-digit search.
void TestAccessible::enteringTheListNamesItsCurrentLine()
{
    REQUIRE_BRIDGE();
    form_->UpDown1->setPosition(3);
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    activate();
    focusEvents.clear();
    form_->ListBox1->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!focusEvents.isEmpty() && focusEvents.last().second >= 0);
    QCOMPARE(focusEvents.last().first, form_->ListBox1);
    QCOMPARE(form_->ListBox1->item(focusEvents.last().second)->text(),
             QStringLiteral("107 is an emirp"));
}

// Before any search the list has no line to name: Qt's own focus event for the list is all.
void TestAccessible::enteringAnEmptyListNamesNoLine()
{
    REQUIRE_BRIDGE();
    activate();
    focusEvents.clear();
    form_->ListBox1->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!focusEvents.isEmpty());
    QVERIFY(RunQueuedWork());
    const auto onTheList = std::count_if(focusEvents.cbegin(), focusEvents.cend(),
                                         [&](auto e) { return e.first == form_->ListBox1; });
    QCOMPARE(onTheList, 1);
    QCOMPARE(focusEvents.last().second, -1);
}

// Emptied twice before the event loop turns, and refilled, while the user is elsewhere: one
// count, not two.
void TestAccessible::clearedTwiceInATurnAnnouncesOnce()
{
    REQUIRE_BRIDGE();
    activate();
    form_->SearchUpBtn->setFocus();
    QTRY_VERIFY(form_->SearchUpBtn->hasFocus());
    announcements.clear();
    focusEvents.clear();
    form_->ListBox1->Clear();
    form_->ListBox1->Clear();
    form_->ListBox1->Items().Add(QStringLiteral("13 is an emirp"));
    QTRY_COMPARE(announcements, QStringList{"1 emirps"});
    QVERIFY(RunQueuedWork());
    QCOMPARE(announcements, QStringList{"1 emirps"});
    // Away from the list, the screen reader's focus is not moved to it.
    QVERIFY(focusEvents.isEmpty());
}

void TestAccessible::searchAnnouncesTheCount_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("said");
    QTest::newRow("2 digits") << 2 << "8 emirps";
    QTest::newRow("3 digits") << 3 << "28 emirps";
    QTest::newRow("9 digits: the 101 lines") << 9 << "101 emirps";
}

// A blind user learns what the search found without going into the list.
void TestAccessible::searchAnnouncesTheCount()
{
    QFETCH(int, digits);
    QFETCH(QString, said);
    REQUIRE_BRIDGE();
    form_->UpDown1->setPosition(digits);
    activate();
    form_->SearchUpBtn->setFocus();
    announcements.clear();
    QTest::keyClick(form_->SearchUpBtn, Qt::Key_Space);
    QTRY_COMPARE(announcements, QStringList{said});
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QCOMPARE(notificationRect, QAccessible::queryAccessibleInterface(form_->ListBox1)->rect());
    QVERIFY(notificationFound);
#endif
    // Once for each search, not once for each line.
    QTest::keyClick(form_->SearchUpBtn, Qt::Key_Space);
    QTRY_COMPARE(announcements, QStringList({said, said}));
}

// Return in the list searches again: the lines a screen reader was on are gone, so its
// focus goes to the list while they go, and then to the new first line.
void TestAccessible::refilledWhileInTheListNamesTheNewFirstLine()
{
    REQUIRE_BRIDGE();
    form_->UpDown1->setPosition(3);
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    activate();
    form_->ListBox1->setFocus(Qt::TabFocusReason);
    form_->ListBox1->setCurrentRow(5);
    QCoreApplication::processEvents();
    focusEvents.clear();
    announcements.clear();
    QTest::keyClick(form_->ListBox1, Qt::Key_Return);
    QTRY_COMPARE(announcements, QStringList{"28 emirps"});
    QVERIFY(!focusEvents.isEmpty());
    QCOMPARE(focusEvents.first(), qMakePair(static_cast<QObject*>(form_->ListBox1), -1));
    QCOMPARE(focusEvents.last(), qMakePair(static_cast<QObject*>(form_->ListBox1), 0));
    QCOMPARE(form_->ListBox1->item(0)->text(), QStringLiteral("107 is an emirp"));
    QCOMPARE(form_->ListBox1->currentRow(), 0);
}

void TestAccessible::aClickNamesItsLineOnce()
{
    REQUIRE_BRIDGE();
    form_->UpDown1->setPosition(3);
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    activate();
    form_->SearchUpBtn->setFocus();
    QCoreApplication::processEvents();
    focusEvents.clear();
    const QRect line = form_->ListBox1->visualItemRect(form_->ListBox1->item(3));
    QTest::mouseClick(form_->ListBox1->viewport(), Qt::LeftButton, {}, line.center());
    QTRY_COMPARE(form_->ListBox1->currentRow(), 3);
    QVERIFY(RunQueuedWork());  // the list's own focus follow-up runs on the next turn
    const auto naming = std::count(focusEvents.cbegin(), focusEvents.cend(),
                                   qMakePair(static_cast<QObject*>(form_->ListBox1), 3));
    QCOMPARE(naming, 1);
}

void TestAccessible::textInterfaceSelection_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("selected");
    QTest::newRow("a word") << 5 << 11 << "number";
    QTest::newRow("from before the start to past the end: all") << -4 << 99 << "What number?";
    QTest::newRow("backwards") << 11 << 5 << "number";
    QTest::newRow("an empty range: nothing") << 3 << 3 << "";
}

// A screen reader or a dictation tool selects text through the interface as the keys do.
void TestAccessible::textInterfaceSelection()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, selected);
    TEdit edit(QStringLiteral("What number?"));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&edit)->textInterface();
    QVERIFY(text);
    text->setSelection(0, start, end);
    QCOMPARE(edit.selectedText(), selected);
    QCOMPARE(text->selectionCount(), selected.isEmpty() ? 0 : 1);
    int from = -1;
    int to = -1;
    text->selection(0, &from, &to);
    QCOMPARE(text->text(from, to), selected);
    // A line edit has one selection at most: there is no second.
    text->selection(1, &from, &to);
    QCOMPARE(std::pair(from, to), std::pair(0, 0));
    text->removeSelection(1);
    QCOMPARE(edit.selectedText(), selected);
    text->removeSelection(0);
    QCOMPARE(edit.selectedText(), QString());
    text->addSelection(start, end);
    QCOMPARE(edit.selectedText(), selected);
}

void TestAccessible::caretMovedThroughTheInterface_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("at");
    QTest::newRow("into a word") << 5 << 5;
    QTest::newRow("to the start") << 0 << 0;
    QTest::newRow("past the end: at the end") << 99 << 12;
    QTest::newRow("before the start: at the start") << -3 << 0;
}

// A screen reader moves the caret as the keys do; the box draws it there, and says so.
void TestAccessible::caretMovedThroughTheInterface()
{
    QFETCH(int, asked);
    QFETCH(int, at);
    TEdit edit(QStringLiteral("What number?"));
    edit.setCursorPosition(3);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&edit)->textInterface();
    QVERIFY(text);
    text->setCursorPosition(asked);
    QCOMPARE(edit.cursorPosition(), at);
    QCOMPARE(text->cursorPosition(), at);
}

// What a screen reader's review cursor or a magnifier asks of the text: each character's
// box leads back to it, the place after the last is a caret's, and the text is one run.
void TestAccessible::textInterfaceGeometry()
{
    TEdit edit(QStringLiteral("What number?"));
    edit.resize(200, 30);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&edit)->textInterface();
    QVERIFY(text);
    int right = -1;
    for (int i = 0; i < text->characterCount(); ++i) {
        const QRect box = text->characterRect(i);
        QVERIFY2(box.left() > right - 1 && box.width() > 0, qPrintable(QString::number(i)));
        right = box.right();
        // Its first and last columns too.
        for (const int x : {box.left(), box.left() + box.width() / 4, box.right()})
            QCOMPARE(text->offsetAtPoint(QPoint(x, box.center().y())), i);
    }
    // Past the last character, where the caret stands: a pixel wide, after the text.
    const QRect caret = text->characterRect(text->characterCount());
    QCOMPARE(caret.width(), 1);
    QVERIFY(caret.left() > right - 1);
    QCOMPARE(caret.height(), text->characterRect(0).height());
    int start = -1;
    int end = -1;
    text->attributes(4, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, text->characterCount());
}

namespace {
// An edit box that tells where its text cursor is drawn.
class ProbeEdit : public TEdit {
public:
    using TEdit::cursorRect;
    using TEdit::TEdit;
};
}  // namespace

void TestAccessible::characterBoxesAreWhereTheBoxDrawsThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("offset");
    const QString pasted = QStringLiteral("0123456789 What number should we place on the front?");
    QTest::newRow("a short text, not scrolled") << QStringLiteral("What number?") << 200 << 5;
    QTest::newRow("its first character") << QStringLiteral("What number?") << 200 << 0;
    QTest::newRow("a long paste, scrolled to its end: the last character")
        << pasted << 80 << int(pasted.size()) - 1;
    QTest::newRow("a long paste, scrolled: one in view before the end")
        << pasted << 80 << int(pasted.size()) - 4;
}

// Where a magnifier is told a character stands is where the box draws it: its selection
// covers the character and no more, whatever the font's widths, scrolled or not.
void TestAccessible::characterBoxesAreWhereTheBoxDrawsThem()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, offset);
    ProbeEdit edit(text);
    edit.resize(width, 30);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    edit.setFocus();
    edit.end(false);
    edit.repaint();  // a line edit scrolls as it paints
    edit.setSelection(offset, 1);
    edit.repaint();
    const QImage shot = edit.grab().toImage();
    const QRect global =
        QAccessible::queryAccessibleInterface(&edit)->textInterface()->characterRect(offset);
    const QRect box(edit.mapFromGlobal(global.topLeft()), global.size());
    QVERIFY2(edit.contentsRect().contains(box), "the character is out of view");
    // The selection's columns, over every row of the line: some rows hold no ink of the
    // character, which elsewhere covers the selection's edges.
    const QColor highlight = edit.palette().color(QPalette::Active, QPalette::Highlight);
    int first = -1;
    int last = -1;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixelColor(x, y) != highlight)
                continue;
            first = first < 0 ? x : std::min(first, x);
            last = std::max(last, x);
        }
    }
    QVERIFY2(first >= 0, "no selection drawn");
    QVERIFY2(std::abs(first - box.left()) <= 1 && std::abs(last - box.right()) <= 1,
             qPrintable(QStringLiteral("drawn over %1..%2, told %3..%4")
                            .arg(first)
                            .arg(last)
                            .arg(box.left())
                            .arg(box.right())));
    // And a point in it names it.
    QCOMPARE(QAccessible::queryAccessibleInterface(&edit)->textInterface()->offsetAtPoint(
                 edit.mapToGlobal(QPoint(box.right(), box.center().y()))),
             offset);
}

// A narrow box scrolled to its last words: the cursor goes to where they start, in view.
void TestAccessible::scrollingToASubstringShowsIt()
{
    ProbeEdit edit(QStringLiteral("What number should we place on the front?"));
    edit.resize(80, 30);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setCursorPosition(0);
    const int start = int(edit.text().indexOf(QLatin1String("front?")));
    QAccessible::queryAccessibleInterface(&edit)->textInterface()->scrollToSubstring(
        start, int(edit.text().size()));
    QCOMPARE(edit.cursorPosition(), start);
    edit.repaint();  // a line edit scrolls as it paints
    QVERIFY(edit.contentsRect().contains(edit.cursorRect().center()));
}

void TestAccessible::readOnlyTextIsNotEditable()
{
    TEdit edit(QStringLiteral("2"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&edit);
    QVERIFY(iface->state().editable);
    QVERIFY(iface->editableTextInterface());
    edit.setReadOnly(true);
    QVERIFY(!iface->state().editable);
    QVERIFY(!iface->editableTextInterface());
    QVERIFY(iface->textInterface());
}

// Shift+F10 in the list: what a screen reader hears last names the menu's first entry,
// after the window the menu opened over says it is active.
void TestAccessible::aKeyboardMenuNamesItsFirstEntryLast()
{
    REQUIRE_BRIDGE();
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    activate();
    form_->ListBox1->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(form_->ListBox1->currentRow(), 0);
    QCoreApplication::processEvents();
    heard.clear();
    QTest::keyClick(form_->ListBox1, Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QTRY_VERIFY(heard.contains(QStringLiteral("focus QMenu 0")));
    QVERIFY(RunQueuedWork());
    QCOMPARE(heard.last(), QStringLiteral("focus QMenu 0"));
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("&Copy"));
    menu->close();
}

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
