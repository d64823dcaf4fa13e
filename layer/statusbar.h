// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The status bar, which watches its parent.
#pragma once

#include "basecontrol.h"

#include <QStatusBar>

class QLabel;

// A bar with one panel, whose text is centred across the whole bar, size grip included.
// Beyond QStatusBar: it keeps itself along its parent's bottom edge at full width whenever
// the parent resizes, above and hiding what lies beneath; it keeps the system's font, not
// its parent's, taking the new one when the system's changes; and it is at least as tall
// as that font needs.
class TStatusBar : public TControl<QStatusBar> {
    Q_OBJECT
    Q_PROPERTY(QString panelText READ PanelText WRITE setPanelText)
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    QString PanelText() const;
    void setPanelText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitToFont();
    void alignBottom();
    QLabel* panel_;
};
