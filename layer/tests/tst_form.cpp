// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The form on its own, on a 640 x 400 screen (see CMakeLists.txt): where it is placed when
// first shown, and which button Return and Enter click.
#include "accessible.h"
#include "controls.h"
#include "form.h"
#include "queued_work.h"
#include "statusbar.h"
#include "updown.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Shows the form at the given size, placed in the middle of the desktop.
bool ShowCentred(TForm& form, const QSize& size)
{
    form.setPosition(TForm::poDesktopCenter);
    form.resize(size);
    form.show();
    return QTest::qWaitForWindowExposed(&form);
}

// The main window's corner on the small screen: a button, and a list of LINES lines that
// the focus moves to from the button by Tab, as a user moves it.
struct ListInTheCorner {
    TForm form;
    TButton* first = new TButton(&form);
    TListBox* list = new TListBox(&form);
    QScrollArea* area = nullptr;

    [[nodiscard]] bool focusList(int lines)
    {
        first->setGeometry(10, 10, 80, 25);
        list->setGeometry(520, 48, 153, 369);
        for (int n = 0; n < lines; ++n)
            list->Items().Add(QStringLiteral("%1 is a line").arg(n));
        new TStatusBar(&form);
        first->setFocus();
        if (!ShowCentred(form, QSize(688, 453)))
            return false;
        form.activateWindow();
        area = form.findChild<QScrollArea*>();
        if (!QTest::qWaitForWindowActive(&form) || !area)
            return false;
        QTest::keyClick(first, Qt::Key_Tab);
        return QApplication::focusWidget() == list;
    }
};

}  // namespace

class TestForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void desktopCentreKeepsTheTitleBarOnScreen_data();
    void desktopCentreKeepsTheTitleBarOnScreen();
    void designedPositionIsKept();
    void keepsItsLayoutSize_data();
    void keepsItsLayoutSize();
    void controlsScrollOnASmallScreen_data();
    void controlsScrollOnASmallScreen();
    void onlyTheBarsNeeded_data();
    void onlyTheBarsNeeded();
    void aTallStatusBarLeavesTheControlsTheirArea_data();
    void aTallStatusBarLeavesTheControlsTheirArea();
    void aNewListsTopComesIntoSightBesideTheFocus_data();
    void aNewListsTopComesIntoSightBesideTheFocus();
    void opensScrolledNoFurtherThanNeeded_data();
    void opensScrolledNoFurtherThanNeeded();
    void theListsCurrentLineStaysInSight_data();
    void theListsCurrentLineStaysInSight();
    void aShortListsLineIsShownNoFurther();
    void theAccessibleTreeIsTheLargeScreens();
    void everyInterfaceIsListedByItsParent_data();
    void everyInterfaceIsListedByItsParent();
    void theAreasBarsTellAndTakeTheirPlace();
    void returnClicksTheDefaultButton_data();
    void returnClicksTheDefaultButton();
    void aButtonFocusedInAnotherWindowIsNotOurs();
    void closingKeys_data();
    void closingKeys();
};

void TestForm::initTestCase()
{
    layer::InstallAccessibility();
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 640, 400));
}

void TestForm::desktopCentreKeepsTheTitleBarOnScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("centredAcross");
    QTest::addColumn<bool>("centredDown");
    QTest::newRow("fits: centred") << QSize(300, 200) << true << true;
    QTest::newRow("taller than the screen: at the top, centred across")
        << QSize(300, 600) << true << false;
    QTest::newRow("wider than the screen: at the left, centred down")
        << QSize(900, 100) << false << true;
    QTest::newRow("the main window's 688 x 453: top-left corner")
        << QSize(688, 453) << false << false;
}

void TestForm::desktopCentreKeepsTheTitleBarOnScreen()
{
    QFETCH(QSize, size);
    QFETCH(bool, centredAcross);
    QFETCH(bool, centredDown);
    TForm form;
    QVERIFY(ShowCentred(form, size));

    const QRect available = form.screen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    const QPoint centred = available.center() - QRect(QPoint(), frame.size()).center();
    QCOMPARE(frame.left(), centredAcross ? centred.x() : available.left());
    QCOMPARE(frame.top(), centredDown ? centred.y() : available.top());
}

void TestForm::designedPositionIsKept()
{
    TForm form;
    form.move(48, 126);
    form.resize(688, 453);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.pos(), QPoint(48, 126));
}

void TestForm::keepsItsLayoutSize_data()
{
    QTest::addColumn<QSize>("layout");
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("size");
    QTest::newRow("smaller than the layout: the layout's size")
        << QSize(300, 200) << QSize(100, 80) << QSize(300, 200);
    QTest::newRow("narrower, taller: the layout's width")
        << QSize(300, 200) << QSize(100, 300) << QSize(300, 300);
    QTest::newRow("larger: as asked") << QSize(300, 200) << QSize(500, 350) << QSize(500, 350);
    // The screen here is 640 x 400; an empty size stands for its room, less the frame.
    QTest::newRow("the main window's 688 x 453, larger than the screen: as small as the screen")
        << QSize(688, 453) << QSize(100, 80) << QSize();
}

// Made smaller after it shows, the window stops at the size it was laid out at, or at the
// screen's, when that is smaller.
void TestForm::keepsItsLayoutSize()
{
    QFETCH(QSize, layout);
    QFETCH(QSize, asked);
    QFETCH(QSize, size);
    TForm form;
    QVERIFY(ShowCentred(form, layout));
    const QSize room =
        form.screen()->availableGeometry().size().shrunkBy(form.windowHandle()->frameMargins());
    QCOMPARE(form.size(), layout.boundedTo(room));
    form.resize(asked);
    QTRY_COMPARE(form.size(), size.isEmpty() ? room : size);
}

void TestForm::controlsScrollOnASmallScreen_data()
{
    QTest::addColumn<QSize>("layout");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("the main window's 688 x 453: opens as large as the screen, and scrolls")
        << QSize(688, 453) << true;
    QTest::newRow("taller than the screen alone") << QSize(500, 453) << true;
    QTest::newRow("a layout the screen holds: as laid out") << QSize(500, 300) << false;
}

// On a screen smaller than the layout the window fits the screen, and a control at the
// layout's far corner can still be reached: focused, it scrolls into sight above the
// status bar, which stays along the bottom edge, and a click on it clicks it.
void TestForm::controlsScrollOnASmallScreen()
{
    QFETCH(QSize, layout);
    QFETCH(bool, scrolls);
    TForm form;
    auto* first = new TButton(&form);
    first->setGeometry(10, 10, 80, 25);
    // Clear of the status bar's place along the bottom, as a layout's controls are.
    auto* far = new TButton(&form);
    far->setGeometry(layout.width() - 110, layout.height() - 60, 105, 25);
    auto* bar = new TStatusBar(&form);
    QVERIFY(ShowCentred(form, layout));

    const QRect available = form.screen()->availableGeometry();
    QVERIFY2(available.contains(form.frameGeometry()), "the window leaves the screen");
    QCOMPARE(far->parentWidget() != &form, scrolls);
    QCOMPARE(bar->parentWidget(), &form);
    QCOMPARE(bar->geometry(), QRect(0, form.height() - bar->height(), form.width(), bar->height()));
    if (!scrolls) {
        QCOMPARE(form.size(), layout);
        QCOMPARE(far->pos(), QPoint(layout.width() - 110, layout.height() - 60));
        return;
    }
    const QRect shown(0, 0, form.width(), form.height() - bar->height());
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), far);
    const QRect at(far->mapTo(&form, QPoint()), far->size());
    QVERIFY2(shown.contains(at), "the focused control is out of sight or under the status bar");
    // Focused otherwise than by Tab (a click elsewhere, a mnemonic, the program): the same.
    first->setFocus();
    auto* area = form.findChild<QScrollArea*>();
    QVERIFY(area);
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
    far->setFocus();
    QVERIFY2(shown.contains(QRect(far->mapTo(&form, QPoint()), far->size())),
             "a control given the focus stays out of sight");
    QSignalSpy clicked(far, &QPushButton::clicked);
    QTest::mouseClick(far, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void TestForm::onlyTheBarsNeeded_data()
{
    QTest::addColumn<QSize>("layout");
    QTest::addColumn<bool>("across");
    QTest::addColumn<bool>("down");
    QTest::newRow("wider than the screen alone: a bar across") << QSize(700, 300) << true << false;
    QTest::newRow("taller than the screen alone: a bar down") << QSize(500, 453) << false << true;
    QTest::newRow("the main window's 688 x 453: both") << QSize(688, 453) << true << true;
    // Room for the controls, none for the bar across as well.
    QTest::newRow("wider, and as tall as the room: both") << QSize(700, 395) << true << true;
}

// A scroll bar shows only for a way the controls do not fit: where they overflow one way
// alone, the window grows the other way by that bar, as far as the screen has room.
void TestForm::onlyTheBarsNeeded()
{
    QFETCH(QSize, layout);
    QFETCH(bool, across);
    QFETCH(bool, down);
    TForm form;
    auto* far = new TButton(&form);
    far->setGeometry(layout.width() - 110, layout.height() - 60, 105, 25);
    new TStatusBar(&form);
    QVERIFY(ShowCentred(form, layout));
    auto* area = form.findChild<QScrollArea*>();
    QVERIFY(area);
    QVERIFY(form.screen()->availableGeometry().contains(form.frameGeometry()));
    QTRY_COMPARE(area->horizontalScrollBar()->isVisible(), across);
    QCOMPARE(area->verticalScrollBar()->isVisible(), down);
}

void TestForm::aTallStatusBarLeavesTheControlsTheirArea_data()
{
    QTest::addColumn<QSize>("layout");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("a layout the screen holds, the bar's room too: grown by it")
        << QSize(500, 300) << false;
    QTest::newRow("the main window's 688 x 453 on the small screen: scrolled above the bar")
        << QSize(688, 453) << true;
}

// A system font that makes the status bar taller than its designed 19 px: the window grows
// by what the bar needs beyond that, as far as the screen has room, and scrolled to its end
// the lowest control stands wholly above the bar.
void TestForm::aTallStatusBarLeavesTheControlsTheirArea()
{
    QFETCH(QSize, layout);
    QFETCH(bool, scrolls);
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPointSize(24);
    QApplication::setFont(large);
    TForm form;
    auto* lowest = new TListBox(&form);
    lowest->setGeometry(layout.width() - 170, 48, 153, layout.height() - 84);
    auto* bar = new TStatusBar(&form);
    bar->setGeometry(0, layout.height() - 19, layout.width(), 19);
    const bool shown = ShowCentred(form, layout);
    QApplication::setFont(before);
    QVERIFY(shown);
    QVERIFY(bar->height() > 19);
    QCOMPARE(bar->geometry(), QRect(0, form.height() - bar->height(), form.width(), bar->height()));
    auto* area = form.findChild<QScrollArea*>();
    QCOMPARE(area != nullptr, scrolls);
    if (!scrolls) {
        QCOMPARE(form.size(), layout + QSize(0, bar->height() - 19));
    } else {
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    }
    // Its bottom edge shows, and above the bar.
    const QRect seen = lowest->visibleRegion().boundingRect();
    const int bottom = lowest->mapTo(&form, QPoint(0, lowest->height() - 1)).y();
    QVERIFY2(seen.bottom() == lowest->height() - 1 && bottom < bar->y(),
             qPrintable(QStringLiteral("the list shows its rows %1 to %2 of %3, down to %4; "
                                       "the bar starts at %5")
                            .arg(seen.top())
                            .arg(seen.bottom())
                            .arg(lowest->height())
                            .arg(bottom)
                            .arg(bar->y())));
}

void TestForm::aNewListsTopComesIntoSightBesideTheFocus_data()
{
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QRect>("list");
    QTest::addColumn<bool>("both");
    QTest::newRow("the main window's Search and list: both in sight")
        << QRect(328, 336, 105, 25) << QRect(520, 48, 153, 369) << true;
    QTest::newRow("too far apart for the view: the focus in sight alone")
        << QRect(20, 700, 105, 25) << QRect(600, 48, 153, 369) << false;
}

// Scrolled away from a list as a search fills it anew, the view comes back to its top edge
// and first line, as far as the focused button stays in sight; the focus stays where it is.
void TestForm::aNewListsTopComesIntoSightBesideTheFocus()
{
    QFETCH(QRect, button);
    QFETCH(QRect, list);
    QFETCH(bool, both);
    TForm form;
    auto* search = new TButton(&form);
    search->setGeometry(button);
    auto* lines = new TListBox(&form);
    lines->setGeometry(list);
    const QRect spanned = button.united(list);
    const QSize layout(spanned.right() + 20, spanned.bottom() + 40);
    new TStatusBar(&form);
    search->setFocus();
    QVERIFY(ShowCentred(form, layout.expandedTo(QSize(688, 453))));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_COMPARE(QApplication::focusWidget(), search);
    auto* area = form.findChild<QScrollArea*>();
    QVERIFY(area);
    area->horizontalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    const auto inSight = [&](QWidget* w, const QRect& part) {
        const QRect r(w->mapTo(area->viewport(), part.topLeft()), part.size());
        return area->viewport()->rect().contains(r);
    };
    QVERIFY(inSight(search, search->rect()));
    QVERIFY(!inSight(lines, lines->rect()));

    for (int n = 0; n <= 100; ++n)
        lines->Items().Add(QStringLiteral("%1 is a line").arg(n));
    const QRect first = lines->visualRect(lines->model()->index(0, 0));
    const QRect top(QPoint(), QSize(lines->width(),
                                    lines->viewport()->mapTo(lines, first.bottomLeft()).y() + 1));
    QVERIFY(RunQueuedWork());
    QCOMPARE(inSight(lines, top), both);
    QVERIFY2(inSight(search, search->rect()), "the focused button left the view");
    QCOMPARE(QApplication::focusWidget(), search);
}

void TestForm::opensScrolledNoFurtherThanNeeded_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("scrolled");
    QTest::newRow("a focused control the view holds: not scrolled") << 300 << false;
    QTest::newRow("one below the view: scrolled to its bottom edge, no further") << 420 << true;
}

// Whatever has the focus as the window opens comes into sight, and the view moves no
// further than that needs: the top of the controls stays in sight where both fit.
void TestForm::opensScrolledNoFurtherThanNeeded()
{
    QFETCH(int, top);
    QFETCH(bool, scrolled);
    TForm form;
    auto* first = new TLabel(&form);
    first->setGeometry(10, 10, 80, 25);
    auto* focused = new TButton(&form);
    focused->setGeometry(10, top, 80, 25);
    new TStatusBar(&form);
    focused->setFocus();
    QVERIFY(ShowCentred(form, QSize(688, 520)));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_COMPARE(QApplication::focusWidget(), focused);
    auto* area = form.findChild<QScrollArea*>();
    QVERIFY(area);
    const int viewport = area->viewport()->height();
    QTRY_COMPARE(area->verticalScrollBar()->value(), scrolled ? top + 25 - viewport : 0);
}

void TestForm::theListsCurrentLineStaysInSight_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("row");
    // Keys: E End, H Home, P Page Down, D Down, digits typed ahead; each row starts on the
    // first line.
    QTest::newRow("End") << "E" << 100;
    QTest::newRow("End, then Home") << "EH" << 0;
    QTest::newRow("Page Down") << "P" << -1;
    QTest::newRow("24 times Down") << QString(24, QLatin1Char('D')) << 24;
    QTest::newRow("typed ahead to a line below the view") << "77" << 77;
}

// A list taller than the screen's room, in the layout's corner: as its current line moves,
// the view shows the whole line, and the list's scroll bar beside it, moving no further
// than that needs.
void TestForm::theListsCurrentLineStaysInSight()
{
    QFETCH(QString, keys);
    QFETCH(int, row);
    ListInTheCorner corner;
    QVERIFY(corner.focusList(101));
    TListBox* list = corner.list;
    QScrollArea* area = corner.area;
    list->setCurrentRow(0);
    for (const QChar key : keys) {
        switch (key.unicode()) {
        case 'E':
            QTest::keyClick(list, Qt::Key_End);
            break;
        case 'H':
            QTest::keyClick(list, Qt::Key_Home);
            break;
        case 'P':
            QTest::keyClick(list, Qt::Key_PageDown);
            break;
        case 'D':
            QTest::keyClick(list, Qt::Key_Down);
            break;
        default:
            QTest::keyClicks(list, QString(key));
        }
    }
    if (row >= 0)
        QCOMPARE(list->currentRow(), row);
    else
        QVERIFY2(list->currentRow() > 0, "Page Down did not move the line");
    const QRect view = area->viewport()->rect();
    const auto inView = [&](const QWidget* w, const QRect& r) {
        return QRect(w->mapTo(area->viewport(), r.topLeft()), r.size());
    };
    const auto line = [&] {
        return inView(list->viewport(), list->visualRect(list->currentIndex()));
    };
    QTRY_VERIFY2(view.contains(line()),
                 qPrintable(QStringLiteral("the line at %1,%2 %3x%4, the view %5x%6")
                                .arg(line().x())
                                .arg(line().y())
                                .arg(line().width())
                                .arg(line().height())
                                .arg(view.width())
                                .arg(view.height())));
    const QScrollBar* bar = list->verticalScrollBar();
    QVERIFY(bar->isVisible());
    const QRect barInView = inView(bar, bar->rect());
    QVERIFY2(barInView.left() >= view.left() && barInView.right() <= view.right(),
             "the list's scroll bar is cut off beside its line");
}

// A list short enough to have no scroll bar, beyond the view's right edge: focused, its line
// comes just into sight, and the view moves no further for a bar it does not show.
void TestForm::aShortListsLineIsShownNoFurther()
{
    ListInTheCorner corner;
    QVERIFY(corner.focusList(5));
    TListBox* list = corner.list;
    QScrollArea* area = corner.area;
    QVERIFY(!list->verticalScrollBar()->isVisible());
    QVERIFY(RunQueuedWork());
    const QRect line = list->visualRect(list->currentIndex());
    const int right = list->viewport()->mapTo(area->widget(), line.topRight()).x();
    QCOMPARE(area->horizontalScrollBar()->value(), right + 1 - area->viewport()->width());
}

namespace {

// What assistive technology meets below the window, in order, each as its object's name and
// its role, descending into an unnamed client (a container that stands for nothing), and
// checking that each child knows its parent and its place there.
QStringList AccessibleTree(QAccessibleInterface* parent, int depth = 0)
{
    QStringList tree;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (!child || child->parent() != parent || parent->indexOfChild(child) != i)
            return {QStringLiteral("a broken tree below %1").arg(parent->object()->objectName())};
        if (child->role() == QAccessible::Client && child->text(QAccessible::Name).isEmpty() &&
            depth == 0) {
            tree << AccessibleTree(child, depth + 1);
            continue;
        }
        tree << QStringLiteral("%1 (role %2)")
                    .arg(child->object()->objectName())
                    .arg(int(child->role()));
    }
    return tree;
}

// A window of each kind of control, the status bar before a control as the layout has it.
std::unique_ptr<TForm> FormOfEveryKind()
{
    auto form = std::make_unique<TForm>();
    const auto place = [&](QWidget* w, const char* name, const QRect& at) {
        w->setObjectName(QLatin1String(name));
        w->setGeometry(at);
    };
    place(new TButton(form.get()), "button", {10, 10, 80, 25});
    auto* edit = new TEdit(form.get());
    place(edit, "edit", {10, 50, 25, 28});
    auto* upDown = new TUpDown(form.get());
    place(upDown, "updown", {35, 50, 24, 28});
    upDown->setAssociate(edit);
    place(new TLabel(form.get()), "label", {10, 90, 80, 20});
    place(new TListBox(form.get()), "list", {200, 10, 150, 250});
    place(new TStatusBar(form.get()), "bar", {});
    place(new TImage(form.get()), "image", {100, 10, 50, 50});
    return form;
}

}  // namespace

// On a screen too small for the layout the controls scroll, and assistive technology meets
// the same controls, in the same order with the same roles, and one spin button: the
// scroll area adds one unnamed container at the most, and its two scroll bars last there.
void TestForm::theAccessibleTreeIsTheLargeScreens()
{
    const auto large = FormOfEveryKind();
    QVERIFY(ShowCentred(*large, QSize(500, 300)));
    const auto small = FormOfEveryKind();
    QVERIFY(ShowCentred(*small, QSize(688, 453)));
    QVERIFY(small->findChild<QScrollArea*>());
    QVERIFY(!large->findChild<QScrollArea*>());

    const QStringList tree = AccessibleTree(QAccessible::queryAccessibleInterface(large.get()));
    QStringList scrolled = tree;
    const QString scrollBar = QStringLiteral(" (role %1)").arg(int(QAccessible::ScrollBar));
    scrolled.insert(scrolled.size() - 1, 2, scrollBar);
    QCOMPARE(AccessibleTree(QAccessible::queryAccessibleInterface(small.get())), scrolled);
    QCOMPARE(tree.filter(QStringLiteral("edit (role %1)").arg(int(QAccessible::SpinBox))).size(),
             1);
    QVERIFY2(tree.filter(QStringLiteral("updown")).isEmpty(), qPrintable(tree.join(", ")));
    QVERIFY2(tree.last().startsWith(QLatin1String("bar ")), qPrintable(tree.join(", ")));
}

// The way up matches the way down: whatever Qt sends an event from (a scroll bar as the area
// scrolls, a part as it shows) has no interface, or one its parent lists, up to the window.
void TestForm::everyInterfaceIsListedByItsParent_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("on a screen that holds it") << QSize(500, 300);
    QTest::newRow("scrolled on a small screen") << QSize(688, 453);
}

void TestForm::everyInterfaceIsListedByItsParent()
{
    QFETCH(QSize, size);
    const auto form = FormOfEveryKind();
    QVERIFY(ShowCentred(*form, size));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    QStringList unlisted;
    int valid = 0;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        if (!iface || !iface->isValid())
            continue;
        ++valid;
        for (QAccessibleInterface* child = iface; child != window;) {
            QAccessibleInterface* parent = child->parent();
            const int index = parent ? parent->indexOfChild(child) : -1;
            if (index < 0 || parent->child(index) != child) {
                unlisted << QStringLiteral("%1 (%2, role %3)")
                                .arg(child->object()->objectName(),
                                     QLatin1String(child->object()->metaObject()->className()))
                                .arg(int(child->role()));
                break;
            }
            child = parent;
        }
    }
    QVERIFY2(unlisted.isEmpty(), qPrintable(unlisted.join(QLatin1String(", "))));
    // The controls and the status bar at least.
    QVERIFY2(valid >= 6, qPrintable(QString::number(valid)));
}

// Where the view stands, as assistive technology reads it from the area's bars and moves it.
void TestForm::theAreasBarsTellAndTakeTheirPlace()
{
    ListInTheCorner corner;
    QVERIFY(corner.focusList(3));
    for (QScrollBar* bar : {corner.area->horizontalScrollBar(), corner.area->verticalScrollBar()}) {
        QVERIFY2(bar->maximum() >= 20, qPrintable(QString::number(bar->maximum())));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(iface && iface->valueInterface());
        QCOMPARE(iface->role(), QAccessible::ScrollBar);
        bar->setValue(7);
        QCOMPARE(iface->valueInterface()->currentValue(), QVariant(7));
        QCOMPARE(iface->valueInterface()->minimumValue(), QVariant(0));
        QCOMPARE(iface->valueInterface()->maximumValue(), QVariant(bar->maximum()));
        iface->valueInterface()->setCurrentValue(12);
        QCOMPARE(bar->value(), 12);
    }
}

void TestForm::returnClicksTheDefaultButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("defaultEnabled");
    QTest::addColumn<bool>("clicks");
    const int ret = Qt::Key_Return;
    const int enter = Qt::Key_Enter;
    QTest::newRow("Return") << ret << int(Qt::NoModifier) << true << true;
    QTest::newRow("keypad Enter") << enter << int(Qt::KeypadModifier) << true << true;
    QTest::newRow("Ctrl+Return is not Return") << ret << int(Qt::ControlModifier) << true << false;
    QTest::newRow("Shift+Return is not Return") << ret << int(Qt::ShiftModifier) << true << false;
    QTest::newRow("Alt+Return is not Return") << ret << int(Qt::AltModifier) << true << false;
    QTest::newRow("Super+keypad Enter is not Enter")
        << enter << int(Qt::MetaModifier | Qt::KeypadModifier) << true << false;
    QTest::newRow("a disabled default button is not clicked")
        << ret << int(Qt::NoModifier) << false << true;
    QTest::newRow("other keys leave it alone")
        << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << false;
}

// One rule, wherever the focus is: Return or Enter alone clicks the focused button, else the
// default one; with a modifier it clicks nothing.
void TestForm::returnClicksTheDefaultButton()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, defaultEnabled);
    QFETCH(bool, clicks);
    TForm form;
    form.resize(300, 200);
    auto* other = new TButton(&form);
    other->setGeometry(10, 10, 80, 25);
    auto* byDefault = new TButton(&form);
    byDefault->setGeometry(100, 10, 80, 25);
    byDefault->setDefault(true);
    byDefault->setEnabled(defaultEnabled);
    auto* edit = new QLineEdit(&form);
    edit->setGeometry(10, 50, 80, 25);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(byDefault->Default());
    QVERIFY(!other->Default());

    QSignalSpy defaultClicked(byDefault, &QPushButton::clicked);
    QSignalSpy otherClicked(other, &QPushButton::clicked);
    // The edit leaves Return unused, so it reaches the form.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const int defaultClicks = clicks && defaultEnabled ? 1 : 0;
    QCOMPARE(defaultClicked.count(), defaultClicks);
    QCOMPARE(otherClicked.count(), 0);

    // The focused button is clicked, default or not.
    other->setFocus();
    QTest::keyClick(other, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(otherClicked.count(), clicks ? 1 : 0);
    QCOMPARE(defaultClicked.count(), defaultClicks);

    // The same for the default button when it has the focus itself.
    if (defaultEnabled) {
        byDefault->setFocus();
        QTest::keyClick(byDefault, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(defaultClicked.count(), 2 * defaultClicks);
        QCOMPARE(otherClicked.count(), clicks ? 1 : 0);
    }
}

// Return meant for this form picks its own default button, whatever has the focus in
// another window.
void TestForm::aButtonFocusedInAnotherWindowIsNotOurs()
{
    TForm form;
    form.resize(300, 200);
    auto* byDefault = new TButton(&form);
    byDefault->setDefault(true);
    form.show();
    TForm other;
    other.resize(300, 200);
    auto* elsewhere = new TButton(&other);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    elsewhere->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), elsewhere);
    const QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCOMPARE(form.ButtonForEnter(&ret), byDefault);
    QCOMPARE(other.ButtonForEnter(&ret), elsewhere);
}

void TestForm::closingKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Ctrl+Q closes") << int(Qt::Key_Q) << int(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+W closes") << int(Qt::Key_W) << int(Qt::ControlModifier) << true;
    QTest::newRow("Q alone types") << int(Qt::Key_Q) << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl+E does nothing") << int(Qt::Key_E) << int(Qt::ControlModifier) << false;
}

// With the focus in an edit box, as a user would have it; closing goes through closeEvent,
// as the window manager's close does.
void TestForm::closingKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, closes);
    TForm form;
    form.resize(300, 200);
    auto* edit = new QLineEdit(&form);
    edit->setGeometry(10, 50, 80, 25);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form.isVisible(), !closes);
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
