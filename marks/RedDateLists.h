// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Adding and removing one day in a colour list of reddates.ini. Pure file
// logic, no widgets: the dialog hands over the texts the user chose.
#include <QString>
#include <QStringList>

// The names of the five colours, in the order of the colour items (and of
// kRedDateLists): the items of the dialog's colour list.
inline const QStringList kRedDateColourNames = {
    QStringLiteral("Красный"), QStringLiteral("Синий"), QStringLiteral("Зелёный"),
    QStringLiteral("Морской"), QStringLiteral("Фиолетовый")};

// The key of the colour item: "RedDates", "BlueDates", "LimeDates",
// "AquaDates", "FuchsiaDates"; any other index gives "RedDates".
QString RedDatesKey(int colourIndex);

// Tries to add `day` to the list under `key` in `section`, keeping it sorted
// as text ('1,10,2'); creates the file empty first when it is missing.
// Returns true when the file now holds the longer list, false when the day
// was already listed; throws platform::IniWriteError naming the file when
// the list could not be written (the file then holds what it held).
[[nodiscard]] bool TryAddRedDate(const QString &fileName, const QString &section,
                                 const QString &key, const QString &day);

// Tries to remove the first occurrence of `day` from the list, keeping the
// order of the others; an emptied list stays as an empty value. Creates the
// file empty first when it is missing. Returns true when the file now holds
// the shorter list, false when the day was not listed; throws
// platform::IniWriteError naming the file when the list could not be written.
[[nodiscard]] bool TryDeleteRedDate(const QString &fileName, const QString &section,
                                    const QString &key, const QString &day);
