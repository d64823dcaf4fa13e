// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// Thousands of random user actions on the window. The seed is printed; set
// QUINNET_MONKEY_SEED (and QUINNET_MONKEY_EVENTS) to replay a failure.
#include "U_Quinnet5.h"
#include "shown_lines.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QToolButton>

#include <array>
#include <random>

// Runs one long random session on a single form, so that states left by one action meet the next.
// A seeded generator picks each action and its details; after every event the position must lie
// from 2 to 9, and after each clicked search the edit, the position and the list must agree with
// the table in shown_lines.h. Every draw comes from the one generator in sequence, so adding,
// removing or reordering a draw changes what an old seed replays.
class TestMonkey : public QObject {
    Q_OBJECT

private slots:
    void randomActions();
};

namespace {

// Typed text is short; pasted text is now and then a whole page.
QString RandomText(std::mt19937& rng, bool pasted)
{
    // 2 to 9 occur three times each and 0 and 1 twice, so 28 of the 41 characters are digits and
    // valid counts come up often.
    static const QString ascii = QStringLiteral("0123456789012345678923456789 +-.,abcXYZ#\t");
    // For pasted text only: typed characters go through toLatin1(), which gives 0 for a character
    // outside Latin-1.
    static const QList<QChar> other{QChar(0x0665), QChar(0xFF15), QChar(0x096A), QChar(0x00B2),
                                    QChar(0x2167), QChar(0x00A0), QChar(0x200B)};
    // About one paste in 20 may reach 3000 characters; other texts stop at 4. The length is drawn
    // from 0 up, so empty text occurs too.
    const int longest = pasted && rng() % 20 == 0 ? 3000 : 4;
    const int length = std::uniform_int_distribution<int>(0, longest)(rng);
    QString text;
    for (int i = 0; i < length; ++i) {
        if (pasted && rng() % 5 == 0)
            text += other.at(static_cast<qsizetype>(rng() % other.size()));
        else
            text += ascii.at(static_cast<qsizetype>(rng() % ascii.size()));
    }
    return text;
}

}  // namespace

void TestMonkey::randomActions()
{
    const uint seed = qEnvironmentVariableIsSet("QUINNET_MONKEY_SEED")
                          ? qEnvironmentVariable("QUINNET_MONKEY_SEED").toUInt()
                          : 20261222u;
    // A value that is not a number reads as 0 events, and the final check then fails because 0
    // searches are not more than 0.
    const int events = qEnvironmentVariableIsSet("QUINNET_MONKEY_EVENTS")
                           ? qEnvironmentVariableIntValue("QUINNET_MONKEY_EVENTS")
                           : 3000;
    qInfo("monkey seed %u, %d events (replay: QUINNET_MONKEY_SEED=%u)", seed, events, seed);

    TForm1 form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    std::mt19937 rng(seed);
    int searches = 0;
    for (int i = 0; i < events; ++i) {
        const QString where = QStringLiteral("event %1, seed %2").arg(i).arg(seed);
        // Seven actions have one chance in nine each; default takes 7 and 8, so a search is twice
        // as likely.
        switch (rng() % 9) {
        case 0:
            QTest::mouseClick(form.UpDown1->UpButton(), Qt::LeftButton);
            break;
        case 1:
            QTest::mouseClick(form.UpDown1->DownButton(), Qt::LeftButton);
            break;
        case 2:
            form.DigitsEdt->setFocus();
            QTest::keyClick(form.DigitsEdt, rng() % 2 ? Qt::Key_Up : Qt::Key_Down);
            break;
        case 3:
            form.DigitsEdt->setFocus();
            if (rng() % 2)
                QTest::keyClick(form.DigitsEdt, Qt::Key_A, Qt::ControlModifier);
            // Keys go where the focus is: a typed tab moves it on, as it would for a user.
            for (const QChar c : RandomText(rng, false))
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            break;
        case 4:
            form.DigitsEdt->setFocus();
            QGuiApplication::clipboard()->setText(RandomText(rng, true));
            // Half the time the paste replaces the text; otherwise it goes in at the cursor, next
            // to what is there.
            if (rng() % 2)
                QTest::keyClick(form.DigitsEdt, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(form.DigitsEdt, Qt::Key_V, Qt::ControlModifier);
            break;
        case 5:
            form.resize(std::uniform_int_distribution<int>(120, 1400)(rng),
                        std::uniform_int_distribution<int>(80, 1000)(rng));
            break;
        case 6: {
            static const std::array keys{Qt::Key_Tab,       Qt::Key_Backtab, Qt::Key_Return,
                                         Qt::Key_Backspace, Qt::Key_Space,   Qt::Key_Home};
            // Nothing may have the focus, and then no key is sent. A Return or Space that starts a
            // search here is not counted in searches.
            if (QWidget* focus = QApplication::focusWidget())
                QTest::keyClick(focus, keys[rng() % keys.size()]);
            break;
        }
        default: {
            // A button cut off by a small window cannot be clicked; the user enlarges it first.
            if (!form.rect().contains(form.SearchUpBtn->geometry()))
                form.resize(688, 453);
            QTest::mouseClick(form.SearchUpBtn, Qt::LeftButton);
            ++searches;
            bool ok = false;
            // The edit is read before Position(), which would settle the box itself; the search
            // must already have done so.
            const int shown = form.DigitsEdt->text().toInt(&ok);
            QVERIFY2(ok && shown >= 2 && shown <= 9,
                     qPrintable(where + ": edit shows " + form.DigitsEdt->text().left(40)));
            QVERIFY2(form.UpDown1->Position() == shown, qPrintable(where));
            QStringList lines;
            for (int k = 0; k < form.ListBox1->count(); ++k)
                lines << form.ListBox1->Items().Strings(k);
            // Looked up only after the range check above, so the count is from 2 to 9.
            const ShownLines& expected = Shown(shown);
            QVERIFY2(lines.size() == expected.count && lines.first() == expected.first &&
                         lines.last() == expected.last,
                     qPrintable(where));
            break;
        }
        }
        // This read also settles the edit, so leftover text does not carry over into the next
        // event.
        const int position = form.UpDown1->Position();
        QVERIFY2(position >= 2 && position <= 9, qPrintable(where));
    }
    qInfo("%d searches checked", searches);
    // Guards against a run that checks next to nothing: 3000 events give about 667 searches, and
    // more than 300 are required.
    QVERIFY(searches > events / 10);
}

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
