// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
#include "application.h"
#include "controls.h"
#include "form.h"
#include "style.h"
#include "updown.h"

#include <QAccessible>
#include <QFontInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <stdexcept>

namespace {

// A form whose button handler adds two lines and then fails, the way a search could.
class FailingForm : public TForm {
    Q_OBJECT
public:
    FailingForm()
    {
        resize(300, 200);
        button = new TButton(this);
        button->setGeometry(10, 10, 80, 25);
        list = new TListBox(this);
        list->setGeometry(10, 40, 200, 150);
        connect(button, &TButton::clicked, this, &FailingForm::Click);
    }

    void Click()
    {
        HandleEvent([this] {
            list->Items().Add("one");
            list->Items().Add("two");
            if (throwUnknown)
                throw 42;
            throw std::runtime_error("the search failed");
        });
    }

    TButton* button;
    TListBox* list;
    bool throwUnknown = false;
};

// Throws from its own event handler, which Qt itself calls.
class ThrowingWidget : public QWidget {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::logic_error("an event handler failed");
        return QWidget::event(e);
    }
};

// Who the program is, for a program of these tests' own: its icon a PNG a size, the
// sizes the build gives.
const TIdentity kIdentity{QStringLiteral("layer-test"), QStringLiteral("org.example.layer-test"),
                          QStringLiteral(":/test-icons")};

// Closes the next error box with OK, noting its text and icon.
struct BoxCloser {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int seen = 0;
    // Its polls end with it, whether or not a box came.
    QObject context;

    void arm()
    {
        QTimer::singleShot(10, &context, [this] { poll(); });
    }

    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            arm();
            return;
        }
        ++seen;
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    }
};

}  // namespace

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void handlerErrorIsShownAndTheWindowGoesOn_data();
    void handlerErrorIsShownAndTheWindowGoesOn();
    void eventHandlerErrorIsCaughtByTheLastNet();
    void initializeNamesTheProgram();
    void initializeSetsTheStyle();
    void initializeStandsInForTheLayoutsFaces();
    void initializeServesAssistiveTechnology();
    void runShowsTheMainFormUntilItCloses();
    void theWindowsIconIsThePngs_data();
    void theWindowsIconIsThePngs();
};

void TestApplication::handlerErrorIsShownAndTheWindowGoesOn_data()
{
    QTest::addColumn<bool>("unknown");
    QTest::addColumn<QString>("message");
    QTest::newRow("std::exception shows its message") << false << "the search failed";
    QTest::newRow("anything else shows a plain message") << true << "An unexpected error occurred.";
}

void TestApplication::handlerErrorIsShownAndTheWindowGoesOn()
{
    QFETCH(bool, unknown);
    QFETCH(QString, message);
    FailingForm form;
    form.throwUnknown = unknown;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The program's title, which Run takes from its main window's caption.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("A program"));
    BoxCloser closer;
    closer.arm();
    QTest::mouseClick(form.button, Qt::LeftButton);
    QCOMPARE(closer.seen, 1);
    QCOMPARE(closer.text, message);
    QCOMPARE(closer.icon, QMessageBox::Critical);
    QCOMPARE(closer.title, QStringLiteral("A program"));

    // The lines added before the failure stay, and the window still answers.
    QVERIFY(form.isVisible());
    QCOMPARE(form.list->Items().Count(), 2);
    closer.arm();
    QTest::mouseClick(form.button, Qt::LeftButton);
    QCOMPARE(closer.seen, 2);
    QCOMPARE(form.list->Items().Count(), 4);
}

void TestApplication::eventHandlerErrorIsCaughtByTheLastNet()
{
    ThrowingWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    BoxCloser closer;
    closer.arm();
    QEvent event(QEvent::User);
    QCOMPARE(QApplication::sendEvent(&widget, &event), false);
    QCOMPARE(closer.seen, 1);
    QCOMPARE(closer.text, QStringLiteral("an event handler failed"));
    QVERIFY(widget.isVisible());
}

void TestApplication::initializeNamesTheProgram()
{
    // The desktop matches the running window to the installed entry by this name.
    QCOMPARE(QGuiApplication::desktopFileName(), kIdentity.desktopFileName);
    QCOMPARE(QCoreApplication::applicationName(), kIdentity.name);
}

// Over the style Qt chose for the platform (Fusion, offscreen), which goes on doing all but
// the edges.
void TestApplication::initializeSetsTheStyle()
{
    const auto* style = qobject_cast<TStyle*>(QApplication::style());
    QVERIFY(style);
    QVERIFY(style->baseStyle());
    QCOMPARE(style->baseStyle()->name(), QStringLiteral("fusion"));
}

void TestApplication::initializeStandsInForTheLayoutsFaces()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif")});
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
}

// An edit box is a spin button while an up-down drives it: an interface of the layer's own.
void TestApplication::initializeServesAssistiveTechnology()
{
    TForm form;
    auto* edit = new TEdit(&form);
    edit->setObjectName(QStringLiteral("Edit"));
    auto* upDown = new TUpDown(&form);
    upDown->setAssociate(QStringLiteral("Edit"));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(box);
    QCOMPARE(box->role(), QAccessible::SpinBox);
}

void TestApplication::theWindowsIconIsThePngs_data()
{
    QTest::addColumn<int>("side");
    for (const QString& side : QStringLiteral(QUINNET_WINDOW_ICON_SIZES).split(QLatin1Char(',')))
        QTest::addRow("%s px", qPrintable(side)) << side.toInt();
}

// What the main window has as it shows, pixel for pixel, alpha and byte order included,
// against the PNG the icon is made from.
void TestApplication::theWindowsIconIsThePngs()
{
    QFETCH(int, side);
    if (!Application->MainForm()) {
        QPointer<TForm> created;
        Application->CreateForm(created);
    }
    QWidget* main = Application->MainForm();
    QIcon shown;
    QTimer::singleShot(0, main, [&] {
        shown = main->windowHandle()->icon();
        main->close();
    });
    QCOMPARE(Application->Run(), 0);
    QVERIFY(shown.availableSizes().contains(QSize(side, side)));
    const QImage expected = QImage(QStringLiteral(QUINNET_ICON_DIR "/%1.png").arg(side))
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(expected.size(), QSize(side, side));
    const QImage actual = shown.pixmap(QSize(side, side))
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(actual.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            differing += actual.pixel(x, y) != expected.pixel(x, y);
    QCOMPARE(differing, 0);
    QCOMPARE(QApplication::windowIcon()
                 .pixmap(QSize(side, side))
                 .toImage()
                 .convertToFormat(QImage::Format_ARGB32_Premultiplied),
             expected);
}

void TestApplication::runShowsTheMainFormUntilItCloses()
{
    QPointer<TForm> main;
    Application->CreateForm(main);
    QVERIFY(main);
    QCOMPARE(Application->MainForm(), main.data());
    QPointer<TForm> second;
    Application->CreateForm(second);
    QCOMPARE(Application->MainForm(), main.data());

    main->setWindowTitle(QStringLiteral("The main form"));
    bool shown = false;
    QTimer::singleShot(0, main, [&] {
        shown = main->isVisible();
        main->close();
    });
    QCOMPARE(Application->Run(), 0);
    QVERIFY(shown);
    // The error box's title is the main form's caption.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("The main form"));
}

// These tests exercise the application object's own notify, so it must be the one running.
int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.Initialize(kIdentity);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
