#include "controls.h"

#include "accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTimer>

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
    if (autoSize_)
        resize(sizeHint());
}

TImage::TImage(QWidget* parent) : TControl(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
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

TButton::TButton(QWidget* parent) : TControl(parent)
{
    // Qt's auto-default would widen the button's margins in some styles.
    setAutoDefault(false);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    if (tcontrol::IsEnterKey(event)) {
        click();
        return;
    }
    TControl::keyPressEvent(event);
}

TEdit::TEdit(QWidget* parent) : TControl(parent)
{
    InstallAccessibility();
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

void TStrings::Clear()
{
    list_.clear();
    // Lines added in the same turn of the event loop would otherwise keep the old scroll.
    list_.scrollToTop();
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
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TListBox::focusInEvent(QFocusEvent* event)
{
    TControl::focusInEvent(event);
    // Entering the list makes its first line current without saying so, and Qt's focus
    // event for the list itself comes last: name the current line after it.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus() && currentRow() >= 0) {
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(currentRow());
            QAccessible::updateAccessibility(&focus);
        }
    });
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

TMemo::TMemo(QWidget* parent) : TControl(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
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

TStatusBar::TStatusBar(QWidget* parent) : TControl(parent), panel_(new QLabel(this))
{
    // Status bars keep the system's font, not the form's.
    setFont(QApplication::font(this));
    // Controls beneath it must not show through in a short window.
    setAutoFillBackground(true);
    setSizeGripEnabled(true);
    // Outside the bar's own layout, so that the text centres on the whole bar; the grip
    // stays above it.
    panel_->setAlignment(Qt::AlignCenter);
    panel_->setTextFormat(Qt::PlainText);
    panel_->lower();
    fitToFont();
    if (parent) {
        parent->installEventFilter(this);
        alignBottom();
    }
}

QString TStatusBar::PanelText() const
{
    return panel_->text();
}

void TStatusBar::setPanelText(const QString& text)
{
    panel_->setText(text);
}

bool TStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            alignBottom();
        // Qt tells only windows of a new system font; ours is set, not inherited, so the
        // bar takes the new one itself.
        else if (event->type() == QEvent::ApplicationFontChange)
            setFont(QApplication::font(this));
    }
    return TControl::eventFilter(watched, event);
}

void TStatusBar::changeEvent(QEvent* event)
{
    TControl::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToFont();
}

void TStatusBar::resizeEvent(QResizeEvent* event)
{
    TControl::resizeEvent(event);
    panel_->setGeometry(rect());
}

void TStatusBar::fitToFont()
{
    // The margins Qt's status bar keeps around its line: 3 px above, 2 below.
    setMinimumHeight(fontMetrics().height() + 5);
    alignBottom();
}

void TStatusBar::alignBottom()
{
    if (const QWidget* p = parentWidget())
        setGeometry(0, p->height() - height(), p->width(), height());
}
