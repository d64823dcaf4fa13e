// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The application object: start-up, the forms it owns, the message loop, and the standard
// error box for exceptions that leave an event handler.
#pragma once

#include <QApplication>
#include <QIcon>
#include <QPointer>

#include <exception>
#include <memory>
#include <vector>

// Who the program is, which the layer knows nothing of: its command's name, the name of its
// desktop entry (by which the desktop matches its windows to the entry and the entry's
// icon), and the resource folder of its windows' icon, a PNG a size.
struct TIdentity {
    QString name;
    QString desktopFileName;
    QString iconFolder;
};

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Names the program, ties it to its desktop entry, sets the style its boxes and focus
    // are drawn in (style.h), the faces that stand in for the layout's fonts
    // (basecontrol.h) and what assistive technology meets of the controls (accessible.h),
    // makes its icon, and loads the toolkit's translations for the user's language.
    void Initialize(const TIdentity& identity);

    // Creates a form owned by the application; the first one created is the main form.
    template <class Form>
    void CreateForm(QPointer<Form>& form)
    {
        auto created = std::make_unique<Form>();
        form = created.get();
        forms_.push_back(std::move(created));
    }

    QWidget* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // Gives the program its icon and the main form's caption for its title (the error box's),
    // shows the main form, and processes events until it closes.
    int Run();

    // Shows the standard error box with the exception's message; nullptr stands for one
    // that is not a std::exception. Works with any QApplication, not only this one.
    static void ShowException(const std::exception* error) noexcept;

    // Last net: an exception thrown from an event handler is shown, and the loop goes on.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::vector<std::unique_ptr<QWidget>> forms_;
    QIcon icon_;
};

// The one application object, while it exists.
extern TApplication* Application;

// Runs an event handler's body; an exception leaving it is shown in the error box.
template <class Handler>
void HandleEvent(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (const std::exception& error) {
        TApplication::ShowException(&error);
    } catch (...) {
        TApplication::ShowException(nullptr);
    }
}
