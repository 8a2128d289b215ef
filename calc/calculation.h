// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

#include <optional>
#include <variant>

namespace calc {

// The three entry boxes, named for where a message sends the focus.
enum class Entry { Income, Mortgage, Expenses };

struct EntryTexts {
    QString income;
    QString mortgage;
    QString expenses;
};

// A message box to show, and the entry to focus once it is dismissed.
struct Message {
    QString prompt;
    QString title;
    std::optional<Entry> focus;
};

// A successful calculation: the values the window keeps, their texts, and
// the verdict to show after the texts are in place.
struct Result {
    float totalDebt = 0;
    double ratio = 0;
    QString totalText;
    QString ratioText;
    Message verdict;
};

// Either a message (nothing else changes) or a result.
using Outcome = std::variant<Message, Result>;

// The goal: a ratio below it is good, at or above it too high.
inline constexpr double ratioGoal = 0.361;

// The Calculate command on the entries as typed, under the given locale.
Outcome calculate(const EntryTexts &entries, const QLocale &locale);
// The same where the regional settings are split: amounts read and the
// ratio written in the numbers' locale, the total debt in the money's.
Outcome calculate(const EntryTexts &entries, const QLocale &numbers, const QLocale &money);

// The stored single-precision value of a double sum, rounded to nearest;
// nothing when it lies beyond the single-precision range.
std::optional<float> toSingle(double sum);

} // namespace calc
