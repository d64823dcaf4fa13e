#include "style.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>
#include <array>

namespace {

// x to the power 2.4 for x in [0, 1], as x squared times the fifth root of x squared (by
// Newton's method from above), worked out when the program is compiled: std::pow, paged
// in for the first paint, put the start's peak memory past its goal of 1.02 of a plain Qt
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

// The colour wanted where it stands at least 3:1 against each of the colours around it,
// else black or white, whichever stands out the more from the nearest of them: in a
// palette whose colours are all alike, the palette has none that would.
QColor StandingOut(const QColor& wanted, std::initializer_list<QColor> around, double ratio = 3.0)
{
    const auto least = [&](const QColor& c) {
        double lowest = 1e9;
        for (const QColor& a : around)
            lowest = std::min(lowest, Contrast(c, a));
        return lowest;
    };
    if (least(wanted) >= ratio)
        return wanted;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return least(black) >= least(white) ? black : white;
}

// The window colour moved towards the window's text colour until it stands at least 3:1
// against the window: the border of a box on a window of this palette.
QColor Border(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    // Worked out once for each pair of colours: every box of a window asks for it at every
    // paint.
    static QColor lastWindow, lastText, lastBorder;
    if (window == lastWindow && text == lastText && lastBorder.isValid())
        return lastBorder;
    // A little above 3:1, so that rounding to 8 bits a channel cannot fall below it.
    QColor border = StandingOut(text, {window}, 3.1);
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

bool IsBox(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractScrollArea*>(widget);
}

// Filled rather than stroked, in whole logical pixels, so that a pixel of the edge is one at
// every device pixel ratio.
void Frame(QPainter& painter, const QRect& r, int width, const QColor& color)
{
    painter.fillRect(QRect(r.left(), r.top(), r.width(), width), color);
    painter.fillRect(QRect(r.left(), r.bottom() + 1 - width, r.width(), width), color);
    painter.fillRect(QRect(r.left(), r.top(), width, r.height()), color);
    painter.fillRect(QRect(r.right() + 1 - width, r.top(), width, r.height()), color);
}

// A box's two-pixel edge: the border and, within it, the box's own ground, or the focus
// ring over both.
void PaintBoxEdge(QPainter& painter, const QStyleOption& option, const QWidget* widget)
{
    // Against the window around the box, whose colours the box's own may not share.
    const QWidget* around = widget ? widget->parentWidget() : nullptr;
    const QColor border = Border(around ? around->palette() : option.palette);
    const QColor ground = option.palette.color(QPalette::Base);
    Frame(painter, option.rect, 1, border);
    Frame(painter, option.rect.adjusted(1, 1, -1, -1), 1, ground);
    // A pixel of it over each, so that each pixel differs from what it covers: one colour,
    // the text's, in any palette whose text stands out from both.
    if (option.state & QStyle::State_HasFocus) {
        const QColor text = option.palette.color(QPalette::Active, QPalette::Text);
        Frame(painter, option.rect, 1, StandingOut(text, {border}));
        Frame(painter, option.rect.adjusted(1, 1, -1, -1), 1, StandingOut(text, {ground}));
    }
}

}  // namespace

TStyle::TStyle() : QProxyStyle(QApplication::style()) {}

void TStyle::Install()
{
    if (!qobject_cast<TStyle*>(QApplication::style()))
        QApplication::setStyle(new TStyle);
}

int TStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // Room for the border and the ring, so that a box's content starts inside both.
    if (metric == PM_DefaultFrameWidth && IsBox(widget))
        return 2;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void TStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const
{
    // A line edit's frame is drawn over its panel; a scroll area's, round its viewport.
    if ((element == PE_FrameLineEdit || element == PE_Frame) && IsBox(widget))
        PaintBoxEdge(*painter, *option, widget);
    else
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                         const QWidget* widget) const
{
    if (element == CE_ItemViewItem && (option->state & State_HasFocus)) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
            // Drawn as a selected line is, in the text colour on the base colour's.
            QStyleOptionViewItem reversed(*item);
            const QColor base = item->palette.color(QPalette::Active, QPalette::Base);
            const QColor mark =
                StandingOut(item->palette.color(QPalette::Active, QPalette::Text), {base});
            reversed.palette.setColor(QPalette::Highlight, mark);
            // 7:1, as its thin strokes are drawn softened and fall short of their colour.
            reversed.palette.setColor(QPalette::HighlightedText, StandingOut(base, {mark}, 7.0));
            reversed.state |= State_Selected;
            QProxyStyle::drawControl(element, &reversed, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && (option->state & State_HasFocus))
        Frame(*painter, option->rect, 2,
              StandingOut(option->palette.color(QPalette::Active, QPalette::ButtonText),
                          {option->palette.color(QPalette::Button)}));
}
