// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "regional_settings.h"

#include <QByteArray>

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// The locale a category names, as the C library reads it: LC_ALL, then
// the category's own variable, then LANG.
QByteArray localeOf(const char *category)
{
    for (const char *variable : {"LC_ALL", category, "LANG"}) {
        if (const QByteArray name = qgetenv(variable); !name.isEmpty())
            return name;
    }
    return QByteArrayLiteral("C");
}
#endif

} // namespace

RegionalSettings regionalSettings()
{
    // Qt's system locale takes the number formats from LC_NUMERIC but only
    // the currency's symbol from LC_MONETARY, and the rest of the money
    // format from LANG: split, that writes money in no locale's way
    // ("€1,650.00"). Money is written wholly in LC_MONETARY's locale;
    // amounts are read and the ratio written in the system's, whose
    // numbers are LC_NUMERIC's, as a C program would. Elsewhere (Windows'
    // own regional overrides) the system's locale serves both.
    // A locale chosen for the program (QLocale::setDefault) serves both.
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (QLocale() == QLocale::system())
        return {QLocale(), QLocale(QString::fromLatin1(localeOf("LC_MONETARY")))};
#endif
    return {QLocale(), QLocale()};
}
