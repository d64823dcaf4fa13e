// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// Where the layout puts each control, in the window's own pixels, which no language, scale
// or platform changes. The second heading is left out: it takes the size of its caption.
#pragma once

#include <QRect>

#include <array>

struct DesignedGeometry {
    const char* control;
    QRect geometry;
};

inline const std::array<DesignedGeometry, 8> kDesignedGeometry{{
    {"Label1", {328, 200, 169, 65}},
    {"Image1", {328, 24, 137, 137}},
    {"SearchUpBtn", {328, 336, 105, 25}},
    {"DigitsEdt", {328, 280, 25, 28}},
    {"UpDown1", {353, 280, 24, 28}},
    {"ListBox1", {520, 48, 153, 369}},
    {"Memo1", {16, 24, 273, 337}},
    {"StatusBar1", {0, 434, 688, 19}},
}};
