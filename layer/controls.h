// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The controls that act on themselves alone: each a Qt widget with the layout's settings,
// and what it does beyond the Qt widget said at its class.
#pragma once

#include "basecontrol.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

class TFixedHeightDelegate;
class TListBox;

// Static text. Beyond QLabel: with autoSize on, the label shrinks or grows to fit its
// caption and font.
class TLabel : public TControl<QLabel> {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool autoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(QString fontName READ FontName WRITE setFontName)
    Q_PROPERTY(int fontHeight READ FontHeight WRITE setFontHeight)
    Q_PROPERTY(bool fontBold READ FontBold WRITE setFontBold)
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

// A picture drawn unscaled at the control's top-left corner. Beyond QLabel: on a screen of
// device pixel ratio above 1 a rendering at twice the size, where given, takes its place at
// the same logical size; it is read only when first needed.
class TImage : public TControl<QLabel> {
    Q_OBJECT
    Q_PROPERTY(QPixmap picture READ Picture WRITE setPicture)
    Q_PROPERTY(QString picture2x READ Picture2x WRITE setPicture2x)
public:
    explicit TImage(QWidget* parent = nullptr);
    QPixmap Picture() const { return pixmap(); }
    void setPicture(const QPixmap& picture) { setPixmap(picture); }
    QString Picture2x() const { return picture2xFile_; }
    void setPicture2x(const QString& file);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString picture2xFile_;
    QPixmap picture2x_;
};

// A push button. Beyond QPushButton: it leaves Return and Enter to its form, which decides
// which button they click (form.h), and it is never auto-default.
class TButton : public TControl<QPushButton> {
    Q_OBJECT
    Q_PROPERTY(QString fontName READ FontName WRITE setFontName)
    Q_PROPERTY(int fontHeight READ FontHeight WRITE setFontHeight)
    Q_PROPERTY(bool fontBold READ FontBold WRITE setFontBold)
public:
    explicit TButton(QWidget* parent = nullptr);

    bool Default() const { return isDefault(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A one-line edit box. With an up-down attached, assistive technology meets the two as one spin
// button (accessible.cpp).
class TEdit : public TControl<QLineEdit> {
    Q_OBJECT
    Q_PROPERTY(QString fontName READ FontName WRITE setFontName)
    Q_PROPERTY(int fontHeight READ FontHeight WRITE setFontHeight)
    Q_PROPERTY(bool fontBold READ FontBold WRITE setFontBold)
public:
    using TControl::TControl;

protected:
    // Qt's own menu, set out in the direction of the user's language.
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// A list box's lines, in order.
class TStrings {
public:
    explicit TStrings(TListBox& list) : list_(list) {}
    // Appends a line at the end.
    void Add(const QString& line);
    int Count() const;
    QString Strings(int index) const;
    // Every line, each followed by a line break.
    QString Text() const;
    // As the list's own Clear.
    void Clear();

private:
    TListBox& list_;
};

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// What a control asks a screen reader to say, where Qt has no announcements yet (before
// 6.8): assistive technology meets it as a notification that shows (accessible.cpp).
class TAnnouncement : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QString text;
};
#endif

// A list of lines, one selected at most. Beyond QListWidget: every row has the same fixed
// height; Clear shows the list from the top; for assistive technology, entering the list
// names its current line, and once refilled it says how many lines it holds (the
// countAnnouncement setting, "%1" for the count) and, while it has the focus, names its new
// first line; its context menu (the mouse's right button, the menu key, Shift+F10) copies
// the current line or all of them.
class TListBox : public TControl<QListWidget> {
    Q_OBJECT
    Q_PROPERTY(int itemHeight READ ItemHeight WRITE setItemHeight)
    Q_PROPERTY(QString countAnnouncement READ CountAnnouncement WRITE setCountAnnouncement)
public:
    explicit TListBox(QWidget* parent = nullptr);

    TStrings& Items() { return items_; }
    void Clear();
    QString CountAnnouncement() const { return countAnnouncement_; }
    void setCountAnnouncement(const QString& text) { countAnnouncement_ = text; }
    int ItemHeight() const;
    void setItemHeight(int height);

    // To the clipboard: the current line, as Ctrl+C copies it, or every line, each followed
    // by a line break.
    void CopyCurrentLine() const;
    void CopyAllLines() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void refilled();
    void announce(const QString& text);

    TStrings items_{*this};
    TFixedHeightDelegate* delegate_;
    QString countAnnouncement_;
    bool refilling_ = false;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    TAnnouncement* announcement_ = nullptr;
#endif
};

// Multi-line text that wraps at its width, without scroll bars; Tab moves on rather than
// typing a tab. Beyond QPlainTextEdit: a paste of nothing (an empty clipboard or selection)
// does nothing.
class TMemo : public TControl<QPlainTextEdit> {
    Q_OBJECT
    Q_PROPERTY(QStringList lines READ Lines WRITE setLines)
    Q_PROPERTY(QColor color READ Color WRITE setColor)
    Q_PROPERTY(QColor fontColor READ FontColor WRITE setFontColor)
    Q_PROPERTY(QString fontName READ FontName WRITE setFontName)
    Q_PROPERTY(int fontHeight READ FontHeight WRITE setFontHeight)
    Q_PROPERTY(bool fontBold READ FontBold WRITE setFontBold)
public:
    explicit TMemo(QWidget* parent = nullptr);

    QStringList Lines() const;
    void setLines(const QStringList& lines);
    QColor Color() const { return palette().color(QPalette::Base); }
    void setColor(const QColor& color);

protected:
    // Qt's own menu, set out in the direction of the user's language.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};
