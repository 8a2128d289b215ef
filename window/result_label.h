// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QLabel>

// A result field that never shows part of its text without saying so: a
// text too wide for the box is drawn smaller, down to a least readable
// size, and beyond that cut short with "…". The label's text, its tooltip
// and its accessible value stay the whole text, and a shrunk or shortened
// text is selected and copied whole.
class ResultLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ResultLabel(const QString &text = {}, QWidget *parent = nullptr);

    // These hide QLabel's own so that the tooltip always follows the text.
    void setText(const QString &text);
    void clear();

    // What the box draws: the font and the text as shown, and whether that
    // is the label's own font and whole text.
    struct Shown {
        QFont font;
        QString text;
        bool asIs = true;
    };
    Shown shown() const;

    // The smallest font size, in pixels, at which a text is still drawn.
    int leastPixelSize() const;

    // Where the text goes, inside the frame, the margin and the indent, as
    // QLabel places it; what shown() gives is aligned in it.
    QRect textRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int ownPixelSize() const;
    QFont fontOfPixels(int pixels) const;
    int indentWidth() const;
    bool selectsWhole();
};
