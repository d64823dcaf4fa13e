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

#include "controls.h"
#include "form.h"
#include "updown.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

TUpDown* UpDownOf(const TEdit* edit)
{
    const QWidget* parent = edit->parentWidget();
    if (!parent)
        return nullptr;
    const auto upDowns = parent->findChildren<TUpDown*>(Qt::FindDirectChildrenOnly);
    const auto it = std::find_if(upDowns.cbegin(), upDowns.cend(),
                                 [edit](const TUpDown* u) { return u->Associate() == edit; });
    return it == upDowns.cend() ? nullptr : *it;
}

// The controls the form's scroll area holds, on a screen too small for the layout: the
// area's own widget, where the area is the form's.
QScrollArea* FormsScrollArea(const QWidget* controls)
{
    const QWidget* viewport = controls->parentWidget();
    auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->widget() == controls && qobject_cast<const TForm*>(area->parentWidget())
               ? area
               : nullptr;
}

// The form's own scroll area. It is known by its place, not by the widget it holds, which it
// has not yet while it is made.
const QScrollArea* FormsArea(const QWidget* widget)
{
    const auto* area = qobject_cast<const QScrollArea*>(widget);
    return area && qobject_cast<const TForm*>(area->parentWidget()) ? area : nullptr;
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

// An edit box's text, and with an up-down attached, its value too. The text interface is
// our own: Qt's line-edit interface, which has one, is not exported to derive from.
class TEditAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface,
                        public QAccessibleValueInterface {
public:
    explicit TEditAccessible(TEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    TEdit* edit() const { return static_cast<TEdit*>(widget()); }

    QAccessible::Role role() const override
    {
        return UpDownOf(edit()) ? QAccessible::SpinBox : QAccessible::EditableText;
    }

    // A spin button covers the box and its arrows.
    QRect rect() const override
    {
        const QRect box = QAccessibleWidget::rect();
        const TUpDown* upDown = UpDownOf(edit());
        if (!upDown || !upDown->isVisible())
            return box;
        return box.united(QRect(upDown->mapToGlobal(QPoint(0, 0)), upDown->size()));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !edit()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? edit()->text() : QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return edit()->isReadOnly() ? nullptr
                                        : static_cast<QAccessibleEditableTextInterface*>(this);
        case QAccessible::ValueInterface:
            return UpDownOf(edit()) ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    // Actions: a spin button also steps up and down.
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (UpDownOf(edit()))
            names << increaseAction() << decreaseAction();
        return names;
    }

    void doAction(const QString& name) override
    {
        TUpDown* upDown = UpDownOf(edit());
        if (upDown && name == increaseAction())
            upDown->StepUp();
        else if (upDown && name == decreaseAction())
            upDown->StepDown();
        else
            QAccessibleWidget::doAction(name);
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            edit()->setSelection(clampOffset(start), clampOffset(end) - clampOffset(start));
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override
    {
        edit()->setCursorPosition(clampOffset(position));
    }
    QString text(int start, int end) const override
    {
        const int from = clampOffset(start);
        return edit()->text().mid(from, std::max(0, clampOffset(end) - from));
    }
    int characterCount() const override { return int(edit()->text().size()); }
    // Where the box draws its text cursor, inside its margins and as far as it has scrolled,
    // is where the text stands: each offset is as far from the cursor as the text between
    // them is wide.
    QRect characterRect(int offset) const override
    {
        const QString shown = edit()->displayText();
        const int at = clampOffset(offset);
        const QFontMetricsF metrics(edit()->font());
        const QRectF caret(edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect());
        const qreal left = caret.center().x() + metrics.horizontalAdvance(shown.left(at)) -
                           metrics.horizontalAdvance(shown.left(edit()->cursorPosition()));
        const qreal width = at < shown.size() ? metrics.horizontalAdvance(shown.at(at)) : 1;
        const int x = qRound(left);
        const int height = qCeil(metrics.height());
        const QRect local(x, qRound(caret.center().y() - height / 2.0),
                          std::max(1, qRound(left + width) - x), height);
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    // The character whose box holds the point; elsewhere, the nearest place between two. The
    // boxes run left to right, so the one that may hold it is found by halving (a screen
    // reader asks as the pointer moves, and each box measures the text before it).
    int offsetAtPoint(const QPoint& point) const override
    {
        int low = 0;
        int high = characterCount() - 1;
        int last = -1;  // the last box whose left edge is not right of the point
        while (low <= high) {
            const int middle = low + (high - low) / 2;
            if (characterRect(middle).left() <= point.x()) {
                last = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        if (last >= 0 && point.x() <= characterRect(last).right())
            return last;
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override
    {
        Q_UNUSED(end);
        // A line edit scrolls only as far as its cursor: the substring's start comes into view.
        edit()->setCursorPosition(clampOffset(start));
    }
    QString attributes(int offset, int* start, int* end) const override
    {
        Q_UNUSED(offset);
        *start = 0;
        *end = characterCount();
        return {};
    }

    // QAccessibleEditableTextInterface: the text goes in as if typed over the range, so the
    // up-down reconciles it as it does keys.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        const int from = clampOffset(start);
        edit()->setSelection(from, std::max(0, clampOffset(end) - from));
        edit()->insert(text);
    }

    // QAccessibleValueInterface
    QVariant currentValue() const override
    {
        const TUpDown* upDown = UpDownOf(edit());
        return upDown ? QVariant(upDown->Position()) : QVariant();
    }
    void setCurrentValue(const QVariant& value) override
    {
        bool ok = false;
        const double wanted = value.toDouble(&ok);
        // To the nearest step, as Qt's own spin box takes it: 2.5 and 2.9999999 are 3.
        if (TUpDown* upDown = UpDownOf(edit()); upDown && ok && std::isfinite(wanted))
            upDown->setPosition(
                qRound(std::clamp(wanted, double(upDown->Min()), double(upDown->Max()))));
    }
    QVariant maximumValue() const override
    {
        const TUpDown* upDown = UpDownOf(edit());
        return upDown ? QVariant(upDown->Max()) : QVariant();
    }
    QVariant minimumValue() const override
    {
        const TUpDown* upDown = UpDownOf(edit());
        return upDown ? QVariant(upDown->Min()) : QVariant();
    }
    QVariant minimumStepSize() const override { return 1; }

private:
    int clampOffset(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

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

// One of the form's area's scroll bars, a child of the controls' container. Qt's own scroll bar
// interface, which would name the bar's frame as its parent, is not exported to derive from.
class TScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TScrollBarAccessible(QScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar)
    {
    }

    QScrollBar* bar() const { return static_cast<QScrollBar*>(widget()); }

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
        return new TEditAccessible(edit);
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
    if (auto* bar = qobject_cast<QScrollBar*>(object)) {
        if (const QAbstractScrollArea* area = AreaOfPart(bar); area && FormsArea(area))
            return new TScrollBarAccessible(bar);
    }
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
