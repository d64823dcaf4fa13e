// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// A top-level window with the settings the layout gives a form.
#pragma once

#include "basecontrol.h"

#include <QMargins>
#include <QWidget>

class QPushButton;
class QScrollArea;

// Beyond QWidget: it is placed by its Position setting when first shown, and cannot be made
// smaller than it was then (its layout's size, taller by what its status bar needs beyond
// its designed height, so that the bar covers none of the controls) as far as the screen
// has room; on a screen too small for that size it opens as large as the screen's room,
// frame and all, and its controls scroll above the status bar, which stays on its bottom
// edge; it decides
// what Return and Enter click; Shift+F10 opens the focused control's context menu, as the
// menu key does; and Ctrl+Q and Ctrl+W (the desktop's Quit and Close keys) close it as the
// window manager's close button does.
class TForm : public TControl<QWidget> {
    Q_OBJECT
    Q_PROPERTY(TPosition position READ Position WRITE setPosition)
    Q_PROPERTY(QString fontName READ FontName WRITE setFontName)
    Q_PROPERTY(int fontHeight READ FontHeight WRITE setFontHeight)
    Q_PROPERTY(bool fontBold READ FontBold WRITE setFontBold)
public:
    enum TPosition { poDesigned, poDesktopCenter };
    Q_ENUM(TPosition)

    explicit TForm(QWidget* parent = nullptr);

    TPosition Position() const { return position_; }
    void setPosition(TPosition position) { position_ = position; }

    // The button that Return or keypad Enter clicks, with no other modifier: the focused
    // button, else the default one, if enabled and shown; none with Ctrl, Shift, Alt or Meta.
    QPushButton* ButtonForEnter(const QKeyEvent* event) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The controls leave Return, Enter and Shift+F10 to the form (a memo keeps Return and
    // Enter for its lines).
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // How long after the window shows its frame may still come.
    static constexpr int kFrameWait = 2000;

    void centre();
    void fitScreen();
    QSize neededSize() const;
    void scrollControls();
    void placeScroller();

    TPosition position_ = poDesigned;
    bool placed_ = false;
    QSize layoutSize_;
    QMargins fitted_;  // the frame the window was last fitted to
    QScrollArea* scroller_ = nullptr;
};
