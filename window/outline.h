// How a control shows its edge and its focus, whatever the style and the palette:
// - a box (an edit box, a list, a memo) has a one-pixel border that stands out at least 3:1
//   against the window around it (WCAG 1.4.11), where a style's own border may all but
//   vanish in a dark palette;
// - a control that has the focus shows a two-pixel ring just inside its edge, in its text
//   colour, which differs at least 3:1 from what lies there without the focus (WCAG 2.4.7),
//   where a style may draw a default button the same focused or not.
#pragma once

#include <QPalette>

class QPainter;
class QWidget;

namespace outline {

// The window colour moved towards the window's text colour until it stands at least 3:1
// against the window: the border of a box on a window of this palette.
QColor Border(const QPalette& palette);

// Paints over what the control painted, in the control's own coordinates: the border, when
// asked for, and the ring, when the control has the focus. A scroll area paints it twice,
// on itself and, shifted, on its viewport, each drawing the part that falls on it.
void Paint(QPainter& painter, const QWidget& control, QPalette::ColorRole text, bool border);

}  // namespace outline
