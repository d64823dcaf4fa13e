// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// Two parts in one class, as both run inside Qt's message handler, under one lock:
// - holding: start and stop, the handler (hold) and the logging filter, passing on what was
//   held (passOnHeld, passOn), and the terminate handler for a std::bad_alloc;
// - diagnosis, of Qt's wording: which of its messages mean that the start cannot succeed
//   (hold's tests, kConnectionBroke), and the one line each ends in (fail, diagnosis,
//   NotEnoughMemory, Printable).
#include "startup_messages.h"

#include "appinfo.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <vector>

namespace {

class Messages {
public:
    static void start()
    {
        // First: what follows allocates.
        previousTerminate_ = std::set_terminate(&Messages::terminated);
        rlimit limit{};
        if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
            std::snprintf(memoryLimit_, sizeof memoryLimit_, " (ulimit -v allows %llu kB)",
                          static_cast<unsigned long long>(limit.rlim_cur / 1024));
        }
        const std::lock_guard<std::mutex> lock(mutex_);
        holding_ = true;
        const QtMessageHandler previous = qInstallMessageHandler(&Messages::hold);
        if (previous != &Messages::hold)
            previous_ = previous;
        // installFilter runs the new filter over every category before it returns the old
        // one: the default goes in first, so that ours finds the old one to consult.
        previousFilter_ = QLoggingCategory::installFilter(nullptr);
        QLoggingCategory::installFilter(&Messages::filter);
    }
    static void stop()
    {
        std::set_terminate(previousTerminate_);
        QLoggingCategory::installFilter(previousFilter_);
        const std::lock_guard<std::mutex> lock(mutex_);
        holding_ = false;
        passOnHeld();
    }

private:
    struct Held {
        QtMsgType type;
        QByteArray category;
        QString text;
        bool asked = true;  // false: held for the diagnosis alone
    };

    static void filter(QLoggingCategory* category)
    {
        if (previousFilter_)
            previousFilter_(category);
        if (std::strcmp(category->categoryName(), kLibraryCategory) == 0) {
            libraryDebugAsked_ = category->isDebugEnabled();
            category->setEnabled(QtDebugMsg, true);
        }
    }

    // Allocates nothing: memory is what ran short.
    [[noreturn]] static void terminated()
    {
        if (const std::exception_ptr uncaught = std::current_exception()) {
            try {
                std::rethrow_exception(uncaught);
            } catch (const std::bad_alloc&) {
                std::fprintf(stderr, "%s: not enough memory to start: std::bad_alloc%s\n",
                             QUINNET_APP_NAME, memoryLimit_);
                std::fflush(stderr);
                std::_Exit(1);
            } catch (...) {
            }
        }
        if (previousTerminate_)
            previousTerminate_();
        // The runtime's own handler aborts; one that returned would leave us nowhere to go.
        std::abort();
    }

    // Called with the lock held.
    static void passOnHeld()
    {
        for (const Held& m : held_) {
            if (!m.asked)
                continue;
            // No category is none, not an empty one, which Qt would print as ": ".
            const QMessageLogContext context(
                nullptr, 0, nullptr, m.category.isNull() ? nullptr : m.category.constData());
            passOn(m.type, context, m.text);
        }
        held_.clear();
    }

    static void passOn(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (previous_)
            previous_(type, context, text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(text));
    }

    // Whether Qt may abort once the handler returns: QT_FATAL_WARNINGS makes warnings and
    // criticals fatal, QT_FATAL_CRITICALS criticals.
    static bool mayBeFatal(QtMsgType type)
    {
        static const bool warnings = qEnvironmentVariableIntValue("QT_FATAL_WARNINGS") != 0;
        static const bool criticals = qEnvironmentVariableIntValue("QT_FATAL_CRITICALS") != 0;
        return (type == QtWarningMsg && warnings) ||
               (type == QtCriticalMsg && (warnings || criticals));
    }

    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // libxcb closes a connection that could not allocate with its error 3, which Qt
        // takes for a server that died. Said without allocating: memory is what ran short.
        if (text.startsWith(QLatin1String(kConnectionBroke)) &&
            (text.contains(QLatin1String(kOutOfMemoryError)) ||
             text.contains(QLatin1String(kOutOfMemoryCode)))) {
            std::fprintf(stderr,
                         "%s: not enough memory%s: the connection to the X server could not "
                         "allocate%s\n",
                         QUINNET_APP_NAME, holding_ ? " to start" : "", memoryLimit_);
            std::fflush(stderr);
            std::_Exit(1);
        }
        if (!holding_) {
            passOn(type, context, text);
            return;
        }
        // Qt waits for ever for a thread it could not start (the session bus's): such a
        // start cannot succeed.
        if (text.startsWith(QLatin1String("QThread::start: Thread creation error"))) {
            const QString reason = text.section('(', 1).section(')', 0, 0);
            fail(QStringLiteral("could not start a thread: ") + reason +
                 QStringLiteral(" (see ulimit -u, ulimit -s and ulimit -v)"));
        }
        // Without a keyboard map the platform gives up, and Qt then waits for ever for its
        // event thread (short of memory, that is where a start fails most often).
        if (context.category && std::strcmp(context.category, "qt.qpa.xkeyboard") == 0 &&
            text.startsWith(QLatin1String("failed to compile a keymap"))) {
            fail(NotEnoughMemory(QStringLiteral("the keyboard map could not be compiled")));
        }
        if (type != QtFatalMsg) {
            const bool asked =
                !(type == QtDebugMsg && context.category &&
                  std::strcmp(context.category, kLibraryCategory) == 0 && !libraryDebugAsked_);
            held_.push_back({type, QByteArray(context.category), text, asked});
            // Qt aborts or exits after this one: what was held comes out first.
            if (mayBeFatal(type) || text.startsWith(QLatin1String(kConnectionBroke)))
                passOnHeld();
            return;
        }
        fail(diagnosis(text));
    }

    [[noreturn]] static void fail(const QString& why)
    {
        const QString line = Printable(why.simplified());
        std::fprintf(stderr, "%s: %s\n", QUINNET_APP_NAME, qPrintable(line));
        std::fflush(stderr);
        std::_Exit(1);
    }

    // What ran short, with the address space's limit when one is set: under it, a library
    // or a thread's stack finds no room to be mapped.
    static QString NotEnoughMemory(const QString& what)
    {
        return QStringLiteral("not enough memory to start: ") + what +
               QString::fromLatin1(memoryLimit_);
    }

    // A display's name comes from the environment: control characters in it are shown, not
    // sent to the terminal.
    static QString Printable(const QString& text)
    {
        QString shown;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x20 || (u >= 0x7f && u < 0xa0))
                shown += QStringLiteral("\\x%1").arg(unsigned(u), 2, 16, QLatin1Char('0'));
            else
                shown += c;
        }
        return shown;
    }

    // Why the start failed. Qt tries each platform it is given in turn; a platform that
    // failed for want of its display said so just before its plugin would not load.
    static QString diagnosis(const QString& fatal)
    {
        QStringList displays;
        QString pending;
        QString firstPluginWarning;
        bool otherCause = false;
        for (const Held& m : held_) {
            if (m.category == "qt.qpa.xcb" && m.text.startsWith("could not connect to display")) {
                const QByteArray display = qgetenv("DISPLAY");
                pending = display.isEmpty() ? QStringLiteral("DISPLAY is not set")
                                            : '"' + QString::fromLocal8Bit(display) + '"';
            } else if (m.text.startsWith(QLatin1String("Failed to create wl_display"))) {
                const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
                pending = '"' + (display.isEmpty() ? QStringLiteral("wayland-0") : display) + '"';
            } else if (m.category == "qt.qpa.plugin") {
                if (m.text.startsWith(QLatin1String("Could not load the Qt platform plugin"))) {
                    if (pending.isEmpty())
                        otherCause = true;
                    else
                        displays << pending;
                    pending.clear();
                } else if ((m.type == QtWarningMsg || m.type == QtCriticalMsg) &&
                           pending.isEmpty()) {
                    // Once a platform has failed for want of its display, Qt may add a hint of
                    // its own (Qt 6.5 on names xcb-cursor whenever xcb fails): that is no
                    // other cause.
                    otherCause = true;
                    if (firstPluginWarning.isEmpty())
                        firstPluginWarning = m.text;
                }
            }
        }
        if (!displays.isEmpty() && !otherCause) {
            const bool unset = displays.removeAll(QStringLiteral("DISPLAY is not set")) > 0;
            if (displays.isEmpty())
                return QStringLiteral("could not open the display: DISPLAY is not set");
            return QStringLiteral("could not open the display ") + displays.join(" or ") +
                   (unset ? QStringLiteral(" (and DISPLAY is not set)") : QString());
        }
        // A library that could not be mapped for want of memory.
        for (const Held& m : held_) {
            if (m.category == kLibraryCategory &&
                (m.text.contains(QLatin1String("failed to map segment")) ||
                 m.text.contains(QLatin1String("Cannot allocate memory")))) {
                return NotEnoughMemory(m.text.section(QLatin1String("cannot load: "), 1));
            }
        }
        if (!firstPluginWarning.isEmpty())
            return firstPluginWarning;
        return fatal.section('\n', 0, 0);
    }

    static constexpr char kLibraryCategory[] = "qt.core.library";
    // Qt's words before it ends the program with exit(1), in either of its wordings:
    // "... broke (error 3). Did the X11 server die?" and "... broke: Out of memory (code 3)".
    static constexpr char kConnectionBroke[] = "The X11 connection broke";
    static constexpr char kOutOfMemoryError[] = " (error 3)";
    static constexpr char kOutOfMemoryCode[] = " (code 3)";
    static inline std::mutex mutex_;
    static inline bool holding_ = false;
    static inline QtMessageHandler previous_ = nullptr;
    static inline QLoggingCategory::CategoryFilter previousFilter_ = nullptr;
    static inline std::terminate_handler previousTerminate_ = nullptr;
    static inline char memoryLimit_[64] = "";
    static inline bool libraryDebugAsked_ = false;
    static inline std::vector<Held> held_;
};

}  // namespace

StartupMessages::StartupMessages()
{
    Messages::start();
}

StartupMessages::~StartupMessages()
{
    Messages::stop();
}
