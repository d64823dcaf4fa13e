// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// What assistive technology (screen readers, dictation, test drivers) meets of the layer's
// controls. Qt's own interfaces serve all but these:
// - a form is a frame, named by its caption, and lists its status bar last;
// - on a screen too small for the layout, the controls in the form's scroll area are one
//   unnamed client of the form's, as Qt shows a plain widget: the area and its viewport
//   are passed over, so that the tree is the one a larger screen shows, with that one
//   container more, which lists the area's two scroll bars after the controls;
// - the parts of a scroll area that the tree passes over have no interface, so that what Qt
//   sends of them (shown, hidden, scrolled) names nothing the tree lacks: the form's area
//   itself, and any area's viewport, and its bars and their frames where they are not listed;
// - an edit box with an up-down attached is one spin button: its value is the up-down's
//   position, from Min to Max in steps of 1, and setting it, or the box's text, is
//   reconciled as typing is; the up-down itself, and its arrows, have no interface then.
//
// The controls know nothing of it: the application installs the factory as it starts.

#include "accessible.h"
#include "accessible_p.h"

#include "controls.h"
#include "form.h"
#include "updown.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>

namespace {

// The form's own scroll area. It is known by its place, not by the widget it holds, which it
// has not yet while it is made.
const QScrollArea* FormsArea(const QWidget* widget)
{
    const auto* area = qobject_cast<const QScrollArea*>(widget);
    return area && qobject_cast<const TForm*>(area->parentWidget()) ? area : nullptr;
}

// The controls the form's scroll area holds, on a screen too small for the layout: the
// area's own widget, where the area is the form's.
const QScrollArea* FormsScrollArea(const QWidget* controls)
{
    const QWidget* viewport = controls->parentWidget();
    const QScrollArea* area = viewport ? FormsArea(viewport->parentWidget()) : nullptr;
    return area && area->widget() == controls ? area : nullptr;
}

// Where `widget` is a part of a scroll area that Qt's interface for the area passes over (its
// viewport, its bars, the frames they sit in), that area: an item view lists its lines alone.
const QAbstractScrollArea* AreaOfPart(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    const QWidget* grandparent = parent ? parent->parentWidget() : nullptr;
    for (const QWidget* up : {parent, grandparent}) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(up);
        if (!area)
            continue;
        if (area->viewport() == widget)
            return area;
        for (const QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            if (bar && (bar == widget || bar->parentWidget() == widget))
                return area;
        }
    }
    return nullptr;
}

// A window's or the scrolled controls' children as Qt lists them, less the up-downs that are
// part of a spin button; for a form, its scroll area's controls in the area's place, the
// status bar last, and the controls' announcements (before Qt 6.8), which belong to the
// window.
class TControlsAccessible : public QAccessibleWidget {
public:
    TControlsAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role)
    {
    }

    QAccessibleInterface* parent() const override
    {
        if (const QScrollArea* area = FormsScrollArea(widget()))
            return QAccessible::queryAccessibleInterface(area->parentWidget());
        return QAccessibleWidget::parent();
    }

    int childCount() const override { return int(children().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QObject*> list = children();
        return index >= 0 && index < list.size()
                   ? QAccessible::queryAccessibleInterface(list[index])
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(children().indexOf(child->object())) : -1;
    }

private:
    QList<QObject*> children() const
    {
        QList<QObject*> list;
        QList<QObject*> bars;
        for (QObject* object : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(object);
            if (!w || w->isWindow())
                continue;
            if (const auto* upDown = qobject_cast<TUpDown*>(w); upDown && upDown->Associate())
                continue;
            if (const auto* area = qobject_cast<QScrollArea*>(w);
                area && area->widget() && FormsScrollArea(area->widget()))
                w = area->widget();
            (qobject_cast<QStatusBar*>(w) ? bars : list) << w;
        }
        list << bars;
        if (const QScrollArea* area = FormsScrollArea(widget()))
            list << area->horizontalScrollBar() << area->verticalScrollBar();
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        if (widget()->isWindow()) {
            for (TAnnouncement* announcement : widget()->findChildren<TAnnouncement*>())
                list << announcement;
        }
#endif
        return list;
    }
};

}  // namespace

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// An announcement, as a notification that shows with its text, which screen readers speak
// wherever the focus is (Orca speaks a notification as it shows). It is a child of the
// window, which lists it: the control it speaks for lists only its own items.
class TAnnouncementAccessible : public QAccessibleObject {
public:
    explicit TAnnouncementAccessible(TAnnouncement* announcement) : QAccessibleObject(announcement)
    {
    }

    QAccessibleInterface* parent() const override
    {
        const auto* control = qobject_cast<const QWidget*>(object()->parent());
        return control ? QAccessible::queryAccessibleInterface(control->window()) : nullptr;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<const TAnnouncement*>(object())->text
                                      : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    // Where the control it speaks for is.
    QRect rect() const override
    {
        const QAccessibleInterface* control =
            QAccessible::queryAccessibleInterface(object()->parent());
        return control ? control->rect() : QRect();
    }
};
#endif

namespace {

// A scroll area's bar. The form's area's are children of the controls' container; any other
// area's are passed over, as its interface passes over them. Which it is is known only once
// the area is made, and Qt asks for a bar's interface as the area makes it: so it is asked
// each time. Qt's own scroll bar interface, which would name the bar's frame as its parent,
// is not exported to derive from.
class TScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TScrollBarAccessible(QScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar)
    {
    }

    QScrollBar* bar() const { return static_cast<QScrollBar*>(widget()); }

    bool isValid() const override
    {
        return QAccessibleWidget::isValid() && FormsArea(AreaOfPart(bar()));
    }

    QAccessibleInterface* parent() const override
    {
        const QScrollArea* area = FormsArea(AreaOfPart(bar()));
        return area && area->widget() ? QAccessible::queryAccessibleInterface(area->widget())
                                      : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                : QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant& value) override { bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return bar()->singleStep(); }
};

// A part the tree passes over: no interface to speak of.
class TPassedOverAccessible : public QAccessibleObject {
public:
    explicit TPassedOverAccessible(QObject* object) : QAccessibleObject(object) {}

    bool isValid() const override { return false; }
    QAccessibleInterface* parent() const override { return nullptr; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }
    QRect rect() const override { return {}; }
};

// An up-down and its arrows. While the up-down has a box they are part of the box's spin
// button and have no interface of their own; alone, they are a container of two buttons.
class TUpDownPartAccessible : public QAccessibleWidget {
public:
    TUpDownPartAccessible(QWidget* part, TUpDown* upDown, QAccessible::Role role)
        : QAccessibleWidget(part, role), upDown_(upDown)
    {
    }

    bool isValid() const override
    {
        return QAccessibleWidget::isValid() && upDown_ && !upDown_->Associate();
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (qobject_cast<QToolButton*>(widget()))
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override
    {
        if (auto* button = qobject_cast<QToolButton*>(widget()); button && name == pressAction())
            button->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QPointer<TUpDown> upDown_;
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* edit = qobject_cast<TEdit*>(object))
        return NewEditAccessible(edit);
    if (auto* form = qobject_cast<TForm*>(object); form && form->isWindow())
        return new TControlsAccessible(form, QAccessible::Window);
    if (auto* controls = qobject_cast<QWidget*>(object); controls && FormsScrollArea(controls))
        return new TControlsAccessible(controls, QAccessible::Client);
    if (auto* upDown = qobject_cast<TUpDown*>(object))
        return new TUpDownPartAccessible(upDown, upDown, QAccessible::Client);
    if (auto* arrow = qobject_cast<QToolButton*>(object)) {
        if (auto* upDown = qobject_cast<TUpDown*>(arrow->parentWidget()))
            return new TUpDownPartAccessible(arrow, upDown, QAccessible::Button);
    }
    if (auto* bar = qobject_cast<QScrollBar*>(object); bar && AreaOfPart(bar))
        return new TScrollBarAccessible(bar);
    if (auto* part = qobject_cast<QWidget*>(object); part && (FormsArea(part) || AreaOfPart(part)))
        return new TPassedOverAccessible(part);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (auto* announcement = qobject_cast<TAnnouncement*>(object))
        return new TAnnouncementAccessible(announcement);
#endif
    return nullptr;
}

}  // namespace

namespace layer {

void InstallAccessibility()
{
    QAccessible::installFactory(&Factory);
}

}  // namespace layer
