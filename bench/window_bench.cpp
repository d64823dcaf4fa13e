// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The window's time to its first painted frame, a 9-digit search from the click on Search
// to the repainted list, and a screen reader's question of which character of a long count
// box's text lies under the pointer, measured by QtTest's benchmark runner: wall time by
// default, instructions with -callgrind.
#include "U_Quinnet5.h"
#include "application.h"
#include "program.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QTest>

namespace {

// Notes a paint of the watched widget.
class PaintSeen : public QObject {
public:
    explicit PaintSeen(QWidget* watched) { watched->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Handles events until the watched widget has painted, or the test's patience runs out.
bool WaitForPaint(const PaintSeen& seen)
{
    return QTest::qWaitFor([&] { return seen.painted; }, 5000);
}

}  // namespace

class WindowBench : public QObject {
    Q_OBJECT

private slots:
    void firstFrame();
    void searchToPaintedList();
    void pointInALongCount_data();
    void pointInALongCount();
};

// The first window of the process: its fonts, style and picture are met for the first time
// here, as at the program's start. Once, since a second window finds them ready.
void WindowBench::firstFrame()
{
    QBENCHMARK_ONCE
    {
        TForm1 form;
        const PaintSeen seen(&form);
        form.show();
        QVERIFY(WaitForPaint(seen));
    }
}

void WindowBench::searchToPaintedList()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.UpDown1->setPosition(9);
    PaintSeen seen(form.ListBox1->viewport());
    QBENCHMARK
    {
        form.ListBox1->Clear();
        QCoreApplication::processEvents();
        seen.painted = false;
        QTest::mouseClick(form.SearchUpBtn, Qt::LeftButton);
        QVERIFY(WaitForPaint(seen));
    }
    QCOMPARE(form.ListBox1->count(), 101);
}

void WindowBench::pointInALongCount_data()
{
    QTest::addColumn<int>("length");
    for (const int length : {2000, 8000, 32767})
        QTest::addRow("%d characters", length) << length;
}

// An edit box of the layer's, as the count's, holding that much text; the point in its left
// margin, before every character.
void WindowBench::pointInALongCount()
{
    QFETCH(int, length);
    TEdit edit(QString(length, QLatin1Char('7')));
    edit.resize(25, 28);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&edit);
    QCOMPARE(box->textInterface()->characterCount(), length);
    const QPoint margin = edit.mapToGlobal(QPoint(1, edit.height() / 2));
    int offset = 0;
    QBENCHMARK
    {
        offset = box->textInterface()->offsetAtPoint(margin);
    }
    QVERIFY(offset >= 0);
}

// The application starts as the program's does: its style, faces and translations.
int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.Initialize(ProgramIdentity());
    WindowBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "window_bench.moc"
