#include "controls.h"

#include <QApplication>
#include <QEvent>
#include <QStyledItemDelegate>
#include <QTextBlock>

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

TButton::TButton(QWidget* parent) : TControl(parent)
{
    setAutoDefault(false);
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
    setSizeGripEnabled(true);
    panel_->setAlignment(Qt::AlignCenter);
    panel_->setTextFormat(Qt::PlainText);
    addWidget(panel_, 1);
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
    if (watched == parent() && event->type() == QEvent::Resize)
        alignBottom();
    return TControl::eventFilter(watched, event);
}

void TStatusBar::alignBottom()
{
    const QWidget* p = parentWidget();
    setGeometry(0, p->height() - height(), p->width(), height());
}
