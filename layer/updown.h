// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// An up-down control: two arrow buttons that step a whole-number position between Min and
// Max, shown in an associated edit box attached to its left. Beyond its own arrows, it
// watches the box: it follows the box when it moves; the Up and Down keys there step it,
// Page Up and Page Down ten steps; the mouse wheel over the box or the arrows steps it one
// a notch, never wrapping; and whatever sets the box's text (keys, paste, undo, a drop,
// assistive technology) is reconciled the same way: a whole number in range (a plus sign
// and leading zeros allowed) becomes the position; anything else
// keeps it, and the box shows the position again once it loses focus, on Return, or when
// the position is settled. A drop of anything else is refused. For assistive technology
// the box and its up-down are one spin button (see accessible.cpp).
#pragma once

#include "basecontrol.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QToolButton;
class TEdit;

class TUpDown : public TControl<QWidget> {
    Q_OBJECT
    Q_PROPERTY(int min READ Min WRITE setMin)
    Q_PROPERTY(int max READ Max WRITE setMax)
    Q_PROPERTY(int position READ Position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(bool wrap READ Wrap WRITE setWrap)
    Q_PROPERTY(QString associate READ AssociateName WRITE setAssociate)
public:
    explicit TUpDown(QWidget* parent = nullptr);

    int Min() const { return min_; }
    void setMin(int min);
    int Max() const { return max_; }
    void setMax(int max);
    int Position() const { return position_; }
    void setPosition(int position);
    // Settles the box first, so that the position read is the one the box shows: the read
    // the class library's control makes of its edit box.
    int SettlePosition();
    bool Wrap() const { return wrap_; }
    void setWrap(bool wrap) { wrap_ = wrap; }

    TEdit* Associate() const;
    void setAssociate(TEdit* edit);
    // The edit box by object name, looked up among this control's siblings.
    QString AssociateName() const;
    void setAssociate(const QString& siblingName);

    void StepUp() { step(+1, wrap_); }
    void StepDown() { step(-1, wrap_); }

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

signals:
    void positionChanged(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The arrows leave the wheel to their up-down.
    void wheelEvent(QWheelEvent* event) override;

private:
    static constexpr int kPageStep = 10;

    void step(int delta, bool wrap);
    void turn(const QWheelEvent* event);
    std::optional<int> positionIn(const QString& typed) const;
    void changed();
    void adoptText(const QString& text);
    void showPosition();
    void attach();

    QToolButton* up_;
    QToolButton* down_;
    // Held as a QObject: the edit's own destructor still sends events through our filter.
    QPointer<QObject> associate_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    bool wrap_ = false;
    int wheelTurned_ = 0;  // parts of a notch not yet stepped
};
