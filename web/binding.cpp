// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The calculation for the web page (web/page.js): the three entry texts and
// a locale name (the browser's first language, "de-DE") in; a plain object
// out, either a message box to show and the entry to focus after it, or the
// two result texts, their language and direction, and the verdict box.
#include "calculation.h"

#include <QLocale>
#include <QString>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <variant>

namespace {

using emscripten::val;

// embind hands a std::string to the page as UTF-8.
val text(const QString &s)
{
    return val(s.toStdString());
}

const char *entryName(calc::Entry entry)
{
    switch (entry) {
    case calc::Entry::Income:
        return "income";
    case calc::Entry::Mortgage:
        return "mortgage";
    case calc::Entry::Expenses:
        break;
    }
    return "expenses";
}

val box(const calc::Message &message)
{
    val out = val::object();
    out.set("title", text(message.title));
    out.set("prompt", text(message.prompt));
    out.set("focus", message.focus ? val(entryName(*message.focus)) : val::null());
    return out;
}

val calculate(const std::string &income, const std::string &mortgage, const std::string &expenses,
              const std::string &localeName)
{
    const QLocale locale(QString::fromStdString(localeName));
    const calc::Outcome outcome = calc::calculate({QString::fromStdString(income),
                                                   QString::fromStdString(mortgage),
                                                   QString::fromStdString(expenses)},
                                                  locale);
    val out = val::object();
    if (const auto *message = std::get_if<calc::Message>(&outcome)) {
        out.set("message", box(*message));
        return out;
    }
    const auto &result = std::get<calc::Result>(outcome);
    out.set("totalText", text(result.totalText));
    out.set("ratioText", text(result.ratioText));
    // The results are in the locale's language and direction, whatever
    // the page's: Arabic's read right to left.
    out.set("language", text(locale.bcp47Name()));
    out.set("direction", val(locale.textDirection() == Qt::RightToLeft ? "rtl" : "ltr"));
    out.set("verdict", box(result.verdict));
    return out;
}

// The locale that a name stands for, as Qt reads it ("de-DE" gives
// "de_DE"; a name Qt does not know gives "C").
std::string localeFor(const std::string &name)
{
    return QLocale(QString::fromStdString(name)).name().toStdString();
}

} // namespace

EMSCRIPTEN_BINDINGS(dti_calculator)
{
    emscripten::function("calculate", &calculate);
    emscripten::function("localeFor", &localeFor);
}
