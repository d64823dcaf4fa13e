#include "outline.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// WCAG 2 relative luminance and contrast ratio.
double Luminance(const QColor& c)
{
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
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
    // A little above 3:1, so that rounding to 8 bits a channel cannot fall below it.
    for (double t = 0.25; t < 1.0; t += 0.05) {
        const QColor border = Mix(window, text, t);
        if (Contrast(border, window) >= 3.1)
            return border;
    }
    return text;
}

void Paint(QPainter& painter, const QWidget& control, QPalette::ColorRole text, bool border)
{
    // Filled, not stroked, so that a pixel is a logical pixel at every device pixel ratio.
    const auto frame = [&painter](const QRectF& r, qreal width, const QColor& color) {
        painter.fillRect(QRectF(r.left(), r.top(), r.width(), width), color);
        painter.fillRect(QRectF(r.left(), r.bottom() - width, r.width(), width), color);
        painter.fillRect(QRectF(r.left(), r.top(), width, r.height()), color);
        painter.fillRect(QRectF(r.right() - width, r.top(), width, r.height()), color);
    };
    const QRectF edge(control.rect());
    // Against the window around the box, whose colours the box's own may not share.
    const QWidget* around = control.parentWidget() ? control.parentWidget() : &control;
    if (border)
        frame(edge, 1, Border(around->palette()));
    if (control.hasFocus())
        frame(edge, 2, control.palette().color(QPalette::Active, text));
}

}  // namespace outline
