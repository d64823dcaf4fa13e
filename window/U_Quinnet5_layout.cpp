// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The window built from its layout. uic's code is compiled here, apart from the handlers,
// so that an edit of a handler does not compile it again.
#include "U_Quinnet5.h"

TForm1::TForm1(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setupUi(this);
}
