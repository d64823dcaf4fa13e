// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// What the main window's suites share: the application set up as the program's is, and a
// new window shown for each test, the palette and font put back after it.
#pragma once

#include "U_Quinnet5.h"
#include "style.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

#include <memory>

inline bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The keyboard tests need the window active. On Wayland the compositor decides which window
// is active and where windows go, and Qt does not ask it; those checks are skipped there.
#define ACTIVATE_OR_SKIP()                                                                         \
    do {                                                                                           \
        if (OnWayland())                                                                           \
            QSKIP("the compositor decides which window is active");                                \
        QVERIFY(activate());                                                                       \
    } while (false)

// A suite's base: its initTestCase, init and cleanup slots call these.
class Form1Fixture : public QObject {
protected:
    void startApplication()
    {
        // As the application starts.
        TStyle::Install();
        layer::SubstituteWindowsFaces();
        palette_ = QApplication::palette();
        font_ = QApplication::font();
    }

    void showForm()
    {
        form_ = std::make_unique<TForm1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }

    void closeForm()
    {
        form_.reset();
        QApplication::setPalette(palette_);
        QApplication::setFont(font_);
    }

    bool activate()
    {
        form_->activateWindow();
        return QTest::qWaitForWindowActive(form_.get());
    }

    QStringList listLines() const
    {
        QStringList lines;
        for (int i = 0; i < form_->ListBox1->Items().Count(); ++i)
            lines << form_->ListBox1->Items().Strings(i);
        return lines;
    }

    // How many digits the listed emirps have: those of the number that begins the first line.
    int listedDigits() const
    {
        return int(form_->ListBox1->Items().Strings(0).section(QLatin1Char(' '), 0, 0).size());
    }

    std::unique_ptr<TForm1> form_;
    QPalette palette_;
    QFont font_;
};
