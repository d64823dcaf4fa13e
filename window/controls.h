// The plain controls the window is built from: thin Qt widgets with the layout's settings.
#pragma once

#include "tcontrol.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

class TFixedHeightDelegate;

// Static text. With autoSize on, the label shrinks or grows to fit its caption.
class TLabel : public TControl<QLabel> {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitToCaption();
    bool autoSize_ = true;
};

// A picture drawn unscaled at the control's top-left corner. On a screen of device pixel
// ratio above 1 a rendering at twice the size, where given, takes its place at the same
// logical size; it is read only when first needed.
class TImage : public TControl<QLabel> {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture) { setPixmap(picture); }
    void setPicture2x(const QString& file);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString picture2xFile_;
    QPixmap picture2x_;
};

// A push button. Return and Enter click it while it has the focus; the form clicks its
// Default button on a Return that the focused control leaves unused.
class TButton : public TControl<QPushButton> {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr);

    bool Default() const { return isDefault(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A one-line edit box. With an up-down attached, assistive technology meets the two as one
// spin button (accessible.h).
class TEdit : public TControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);
};

// A list box's lines, in order.
class TStrings {
public:
    explicit TStrings(QListWidget& list) : list_(list) {}
    // Appends a line at the end.
    void Add(const QString& line);
    int Count() const;
    QString Strings(int index) const;
    void Clear();

private:
    QListWidget& list_;
};

class TListBox : public TControl<QListWidget> {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    TStrings& Items() { return items_; }
    void Clear() { items_.Clear(); }
    int ItemHeight() const;
    void setItemHeight(int height);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    TStrings items_{*this};
    TFixedHeightDelegate* delegate_;
};

// Multi-line text that wraps at its width, without scroll bars; Tab moves on rather than
// typing a tab.
class TMemo : public TControl<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    QStringList Lines() const;
    void setLines(const QStringList& lines);
    void setColor(const QColor& color);
};

// A bar along the bottom edge of its parent at full width, opaque, in the system's font,
// with one panel whose text is centred across the whole bar, size grip included. It is at
// least as tall as its font needs.
class TStatusBar : public TControl<QStatusBar> {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    QString PanelText() const;
    void setPanelText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitToFont();
    void alignBottom();
    QLabel* panel_;
};
