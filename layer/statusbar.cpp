// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
#include "statusbar.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

#include <algorithm>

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

void TStatusBar::setPanelText(const QString& text)
{
    text_ = text;
    panel_->setAccessibleName(text);
    showText();
}

void TStatusBar::showText()
{
    panel_->setText(
        fontMetrics().elidedText(text_, Qt::ElideRight, panel_->contentsRect().width()));
}

bool TStatusBar::event(QEvent* event)
{
    // By now the layout has placed it; what it has is its designed height.
    if (event->type() == QEvent::Polish && designed_ == 0) {
        designed_ = height();
        fitToFont();
    }
    return TControl::event(event);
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
    showText();
}

void TStatusBar::fitToFont()
{
    showText();
    if (designed_ == 0)
        return;
    // The margins Qt's status bar keeps around its line: 3 px above, 2 below.
    const int height = std::max(designed_, fontMetrics().height() + 5);
    if (height == this->height())
        return;
    setFixedHeight(height);
    alignBottom();
    updateGeometry();
}

void TStatusBar::alignBottom()
{
    if (const QWidget* p = parentWidget())
        setGeometry(0, p->height() - height(), p->width(), height());
}
