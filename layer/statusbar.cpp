// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
#include "statusbar.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

TStatusBar::TStatusBar(QWidget* parent) : TControl(parent), panel_(new QLabel(this))
{
    // Status bars keep the system's font, not the form's.
    setFont(QApplication::font(this));
    // Controls beneath it must not show through in a short window.
    setAutoFillBackground(true);
    // Outside the bar's own layout, so that the text centres on the whole bar; the grip
    // stays above it.
    panel_->setAlignment(Qt::AlignCenter);
    panel_->setTextFormat(Qt::PlainText);
    panel_->lower();
    if (parent) {
        parent->installEventFilter(this);
        alignBottom();
    }
}

QString TStatusBar::PanelText() const
{
    return panel_->text();
}

void TStatusBar::setPanelText(const QString& text)
{
    panel_->setText(text);
}

bool TStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            alignBottom();
        // Qt tells only windows of a new system font; ours is set, not inherited, so the
        // bar takes the new one itself.
        else if (event->type() == QEvent::ApplicationFontChange)
            setFont(QApplication::font(this));
    }
    return TControl::eventFilter(watched, event);
}

void TStatusBar::changeEvent(QEvent* event)
{
    TControl::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToFont();
}

void TStatusBar::resizeEvent(QResizeEvent* event)
{
    TControl::resizeEvent(event);
    panel_->setGeometry(rect());
}

void TStatusBar::fitToFont()
{
    // The margins Qt's status bar keeps around its line: 3 px above, 2 below.
    setMinimumHeight(fontMetrics().height() + 5);
    alignBottom();
}

void TStatusBar::alignBottom()
{
    if (const QWidget* p = parentWidget())
        setGeometry(0, p->height() - height(), p->width(), height());
}
