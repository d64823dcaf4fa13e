/*
 * Places a form on its first show and turns an unused Return or Enter into a button click.
 * ButtonForEnter picks the button, and keyPressEvent clicks it. With no button to click, the key
 * goes on to TControl.
 */
#include "form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

TForm::TForm(QWidget* parent) : TControl(parent) {}

void TForm::showEvent(QShowEvent* event)
{
    // Centred only when first shown; later shows keep where the user put it.
    if (!placed_ && !event->spontaneous()) {
        // Set whatever position_ is, so a later setPosition does not move a form already shown.
        placed_ = true;
        if (position_ == poDesktopCenter)
            if (const QScreen* s = screen()) {
                const QRect available = s->availableGeometry();
                QRect frame = frameGeometry();
                frame.moveCenter(available.center());
                // On a screen smaller than the window the title bar stays reachable.
                move(std::max(frame.left(), available.left()),
                     std::max(frame.top(), available.top()));
            }
    }
    TControl::showEvent(event);
}

QPushButton* TForm::ButtonForEnter(const QKeyEvent* event) const
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, so that one is ignored; with Ctrl, Shift
    // or Alt held there is no click.
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return nullptr;
    const auto usable = [](const QPushButton* b) { return b->isVisible() && b->isEnabled(); };
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    // A focused button of this form wins over the default one.
    if (focused && isAncestorOf(focused) && usable(focused))
        return focused;
    const auto buttons = findChildren<QPushButton*>();
    const auto byDefault =
        std::find_if(buttons.cbegin(), buttons.cend(),
                     [&](const QPushButton* b) { return b->isDefault() && usable(b); });
    return byDefault != buttons.cend() ? *byDefault : nullptr;
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    if (QPushButton* button = ButtonForEnter(event)) {
        button->click();
        return;
    }
    TControl::keyPressEvent(event);
}
