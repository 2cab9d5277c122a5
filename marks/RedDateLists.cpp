// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/RedDateLists.h"

#include "marks/MarkFiles.h"
#include "marks/StringR.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/StringLists.h"

#include <QDir>

namespace {

// The file must exist before a value is written into it. A file that cannot
// be created is left to WriteList, which reports the write that then fails.
void EnsureFileExists(const QString &fileName)
{
    if (platform::FileExists(fileName))
        return;
    try {
        platform::CreateEmptyFile(fileName);
    } catch (const platform::FileCreateError &) {
    }
}

// Writes a list; a write that fails is reported with the file's name.
bool WriteList(const QString &fileName, const QString &section, const QString &key,
               const QString &value)
{
    if (!WriteIniValue(fileName, section, key, value))
        throw platform::IniWriteError(QDir::toNativeSeparators(fileName));
    return true;
}

QStringList SplitDays(const QString &value)
{
    QStringList days;
    SplitToList(value, QLatin1Char(','), &days);
    return days;
}

} // namespace

QString RedDatesKey(int colourIndex)
{
    if (colourIndex < 0 || colourIndex >= int(kRedDateLists.size()))
        colourIndex = 0;
    return QLatin1String(kRedDateLists[std::size_t(colourIndex)].key);
}

bool TryAddRedDate(const QString &fileName, const QString &section, const QString &key,
                   const QString &day)
{
    EnsureFileExists(fileName);
    const QString value = ReadIniValue(fileName, section, key);
    if (value.isEmpty())
        return WriteList(fileName, section, key, day);
    QStringList days = SplitDays(value);
    if (platform::IndexOfText(days, day) >= 0)
        return false;
    days.append(day);
    platform::SortAsText(days);
    return WriteList(fileName, section, key, JoinList(&days, QLatin1Char(',')));
}

bool TryDeleteRedDate(const QString &fileName, const QString &section, const QString &key,
                      const QString &day)
{
    EnsureFileExists(fileName);
    const QString value = ReadIniValue(fileName, section, key);
    if (value.isEmpty())
        return false;
    QStringList days = SplitDays(value);
    const int index = platform::IndexOfText(days, day);
    if (index < 0)
        return false;
    days.removeAt(index);
    return WriteList(fileName, section, key, JoinList(&days, QLatin1Char(',')));
}
