// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
#include "controls.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>

namespace {

// Makes a keyboard menu's first entry current once the popup is open: opening it tells
// assistive technology that the window it belongs to is active, which a screen reader would
// speak after the entry. A key typed before then makes it current first, so that the key
// acts on it as on a menu that had it; an entry already current (the pointer's) stays.
class FirstEntry : public QObject {
public:
    FirstEntry(QMenu* menu, QAction* entry) : QObject(menu), menu_(menu), entry_(entry)
    {
        menu->installEventFilter(this);
        QTimer::singleShot(0, this, &FirstEntry::choose);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == menu_ && event->type() == QEvent::KeyPress)
            choose();
        return false;
    }

private:
    void choose()
    {
        if (!menu_->activeAction())
            menu_->setActiveAction(entry_);
        // Gone, it filters no more.
        deleteLater();
    }

    QMenu* menu_;
    QAction* entry_;
};

// Shows a context menu at a point of the screen, set out in the direction of the user's
// language (the window itself stays left to right); it deletes itself once closed. Opened
// from the keyboard, its first entry that can be chosen is current, so that a screen reader
// names it at once; opened by the mouse, none is.
void PopUp(QMenu* menu, const QPoint& at, QContextMenuEvent::Reason reason)
{
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setLayoutDirection(QLocale().textDirection());
    menu->popup(at);
    if (reason != QContextMenuEvent::Keyboard)
        return;
    const QList<QAction*> entries = menu->actions();
    const auto first = std::find_if(entries.cbegin(), entries.cend(), [](const QAction* a) {
        return a->isEnabled() && a->isVisible() && !a->isSeparator();
    });
    if (first != entries.cend())
        new FirstEntry(menu, *first);
}

}  // namespace

TLabel::TLabel(QWidget* parent) : TControl(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
}

void TLabel::setCaption(const QString& caption)
{
    setText(caption);
    fitToCaption();
}

void TLabel::setAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    fitToCaption();
}

void TLabel::changeEvent(QEvent* event)
{
    TControl::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToCaption();
}

void TLabel::fitToCaption()
{
    // Without a caption there is nothing to fit yet: the layout sets the font first.
    if (autoSize_ && !text().isEmpty())
        resize(sizeHint());
}

TImage::TImage(QWidget* parent) : TControl(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TImage::setPicture2x(const QString& file)
{
    picture2xFile_ = file;
    picture2x_ = QPixmap();
    update();
}

void TImage::paintEvent(QPaintEvent* event)
{
    const QPixmap picture = pixmap();
    if (devicePixelRatioF() > 1 && !picture2xFile_.isEmpty() && !picture.isNull()) {
        if (picture2x_.isNull()) {
            if (picture2x_.load(picture2xFile_))
                picture2x_.setDevicePixelRatio(2);
            else
                picture2xFile_.clear();  // not found: the picture itself serves
        }
        if (!picture2x_.isNull()) {
            QPainter painter(this);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(QRectF(contentsRect().topLeft(), picture.deviceIndependentSize()),
                               picture2x_, QRectF(picture2x_.rect()));
            return;
        }
    }
    TControl::paintEvent(event);
}

TButton::TButton(QWidget* parent) : TControl(parent) {}

void TButton::keyPressEvent(QKeyEvent* event)
{
    // QPushButton would click itself on any Return, modifiers and all.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    TControl::keyPressEvent(event);
}

void TStrings::Add(const QString& line)
{
    list_.addItem(line);
}

int TStrings::Count() const
{
    return list_.count();
}

QString TStrings::Strings(int index) const
{
    const QListWidgetItem* item = list_.item(index);
    return item ? item->text() : QString();
}

QString TStrings::Text() const
{
    QString text;
    for (int i = 0; i < list_.count(); ++i)
        text += list_.item(i)->text() + QLatin1Char('\n');
    return text;
}

void TStrings::Clear()
{
    list_.Clear();
}

class TFixedHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int height = 13;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height};
    }
};

TListBox::TListBox(QWidget* parent) : TControl(parent), delegate_(new TFixedHeightDelegate(this))
{
    setItemDelegate(delegate_);
    setUniformItemSizes(true);
}

void TListBox::Clear()
{
    // A screen reader's focus on a line about to go moves to the list first, so that no
    // event names a line once it is gone.
    if (hasFocus() && currentRow() >= 0 && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    clear();
    // Lines added in the same turn of the event loop would otherwise keep the old scroll.
    scrollToTop();
    if (!refilling_) {
        refilling_ = true;
        QTimer::singleShot(0, this, &TListBox::refilled);
    }
}

// Once the lines that follow a Clear are in.
void TListBox::refilled()
{
    refilling_ = false;
    // Refilled while the user is in it: the first line is current, as on entering the
    // list, and Qt names it to a screen reader.
    if (hasFocus() && currentRow() < 0 && count() > 0)
        selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    if (!countAnnouncement_.isEmpty())
        announce(countAnnouncement_.arg(count()));
}

void TListBox::announce(const QString& text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(this, text);
    QAccessible::updateAccessibility(&event);
#else
    if (!announcement_)
        announcement_ = new TAnnouncement(this);
    // A screen reader keeps the names it has read: it hears of the new one before the show.
    if (announcement_->text != text) {
        announcement_->text = text;
        QAccessibleEvent renamed(announcement_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    QAccessibleEvent event(announcement_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
#endif
}

void TListBox::focusInEvent(QFocusEvent* event)
{
    TControl::focusInEvent(event);
    // Entering the list by the keyboard makes its first line current without saying so,
    // and Qt's focus event for the list itself comes last: name the current line after
    // it. A click names the line it makes current itself.
    if (event->reason() == Qt::MouseFocusReason)
        return;
    QTimer::singleShot(0, this, [this] {
        if (hasFocus() && currentRow() >= 0) {
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(currentRow());
            QAccessible::updateAccessibility(&focus);
        }
    });
}

void TListBox::CopyCurrentLine() const
{
    if (const QListWidgetItem* line = currentItem())
        QGuiApplication::clipboard()->setText(line->text());
}

void TListBox::CopyAllLines() const
{
    if (count() > 0)
        QGuiApplication::clipboard()->setText(items_.Text());
}

void TListBox::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    // Qt's own word for Copy, in the user's language, as the edit boxes' menus have it.
    QAction* line = menu->addAction(QCoreApplication::translate("QLineEdit", "&Copy"), this,
                                    &TListBox::CopyCurrentLine);
    line->setShortcut(QKeySequence::Copy);
    line->setEnabled(currentItem() != nullptr);
    QAction* all = menu->addAction(tr("Copy &All"), this, &TListBox::CopyAllLines);
    all->setEnabled(count() > 0);
    // From the keyboard, under the current line, or else at the list's top-left corner.
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QRect current = currentItem() ? visualItemRect(currentItem()) : QRect();
        at = viewport()->mapToGlobal(current.isValid() ? current.bottomLeft() : QPoint(0, 0));
    }
    PopUp(menu, at, event->reason());
}

int TListBox::ItemHeight() const
{
    return delegate_->height;
}

void TListBox::setItemHeight(int height)
{
    delegate_->height = height;
    doItemsLayout();
}

void TEdit::contextMenuEvent(QContextMenuEvent* event)
{
    PopUp(createStandardContextMenu(), event->globalPos(), event->reason());
}

void TMemo::contextMenuEvent(QContextMenuEvent* event)
{
    PopUp(createStandardContextMenu(event->pos()), event->globalPos(), event->reason());
}

// Qt 6.4's text control reads the first format of what it is given unchecked, and an empty
// clipboard on X is data with no format at all: every way of pasting comes through here.
void TMemo::insertFromMimeData(const QMimeData* source)
{
    if (source && !source->formats().isEmpty())
        TControl::insertFromMimeData(source);
}

TMemo::TMemo(QWidget* parent) : TControl(parent)
{
    // A word longer than the line breaks at its edge rather than run on out of sight.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QStringList TMemo::Lines() const
{
    QStringList lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

void TMemo::setLines(const QStringList& lines)
{
    setPlainText(lines.join(QLatin1Char('\n')));
}

void TMemo::setColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}
