// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
#include "updown.h"

#include "controls.h"

#include <QAccessible>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <tuple>

TUpDown::TUpDown(QWidget* parent)
    : TControl(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    for (auto [button, arrow, name, delta] :
         {std::tuple{up_, Qt::UpArrow, tr("Increase"), +1},
          std::tuple{down_, Qt::DownArrow, tr("Decrease"), -1}}) {
        button->setArrowType(arrow);
        button->setAccessibleName(name);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        connect(button, &QToolButton::clicked, this, [this, d = delta] { step(d, wrap_); });
    }
}

void TUpDown::setMin(int min)
{
    min_ = min;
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

void TUpDown::step(int delta, bool wrap)
{
    // Widened so that stepping past INT_MAX or INT_MIN cannot overflow.
    const long long next = static_cast<long long>(position_) + delta;
    if (next > max_)
        setPosition(wrap ? min_ : max_);
    else if (next < min_)
        setPosition(wrap ? max_ : min_);
    else
        setPosition(static_cast<int>(next));
}

void TUpDown::turn(const QWheelEvent* event)
{
    // A notch of a standard wheel is 120; finer wheels and touchpads send parts of one,
    // which add up to a step. Up, away from the user, is the up arrow's way, whichever way
    // the desktop scrolls; a turn the other way starts afresh.
    const int delta = event->inverted() ? -event->angleDelta().y() : event->angleDelta().y();
    if (delta == 0)
        return;
    if ((wheelTurned_ < 0) != (delta < 0))
        wheelTurned_ = 0;
    const long long turned = static_cast<long long>(wheelTurned_) + delta;
    const long long notches = turned / 120;
    wheelTurned_ = static_cast<int>(turned - notches * 120);
    // Each notch is a step of its own, so that each change is announced; no more than the
    // range holds.
    const long long range = static_cast<long long>(max_) - min_;
    for (long long i = 0; i < std::min(notches < 0 ? -notches : notches, range); ++i)
        step(notches < 0 ? -1 : +1, false);
}

void TUpDown::wheelEvent(QWheelEvent* event)
{
    // Not passed on: the event stays accepted, so no parent scrolls too.
    turn(event);
}

TEdit* TUpDown::Associate() const
{
    return qobject_cast<TEdit*>(associate_.data());
}

QString TUpDown::AssociateName() const
{
    const TEdit* edit = Associate();
    return edit ? edit->objectName() : QString();
}

void TUpDown::setAssociate(TEdit* edit)
{
    if (associate_ == edit)
        return;
    // The filter may stay on the old box: it acts on the associated box alone.
    if (TEdit* old = Associate())
        old->disconnect(this);
    associate_ = edit;
    if (!edit)
        return;
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, &TUpDown::adoptText);
    connect(edit, &QLineEdit::editingFinished, this, &TUpDown::showPosition);
    attach();
    showPosition();
}

void TUpDown::setAssociate(const QString& siblingName)
{
    TEdit* edit = parentWidget()
                      ? parentWidget()->findChild<TEdit*>(siblingName, Qt::FindDirectChildrenOnly)
                      : nullptr;
    setAssociate(edit);
}

namespace {
const QRegularExpression kLineBreak(QStringLiteral("[\\n\\r\\x{2028}\\x{2029}]"));
// A whole number in decimal: a plus sign and leading zeros may come before its digits, the
// ASCII ones alone; a minus sign is as good, for a range that holds negative numbers.
const QRegularExpression kWholeNumber(QStringLiteral("^([+-]?)0*([0-9]{1,10})$"));
}  // namespace

std::optional<int> TUpDown::positionIn(const QString& typed) const
{
    // A whole number in range counts, however its sign and zeros are written; spaces within
    // and other scripts' digits do not. White space around it, as a paste brings, and line
    // breaks, which the box drops, count as nothing.
    const QRegularExpressionMatch whole =
        kWholeNumber.match(QString(typed).remove(kLineBreak).trimmed());
    if (!whole.hasMatch())
        return std::nullopt;
    long long value = whole.captured(2).toLongLong();
    if (whole.captured(1) == QLatin1String("-"))
        value = -value;
    if (value < min_ || value > max_)
        return std::nullopt;
    return static_cast<int>(value);
}

void TUpDown::adoptText(const QString& text)
{
    // A one-line box shows a line break as a space yet keeps it, so that a line copied
    // whole ("7" and its line break) would look like a count without being one: the box
    // drops line breaks, and the text comes back here without them.
    if (TEdit* edit = Associate(); edit && text.contains(kLineBreak)) {
        edit->setText(QString(text).remove(kLineBreak));
        return;
    }
    const std::optional<int> value = positionIn(text);
    if (!value) {
        // Anything else keeps the position; text set while the user is not typing there
        // is settled at once.
        const TEdit* edit = Associate();
        if (edit && !edit->hasFocus())
            showPosition();
        return;
    }
    const bool moved = *value != position_;
    position_ = *value;
    if (moved)
        changed();
}

void TUpDown::showPosition()
{
    const QString text = QString::number(position_);
    TEdit* edit = Associate();
    if (!edit || edit->text() == text)
        return;
    // Whole, the box's text stays selected, as a spin box's does after a step, so that the
    // next count typed still replaces it.
    const bool whole = edit->hasSelectedText() && edit->selectedText() == edit->text();
    edit->setText(text);
    if (whole)
        edit->selectAll();
}

void TUpDown::attach()
{
    if (const TEdit* edit = Associate()) {
        const QRect box = edit->geometry();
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
                step(key == Qt::Key_Up ? +1 : -1, wrap_);
                return true;
            }
            // Page Up and Page Down take a spin box's bigger step, ten of the arrows'.
            if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
                step(key == Qt::Key_PageUp ? +kPageStep : -kPageStep, wrap_);
                return true;
            }
            break;
        }
        case QEvent::Move:
        case QEvent::Resize:
            attach();
            break;
        case QEvent::Wheel:
            turn(static_cast<QWheelEvent*>(event));
            return true;
        // Text dropped on the box stands for a count, as if typed over the box; any other
        // drop is refused while it is being dragged, so that nothing leaves its source.
        case QEvent::DragEnter:
        case QEvent::DragMove:
            if (!positionIn(static_cast<QDropEvent*>(event)->mimeData()->text())) {
                event->ignore();
                return true;
            }
            break;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // Refused unless accepted here: a drop starts ignored.
            if (const std::optional<int> count = positionIn(drop->mimeData()->text())) {
                Associate()->setText(QString::number(*count));
                drop->acceptProposedAction();
            }
            return true;
        }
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
    down_->setGeometry(0, half, width(), height() - half);
}
