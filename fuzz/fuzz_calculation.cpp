// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds three entry texts and a locale, all chosen by the input bytes, to the
// amount reading and the whole calculation, and checks what must hold for
// any input, not only that nothing crashes.
//
// Input: one byte choosing the locale, then the three texts in UTF-8,
// separated by 0xFF (a byte that UTF-8 never uses).
#include "amount.h"
#include "calculation.h"
#include "shown_amount.h"

#include <QByteArray>
#include <QList>
#include <QLocale>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The first locales an input can choose, from fuzz/locales.txt.
const char *const chosenLocales[] = {
#include "fuzz_locales.inc"
};

const QList<QLocale> &allLocales()
{
    static const QList<QLocale> all = QLocale::matchingLocales(
        QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    return all;
}

QLocale localeFor(unsigned char pick)
{
    constexpr size_t chosen = sizeof chosenLocales / sizeof *chosenLocales;
    if (pick < chosen)
        return QLocale(QString::fromLatin1(chosenLocales[pick]));
    return allLocales().at(pick % allLocales().size());
}

[[noreturn]] void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "property broken: %s: %s\n", what, detail.toUtf8().constData());
    std::abort();
}

bool showsNonNumber(const QString &text, const QLocale &locale)
{
    return text.contains(locale.toString(qInf())) || text.contains(locale.toString(qQNaN()))
        || text.contains(QLatin1String("inf"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("nan"), Qt::CaseInsensitive);
}

void checkMessage(const calc::Message &m)
{
    using calc::Entry;
    struct Row {
        const char *prompt, *title;
        Entry focus;
    };
    static const Row rows[] = {
        {"Please enter your monthly income", "Missing Income", Entry::Income},
        {"Please enter the mortgage amount", "Missing Mortgage", Entry::Mortgage},
        {"Please enter your total monthly expenses", "Missing Expenses", Entry::Expenses},
        {"The monthly income must not be zero", "Invalid Income", Entry::Income},
        {"The total debt is too large to calculate", "Invalid Amount", Entry::Mortgage},
        {"The monthly income is too small for this total debt", "Invalid Income", Entry::Income},
    };
    for (const Row &row : rows) {
        if (m.prompt == QLatin1String(row.prompt) && m.title == QLatin1String(row.title)
            && m.focus == row.focus)
            return;
    }
    fail("unknown message", m.title + QStringLiteral(": ") + m.prompt);
}

void checkResult(const calc::Result &r, const QLocale &locale)
{
    if (!std::isfinite(r.totalDebt) || !std::isfinite(r.ratio))
        fail("result not finite", r.totalText + QLatin1Char(' ') + r.ratioText);
    if (showsNonNumber(r.totalText, locale) || showsNonNumber(r.ratioText, locale))
        fail("text shows a non-number", r.totalText + QLatin1Char(' ') + r.ratioText);
    const bool good = r.ratio < calc::ratioGoal;
    const bool saysGood = r.verdict.prompt.startsWith(QLatin1String("Good"));
    if (good != saysGood || r.verdict.title != QLatin1String("Ratio"))
        fail("wrong verdict", r.verdict.prompt);
    // What the window shows reads back as the amount it shows; amounts are
    // compared, not texts, since a rounded negative zero keeps its sign.
    const auto back = calc::readAmount(r.totalText, locale);
    if (!back)
        fail("money text does not read back", r.totalText);
    if (!shown::isShownAmount(*back, r.totalDebt, locale))
        fail("money text reads back as another amount", r.totalText);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QLocale locale = localeFor(data[0]);
    const QList<QByteArray> parts = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1),
                                                            qsizetype(size - 1))
                                        .split('\xFF');
    calc::EntryTexts entries;
    QString *const fields[] = {&entries.income, &entries.mortgage, &entries.expenses};
    for (qsizetype i = 0; i < 3 && i < parts.size(); ++i)
        *fields[i] = QString::fromUtf8(parts.at(i));

    for (QString *text : fields) {
        const auto value = calc::readAmount(*text, locale);
        if (value && !std::isfinite(*value))
            fail("accepted text is not finite", *text);
    }

    const calc::Outcome outcome = calc::calculate(entries, locale);
    if (const auto *message = std::get_if<calc::Message>(&outcome))
        checkMessage(*message);
    else
        checkResult(std::get<calc::Result>(outcome), locale);
    return 0;
}
