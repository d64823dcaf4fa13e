// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// Texts typed into a count box whose range is 2 to 9, and the count each leaves: a count in
// range is adopted, anything else keeps the one before. For the up-down on its own and for
// the window, which searches what the box then shows.
#pragma once

#include <QChar>
#include <QString>
#include <QTest>

// Adds the columns "typed" and "count"; `kept` is the count before the text is typed.
inline void AddTypedCountRows(int kept)
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("count");
    QTest::newRow("7 in range") << "7" << 7;
    QTest::newRow("2, the least") << "2" << 2;
    QTest::newRow("9, the most") << "9" << 9;
    QTest::newRow("letters") << "abc" << kept;
    QTest::newRow("empty") << "" << kept;
    QTest::newRow("0") << "0" << kept;
    QTest::newRow("1") << "1" << kept;
    QTest::newRow("10") << "10" << kept;
    QTest::newRow("99") << "99" << kept;
    QTest::newRow("-3") << "-3" << kept;
    // A whole number however it is written: a plus sign, leading zeros.
    QTest::newRow("plus sign") << "+5" << 5;
    QTest::newRow("leading zero") << "07" << 7;
    QTest::newRow("plus sign and zeros") << "+007" << 7;
    QTest::newRow("zeros past 64 bits") << QString(40, QChar('0')) + "6" << 6;
    QTest::newRow("minus zero seven") << "-07" << kept;
    QTest::newRow("a sign alone") << "+" << kept;
    QTest::newRow("two signs") << "++5" << kept;
    QTest::newRow("a space after the sign") << "+ 5" << kept;
    QTest::newRow("plus zero") << "+0" << kept;
    QTest::newRow("010") << "010" << kept;
    // White space around a count, as pasted: nothing.
    QTest::newRow("leading space") << " 7" << 7;
    QTest::newRow("trailing space") << "8 " << 8;
    QTest::newRow("spaces round") << " 3 " << 3;
    QTest::newRow("a tab before") << "\t6" << 6;
    QTest::newRow("no-break spaces round") << QString(QChar(0xA0)) + "3" + QChar(0xA0) << 3;
    QTest::newRow("spaces and a line break") << " 7 \n" << 7;
    QTest::newRow("a space within") << "4 5" << kept;
    QTest::newRow("spaces alone") << "  " << kept;
    QTest::newRow("decimal point") << "5.0" << kept;
    QTest::newRow("Arabic-Indic four") << QString(QChar(0x0664)) << kept;
    QTest::newRow("Arabic-Indic five") << QString(QChar(0x0665)) << kept;
    QTest::newRow("fullwidth five") << QString(QChar(0xFF15)) << kept;
    QTest::newRow("beyond 64 bits") << "99999999999999999999999" << kept;
    QTest::newRow("a pasted page") << QString("lorem ipsum 5 ").repeated(500) << kept;
    QTest::newRow("a pasted page of lines") << QString("7 emirps\n").repeated(400) << kept;
    // A line copied whole: the box drops the line break it would show as a space.
    QTest::newRow("7 and a line break") << "7\n" << 7;
    QTest::newRow("7 and a Windows line break") << "7\r\n" << 7;
    QTest::newRow("7 and a Unicode line separator") << QString("7") + QChar(0x2028) << 7;
    QTest::newRow("a line break alone") << "\n" << kept;
    QTest::newRow("1, a line break, 0") << "1\n0" << kept;
}
