// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
#include "form.h"

#include "statusbar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// Brings SHOWN, a rectangle of the area's controls, into sight, moving no further than that
// needs; halves rounded up, so that odd sizes are shown whole.
void Show(QScrollArea* area, const QRect& shown)
{
    area->ensureVisible(shown.left() + shown.width() / 2, shown.top() + shown.height() / 2,
                        (shown.width() + 1) / 2, (shown.height() + 1) / 2);
}

// Where the focus is in a list, its current line is what has the focus: the area shows the
// whole line, and the list's own scroll bar beside it where the view is wide enough for
// both, moving no further than that needs.
void ShowCurrentLine(QScrollArea* area, QWidget* focused)
{
    auto* view = qobject_cast<QAbstractItemView*>(focused);
    if (!view || !view->hasFocus() || !area->widget()->isAncestorOf(view))
        return;
    const QRect line = view->visualRect(view->currentIndex()).intersected(view->viewport()->rect());
    if (line.isEmpty())
        return;
    QRect shown(view->viewport()->mapTo(area->widget(), line.topLeft()), line.size());
    // A shown bar only: a hidden one takes no room of its own to bring into sight.
    if (const QScrollBar* bar = view->verticalScrollBar(); bar && bar->isVisible()) {
        const QRect beside(bar->mapTo(area->widget(), QPoint()).x(), shown.top(), bar->width(),
                           shown.height());
        if (const QRect both = shown.united(beside); both.width() <= area->viewport()->width())
            shown = both;
    }
    Show(area, shown);
}

// A list given new lines from its first: its top edge and first line come into sight as well
// as the focused control, which stays in sight; each way, where both do not fit, the focus
// alone.
void ShowTopBesideFocus(QScrollArea* area, QAbstractItemView* view)
{
    QWidget* content = area->widget();
    const QRect line = view->visualRect(view->model()->index(0, 0));
    const int bottom = view->viewport()->mapTo(view, line.bottomLeft()).y();
    const QRect top(view->mapTo(content, QPoint()), QSize(view->width(), bottom + 1));
    // The window's own, whether or not it is the active window now.
    QWidget* focused = area->window()->focusWidget();
    if (!focused || !content->isAncestorOf(focused)) {
        Show(area, top);
        return;
    }
    const QRect focus(focused->mapTo(content, QPoint()), focused->size());
    const QRect both = top.united(focus);
    const QSize room = area->viewport()->size();
    const bool across = both.width() <= room.width();
    const bool down = both.height() <= room.height();
    Show(area, QRect(QPoint(across ? both.left() : focus.left(), down ? both.top() : focus.top()),
                     QPoint(across ? both.right() : focus.right(),
                            down ? both.bottom() : focus.bottom())));
}

}  // namespace

TForm::TForm(QWidget* parent) : TControl(parent)
{
    // Named, not taken from the platform's key scheme: some schemes bind neither.
    auto* closing = new QAction(this);
    closing->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::CTRL | Qt::Key_W)});
    connect(closing, &QAction::triggered, this, &QWidget::close);
    addAction(closing);
}

void TForm::showEvent(QShowEvent* event)
{
    // Centred only when first shown; later shows keep where the user put it.
    if (!placed_ && !event->spontaneous()) {
        placed_ = true;
        layoutSize_ = size();
        fitScreen();
        if (position_ == poDesktopCenter) {
            centre();
            // Not enough on its own: here the window manager has not framed the window yet,
            // which it does as it maps it, and the window centred without its frame sits
            // half a title bar low (8 px under openbox). Nor does the widget's own move
            // come once the frame is known: Qt learns of the frame on the native window's
            // expose or move, so the window is watched there, and fitted and centred
            // again, frame and all, whenever the frame it learns of changes (some window
            // managers give the title bar first, and the sides after). Only while the window
            // is new, so that no late frame undoes where the user has put it.
            if (QWindow* window = windowHandle(); window && window->frameMargins().isNull()) {
                window->installEventFilter(this);
                QTimer::singleShot(kFrameWait, this, [this] {
                    if (QWindow* w = windowHandle())
                        w->removeEventFilter(this);
                });
            }
        }
    }
    TControl::showEvent(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    // While the window manager reparents the window, Qt may see its frame half built (as
    // negative margins); a frame is known once it is there on every side it has.
    const QEvent::Type type = event->type();
    if (QWindow* window = windowHandle();
        window && watched == window && (type == QEvent::Expose || type == QEvent::Move)) {
        const QMargins m = window->frameMargins();
        if (!m.isNull() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0 &&
            m != fitted_) {
            fitted_ = m;
            fitScreen();
            centre();
        }
    }
    return TControl::eventFilter(watched, event);
}

void TForm::centre()
{
    const QScreen* s = screen();
    if (!s)
        return;
    const QRect available = s->availableGeometry();
    // The window as it will be, with the frame the window manager gives it where known.
    QWindow* window = windowHandle();
    const QMargins margins = window ? window->frameMargins() : QMargins();
    QRect frame(QPoint(), size().grownBy(margins));
    frame.moveCenter(available.center());
    // On a screen smaller than the window the title bar stays reachable.
    const QPoint corner(std::max(frame.left(), available.left()),
                        std::max(frame.top(), available.top()));
    // Once the frame is there, the window places it itself: the widget may not have heard
    // of the frame yet, and would place the window inside it at that corner.
    if (window && !margins.isNull())
        window->setFramePosition(corner);
    else
        move(corner);
}

// Smaller, the controls placed by the layout would be cut off; on a screen too small for
// the layout, the window is made to fit, frame and all where the frame is known, and its
// controls scroll.
void TForm::fitScreen()
{
    const QScreen* s = screen();
    if (!s)
        return;
    const QWindow* window = windowHandle();
    const QMargins frame = window ? window->frameMargins() : QMargins();
    // None at all, not less, where the frame is larger than the screen (a 1 x 1 screen) or
    // the screen has no size that makes sense (a scale factor of 0).
    const QSize room = s->availableGeometry().size().shrunkBy(frame).expandedTo(QSize(0, 0));
    // Where the controls overflow one way, the scroll bar for it takes room the other way:
    // the window grows by it where the screen has room, so that only the one bar shows.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize needed = neededSize();
    const bool wide = needed.width() > room.width();
    const bool tall = needed.height() > room.height();
    const QSize wanted = needed + QSize(tall ? bar : 0, wide ? bar : 0);
    setMinimumSize(wanted.boundedTo(room));
    if (wide || tall)
        scrollControls();
    if (width() < minimumWidth() || height() < minimumHeight() || wide || tall)
        resize(wanted.boundedTo(room).expandedTo(size()).boundedTo(room));
}

// The layout's size, and a status bar taller than designed below the controls' area.
QSize TForm::neededSize() const
{
    const auto* bar = findChild<TStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    const int more = bar ? std::max(0, bar->height() - bar->DesignedHeight()) : 0;
    return layoutSize_ + QSize(0, more);
}

// A status bar whose font has changed asks for its room again.
bool TForm::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && placed_)
        fitScreen();
    return TControl::event(event);
}

// Once: the controls move, where they are, into a scroll area that fills the window above
// the status bar. Screens that hold the layout never have it, so that there the window is
// exactly as laid out.
void TForm::scrollControls()
{
    if (scroller_)
        return;
    const QList<QWidget*> controls = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    const auto* bar = findChild<TStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    // The controls take the focus, as they did; the area only shows them.
    scroller_->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget;
    // The controls' area: the layout's, above the bar as designed.
    content->resize(layoutSize_.width(), layoutSize_.height() - (bar ? bar->DesignedHeight() : 0));
    scroller_->setWidget(content);
    for (QWidget* control : controls) {
        if (control == bar || control->isWindow())
            continue;
        const QRect at = control->geometry();
        const bool hidden = control->isHidden();
        control->setParent(content);
        control->setGeometry(at);
        control->setHidden(hidden);
    }
    placeScroller();
    scroller_->show();
    // Whatever moves the focus, the focused control comes into sight (the area itself sees
    // to it only for Tab and Shift+Tab), the first one too.
    // No margin: the view moves no further than the control needs, so that the top of the
    // controls stays in sight where it and the control both fit. The area passes over a
    // widget outside it (a menu's) and over none. It holds the area, not the form: the
    // focus moves as the form is destroyed, when it is a form no longer.
    connect(qApp, &QApplication::focusChanged, scroller_,
            [area = scroller_](QWidget*, QWidget* now) {
                area->ensureWidgetVisible(now, 0, 0);
                ShowCurrentLine(area, now);
            });
    // And a focused list's current line, wherever it goes (keys, typing, a new list, the
    // wheel): once the list has scrolled to it, which it does as the line changes or after.
    for (QAbstractItemView* view : content->findChildren<QAbstractItemView*>()) {
        const auto follow = [area = scroller_, view] { ShowCurrentLine(area, view); };
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, scroller_, follow);
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, scroller_, follow,
                Qt::QueuedConnection);
        // Once the lines are in (a search adds them all before it returns).
        connect(
            view->model(), &QAbstractItemModel::rowsInserted, scroller_,
            [area = scroller_, view](const QModelIndex&, int first) {
                if (first == 0)
                    ShowTopBesideFocus(area, view);
            },
            Qt::QueuedConnection);
    }
}

void TForm::placeScroller()
{
    const auto* bar = findChild<TStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    scroller_->setGeometry(0, 0, width(), height() - (bar ? bar->height() : 0));
}

void TForm::resizeEvent(QResizeEvent* event)
{
    TControl::resizeEvent(event);
    if (scroller_)
        placeScroller();
}

QPushButton* TForm::ButtonForEnter(const QKeyEvent* event) const
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return nullptr;
    const auto usable = [](const QPushButton* b) { return b->isVisible() && b->isEnabled(); };
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (focused && isAncestorOf(focused) && usable(focused))
        return focused;
    const auto buttons = findChildren<QPushButton*>();
    const auto byDefault =
        std::find_if(buttons.cbegin(), buttons.cend(),
                     [&](const QPushButton* b) { return b->isDefault() && usable(b); });
    return byDefault != buttons.cend() ? *byDefault : nullptr;
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    if (QPushButton* button = ButtonForEnter(event)) {
        button->click();
        return;
    }
    QWidget* focused = QApplication::focusWidget();
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier && focused &&
        isAncestorOf(focused)) {
        // Where the menu key puts it: at the text cursor, or the control's middle.
        const QRect cursor = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QPoint at = cursor.isValid() ? cursor.center() : focused->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at),
                               event->modifiers());
        QApplication::sendEvent(focused, &menu);
        return;
    }
    TControl::keyPressEvent(event);
}
