#include "form.h"

#include "accessible.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

TForm::TForm(QWidget* parent) : TControl(parent)
{
    InstallAccessibility();
}

void TForm::showEvent(QShowEvent* event)
{
    // Centred only when first shown; later shows keep where the user put it.
    if (!placed_ && !event->spontaneous()) {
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

void TForm::keyPressEvent(QKeyEvent* event)
{
    if (tcontrol::IsEnterKey(event)) {
        const auto buttons = findChildren<QPushButton*>();
        const auto byDefault =
            std::find_if(buttons.cbegin(), buttons.cend(), [](const QPushButton* b) {
                return b->isDefault() && b->isVisible() && b->isEnabled();
            });
        if (byDefault != buttons.cend()) {
            (*byDefault)->click();
            return;
        }
    }
    TControl::keyPressEvent(event);
}
