// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// One whole session for the memory checker: start as the program does, search every digit
// count through the button, close the window. Exits 0 when every search filled the list.
#include "U_Quinnet5.h"
#include "emirp_search.h"
#include "program.h"

#include <QTimer>

int main(int argc, char* argv[])
{
    bool filled = true;
    RunProgram(argc, argv, [&filled] {
        QTimer::singleShot(0, [&filled] {
            for (int digits = emirp::kMinDigits; digits <= emirp::kMaxDigits; ++digits) {
                Form1->UpDown1->setPosition(digits);
                Form1->SearchUpBtn->click();
                filled = filled && Form1->ListBox1->count() >= 8;
            }
            Form1->close();
        });
    });
    return filled ? 0 : 1;
}
