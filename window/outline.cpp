#include "outline.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

// x to the power 2.4 for x in [0, 1], as x squared times the fifth root of x squared (by
// Newton's method from above), worked out when the program is compiled: std::pow, paged
// in for the first paint, took the start's peak memory from 1.014 to 1.022 of a plain Qt
// window's (bench/startup.py).
constexpr double Power24(double x)
{
    const double square = x * x;
    if (square <= 0)
        return 0;
    double root = 1;
    for (int i = 0; i < 100; ++i)
        root -= (root * root * root * root * root - square) / (5 * root * root * root * root);
    return square * root;
}

// The linear light of each 8-bit sRGB channel value, by WCAG 2's formula.
constexpr std::array<double, 256> kLinear = [] {
    std::array<double, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const double v = i / 255.0;
        table[std::size_t(i)] = v <= 0.03928 ? v / 12.92 : Power24((v + 0.055) / 1.055);
    }
    return table;
}();

// WCAG 2 relative luminance and contrast ratio.
double Luminance(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * kLinear[std::size_t(rgb.red())] + 0.7152 * kLinear[std::size_t(rgb.green())] +
           0.0722 * kLinear[std::size_t(rgb.blue())];
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Mix(const QColor& from, const QColor& to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

}  // namespace

namespace outline {

QColor Border(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    // Worked out once for each pair of colours: every box of a window asks for it at every
    // paint.
    static QColor lastWindow, lastText, lastBorder;
    if (window == lastWindow && text == lastText && lastBorder.isValid())
        return lastBorder;
    QColor border = text;
    // A little above 3:1, so that rounding to 8 bits a channel cannot fall below it.
    for (double t = 0.25; t < 1.0; t += 0.05) {
        const QColor mixed = Mix(window, text, t);
        if (Contrast(mixed, window) >= 3.1) {
            border = mixed;
            break;
        }
    }
    lastWindow = window;
    lastText = text;
    lastBorder = border;
    return border;
}

void Paint(QPainter& painter, const QWidget& control, QPalette::ColorRole text, bool border)
{
    // Filled rather than stroked, in whole logical pixels, so that a pixel of the border
    // is one at every device pixel ratio.
    const auto frame = [&painter](const QRect& r, int width, const QColor& color) {
        painter.fillRect(QRect(r.left(), r.top(), r.width(), width), color);
        painter.fillRect(QRect(r.left(), r.bottom() + 1 - width, r.width(), width), color);
        painter.fillRect(QRect(r.left(), r.top(), width, r.height()), color);
        painter.fillRect(QRect(r.right() + 1 - width, r.top(), width, r.height()), color);
    };
    const QRect edge = control.rect();
    // Against the window around the box, whose colours the box's own may not share.
    const QWidget* around = control.parentWidget() ? control.parentWidget() : &control;
    if (border)
        frame(edge, 1, Border(around->palette()));
    if (control.hasFocus())
        frame(edge, 2, control.palette().color(QPalette::Active, text));
}

}  // namespace outline
