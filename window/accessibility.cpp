// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What assistive technology reads of the window. Qt 6.4's own interfaces
// fall short in four ways, so the window's entries, labels and the window
// itself get interfaces of their own here:
// - QAccessibleTextInterface::textAtOffset (qaccessible.cpp) never returns
//   when asked for a word or a sentence at the end of the text: it finds an
//   item that starts there and then loops on QTextBoundaryFinder::
//   toNextBoundary(), which gives -1 at the end, for as long as -1 is less
//   than the length. Every entry used it.
// - An entry's attribute run is empty (start = end = offset), and screen
//   readers that build a line from the runs drop its last character.
// - A label with no text is named after its caption, so an empty result
//   reads as the caption twice; and labels have no text interface at all.
// - A plain QWidget window is exposed as a client area ("filler"), not as
//   a window ("frame"), so its title is not announced.
#include "accessibility.h"

#include "result_label.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QVariant>

#include <algorithm>

namespace window {

namespace {

// The offsets at which items of a kind meet, from 0 to the text's length.
QList<int> itemEdges(const QString &text, QAccessible::TextBoundaryType kind)
{
    const int length = int(text.size());
    QList<int> edges{0};
    switch (kind) {
    case QAccessible::NoBoundary:
        break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        // A line holds the line feed that ends it.
        for (int i = 0; i + 1 < length; ++i) {
            if (text.at(i) == QChar::LineFeed)
                edges.append(i + 1);
        }
        break;
    case QAccessible::CharBoundary:
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
        const auto finderKind = kind == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
            : kind == QAccessible::SentenceBoundary               ? QTextBoundaryFinder::Sentence
                                                                  : QTextBoundaryFinder::Grapheme;
        QTextBoundaryFinder finder(finderKind, text);
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < length; at = finder.toNextBoundary()) {
            // Words and the gaps between them are items; a break inside a
            // gap (between two blanks) is none.
            const bool edge = finderKind != QTextBoundaryFinder::Word
                || (finder.boundaryReasons()
                    & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem));
            if (edge)
                edges.append(int(at));
        }
        break;
    }
    }
    if (length > 0)
        edges.append(length);
    return edges;
}

QString none(int *start, int *end)
{
    *start = *end = -1;
    return QString();
}

// Common to the entries and labels: the text-interface reading of the text
// that the control holds.
class TextAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    // The control's whole text, and where its caret is.
    virtual QString wholeText() const = 0;
    virtual int caret() const = 0;

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    using QAccessibleWidget::text;
    QString text(int startOffset, int endOffset) const override
    {
        const QString whole = wholeText();
        const int from = std::clamp(startOffset, 0, int(whole.size()));
        const int to = std::clamp(endOffset, from, int(whole.size()));
        return whole.mid(from, to - from);
    }
    int characterCount() const override { return int(wholeText().size()); }
    int cursorPosition() const override { return caret(); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType kind, int *start, int *end) const override
    {
        return textItem(wholeText(), offset == -2 ? caret() : offset, kind, -1, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType kind, int *start, int *end) const override
    {
        return textItem(wholeText(), offset == -2 ? caret() : offset, kind, 0, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType kind, int *start, int *end) const override
    {
        return textItem(wholeText(), offset == -2 ? caret() : offset, kind, 1, start, end);
    }

    // The text has one look throughout: one run over all of it, so that a
    // reader that joins runs gets every character.
    QString attributes(int offset, int *start, int *end) const override
    {
        const int length = characterCount();
        if (offset == -1 || offset == -2)
            offset = offset == -1 ? length : caret();
        if (offset < 0 || offset > length)
            return none(start, end);
        *start = 0;
        *end = length;
        return QString();
    }

    // Where each character is drawn, from the font and the offset at which
    // the text begins.
    QRect characterRectIn(const QFontMetrics &metrics, const QString &shown, int x0, int top,
                          int offset) const
    {
        if (offset < 0 || offset >= shown.size())
            return QRect();
        const int x = x0 + metrics.horizontalAdvance(shown.left(offset));
        QRect rect(x, top, metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        rect.moveTopLeft(widget()->mapToGlobal(rect.topLeft()));
        return rect;
    }
};

class EntryAccessible : public TextAccessible, public QAccessibleEditableTextInterface
{
public:
    explicit EntryAccessible(QWidget *widget)
        : TextAccessible(widget, QAccessible::EditableText)
    {
    }

    QLineEdit *entry() const { return static_cast<QLineEdit *>(widget()); }

    QString wholeText() const override { return entry()->text(); }
    int caret() const override { return entry()->cursorPosition(); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return TextAccessible::interface_cast(type);
    }

    using TextAccessible::text;
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return entry()->text();
        return QAccessibleWidget::text(t); // the name is the caption's text
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            entry()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        state.readOnly = entry()->isReadOnly();
        return state;
    }

    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index != 0 || !entry()->hasSelectedText())
            return;
        *start = entry()->selectionStart();
        *end = *start + entry()->selectionLength();
    }
    int selectionCount() const override { return entry()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            entry()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            entry()->setSelection(start, end - start);
    }
    void setCursorPosition(int position) override { entry()->setCursorPosition(position); }

    QRect characterRect(int offset) const override
    {
        // Measured from the caret, which is where the entry has scrolled to.
        const QString whole = wholeText();
        const QFontMetrics metrics(entry()->font());
        const QRect caretRect = entry()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x0 = caretRect.center().x() - metrics.horizontalAdvance(whole.left(caret()));
        return characterRectIn(metrics, whole, x0, caretRect.top(), offset);
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return entry()->cursorPositionAt(entry()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override
    {
        entry()->setCursorPosition(end);
        entry()->setCursorPosition(start);
    }

    void deleteText(int start, int end) override
    {
        entry()->setText(entry()->text().remove(start, end - start));
    }
    void insertText(int offset, const QString &text) override
    {
        entry()->setText(entry()->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString &text) override
    {
        entry()->setText(entry()->text().replace(start, end - start, text));
    }
};

// Captions and results: static text, named by what they show.
class LabelAccessible : public TextAccessible
{
public:
    explicit LabelAccessible(QWidget *widget)
        : TextAccessible(widget, QAccessible::StaticText)
    {
    }

    QLabel *label() const { return static_cast<QLabel *>(widget()); }
    ResultLabel *result() const { return qobject_cast<ResultLabel *>(widget()); }

    QString wholeText() const override { return label()->text(); }
    int caret() const override
    {
        return label()->hasSelectedText() ? label()->selectionStart() + int(label()->selectedText().size()) : 0;
    }

    using TextAccessible::text;
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            // Empty when the label is: never the caption's text instead.
            return widget()->accessibleName().isEmpty() ? label()->text() : widget()->accessibleName();
        case QAccessible::Value:
            return result() ? label()->text() : QString();
        case QAccessible::Description:
            // Not the tooltip: on a result it repeats the value.
            return widget()->accessibleDescription();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.selectableText = bool(label()->textInteractionFlags() & Qt::TextSelectableByMouse);
        return state;
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled) {
            if (QAccessibleInterface *field = QAccessible::queryAccessibleInterface(label()->buddy()))
                related.append({field, QAccessible::Labelled});
        }
        return related;
    }

    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index != 0 || !label()->hasSelectedText())
            return;
        *start = label()->selectionStart();
        *end = *start + int(label()->selectedText().size());
    }
    int selectionCount() const override { return label()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            label()->setSelection(0, 0);
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            label()->setSelection(start, end - start);
    }
    void setCursorPosition(int position) override { label()->setSelection(position, 0); }
    void scrollToSubstring(int, int) override {} // a label shows all it can at once

    // The text as drawn: a result may be shrunk or shortened.
    struct Drawn {
        QFontMetrics metrics;
        QString text;
        int x0;
        int top;
    };
    Drawn drawn() const
    {
        QFont font = label()->font();
        QString shown = label()->text();
        if (ResultLabel *r = result()) {
            const ResultLabel::Shown s = r->shown();
            font = s.font;
            shown = s.text;
        }
        const QFontMetrics metrics(font);
        const QRect box = label()->contentsRect();
        const int width = metrics.horizontalAdvance(shown);
        const QRect placed = QStyle::alignedRect(label()->layoutDirection(), label()->alignment(),
                                                 QSize(width, metrics.height()), box);
        return {metrics, shown, placed.left(), placed.top()};
    }
    QRect characterRect(int offset) const override
    {
        const Drawn d = drawn();
        return characterRectIn(d.metrics, d.text, d.x0, d.top, offset);
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const Drawn d = drawn();
        const int x = label()->mapFromGlobal(point).x() - d.x0;
        for (int i = 0; i < d.text.size(); ++i) {
            if (x < d.metrics.horizontalAdvance(d.text.left(i + 1)))
                return x < 0 ? -1 : i;
        }
        return -1;
    }
};

// The main window is a window to assistive technology, as its message boxes
// are, so that its title is read when it is entered or asked for.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Window)
    {
    }
};

QAccessibleInterface *makeInterface(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("frmMain"))
        return new WindowAccessible(widget);
    // Only the main window's own controls: message boxes keep Qt's.
    const QWidget *parent = widget->parentWidget();
    if (!parent || !parent->inherits("frmMain"))
        return nullptr;
    if (className == QLatin1String("QLineEdit"))
        return new EntryAccessible(widget);
    if (className == QLatin1String("QLabel") || className == QLatin1String("ResultLabel"))
        return new LabelAccessible(widget);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(makeInterface);
}

QString textItem(const QString &text, int offset, QAccessible::TextBoundaryType kind, int which,
                 int *start, int *end)
{
    const int length = int(text.size());
    if (offset == -1)
        offset = length;
    if (offset < 0 || offset > length)
        return none(start, end);

    const QList<int> edges = itemEdges(text, kind);
    // The item that holds offset: edges[i] <= offset < edges[i + 1]. At the
    // end that is the last item, but for characters an empty one after it,
    // so that the character at the caret at the end is none.
    const int items = int(edges.size()) - 1;
    int i = int(std::upper_bound(edges.begin(), edges.end(), offset) - edges.begin()) - 1;
    if (offset == length && (kind == QAccessible::CharBoundary || length == 0))
        i = items;
    else
        i = std::min(i, items - 1);
    const int wanted = i + which;
    if (wanted == items && which == 0) {
        *start = *end = length;
        return QString();
    }
    if (wanted < 0 || wanted >= items)
        return none(start, end);
    *start = edges.at(wanted);
    *end = edges.at(wanted + 1);
    return text.mid(*start, *end - *start);
}

} // namespace window
