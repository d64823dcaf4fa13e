// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The window in the user's language, started as the program starts: the toolkit's menus are
// translated, the window's own texts and layout are not. CMake runs this once per language
// (LANG); the expectations for that language come from the table below.
#include "U_Quinnet5.h"
#include "application.h"
#include "designed_geometry.h"
#include "program.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <memory>

namespace {

struct Expected {
    const char* language;  // QLocale's name for it
    const char* copy;  // Qt's own word, in both edit boxes' menus and the list's
    const char* copyAll;  // the list's word of its own
    Qt::LayoutDirection menus;
};
constexpr Expected kLanguages[] = {
    {"C", "&Copy", "Copy &All", Qt::LeftToRight},
    {"en_US", "&Copy", "Copy &All", Qt::LeftToRight},
    {"de_DE", "&Kopieren", "&Alles kopieren", Qt::LeftToRight},
    {"he_IL", "הע&תק", "העתק ה&כל", Qt::RightToLeft},
    // The layer has no word for Brazil's Portuguese of its own: Portugal's serves.
    {"pt_BR", "&Copiar", "Copiar &tudo", Qt::LeftToRight},
};

const Expected* ForThisLanguage()
{
    for (const Expected& e : kLanguages)
        if (QLocale().name() == QLatin1String(e.language))
            return &e;
    return nullptr;
}

}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void contextMenus_data();
    void contextMenus();
    void theWindowsOwnTextsAndLayoutStay();
    void textsAskedByIdAreLeftAlone();

private:
    std::unique_ptr<TForm1> form_;
    const Expected* expected_ = nullptr;
};

void TestTranslations::initTestCase()
{
    expected_ = ForThisLanguage();
    if (!expected_)
        QSKIP(qPrintable("no expectations for " + QLocale().name()));
    qInfo("language %s", qPrintable(QLocale().name()));
}

void TestTranslations::init()
{
    form_ = std::make_unique<TForm1>();
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestTranslations::cleanup()
{
    form_.reset();
}

void TestTranslations::contextMenus_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("list");
    QTest::newRow("the digit box") << "DigitsEdt" << false;
    QTest::newRow("the puzzle") << "Memo1" << false;
    QTest::newRow("the results list") << "ListBox1" << true;
}

void TestTranslations::contextMenus()
{
    QFETCH(QString, control);
    QFETCH(bool, list);
    form_->UpDown1->setPosition(3);
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    auto* widget = form_->findChild<QWidget*>(control);
    QVERIFY(widget);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList entries;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            entries << action->text().section('\t', 0, 0);
    const Qt::LayoutDirection direction = menu->layoutDirection();
    menu->close();
    QVERIFY2(entries.contains(QString::fromUtf8(expected_->copy)), qPrintable(entries.join(", ")));
    if (list)
        QCOMPARE(entries.last(), QString::fromUtf8(expected_->copyAll));
    QCOMPARE(direction, expected_->menus);
}

void TestTranslations::theWindowsOwnTextsAndLayoutStay()
{
    QCOMPARE(form_->windowTitle(), QStringLiteral("Quinnet #5"));
    QCOMPARE(form_->SearchUpBtn->text(), QStringLiteral(" Search "));
    QCOMPARE(form_->Label2->Caption(), QStringLiteral("The first 100"));
    QCOMPARE(form_->Memo1->Lines().first(), QStringLiteral("An \"emirp\"  (\"prime\" spelled "));
    QVERIFY(!QApplication::isRightToLeft());
    QCOMPARE(form_->layoutDirection(), Qt::LeftToRight);
    for (const auto& [control, geometry] : LayoutGeometry()) {
        const auto* widget = form_->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        QCOMPARE(widget->layoutDirection(), Qt::LeftToRight);
    }
    QCOMPARE(form_->StatusBar1->geometry(), StatusBarGeometry(*form_, QApplication::font()));
    QCOMPARE(form_->StatusBar1->layoutDirection(), Qt::LeftToRight);
    form_->UpDown1->setPosition(2);
    QTest::mouseClick(form_->SearchUpBtn, Qt::LeftButton);
    QCOMPARE(form_->ListBox1->Items().Strings(0), QStringLiteral("13 is an emirp"));
}

// qtTrId asks every translator with no context at all.
void TestTranslations::textsAskedByIdAreLeftAlone()
{
    QCOMPARE(qtTrId("quinnet5-no-such-id"), QStringLiteral("quinnet5-no-such-id"));
    QCOMPARE(QCoreApplication::translate("TListBox", "Copy &All", "a disambiguation"),
             QStringLiteral("Copy &All"));
}

// As the program starts: the application object's own start-up loads the translations.
int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.Initialize(ProgramIdentity());
    TestTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
