// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ListedDays.h"

#include <bitset>

// Collects the valid day numbers in a bit set, then colours the cells that show them. An entry
// counts only if its number, written back, gives the same text: "31" passes, "+7" and "32" are
// dropped.
void PaintListedDays(const QStringList &days, GridContent &content, std::uint32_t colour)
{
    std::bitset<32> marked;
    for (const QString &entry : days) {
        bool isNumber = false;
        const int day = entry.toInt(&isNumber);
        if (isNumber && day >= 1 && day <= 31 && QString::number(day) == entry)
            marked.set(static_cast<std::size_t>(day));
    }
    for (std::size_t d = 0; d < content.days.size(); ++d)
        for (std::size_t w = 0; w < content.days[d].size(); ++w)
            if (marked.test(content.days[d][w])) // day 0, an empty cell, is never set
                content.colours[d][w] = colour;
}
