// A top-level window with the settings the layout gives a form.
#pragma once

#include "tcontrol.h"

#include <QWidget>

class TForm : public TControl<QWidget> {
    Q_OBJECT
public:
    enum TPosition { poDesigned, poDesktopCenter };
    Q_ENUM(TPosition)

    explicit TForm(QWidget* parent = nullptr);

    TPosition Position() const { return position_; }
    void setPosition(TPosition position) { position_ = position; }

protected:
    void showEvent(QShowEvent* event) override;
    // Return or Enter that the focused control leaves unused clicks the default button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    TPosition position_ = poDesigned;
    bool placed_ = false;
};
