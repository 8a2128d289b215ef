// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The items of a text that assistive technology asks for, by kind, at,
// before and after an offset: each row one question and its answer.
#include "text_boundaries.h"

#include <QTest>

using Kind = QAccessible::TextBoundaryType;

class tst_TextBoundaries : public QObject
{
    Q_OBJECT

private slots:
    void textItem_data();
    void textItem();
};

void tst_TextBoundaries::textItem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("which"); // -1 before, 0 at, 1 after
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    const auto row = [](const char *name, const QString &text, Kind kind, int which, int offset,
                        const QString &item, int start, int end) {
        QTest::newRow(name) << text << int(kind) << which << offset << item << start << end;
    };
    const QString none;
    const Kind character = QAccessible::CharBoundary;
    const Kind word = QAccessible::WordBoundary;
    const Kind sentence = QAccessible::SentenceBoundary;
    const Kind line = QAccessible::LineBoundary;
    const Kind paragraph = QAccessible::ParagraphBoundary;
    const Kind whole = QAccessible::NoBoundary;
    const QString amount = QStringLiteral("500");

    // Characters: at the end there is none, but the place is the end.
    row("character at the start", amount, character, 0, 0, QStringLiteral("5"), 0, 1);
    row("character at the last", amount, character, 0, 2, QStringLiteral("0"), 2, 3);
    row("character at the end", amount, character, 0, 3, none, 3, 3);
    row("character at -1, the end", amount, character, 0, -1, none, 3, 3);
    row("character before the start", amount, character, -1, 0, none, -1, -1);
    row("character before the end", amount, character, -1, 3, QStringLiteral("0"), 2, 3);
    row("character after the last", amount, character, 1, 2, none, -1, -1);
    row("character after the end", amount, character, 1, 3, none, -1, -1);
    row("character past the end", amount, character, 0, 4, none, -1, -1);
    row("character before the text", amount, character, 0, -3, none, -1, -1);
    // A character is what a reader sees as one: a letter with its accent,
    // a code point beyond 16 bits (two UTF-16 units).
    row("accented letter, inside", QStringLiteral("e\u0301x"), character, 0, 1,
        QStringLiteral("e\u0301"), 0, 2);
    row("after an accented letter", QStringLiteral("e\u0301x"), character, 1, 0,
        QStringLiteral("x"), 2, 3);
    row("surrogate pair, inside", QStringLiteral("a\U0001F600"), character, 0, 2,
        QStringLiteral("\U0001F600"), 1, 3);

    // An empty text has an empty item at 0 and nothing around it.
    row("empty, character at 0", QString(), character, 0, 0, none, 0, 0);
    row("empty, word at 0", QString(), word, 0, 0, none, 0, 0);
    row("empty, line at -1", QString(), line, 0, -1, none, 0, 0);
    row("empty, whole at 0", QString(), whole, 0, 0, none, 0, 0);
    row("empty, word before 0", QString(), word, -1, 0, none, -1, -1);
    row("empty, word after 0", QString(), word, 1, 0, none, -1, -1);
    row("empty, character at 1", QString(), character, 0, 1, none, -1, -1);

    // Words and the gaps between them are items. At the end, the last word
    // (where Qt's own search never returned).
    const QString twoWords = QStringLiteral("a b");
    row("word at the start", twoWords, word, 0, 0, QStringLiteral("a"), 0, 1);
    row("word at the gap", twoWords, word, 0, 1, QStringLiteral(" "), 1, 2);
    row("word at the end", twoWords, word, 0, 3, QStringLiteral("b"), 2, 3);
    row("word at -1, the end", twoWords, word, 0, -1, QStringLiteral("b"), 2, 3);
    row("word before the end", twoWords, word, -1, 3, QStringLiteral(" "), 1, 2);
    row("word after the first", twoWords, word, 1, 0, QStringLiteral(" "), 1, 2);
    row("word after the last", twoWords, word, 1, 2, none, -1, -1);
    row("word before the first", twoWords, word, -1, 0, none, -1, -1);
    row("two blanks are one gap", QStringLiteral("a  b"), word, 0, 2, QStringLiteral("  "), 1, 3);
    row("grouped amount is one word", QStringLiteral("1.500,50"), word, 0, 8,
        QStringLiteral("1.500,50"), 0, 8);
    row("currency sign before amount", QStringLiteral("$180.50"), word, 0, 0, QStringLiteral("$"),
        0, 1);
    row("amount after currency sign", QStringLiteral("$180.50"), word, 1, 0,
        QStringLiteral("180.50"), 1, 7);

    // Sentences keep the blank after their stop.
    const QString twoSentences = QStringLiteral("One. Two.");
    row("sentence at the start", twoSentences, sentence, 0, 0, QStringLiteral("One. "), 0, 5);
    row("sentence at the end", twoSentences, sentence, 0, 9, QStringLiteral("Two."), 5, 9);
    row("sentence before the end", twoSentences, sentence, -1, 9, QStringLiteral("One. "), 0, 5);
    row("sentence after the last", twoSentences, sentence, 1, 5, none, -1, -1);

    // A line holds the line feed that ends it; a last line feed starts no
    // line of its own.
    const QString twoLines = QStringLiteral("a\nb");
    row("line at the start", twoLines, line, 0, 0, QStringLiteral("a\n"), 0, 2);
    row("line at its line feed", twoLines, line, 0, 1, QStringLiteral("a\n"), 0, 2);
    row("line after the line feed", twoLines, line, 0, 2, QStringLiteral("b"), 2, 3);
    row("line at the end", twoLines, line, 0, 3, QStringLiteral("b"), 2, 3);
    row("line after the first", twoLines, line, 1, 0, QStringLiteral("b"), 2, 3);
    row("line before the last", twoLines, line, -1, 3, QStringLiteral("a\n"), 0, 2);
    row("last line feed, at the end", QStringLiteral("a\n"), line, 0, 2, QStringLiteral("a\n"), 0, 2);
    row("last line feed, line after", QStringLiteral("a\n"), line, 1, 0, none, -1, -1);
    row("paragraph as a line", twoLines, paragraph, 0, 2, QStringLiteral("b"), 2, 3);

    // No boundary: the whole text is one item.
    row("whole at the gap", twoWords, whole, 0, 1, twoWords, 0, 3);
    row("whole at the end", twoWords, whole, 0, 3, twoWords, 0, 3);
    row("whole before", twoWords, whole, -1, 1, none, -1, -1);
    row("whole after", twoWords, whole, 1, 1, none, -1, -1);
    row("whole past the end", twoWords, whole, 0, 4, none, -1, -1);
}

void tst_TextBoundaries::textItem()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, which);
    QFETCH(int, offset);
    QFETCH(QString, item);
    QFETCH(int, start);
    QFETCH(int, end);

    int gotStart = -2;
    int gotEnd = -2;
    const QString got = window::textItem(text, offset, Kind(kind), which, &gotStart, &gotEnd);
    QCOMPARE(got, item);
    QCOMPARE(gotStart, start);
    QCOMPARE(gotEnd, end);
}

QTEST_APPLESS_MAIN(tst_TextBoundaries)
#include "tst_text_boundaries.moc"
