// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared routines for INI values and delimited day lists. None of them raises
// an error to its caller.
#include <QChar>
#include <QString>
#include <QStringList>

// The value, or empty; never creates the file; swallows every error.
QString ReadIniValue(const QString &fileName, const QString &section, const QString &key);
// Writes only into an existing file; swallows every error. Returns whether
// the file now holds the value (false: missing file or failed write).
bool WriteIniValue(const QString &fileName, const QString &section, const QString &key,
                   const QString &value);

// Appends the items of `text` to `list` (nothing when list is null).
void SplitToList(const QString &text, QChar delim, QStringList *list);
QString JoinList(const QStringList *list, QChar delim);
int CountItems(const QString &text, QChar delim);

// `dir` and `fileName` joined by the platform's separator ('/' here, '\' on Windows),
// unless `dir` ends in a separator already (on Windows '/' too).
QString JoinPath(const QString &dir, const QString &fileName);
QString RemoveChar(const QString &text, QChar ch);
