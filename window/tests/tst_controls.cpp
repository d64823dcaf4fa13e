// The controls that act on themselves alone, at settings the window's layout does not use,
// so that a setting which is only stored and read back, but never takes effect, shows.
#include "controls.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

#include <memory>

// Each test builds one control inside a fresh parent window, changes it through its setters and
// then reads back what Qt really uses: the resolved font, the row rectangles, the label's size,
// the clipboard. Qt Test calls init and cleanup around every data row, so no setting carries over
// between rows, though the clipboard is shared by the whole process. Rows come from the _data slot
// of the same name and are fetched by column name. Tests that need laid-out rows or a popup show
// the window themselves, after adding the control, because a child added to a visible window stays
// hidden.
class TestControls : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fontSetters_data();
    void fontSetters();
    void itemHeightSetsTheRowHeight_data();
    void itemHeightSetsTheRowHeight();
    void stringsKeepTheirOrder();
    void listMenuCopies_data();
    void listMenuCopies();
    void autoSizeFollowsTheFont();
    void fixedSizeIgnoresTheFont();
    void memoLinesRoundTrip();

private:
    std::unique_ptr<QWidget> window_;
};

void TestControls::init()
{
    window_ = std::make_unique<QWidget>();
    window_->resize(400, 300);
}

void TestControls::cleanup()
{
    // Deletes the controls too: each test creates them with a bare new and the window as parent,
    // so none may delete its own.
    window_.reset();
}

void TestControls::fontSetters_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("-20: character height 20 px") << -20 << 20;
    QTest::newRow("24: cell height taken as 24 px") << 24 << 24;
    // Zero leaves the 7 px that the test sets beforehand, a size no other row expects.
    QTest::newRow("0: the font's own size stays") << 0 << 7;
}

void TestControls::fontSetters()
{
    QFETCH(int, height);
    QFETCH(int, pixelSize);
    auto* edit = new TEdit(window_.get());
    QFont start = edit->font();
    start.setPixelSize(7);
    edit->setFont(start);

    // Name, height and bold are set in turn and checked together, so a setter that rebuilt the
    // font and dropped an earlier setting would fail.
    edit->setFontName(QStringLiteral("MS Sans Serif"));
    edit->setFontHeight(height);
    edit->setFontBold(true);
    QCOMPARE(edit->font().pixelSize(), pixelSize);
    QVERIFY(edit->font().bold());
    QCOMPARE(edit->property("fontName").toString(), QStringLiteral("MS Sans Serif"));
    // The property keeps the name asked for, while QFontInfo gives the family actually drawn, so
    // this passes only where that family is installed.
    QCOMPARE(QFontInfo(edit->font()).family(), QStringLiteral("Liberation Sans"));

    edit->setFontBold(false);
    QVERIFY(!edit->font().bold());
    QCOMPARE(edit->font().pixelSize(), pixelSize);
}

void TestControls::itemHeightSetsTheRowHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::newRow("8 px: shorter than the text") << 8;
    QTest::newRow("20 px") << 20;
    QTest::newRow("31 px") << 31;
}

void TestControls::itemHeightSetsTheRowHeight()
{
    QFETCH(int, height);
    auto* list = new TListBox(window_.get());
    list->setGeometry(10, 10, 150, 200);
    for (const char* line : {"one", "two", "three"})
        list->Items().Add(QString::fromLatin1(line));
    // Set after the lines are added, so it has to reach existing rows as well.
    list->setItemHeight(height);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));

    QCOMPARE(list->ItemHeight(), height);
    for (int row = 0; row < 3; ++row) {
        const QRect rect = list->visualItemRect(list->item(row));
        QCOMPARE(rect.height(), height);
        // Rows touch without spacing and start at the top: at 31 px the tops are 0, 31 and 62.
        QCOMPARE(rect.top(), row * height);
    }
}

void TestControls::stringsKeepTheirOrder()
{
    auto* list = new TListBox(window_.get());
    TStrings& items = list->Items();
    QCOMPARE(items.Count(), 0);
    // Neither ascending nor descending, so sorting either way would change the first or the last
    // string checked.
    for (const char* line : {"97 is an emirp", "13 is an emirp", "31 is an emirp"})
        items.Add(QString::fromLatin1(line));
    QCOMPARE(items.Count(), 3);
    QCOMPARE(items.Strings(0), QStringLiteral("97 is an emirp"));
    QCOMPARE(items.Strings(2), QStringLiteral("31 is an emirp"));
    // Both one past the end and a negative index read as an empty string.
    QCOMPARE(items.Strings(3), QString());
    QCOMPARE(items.Strings(-1), QString());
    // Cleared through the list but counted through the reference taken earlier, which must still
    // see the same lines.
    list->Clear();
    QCOMPARE(items.Count(), 0);
}

void TestControls::autoSizeFollowsTheFont()
{
    auto* label = new TLabel(window_.get());
    label->move(5, 5);
    label->setCaption(QStringLiteral("The first 100"));
    const QSize small = label->size();
    QCOMPARE(small, label->sizeHint());

    // The window is not shown and no events are processed here, so the label has to resize within
    // the setter itself.
    label->setFontHeight(-40);
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY(label->width() > small.width());
    QVERIFY(label->height() > small.height());
    QCOMPARE(label->pos(), QPoint(5, 5));

    label->setCaption(QStringLiteral("1"));
    QCOMPARE(label->size(), label->sizeHint());
}

void TestControls::fixedSizeIgnoresTheFont()
{
    auto* label = new TLabel(window_.get());
    // Turned off before the resize; otherwise the caption and font setters would replace 60 by 30
    // with the text's own size.
    label->setAutoSize(false);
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
    QTest::newRow("Copy: the current line") << three << 1 << "&Copy" << true << "17 is an emirp";
    QTest::newRow("Copy All: every line, in order, each with its line break")
        << three << 1 << "Copy &All" << true << "13 is an emirp\n17 is an emirp\n31 is an emirp\n";
    QTest::newRow("Copy All with no current line")
        << three << -1 << "Copy &All" << true << "13 is an emirp\n17 is an emirp\n31 is an emirp\n";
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
    // A known text replaces whatever the previous row copied, so a greyed entry can be seen to
    // have copied nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));

    const QPoint at(20, 5);
    // The event goes to the viewport, in its coordinates. The point is near the top while row 1 is
    // current, and Copy must still give "17 is an emirp": opening the menu may not move the
    // current line.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &click);
    // The menu must open without blocking, or sendEvent would not return while the popup is still
    // up.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList entries;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
        entries << action->text();
        if (action->text() == entry)
            chosen = action;
    }
    QCOMPARE(entries, QStringList({"&Copy", "Copy &All"}));
    QVERIFY(chosen);
    QCOMPARE(chosen->isEnabled(), enabled);
    if (enabled)
        chosen->trigger();
    // Triggering an action from code does not close its menu, and an open popup would outlast this
    // row.
    menu->close();
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    // The list keeps its look: a single line at most is selected, the current one kept.
    if (current >= 0)
        QCOMPARE(list->currentRow(), current);
    // Copy All may not work by selecting every line; with no current line the selection may be
    // empty.
    QVERIFY(list->selectedItems().size() <= 1);
}

void TestControls::memoLinesRoundTrip()
{
    auto* memo = new TMemo(window_.get());
    // Outer spaces, quotes and blank lines are what trimming or splitting would lose; the two
    // empty strings at the end must come back as two, making six lines.
    const QStringList lines{" leading", "\"quoted\"", "", "trailing  ", "", ""};
    memo->setLines(lines);
    QCOMPARE(memo->Lines(), lines);
    memo->setColor(Qt::cyan);
    // Base is the palette role behind the text, so the colour has to land there and not just on
    // the widget's Window role.
    QCOMPARE(memo->palette().color(QPalette::Base), QColor(Qt::cyan));
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
