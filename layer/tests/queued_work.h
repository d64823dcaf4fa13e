// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// Waits until what was queued for the event loop's next turn has run, however busy the
// machine: zero-time timers fire in the order they were started, so one started here fires
// after every follow-up queued before it. What has not happened then never will.
#pragma once

#include <QTest>
#include <QTimer>

[[nodiscard]] inline bool RunQueuedWork()
{
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    return QTest::qWaitFor([&ran] { return ran; });
}
