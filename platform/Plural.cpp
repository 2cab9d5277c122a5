// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Plural.h"

namespace platform {

QString PluralWord(qint64 count, const WordForms &forms)
{
    // The last two digits decide; 11 to 14 take the many-form whatever
    // their last digit says.
    const qint64 lastTwo = (count < 0 ? -(count % 100) : count % 100);
    const qint64 last = lastTwo % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return forms.many.toString();
    if (last == 1)
        return forms.one.toString();
    if (last >= 2 && last <= 4)
        return forms.few.toString();
    return forms.many.toString();
}

QString CountOf(qint64 count, const WordForms &forms)
{
    return QString::number(count) + QLatin1Char(' ') + PluralWord(count, forms);
}

} // namespace platform
