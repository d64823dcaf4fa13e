#include "form.h"

#include <QScreen>
#include <QShowEvent>

TForm::TForm(QWidget* parent) : TControl(parent) {}

void TForm::showEvent(QShowEvent* event)
{
    // Centred only when first shown; later shows keep where the user put it.
    if (!placed_ && !event->spontaneous()) {
        placed_ = true;
        if (position_ == poDesktopCenter)
            if (const QScreen* s = screen()) {
                QRect frame = frameGeometry();
                frame.moveCenter(s->availableGeometry().center());
                move(frame.topLeft());
            }
    }
    TControl::showEvent(event);
}
