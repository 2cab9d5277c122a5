// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StringLists.h"

#include <algorithm>

namespace platform {

int IndexOfText(const QStringList &list, const QString &text)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void SortAsText(QStringList &list)
{
    // Character by character, so '10' sorts before '2'; stable, so items that
    // differ only in case keep the order they had.
    std::stable_sort(list.begin(), list.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

} // namespace platform
