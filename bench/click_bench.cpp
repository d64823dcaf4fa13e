// A 9-digit search from the mouse click on Search to the repainted list, against
// FindEmirps(9) alone: what the window adds on top of the search.
#include "quinnet5_start.h"

#include "emirp_search.h"

#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// Sorts its own copy, so the caller's samples keep their order. It needs at least one sample; with
// 21, index 10 is the exact middle. Dividing by 1e6 turns nanoseconds into milliseconds.
double MedianMs(std::vector<long long> ns)
{
    std::sort(ns.begin(), ns.end());
    return static_cast<double>(ns[ns.size() / 2]) / 1e6;
}

class PaintSeen : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        // False lets the event go on to the viewport, which still paints itself.
        return false;
    }
};

void MeasureAndQuit()
{
    constexpr int kRuns = 21;
    Form1->UpDown1->setPosition(9);
    PaintSeen seen;
    Form1->ListBox1->viewport()->installEventFilter(&seen);

    std::vector<long long> click;
    for (int i = 0; i < kRuns; ++i) {
        Form1->ListBox1->Clear();
        // Delivers the repaint that clearing the list asked for. Left pending, it could set the
        // flag after the click and end the timing early.
        QCoreApplication::processEvents();
        seen.painted = false;
        const long long start = MonotonicNs();
        QTest::mouseClick(Form1->SearchUpBtn, Qt::LeftButton);
        // Sleeps between events instead of spinning. The flag is set just before the viewport
        // handles its paint, but the loop tests it only after processEvents returns, so the
        // painting is timed too.
        while (!seen.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        click.push_back(MonotonicNs() - start);
    }

    std::vector<long long> search;
    for (int i = 0; i < kRuns; ++i) {
        std::vector<std::string> lines;
        emirp::VectorSink sink(lines);
        const long long start = MonotonicNs();
        emirp::FindEmirps(9, sink);
        search.push_back(MonotonicNs() - start);
    }
    std::printf("click_to_paint_ms=%.3f\nfind_emirps_9_ms=%.3f\n", MedianMs(click),
                MedianMs(search));
    std::fflush(stdout);
    QCoreApplication::quit();
}

}  // namespace

int main(int argc, char* argv[])
{
    return RunToFirstFrame(argc, argv, MeasureAndQuit);
}
