// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// What assistive technology meets of the layer's controls, where Qt's own interfaces fall
// short (accessible.cpp).
#pragma once

namespace layer {
// Installs the factory that serves those interfaces; before any control is shown.
void InstallAccessibility();
}  // namespace layer
