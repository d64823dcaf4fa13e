// An up-down control: two arrow buttons that step a whole-number position between Min and
// Max, shown in an associated edit box attached to its left. Whatever sets the box's text
// (keys, paste, undo, assistive technology) is reconciled the same way: a whole number in
// range becomes the position; anything else keeps it, and the box shows the position again
// once it loses focus, on Return, or when the position is read. For assistive technology
// the box and its up-down are one spin button (see accessible.h).
#pragma once

#include "tcontrol.h"

#include <QPointer>
#include <QWidget>

class QToolButton;
class TEdit;

class TUpDown : public TControl<QWidget> {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    int Min() const { return min_; }
    void setMin(int min);
    int Max() const { return max_; }
    void setMax(int max);
    // Reading the position also settles the box, so that what is read is what it shows.
    int Position();
    void setPosition(int position);
    bool Wrap() const { return wrap_; }
    void setWrap(bool wrap) { wrap_ = wrap; }

    TEdit* Associate() const;
    void setAssociate(TEdit* edit);
    // Looks the edit box up by object name among this control's siblings.
    void setAssociate(const QString& siblingName);

    void StepUp() { step(+1); }
    void StepDown() { step(-1); }

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

signals:
    void positionChanged(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TEditAccessible;

    void step(int delta);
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
};
