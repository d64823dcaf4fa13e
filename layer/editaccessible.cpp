// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// What assistive technology meets of an edit box: its text, where each character is drawn,
// and, with an up-down attached, the spin button's value (accessible.cpp says how the tree
// holds it).
#include "accessible_p.h"

#include "controls.h"
#include "updown.h"

#include <QAccessibleWidget>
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

}  // namespace

QAccessibleInterface* NewEditAccessible(TEdit* edit)
{
    return new TEditAccessible(edit);
}
