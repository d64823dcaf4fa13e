// Measurement hooks shared by the start-up benchmark's two programs.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <functional>

inline long long MonotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline long PeakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Calls back once the watched widget's first paint has been handled and flushed. A child
// of the watched widget.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* watched, std::function<void()> then)
        : QObject(watched), watched_(watched), then_(std::move(then))
    {
        watched_->installEventFilter(this);
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == watched_ && event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, this, [this] { then_(); });
        }
        return false;
    }

private:
    QWidget* watched_;
    std::function<void()> then_;
    bool seen_ = false;
};

// Prints the figures the launcher reads, then ends the event loop. Under callgrind the
// instructions so far are dumped here, before the program winds down.
inline void ReportStartAndQuit()
{
    CALLGRIND_DUMP_STATS_AT("first frame");
    std::printf("first_paint_ns=%lld\nmaxrss_kb=%ld\n", MonotonicNs(), PeakRssKb());
    std::fflush(stdout);
    QCoreApplication::quit();
}
