// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The control layer: thin Qt widgets that take the settings the window's layout gives them.
// It knows nothing of what the window is for, and cannot see the search; the form joins
// the two.
//
// - TControl, here, adds the font settings every control and the form share, in the
//   Windows terms the layout uses.
// - A control that acts on itself alone (a Qt widget, its settings and small additions,
//   each said at its class) joins controls.h, tested in tst_controls. One that watches or
//   acts on other widgets gets its own file and its own test: the form (form.h), the
//   up-down (updown.h), the status bar (statusbar.h), and the application (application.h).
//   How boxes and focus look is the application's style (style.h), for every control.
// - Getters take the class library's names (Position, ItemHeight); setters are the setX
//   that uic calls for a layout property x. Each setting the layout gives a class is a
//   property of it (Q_PROPERTY), which uic sets by name even where Qt Designer saved it
//   as a dynamic one (docs/developing.md says what else Designer does to the layout).
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

namespace layer {
// The Windows faces the layout names are absent here: enters in Qt's font substitution table
// for each a free face metric-compatible with Arial, not with them (none is free), so that
// texts come close to their designed boxes (a label 89 x 18 where it was laid out 88 x 20)
// rather than take the much wider default sans-serif. For the whole application, once.
void SubstituteWindowsFaces();

// The first installed face of a family and its substitutes, else the family itself. A font
// that names an installed face spares Qt's matcher the fallback search it makes for every
// family it cannot find, which put the start 6 % over its goal in instructions.
QString InstalledFamily(const QString& family);
}  // namespace layer

// Adds the font settings that the layout names to a Qt widget class; each class declares
// those its layout sets as properties.
template <class QtWidget>
class TControl : public QtWidget {
public:
    using QtWidget::QtWidget;

    // The layout's family name, drawn in the installed face that stands for it.
    QString FontName() const { return fontName_; }
    void setFontName(const QString& family)
    {
        fontName_ = family;
        QFont f = this->font();
        f.setFamilies({layer::InstalledFamily(family)});
        this->setFont(f);
    }

    // Windows font height: negative is the character height in pixels, positive the cell
    // height; both are taken as the pixel size, which is exact for the negative form.
    int FontHeight() const { return -this->font().pixelSize(); }
    void setFontHeight(int height)
    {
        if (height == 0)
            return;
        QFont f = this->font();
        f.setPixelSize(height < 0 ? -height : height);
        this->setFont(f);
    }

    bool FontBold() const { return this->font().bold(); }
    void setFontBold(bool bold)
    {
        QFont f = this->font();
        f.setBold(bold);
        this->setFont(f);
    }

    // A fixed text colour, for a control whose background is fixed too: the palette's own
    // text colour may not contrast with it.
    QColor FontColor() const { return this->palette().color(QPalette::Text); }
    void setFontColor(const QColor& color)
    {
        QPalette p = this->palette();
        for (QPalette::ColorRole role :
             {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            p.setColor(role, color);
        this->setPalette(p);
    }

private:
    QString fontName_;
};
