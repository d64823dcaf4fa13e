#include "U_Quinnet5.h"
#include "emirp_search.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

#include <memory>

class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void controls();
    void geometry_data();
    void geometry();
    void autoSizedHeading();
    void fonts_data();
    void fonts();
    void textsFitTheirBoxes();
    void memoLines();
    void picture();
    void statusBar();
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
    void resizeMovesOnlyTheStatusBar_data();
    void resizeMovesOnlyTheStatusBar();
    void accessibleNames_data();
    void accessibleNames();

private:
    void activate();
    QStringList listLines() const;

    std::unique_ptr<TForm1> form_;
};

void TestForm1::init()
{
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void TestForm1::cleanup()
{
    form_.reset();
}

void TestForm1::activate()
{
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

QStringList TestForm1::listLines() const
{
    QStringList lines;
    for (int i = 0; i < form_->ListBox1->Items().Count(); ++i)
        lines << form_->ListBox1->Items().Strings(i);
    return lines;
}

void TestForm1::window()
{
    QCOMPARE(form_->windowTitle(), QStringLiteral("Quinnet #5"));
    QCOMPARE(form_->size(), QSize(688, 453));
    QCOMPARE(form_->Position(), TForm::poDesktopCenter);
    const QRect available = form_->screen()->availableGeometry();
    // Centred with its frame; how thick the frame is, is the window manager's business.
    const QRect frame = form_->frameGeometry();
    const QPoint offset = frame.center() - available.center();
    QVERIFY2(qAbs(offset.x()) <= 1 + frame.width() - form_->width() &&
                 qAbs(offset.y()) <= 1 + frame.height() - form_->height(),
             "the window is centred on the desktop when first shown");
    const QFont font = form_->font();
    QCOMPARE(form_->property("fontName").toString(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(font.pixelSize(), 11);
    QVERIFY(!font.bold());
}

// The fields, in declaration order, are the layout's controls of the named kinds.
void TestForm1::controls()
{
    const QList<QPair<QWidget*, const char*>> fields{
        {form_->SearchUpBtn, "TButton"}, {form_->DigitsEdt, "TEdit"},
        {form_->Label1, "TLabel"},       {form_->UpDown1, "TUpDown"},
        {form_->ListBox1, "TListBox"},   {form_->Label2, "TLabel"},
        {form_->Memo1, "TMemo"},         {form_->StatusBar1, "TStatusBar"},
        {form_->Image1, "TImage"},
    };
    for (const auto& [widget, kind] : fields) {
        QVERIFY(widget);
        QCOMPARE(widget->metaObject()->className(), kind);
        QCOMPARE(widget->parentWidget(), form_.get());
    }
    QCOMPARE(form_->SearchUpBtn->text(), QStringLiteral(" Search "));
    QCOMPARE(form_->Label1->Caption(), QStringLiteral("How many digits in the \"emirp\" we are searching for?"));
    QVERIFY(!form_->Label1->AutoSize());
    QVERIFY(form_->Label1->wordWrap());
    QCOMPARE(form_->Label2->Caption(), QStringLiteral("The first 100"));
    QCOMPARE(form_->UpDown1->Min(), 2);
    QCOMPARE(form_->UpDown1->Max(), 9);
    QVERIFY(!form_->UpDown1->Wrap());
    QCOMPARE(form_->UpDown1->Associate(), form_->DigitsEdt);
    QCOMPARE(form_->ListBox1->ItemHeight(), 13);
    QVERIFY(!form_->ListBox1->isSortingEnabled());
    QCOMPARE(form_->Memo1->palette().color(QPalette::Base), QColor(Qt::yellow));
    QVERIFY(!form_->Memo1->isReadOnly());
    QCOMPARE(form_->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

void TestForm1::geometry_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Label1") << "Label1" << QRect(328, 200, 169, 65);
    QTest::newRow("Image1") << "Image1" << QRect(328, 24, 137, 137);
    QTest::newRow("SearchUpBtn") << "SearchUpBtn" << QRect(328, 336, 105, 25);
    QTest::newRow("DigitsEdt") << "DigitsEdt" << QRect(328, 280, 25, 28);
    QTest::newRow("UpDown1") << "UpDown1" << QRect(353, 280, 24, 28);
    QTest::newRow("ListBox1") << "ListBox1" << QRect(520, 48, 153, 369);
    QTest::newRow("Memo1") << "Memo1" << QRect(16, 24, 273, 337);
    QTest::newRow("StatusBar1") << "StatusBar1" << QRect(0, 434, 688, 19);
}

void TestForm1::geometry()
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    const auto* widget = form_->findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
}

// Label2 keeps its designed corner and takes the size of its caption.
void TestForm1::autoSizedHeading()
{
    const TLabel* label = form_->Label2;
    QVERIFY(label->AutoSize());
    QCOMPARE(label->pos(), QPoint(520, 24));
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
    QCOMPARE(widget->property("fontName").toString(), fontName);
    QCOMPARE(widget->font().pixelSize(), pixelSize);
    QCOMPARE(widget->font().bold(), bold);
    // The missing Windows face falls back to its metric-compatible free stand-in.
    QCOMPARE(QFontInfo(widget->font()).family(), QStringLiteral("Liberation Sans"));
}

void TestForm1::textsFitTheirBoxes()
{
    for (const TLabel* label : {form_->Label1, form_->Label2}) {
        const QRect needed = label->fontMetrics().boundingRect(
            label->contentsRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
            label->Caption());
        QVERIFY2(label->contentsRect().contains(needed), qPrintable(label->objectName()));
    }

    const QFontMetrics button(form_->SearchUpBtn->font());
    QVERIFY(button.horizontalAdvance(form_->SearchUpBtn->text()) < form_->SearchUpBtn->width());

    // Every memo line stays on one line, and the last one is inside the visible area.
    const TMemo* memo = form_->Memo1;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
        QVERIFY2(b.layout()->lineCount() == 1, qPrintable("wrapped: " + b.text()));
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    QVERIFY(memo->cursorRect(end).bottom() <= memo->viewport()->height());
}

void TestForm1::memoLines()
{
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

// The bitmap is drawn at the control's top-left, unscaled; the rest of the box is bare.
void TestForm1::picture()
{
    const QImage bitmap(QStringLiteral(":/assets/quinnets.bmp"));
    QCOMPARE(bitmap.size(), QSize(134, 132));
    QCOMPARE(bitmap.depth(), 32);  // Qt loads 24-bit BMPs as RGB32

    const QImage shown = form_->Image1->grab().toImage();
    for (const QPoint p : {QPoint(0, 0), QPoint(67, 66), QPoint(133, 131), QPoint(5, 120)})
        QCOMPARE(shown.pixel(p), bitmap.pixel(p));
    const QColor bare = form_->Image1->palette().color(QPalette::Window);
    QCOMPARE(shown.pixelColor(135, 135), bare);
    QCOMPARE(shown.pixelColor(135, 10), bare);
}

void TestForm1::statusBar()
{
    QVERIFY(!form_->StatusBar1->PanelText().isEmpty());
    QVERIFY(form_->StatusBar1->findChild<QSizeGrip*>());
    QVERIFY(form_->StatusBar1->isSizeGripEnabled());
    const auto* panel = form_->StatusBar1->findChild<QLabel*>();
    QVERIFY(panel);
    QCOMPARE(panel->alignment(), Qt::AlignCenter);
    QVERIFY(panel->width() > form_->StatusBar1->width() / 2);
}

void TestForm1::startUp()
{
    QCOMPARE(form_->ListBox1->count(), 0);
    QCOMPARE(form_->UpDown1->Position(), 2);
    QCOMPARE(form_->DigitsEdt->text(), QStringLiteral("2"));
}

// The layout binds the click by name: a click on the button must run the handler.
void TestForm1::clickReachesTheHandler()
{
    QSignalSpy clicked(form_->SearchUpBtn, &QPushButton::clicked);
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(form_->ListBox1->count(), 8);
}

void TestForm1::search_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("2 digits") << 2 << 8 << "13 is an emirp" << "97 is an emirp";
    QTest::newRow("3 digits") << 3 << 28 << "107 is an emirp" << "991 is an emirp";
    QTest::newRow("4 digits") << 4 << 101 << "1009 is an emirp" << "3719 is an emirp";
    QTest::newRow("5 digits") << 5 << 101 << "10007 is an emirp" << "12437 is an emirp";
    QTest::newRow("6 digits") << 6 << 101 << "100049 is an emirp" << "103393 is an emirp";
    QTest::newRow("7 digits") << 7 << 101 << "1000033 is an emirp" << "1005071 is an emirp";
    QTest::newRow("8 digits") << 8 << 101 << "10000169 is an emirp" << "10006177 is an emirp";
    QTest::newRow("9 digits") << 9 << 101 << "100000007 is an emirp" << "100008749 is an emirp";
}

void TestForm1::search()
{
    QFETCH(int, digits);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    form_->UpDown1->setPosition(digits);
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    const QStringList lines = listLines();
    QCOMPARE(lines.size(), count);
    QCOMPARE(lines.first(), first);
    QCOMPARE(lines.last(), last);

    std::vector<std::string> expected;
    emirp::VectorSink sink(expected);
    emirp::FindEmirps(digits, sink);
    QCOMPARE(lines.size(), static_cast<qsizetype>(expected.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(lines.at(i).toStdString(), expected.at(static_cast<std::size_t>(i)));
}

void TestForm1::searchTwiceDoesNotDouble()
{
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    const QStringList once = listLines();
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    QCOMPARE(listLines(), once);
    QCOMPARE(once.size(), 8);

    form_->UpDown1->setPosition(3);
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    QCOMPARE(form_->ListBox1->count(), 28);
}

void TestForm1::searchAfterArrows_data()
{
    QTest::addColumn<int>("ups");
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one up: 3 digits") << 1 << 0 << 28 << "3";
    QTest::newRow("down at 2 stays at 2") << 0 << 1 << 8 << "2";
    QTest::newRow("ten ups stop at 9") << 10 << 0 << 101 << "9";
    QTest::newRow("up to 9, one down: 8") << 10 << 1 << 101 << "8";
}

void TestForm1::searchAfterArrows()
{
    QFETCH(int, ups);
    QFETCH(int, downs);
    QFETCH(int, count);
    QFETCH(QString, shown);
    for (int i = 0; i < ups; ++i)
        QTest::mouseClick(form_->UpDown1->UpButton(), Qt::LeftButton);
    for (int i = 0; i < downs; ++i)
        QTest::mouseClick(form_->UpDown1->DownButton(), Qt::LeftButton);
    QCOMPARE(form_->DigitsEdt->text(), shown);
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    QCOMPARE(form_->ListBox1->count(), count);
    QCOMPARE(form_->ListBox1->Items().Strings(0).size() - 12, shown.toInt());
}

// Text typed into the edit: a count from 2 to 9 is searched; anything else searches the
// last count, and the edit then shows the count that was searched.
void TestForm1::typedCount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("searched");
    QTest::newRow("3 is adopted") << "3" << 3;
    QTest::newRow("9 is adopted") << "9" << 9;
    QTest::newRow("letters keep 5") << "abc" << 5;
    QTest::newRow("empty keeps 5") << "" << 5;
    QTest::newRow("0 keeps 5") << "0" << 5;
    QTest::newRow("1 keeps 5") << "1" << 5;
    QTest::newRow("10 keeps 5") << "10" << 5;
    QTest::newRow("99 keeps 5") << "99" << 5;
    QTest::newRow("-3 keeps 5") << "-3" << 5;
    QTest::newRow("spaces keep 5") << " 4 " << 5;
    QTest::newRow("Arabic-Indic four keeps 5") << QString(QChar(0x0664)) << 5;
    QTest::newRow("pasted page keeps 5") << QString("7 emirps\n").repeated(400) << 5;
}

void TestForm1::typedCount()
{
    QFETCH(QString, typed);
    QFETCH(int, searched);
    form_->UpDown1->setPosition(5);
    activate();
    form_->DigitsEdt->setFocus();
    QTest::keyClick(form_->DigitsEdt, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form_->DigitsEdt, Qt::Key_Delete);
    QGuiApplication::clipboard()->setText(typed);
    QTest::keyClick(form_->DigitsEdt, Qt::Key_V, Qt::ControlModifier);

    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    QCOMPARE(form_->UpDown1->Position(), searched);
    QCOMPARE(form_->DigitsEdt->text(), QString::number(searched));
    QCOMPARE(form_->ListBox1->Items().Strings(0).size() - 12, searched);
}

void TestForm1::tabOrder()
{
    activate();
    QCOMPARE(QApplication::focusWidget(), form_->SearchUpBtn);
    const QList<QWidget*> order{form_->DigitsEdt, form_->ListBox1, form_->Memo1,
                                form_->SearchUpBtn};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form_->Memo1);
}

// Choose 4 digits and search with the keyboard alone.
void TestForm1::keyboardOnly()
{
    activate();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->DigitsEdt);
    QTest::keyClick(form_->DigitsEdt, Qt::Key_Up);
    QTest::keyClick(form_->DigitsEdt, Qt::Key_Up);
    QCOMPARE(form_->DigitsEdt->text(), QStringLiteral("4"));
    QTest::keyClick(form_->DigitsEdt, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form_->SearchUpBtn);
    QTest::keyClick(form_->SearchUpBtn, Qt::Key_Space);
    QCOMPARE(form_->ListBox1->count(), 101);
    QCOMPARE(form_->ListBox1->Items().Strings(0), QStringLiteral("1009 is an emirp"));
}

void TestForm1::resizeMovesOnlyTheStatusBar_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("larger") << QSize(900, 700);
    QTest::newRow("smaller") << QSize(400, 300);
    QTest::newRow("back to designed") << QSize(688, 453);
}

void TestForm1::resizeMovesOnlyTheStatusBar()
{
    QFETCH(QSize, size);
    QHash<QWidget*, QRect> before;
    for (QWidget* w : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        before.insert(w, w->geometry());

    form_->resize(size);
    QTRY_COMPARE(form_->size(), size);

    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.key() == form_->StatusBar1)
            continue;
        QCOMPARE(it.key()->geometry(), it.value());
    }
    QCOMPARE(form_->StatusBar1->geometry(),
             QRect(0, size.height() - 19, size.width(), 19));
}

void TestForm1::accessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("button") << "SearchUpBtn" << "Search";
    QTest::newRow("edit") << "DigitsEdt" << "Digits";
    QTest::newRow("up-down") << "UpDown1" << "Digit count";
    QTest::newRow("list") << "ListBox1" << "Results";
    QTest::newRow("memo") << "Memo1" << "Puzzle";
    QTest::newRow("picture") << "Image1" << "Numbered Quinnets";
    QTest::newRow("status bar") << "StatusBar1" << "Status";
    QTest::newRow("question") << "Label1" << "How many digits in the \"emirp\" we are searching for?";
    QTest::newRow("heading") << "Label2" << "The first 100";
}

void TestForm1::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    auto* widget = form_->findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
