// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
#include "application.h"

#include "accessible.h"
#include "basecontrol.h"
#include "style.h"
#include "translations.h"

#include <QDir>
#include <QIcon>
#include <QMessageBox>

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    Application = this;
}

TApplication::~TApplication()
{
    // Forms go before the QApplication they need.
    forms_.clear();
    Application = nullptr;
}

void TApplication::Initialize(const TIdentity& identity)
{
    setApplicationName(identity.name);
    // Lets the desktop match the window to its desktop entry and icon.
    setDesktopFileName(identity.desktopFileName);
    // The window is laid out left to right, whatever the language; a translation to a
    // right-to-left one would otherwise mirror it.
    setLayoutDirection(Qt::LeftToRight);
    TStyle::Install();
    layer::SubstituteWindowsFaces();
    layer::InstallAccessibility();
    InstallTranslations(*this);

    // Every size the resources hold (the build decides which); Run sets it.
    if (!identity.iconFolder.isEmpty()) {
        const QDir icons(identity.iconFolder);
        for (const QString& file : icons.entryList(QDir::Files))
            icon_.addFile(icons.filePath(file));
    }
}

int TApplication::Run()
{
    QWidget* main = MainForm();
    if (main) {
        // The error box's title; equal to the window's caption, so Qt appends it to no title.
        setApplicationDisplayName(main->windowTitle());
        // Qt hands an icon it already has to a window it makes twice over; set once the
        // window is made and before it shows, the icon goes to the window system once.
        main->winId();
    }
    setWindowIcon(icon_);
    if (main)
        main->show();
    return exec();
}

void TApplication::ShowException(const std::exception* error) noexcept
{
    try {
        const QString message =
            error ? QString::fromUtf8(error->what()) : tr("An unexpected error occurred.");
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                              message);
    } catch (...) {
        // Nothing is left to report with.
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    HandleEvent([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
