// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// Where the layout puts each control, in the window's own pixels, which no language, scale
// or platform changes. The second heading is left out: it takes the size of its caption;
// and so is the status bar, which follows the window's edges and its font.
#pragma once

#include <QFontMetrics>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <array>

struct DesignedGeometry {
    const char* control;
    QRect geometry;
};

inline const std::array<DesignedGeometry, 7> kDesignedGeometry{{
    {"Label1", {328, 200, 169, 65}},
    {"Image1", {328, 24, 137, 137}},
    {"SearchUpBtn", {328, 336, 105, 25}},
    {"DigitsEdt", {328, 280, 25, 28}},
    {"UpDown1", {353, 280, 24, 28}},
    {"ListBox1", {520, 48, 153, 369}},
    {"Memo1", {16, 24, 273, 337}},
}};

// The status bar, along the bottom of FORM at its width: the layout's 19 px high, or as high
// as a line of FONT on its screen with the 3 px above it and 2 below, where that is more.
inline QRect StatusBarGeometry(const QWidget& form, const QFont& font)
{
    const int height = std::max(19, QFontMetrics(font, &form).height() + 5);
    return {0, form.height() - height, form.width(), height};
}
