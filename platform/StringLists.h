// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// String-list behaviour the program relies on: finding an item without regard
// to letter case, and sorting as text ('1', '10', '2').
#include <QStringList>

namespace platform {

// Index of the first item equal to `text` without regard to case, or -1.
int IndexOfText(const QStringList &list, const QString &text);

// Sorts the list as text, without regard to case (so '10' comes before '2').
void SortAsText(QStringList &list);

} // namespace platform
