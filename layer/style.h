// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The application's style: the platform's own, with the edges and focus marks that every
// palette must show, drawn where the platform's style draws its frames and focus:
// - a box (an edit box, a list, a memo) has a one-pixel border that stands out at least 3:1
//   against the window around it (WCAG 1.4.11), where a style's own border may all but
//   vanish in a dark palette; its frame is two pixels wide, so that the ring below lies on
//   the frame alone and never on the content that scrolls within it;
// - a control that has the focus shows a two-pixel ring just inside its edge, in its text
//   colour, which differs at least 3:1 from what lies there without the focus (WCAG 2.4.7),
//   where a style may draw a default button the same focused or not;
// - the current line of a list that has the focus is shown in reverse, the list's text
//   colour behind its base colour, where a style may mark it with a faint tint alone;
// - a scroll bar's thumb stands out at least 3:1 from its groove, as a border does from the
//   window, where a style's own thumb may be near white on light grey.
#pragma once

#include <QProxyStyle>

class TStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over the application's style as it stands, which it takes over.
    TStyle();

    // Makes the application's style one of these, once.
    static void Install();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};
