// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The status bar, which watches its parent.
#pragma once

#include "basecontrol.h"

#include <QStatusBar>

class QLabel;

// A bar with one panel, whose text is centred across the whole bar, size grip included, and
// ends in "…" where the bar is too narrow for it (assistive technology has all of it).
// Beyond QStatusBar: it keeps itself along its parent's bottom edge at full width whenever
// the parent resizes, above and hiding what lies beneath; it keeps the system's font, not
// its parent's, taking the new one when the system's changes; and it is as tall as its
// layout makes it, or as that font needs where that is more, telling its parent (a form
// makes room for it) when that changes.
class TStatusBar : public TControl<QStatusBar> {
    Q_OBJECT
    Q_PROPERTY(QString panelText READ PanelText WRITE setPanelText)
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    QString PanelText() const { return text_; }
    void setPanelText(const QString& text);
    // The height its layout gives it: what it has when first polished.
    int DesignedHeight() const { return designed_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitToFont();
    void alignBottom();
    void showText();
    QLabel* panel_;
    QString text_;
    int designed_ = 0;  // until polished
};
