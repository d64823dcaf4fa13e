// The status bar on its own, in a plain parent: it docks itself to the parent's bottom edge.
#include "statusbar.h"

#include <QTest>

#include <memory>

class TestStatusBar : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void statusBarDocksWhenItsParentResizes_data();
    void statusBarDocksWhenItsParentResizes();

private:
    std::unique_ptr<QWidget> window_;
};

void TestStatusBar::init()
{
    window_ = std::make_unique<QWidget>();
    window_->resize(400, 300);
}

void TestStatusBar::cleanup()
{
    window_.reset();
}

void TestStatusBar::statusBarDocksWhenItsParentResizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("wider and taller") << QSize(900, 640);
    QTest::newRow("narrow and short") << QSize(120, 60);
}

void TestStatusBar::statusBarDocksWhenItsParentResizes()
{
    QFETCH(QSize, size);
    auto* bar = new TStatusBar(window_.get());
    bar->setPanelText(QStringLiteral("credit"));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    const int height = bar->height();
    QCOMPARE(bar->geometry(), QRect(0, 300 - height, 400, height));

    window_->resize(size);
    QTRY_COMPARE(window_->size(), size);
    QCOMPARE(bar->geometry(), QRect(0, size.height() - height, size.width(), height));
    QCOMPARE(bar->PanelText(), QStringLiteral("credit"));
}

QTEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
