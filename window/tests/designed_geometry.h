// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// Where the window's design puts each control, in the window's own pixels, which no
// language, scale or platform changes: written down here, on their own, as what the window
// must be. Label2 sizes itself to its caption and keeps only its corner; the status bar
// follows the window's edges and its font.
#pragma once

#include <QFontMetrics>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <algorithm>

struct DesignedGeometry {
    QString control;
    QRect geometry;
};

namespace designed {

// The client area as designed, status bar included, and the bar's own height in it.
constexpr int kClientWidth = 688;
constexpr int kClientHeight = 453;
constexpr int kBarHeight = 19;

}  // namespace designed

// Every control whose place and size the design fixes.
inline QList<DesignedGeometry> LayoutGeometry()
{
    return {
        {QStringLiteral("Label1"), {328, 200, 169, 65}},
        {QStringLiteral("Image1"), {328, 24, 137, 137}},
        {QStringLiteral("SearchUpBtn"), {328, 336, 105, 25}},
        {QStringLiteral("DigitsEdt"), {328, 280, 25, 28}},
        {QStringLiteral("UpDown1"), {353, 280, 24, 28}},
        {QStringLiteral("ListBox1"), {520, 48, 153, 369}},
        {QStringLiteral("Memo1"), {16, 24, 273, 337}},
    };
}

// The status bar's height with FONT on FORM's screen: as designed, or a line of it with the
// 3 px above and 2 below, where that is more.
inline int StatusBarHeight(const QWidget& form, const QFont& font)
{
    return std::max(designed::kBarHeight, QFontMetrics(font, &form).height() + 5);
}

// The status bar, along the bottom of FORM at its width.
inline QRect StatusBarGeometry(const QWidget& form, const QFont& font)
{
    const int height = StatusBarHeight(form, font);
    return {0, form.height() - height, form.width(), height};
}

// The least client size: as designed, taller by what the bar needs beyond its 19 px.
inline QSize LeastClientSize(const QWidget& form, const QFont& font)
{
    return {designed::kClientWidth,
            designed::kClientHeight + StatusBarHeight(form, font) - designed::kBarHeight};
}
