// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The interfaces accessible.cpp's factory makes that live in files of their own.
#pragma once

class QAccessibleInterface;
class TEdit;

// An edit box's: its text, and with an up-down attached, its value too (editaccessible.cpp).
QAccessibleInterface* NewEditAccessible(TEdit* edit);
