// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "result_label.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// Below three quarters of the window's font, or 9 pixels, digits and their
// separators blur; a text that does not fit then is shortened instead.
// Whole pixels: fractional sizes lose commas to hinting on some systems.
constexpr double leastShare = 0.75;
constexpr int leastPixels = 9;

} // namespace

ResultLabel::ResultLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    setText(text);
}

void ResultLabel::setText(const QString &text)
{
    QLabel::setText(text);
    setToolTip(text);
}

void ResultLabel::clear()
{
    setText(QString());
}

QFont ResultLabel::fontOfPixels(int pixels) const
{
    QFont sized = font();
    sized.setPixelSize(pixels);
    return sized;
}

// The size in pixels that the label's font is drawn at.
int ResultLabel::ownPixelSize() const
{
    if (const int drawn = QFontInfo(font()).pixelSize(); drawn > 0)
        return drawn;
    if (font().pixelSize() > 0)
        return font().pixelSize();
    return std::max(1, int(font().pointSizeF() * logicalDpiY() / 72.0 + 0.5));
}

int ResultLabel::leastPixelSize() const
{
    const int own = ownPixelSize();
    return std::min(own, std::max(int(std::ceil(own * leastShare)), leastPixels));
}

// A framed box keeps its text half an "x" of the label's own font from its
// edge, as QLabel does.
int ResultLabel::indentWidth() const
{
    if (indent() >= 0)
        return indent();
    return frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin() : 0;
}

// Where the text goes, as QLabel places it.
QRect ResultLabel::textRect() const
{
    QRect rect = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (alignment() & Qt::AlignLeft)
        rect.setLeft(rect.left() + indentWidth());
    else if (alignment() & Qt::AlignRight)
        rect.setRight(rect.right() - indentWidth());
    return rect;
}

ResultLabel::Shown ResultLabel::shown() const
{
    const QString whole = text();
    // A text that does not fit as it is keeps the indent at its far end too.
    const int width = textRect().width();
    const int fitted = width - indentWidth();
    if (QFontMetricsF(font()).horizontalAdvance(whole) <= width)
        return {font(), whole, true};

    const int least = leastPixelSize();
    for (int pixels = ownPixelSize() - 1; pixels > least; --pixels) {
        const QFont smaller = fontOfPixels(pixels);
        if (QFontMetricsF(smaller).horizontalAdvance(whole) <= fitted)
            return {smaller, whole, false};
    }
    const QFont smallest = fontOfPixels(least);
    const QFontMetricsF metrics(smallest);
    if (metrics.horizontalAdvance(whole) <= fitted)
        return {smallest, whole, false};
    // "123,000.…" reads as dots: the mark follows the last digit or letter.
    QString shortened = metrics.elidedText(whole, Qt::ElideRight, fitted);
    while (shortened.size() > 2 && shortened.back() == QChar(0x2026)
           && !shortened.at(shortened.size() - 2).isLetterOrNumber())
        shortened.remove(shortened.size() - 2, 1);
    return {smallest, shortened, false};
}

void ResultLabel::paintEvent(QPaintEvent *event)
{
    const Shown s = shown();
    if (s.asIs) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(s.font);
    const QRect rect = textRect();
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (hasSelectedText()) {
        // The selection is always the whole text here: highlight all shown.
        const QRect used = painter.boundingRect(rect, int(align), s.text);
        painter.fillRect(used, palette().brush(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::HighlightedText));
    } else {
        painter.setPen(palette().color(foregroundRole()));
    }
    painter.drawText(rect, int(align), s.text);
}

// A shrunk or shortened text lies elsewhere than where QLabel's own text
// layout would put it, and a part of it may not be shown at all: a press
// there selects the whole text, which Copy then takes.
bool ResultLabel::selectsWhole()
{
    if (shown().asIs)
        return false;
    if (!text().isEmpty())
        setSelection(0, int(text().size()));
    update();
    return true;
}

void ResultLabel::mousePressEvent(QMouseEvent *event)
{
    if (selectsWhole())
        event->accept();
    else
        QLabel::mousePressEvent(event);
}

void ResultLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (shown().asIs)
        QLabel::mouseMoveEvent(event);
    else
        event->accept();
}

void ResultLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (shown().asIs)
        QLabel::mouseReleaseEvent(event);
    else
        event->accept();
}

void ResultLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (selectsWhole())
        event->accept();
    else
        QLabel::mouseDoubleClickEvent(event);
}
