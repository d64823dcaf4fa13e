// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The main window: the puzzle, the digit-count selector, Search and the results list.
#pragma once

#include "form.h"
#include "ui_U_Quinnet5.h"

#include <QPointer>

class TForm1 : public TForm, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

public slots:
    void SearchBtnClick();
};

extern QPointer<TForm1> Form1;
