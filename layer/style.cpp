// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
#include "style.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace {

// WCAG 2 relative luminance and contrast ratio.
double Luminance(const QColor& c)
{
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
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
    // A tie: black, either standing as well.
    return least(black) >= least(white) ? black : white;
}

// The window colour moved towards the window's text colour until it stands at least 3:1
// against the window: the border of a box on a window of this palette.
QColor Border(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    // A little above 3:1, so that rounding to 8 bits a channel cannot fall below it.
    QColor border = StandingOut(text, {window}, 3.1);
    for (double t = 0.25; t < 1.0; t += 0.05) {
        const QColor mixed = Mix(window, text, t);
        if (Contrast(mixed, window) >= 3.1) {
            border = mixed;
            break;
        }
    }
    return border;
}

bool IsBox(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractScrollArea*>(widget);
}

// How many device pixels stand for a logical width here: the width times the scale,
// rounded down, never below one. Rounded down, an edge two logical pixels wide stays
// within a box's frame of two on every side, wherever the box sits at a fractional scale.
int DevicePixels(const QPainter& painter, int logical)
{
    return std::max(1, int(logical * painter.deviceTransform().m11() + 1e-6));
}

// A frame filled rather than stroked, in whole device pixels: from inset to inset + width
// device pixels inside the rectangle, whose edges lie on the device's pixel grid, so that
// every side is as wide as every other at every scale.
void Frame(QPainter& painter, const QRect& r, int inset, int width, const QColor& color)
{
    const QTransform world = painter.worldTransform();
    const QTransform device = painter.deviceTransform();
    const QRectF mapped = device.mapRect(QRectF(r));
    const QRect outer(QPoint(qRound(mapped.left()), qRound(mapped.top())),
                      QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1));
    const QRect f = outer.adjusted(inset, inset, -inset, -inset);
    if (f.width() <= 0 || f.height() <= 0)
        return;
    painter.save();
    // From here on, drawing is in device pixels.
    painter.setWorldTransform(device.inverted() * world);
    painter.fillRect(QRect(f.left(), f.top(), f.width(), width), color);
    painter.fillRect(QRect(f.left(), f.bottom() + 1 - width, f.width(), width), color);
    painter.fillRect(QRect(f.left(), f.top(), width, f.height()), color);
    painter.fillRect(QRect(f.right() + 1 - width, f.top(), width, f.height()), color);
    painter.restore();
}

// A control's border, against the window around it, whose colours the control's own may not
// share.
QColor BorderAround(const QPalette& own, const QWidget* widget)
{
    const QWidget* around = widget ? widget->parentWidget() : nullptr;
    return Border(around ? around->palette() : own);
}

// The two-pixel focus ring, a pixel of it over the border and one over the ground within,
// so that each differs from what it covers: in the text colour, where that stands out.
void PaintRing(QPainter& painter, const QRect& r, const QColor& text, const QColor& border,
               const QColor& ground)
{
    const int outer = DevicePixels(painter, 1);
    Frame(painter, r, 0, outer, StandingOut(text, {border}));
    Frame(painter, r, outer, DevicePixels(painter, 2) - outer, StandingOut(text, {ground}));
}

// A triangle seven pixels wide and four high, centred, pointing up or down.
void PaintArrow(QPainter& painter, const QRect& r, bool up, const QColor& ink)
{
    const QPointF c = QRectF(r).center();
    const qreal half = std::min<qreal>(3.5, r.width() / 2.0);
    const qreal rise = std::min<qreal>(2.0, r.height() / 2.0) * (up ? 1 : -1);
    const QPointF tip(c.x(), c.y() - rise);
    QPainterPath triangle(tip);
    triangle.lineTo(c.x() - half, c.y() + rise);
    triangle.lineTo(c.x() + half, c.y() + rise);
    triangle.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(triangle, ink);
    painter.restore();
}

// A box's two-pixel edge: the border and, within it, the box's own ground, or the focus
// ring over both.
void PaintBoxEdge(QPainter& painter, const QStyleOption& option, const QWidget* widget)
{
    const QColor border = BorderAround(option.palette, widget);
    const QColor ground = option.palette.color(QPalette::Base);
    // The ground reaches the content, whichever device pixel that starts on.
    const int edge = DevicePixels(painter, 1);
    Frame(painter, option.rect, 0, edge, border);
    Frame(painter, option.rect, edge, DevicePixels(painter, 2) + 1 - edge, ground);
    if (option.state & QStyle::State_HasFocus)
        PaintRing(painter, option.rect, option.palette.color(QPalette::Active, QPalette::Text),
                  border, ground);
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
    if ((element == PE_FrameLineEdit || element == PE_Frame) && IsBox(widget)) {
        PaintBoxEdge(*painter, *option, widget);
        return;
    }
    if (element == PE_IndicatorArrowUp || element == PE_IndicatorArrowDown) {
        // Drawn here, whole, in the button's text colour where that stands out from its
        // face: styles draw arrows in one text colour or another, some of them softened.
        PaintArrow(*painter, option->rect, element == PE_IndicatorArrowUp,
                   StandingOut(option->palette.color(QPalette::ButtonText),
                               {option->palette.color(QPalette::Button)}, 4.5));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // A button, and each of the up-down's arrows, edged as a box is, over the style's own
    // outline, which may all but vanish against the window.
    if ((element == PE_PanelButtonCommand || element == PE_PanelButtonTool) &&
        qobject_cast<const QAbstractButton*>(widget))
        Frame(*painter, option->rect, 0, DevicePixels(*painter, 1),
              BorderAround(option->palette, widget));
}

void TStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The style's own arrows; the groove in the window's colour, and within it a thumb that
    // stands out from it as a box's border does (the style's own, near white on light grey,
    // all but vanishes).
    QStyleOptionSlider arrows(*bar);
    arrows.subControls &= SC_ScrollBarAddLine | SC_ScrollBarSubLine;
    QProxyStyle::drawComplexControl(control, &arrows, painter, widget);
    painter->fillRect(subControlRect(control, bar, SC_ScrollBarGroove, widget),
                      bar->palette.color(QPalette::Window));
    const QRect thumb = subControlRect(control, bar, SC_ScrollBarSlider, widget);
    if (!(bar->subControls & SC_ScrollBarSlider) || !thumb.isValid())
        return;
    // Two pixels of groove on either side of it, one at either end.
    painter->fillRect(bar->orientation == Qt::Horizontal ? thumb.adjusted(1, 2, -1, -2)
                                                         : thumb.adjusted(2, 1, -2, -1),
                      Border(bar->palette));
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
            // The reversal is the mark: without the focus state, no style adds its own
            // rectangle over it.
            reversed.state |= State_Selected;
            reversed.state &= ~State_HasFocus;
            QProxyStyle::drawControl(element, &reversed, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && (option->state & State_HasFocus))
        PaintRing(*painter, option->rect,
                  option->palette.color(QPalette::Active, QPalette::ButtonText),
                  BorderAround(option->palette, widget), option->palette.color(QPalette::Button));
}
