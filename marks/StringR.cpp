// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/StringR.h"

#include "platform/Files.h"
#include "platform/IniFile.h"

QString ReadIniValue(const QString &fileName, const QString &section, const QString &key)
{
    // A read never creates the file: a missing one reads as empty.
    try {
        const TIniFile ini(fileName);
        return ini.ReadString(section, key, QString());
    } catch (...) {
        return QString(); // a failed read is dropped without a message
    }
}

bool WriteIniValue(const QString &fileName, const QString &section, const QString &key,
                   const QString &value)
{
    if (!platform::FileExists(fileName))
        return false; // callers that must write into a missing file create it first
    try {
        TIniFile ini(fileName);
        ini.WriteString(section, key, value);
        return true;
    } catch (...) {
        return false; // a failed write is lost without a message
    }
}

void SplitToList(const QString &text, QChar delim, QStringList *list)
{
    if (list == nullptr)
        return;
    QStringList items = text.split(delim);
    // The part after the last delimiter is an item only when it is not empty;
    // a text without a delimiter is one item even when empty.
    if (items.size() > 1 && items.back().isEmpty())
        items.removeLast();
    list->append(items);
}

QString JoinList(const QStringList *list, QChar delim)
{
    return list == nullptr ? QString() : list->join(delim);
}

int CountItems(const QString &text, QChar delim)
{
    if (text.isEmpty())
        return 0;
    const int delimiters = int(text.count(delim));
    if (delimiters == 0)
        return 1;
    return text.endsWith(delim) ? delimiters : delimiters + 1;
}

QString JoinPath(const QString &dir, const QString &fileName)
{
    // On Windows a folder may end in either separator ('/' from Qt, '\' from
    // the system): either one is the separator already there.
    if (!dir.isEmpty() && (dir.endsWith(platform::PathSeparator()) || dir.endsWith(u'/')))
        return dir + fileName;
    return dir + platform::PathSeparator() + fileName;
}

QString RemoveChar(const QString &text, QChar ch)
{
    return QString(text).remove(ch);
}
