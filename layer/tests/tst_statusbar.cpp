// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The status bar on its own, in a plain parent: it docks itself to the parent's bottom edge,
// covers what lies beneath, centres its text across the whole bar and keeps the system's
// font.
#include "statusbar.h"

#include <QApplication>
#include <QLabel>
#include <QSizeGrip>
#include <QTest>

#include <memory>

class TestStatusBar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void docksWhenItsParentResizes_data();
    void docksWhenItsParentResizes();
    void coversWhatIsBeneath_data();
    void coversWhatIsBeneath();
    void textCentredOnTheWholeBar();
    void followsTheSystemFont_data();
    void followsTheSystemFont();

private:
    TStatusBar* makeBar();
    void show();

    QFont font_;
    std::unique_ptr<QWidget> window_;
    TStatusBar* bar_ = nullptr;
};

void TestStatusBar::initTestCase()
{
    font_ = QApplication::font();
}

// A parent with a font of its own and a red child where the bar goes.
void TestStatusBar::init()
{
    window_ = std::make_unique<QWidget>();
    window_->resize(400, 300);
    QFont small = window_->font();
    small.setPixelSize(11);
    window_->setFont(small);
    auto* beneath = new QLabel(window_.get());
    beneath->setObjectName(QStringLiteral("beneath"));
    beneath->setAutoFillBackground(true);
    QPalette red = beneath->palette();
    red.setColor(QPalette::Window, Qt::red);
    beneath->setPalette(red);
    beneath->setGeometry(0, 0, 400, 300);
    bar_ = makeBar();
}

// As the layout makes it: at the height its designed font needs, 19 px.
TStatusBar* TestStatusBar::makeBar()
{
    auto* bar = new TStatusBar(window_.get());
    bar->setGeometry(0, 281, 400, 19);
    bar->setPanelText(QStringLiteral("credit"));
    return bar;
}

void TestStatusBar::cleanup()
{
    window_.reset();
    QApplication::setFont(font_);
}

void TestStatusBar::show()
{
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestStatusBar::docksWhenItsParentResizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("wider and taller") << QSize(900, 640);
    QTest::newRow("narrow and short") << QSize(120, 60);
}

void TestStatusBar::docksWhenItsParentResizes()
{
    QFETCH(QSize, size);
    show();
    const int height = bar_->height();
    QCOMPARE(bar_->geometry(), QRect(0, 300 - height, 400, height));

    window_->resize(size);
    QTRY_COMPARE(window_->size(), size);
    QCOMPARE(bar_->geometry(), QRect(0, size.height() - height, size.width(), height));
    QCOMPARE(bar_->PanelText(), QStringLiteral("credit"));
}

void TestStatusBar::coversWhatIsBeneath_data()
{
    QTest::addColumn<bool>("paletteChanges");
    QTest::newRow("in the palette it starts in") << false;
    QTest::newRow("after the system's palette changes while it shows") << true;
}

// Over the child made before it, the bar's own ground shows, as over the controls of a
// window too short for them; it follows the system's palette, as the window does.
void TestStatusBar::coversWhatIsBeneath()
{
    QFETCH(bool, paletteChanges);
    show();
    const QPalette before = QApplication::palette();
    if (paletteChanges) {
        QPalette night = before;
        night.setColor(QPalette::Window, QColor(0x20, 0x30, 0x60));
        QApplication::setPalette(night);
        QTRY_COMPARE(window_->palette().color(QPalette::Window), night.color(QPalette::Window));
    }
    const QImage shown = window_->grab().toImage();
    QApplication::setPalette(before);
    const qreal ratio = shown.devicePixelRatio();
    const QColor ground =
        paletteChanges ? QColor(0x20, 0x30, 0x60) : before.color(QPalette::Window);
    QVERIFY(ground != QColor(Qt::red));
    for (const int x : {20, 200, 380}) {
        const QPoint p = QPoint(x, bar_->y() + 2) * ratio;
        QCOMPARE(shown.pixelColor(p), ground);
    }
}

void TestStatusBar::textCentredOnTheWholeBar()
{
    show();
    const auto* panel = bar_->findChild<QLabel*>();
    QVERIFY(panel);
    QCOMPARE(panel->geometry(), bar_->rect());
    QCOMPARE(panel->alignment(), Qt::AlignCenter);
    // Its text is shown as it is written, markup and all.
    bar_->setPanelText(QStringLiteral("<b>credit</b>"));
    QCOMPARE(panel->sizeHint().width(),
             panel->fontMetrics().horizontalAdvance(QStringLiteral("<b>credit</b>")));
    // The grip stays visible above the panel.
    const auto* grip = bar_->findChild<QSizeGrip*>();
    QVERIFY(grip && grip->isVisible());
    QVERIFY(bar_->isSizeGripEnabled());
    QVERIFY(bar_->children().indexOf(const_cast<QSizeGrip*>(grip)) >
            bar_->children().indexOf(const_cast<QLabel*>(panel)));
}

void TestStatusBar::followsTheSystemFont_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("the system's font as it starts") << "never";
    QTest::newRow("16 pt set before the bar is made") << "before";
    QTest::newRow("16 pt set while the bar shows") << "while";
}

// The bar has the system's font, never its parent's own; a large one makes the bar taller,
// never clipping its line, and it stays docked.
void TestStatusBar::followsTheSystemFont()
{
    QFETCH(QString, when);
    QFont large = QApplication::font();
    large.setPointSize(16);
    if (when == QLatin1String("before")) {
        delete bar_;
        QApplication::setFont(large);
        bar_ = makeBar();
        show();
    } else {
        show();
        if (when == QLatin1String("while"))
            QApplication::setFont(large);
    }
    const int size = when == QLatin1String("never") ? font_.pointSize() : 16;
    const auto* panel = bar_->findChild<QLabel*>();
    QVERIFY(panel);
    QTRY_COMPARE(bar_->font().pointSize(), size);
    QCOMPARE(panel->font().pointSize(), size);
    QVERIFY(bar_->height() >= bar_->fontMetrics().height() + 5);
    QVERIFY(panel->height() >= panel->fontMetrics().height());
    QTRY_COMPARE(bar_->geometry(),
                 QRect(0, window_->height() - bar_->height(), window_->width(), bar_->height()));
    QCOMPARE(window_->font().pixelSize(), 11);
}

QTEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
