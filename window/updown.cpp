/*
 * Keeps a whole-number position and the text of an optional edit box in step. Arrow clicks and the
 * Up and Down keys go through step to setPosition, which clamps, writes the box and then announces
 * a change; edited text comes the other way, through adoptText. Writing the box emits textChanged
 * and so re-enters adoptText, which is why position_ is stored before showPosition runs: the text
 * then matches and nothing is announced twice.
 */
#include "updown.h"

#include "controls.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>
#include <tuple>

TUpDown::TUpDown(QWidget* parent)
    : TControl(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    setFocusPolicy(Qt::NoFocus);
    for (auto [button, arrow, name, delta] :
         {std::tuple{up_, Qt::UpArrow, tr("Increase"), +1},
          std::tuple{down_, Qt::DownArrow, tr("Decrease"), -1}}) {
        button->setArrowType(arrow);
        button->setAccessibleName(name);
        button->setFocusPolicy(Qt::NoFocus);
        // A held arrow keeps emitting clicked, so it keeps stepping.
        button->setAutoRepeat(true);
        connect(button, &QToolButton::clicked, this, [this, d = delta] { step(d); });
    }
}

void TUpDown::setMin(int min)
{
    min_ = min;
    // Keeps min_ <= max_, which std::clamp requires. With 0 to 100, setMin(120) makes the range
    // 120 to 120 and moves the position to 120.
    max_ = std::max(max_, min_);
    setPosition(position_);
}

void TUpDown::setMax(int max)
{
    max_ = max;
    min_ = std::min(min_, max_);
    setPosition(position_);
}

int TUpDown::SettlePosition()
{
    showPosition();
    return position_;
}

void TUpDown::setPosition(int position)
{
    const int clamped = std::clamp(position, min_, max_);
    const bool moved = clamped != position_;
    position_ = clamped;
    // Runs even if the position did not move, so that rejected text in the box is replaced.
    showPosition();
    if (moved)
        changed();
}

void TUpDown::changed()
{
    emit positionChanged(position_);
    // A screen reader speaks the new count; the box stands for the whole control.
    QObject* spinButton = associate_ ? associate_.data() : this;
    QAccessibleValueChangeEvent event(spinButton, position_);
    QAccessible::updateAccessibility(&event);
}

void TUpDown::step(int delta)
{
    // Widened so that stepping past INT_MAX or INT_MIN cannot overflow.
    const long long next = static_cast<long long>(position_) + delta;
    // With a range of 2 to 9, stepping up from 9 gives 2 if wrapping, otherwise 9 again.
    if (next > max_)
        setPosition(wrap_ ? min_ : max_);
    else if (next < min_)
        setPosition(wrap_ ? max_ : min_);
    else
        setPosition(static_cast<int>(next));
}

TEdit* TUpDown::Associate() const
{
    return qobject_cast<TEdit*>(associate_.data());
}

void TUpDown::setAssociate(TEdit* edit)
{
    if (associate_ == edit)
        return;
    if (TEdit* old = Associate()) {
        // Without this the former box would go on driving the position.
        old->removeEventFilter(this);
        old->disconnect(this);
    }
    associate_ = edit;
    if (!edit)
        return;
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, &TUpDown::adoptText);
    connect(edit, &QLineEdit::editingFinished, this, &TUpDown::showPosition);
    attach();
    // The position wins over whatever text the new box held.
    showPosition();
}

void TUpDown::setAssociate(const QString& siblingName)
{
    TEdit* edit = parentWidget()
                      ? parentWidget()->findChild<TEdit*>(siblingName, Qt::FindDirectChildrenOnly)
                      : nullptr;
    // An unknown name, or having no parent, detaches the current box.
    setAssociate(edit);
}

void TUpDown::adoptText(const QString& text)
{
    // Only the plain decimal form of an in-range number counts: no sign, spaces,
    // leading zeros or other scripts' digits. Anything else keeps the position.
    bool ok = false;
    // Eleven characters are enough for the longest int, -2147483648. Longer text leaves ok false
    // and is rejected below.
    const long long value = text.size() <= 11 ? text.toLongLong(&ok) : 0;
    // The round trip rejects "07": it reads as 7, which prints as "7".
    if (!ok || value < min_ || value > max_ || QString::number(value) != text) {
        // Text set while the user is not typing there is settled at once.
        const TEdit* edit = Associate();
        // While the box has focus, unfinished text such as an empty box is left for the user to
        // complete.
        if (edit && !edit->hasFocus())
            showPosition();
        return;
    }
    const bool moved = value != position_;
    position_ = static_cast<int>(value);
    if (moved)
        changed();
}

void TUpDown::showPosition()
{
    const QString text = QString::number(position_);
    TEdit* edit = Associate();
    // Skipping equal text spares the caret and the undo history.
    if (edit && edit->text() != text)
        edit->setText(text);
}

void TUpDown::attach()
{
    if (const TEdit* edit = Associate()) {
        const QRect box = edit->geometry();
        // QRect::right() is the last column inside the box: at x 10 and width 30 it is 39, so the
        // arrows start at 40.
        setGeometry(box.right() + 1, box.top(), width(), box.height());
    }
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == associate_) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                step(key == Qt::Key_Up ? +1 : -1);
                // Consumed, so the edit box does not handle the key as well.
                return true;
            }
            break;
        }
        case QEvent::Move:
        case QEvent::Resize:
            attach();
            break;
        default:
            break;
        }
    }
    return TControl::eventFilter(watched, event);
}

void TUpDown::resizeEvent(QResizeEvent* event)
{
    TControl::resizeEvent(event);
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower button takes the spare pixel of an odd height: 23 splits into 11 and 12.
    down_->setGeometry(0, half, width(), height() - half);
}
