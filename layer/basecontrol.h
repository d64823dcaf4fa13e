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
//   that uic calls for a layout property x.
#pragma once

#include <QColor>
#include <QContextMenuEvent>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringList>

class QMenu;
class QPoint;

namespace layer {
// The installed family that stands for a layout's family name: the name itself where it is
// installed, else its metric-compatible stand-in. Looked up once per name.
QString InstalledFamily(const QString& family);

// Shows a context menu at a point of the screen, set out in the direction of the user's
// language (the window itself stays left to right); it deletes itself once closed. Opened
// from the keyboard, its first entry that can be chosen is current, so that a screen reader
// names it at once; opened by the mouse, none is.
void PopUp(QMenu* menu, const QPoint& at, QContextMenuEvent::Reason reason);
}  // namespace layer

// Adds the font setters that the layout names to a Qt widget class.
template <class QtWidget>
class TControl : public QtWidget {
public:
    using QtWidget::QtWidget;

    // The layout's name stays readable as the "fontName" property.
    void setFontName(const QString& family)
    {
        this->setProperty("fontName", family);
        QFont f = this->font();
        f.setFamilies({layer::InstalledFamily(family)});
        this->setFont(f);
    }

    // Windows font height: negative is the character height in pixels, positive the cell
    // height; both are taken as the pixel size, which is exact for the negative form.
    void setFontHeight(int height)
    {
        if (height == 0)
            return;
        QFont f = this->font();
        f.setPixelSize(height < 0 ? -height : height);
        this->setFont(f);
    }

    void setFontBold(bool bold)
    {
        QFont f = this->font();
        f.setBold(bold);
        this->setFont(f);
    }

    // A fixed text colour, for a control whose background is fixed too: the palette's own
    // text colour may not contrast with it.
    void setFontColor(const QColor& color)
    {
        QPalette p = this->palette();
        for (QPalette::ColorRole role :
             {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            p.setColor(role, color);
        this->setPalette(p);
    }
};
