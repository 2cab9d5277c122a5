// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Импорт производственного календаря...": published production calendars
// (xmlcalendar's XML or JSON, one file or several) read, merged by year and
// stored in the data folder, each year in the file of its country
// (production.ini, production-by.ini, ...), replacing that year whole. No
// widgets: the question before a year is replaced is the caller's.
#include "marks/ProductionFormats.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// One file to read: its name (as the user is told it) and its bytes.
struct PublishedFile {
    QString name;
    QByteArray bytes;
};

// The years of `files`, each year of each country once (a later file's year
// wins over an earlier one's), in order of country and year; a file that
// names no country goes to `country`. When a file cannot be read, no year at
// all, and `error` names the file and where it is broken.
struct PublishedYears {
    std::vector<PublishedYear> years; // country always set
    QString error;
};
PublishedYears ReadPublishedFiles(const std::vector<PublishedFile> &files,
                                  ProductionCountry country);

// "2027", or "2026, Беларусь" when the country is not Russia.
QString PublishedYearName(const PublishedYear &year);

// "2027: 118 выходных, 4 сокращённых дня; норма 1972 ч" (at 40 hours a
// week), with the country after the year when it is not Russia
// ("2026, Беларусь: ...").
QString PublishedYearSummary(const PublishedYear &year);

// Whether storing `year` would change what the calendar of its country
// already holds for it in `dataFolder` (the built-in data and the user's
// file): the year is there, and otherwise than in the file read.
bool ReplacesHeldYear(const QString &dataFolder, const PublishedYear &year);

// Stores each year in its country's file in `dataFolder` (created when
// missing), the year's section replaced whole; the other years stay. Throws
// platform::IniWriteError when a file cannot be written.
void StorePublishedYears(const QString &dataFolder, const std::vector<PublishedYear> &years);

// The whole import of `fileNames` into `dataFolder`: read (a file that
// cannot be read or is broken stops it before anything is written), the
// years that would replace data the calendar holds put to `replaceYears`
// in one question ("2027", "2026, Беларусь"; false keeps those years as they
// are), the rest stored. `message` says what was read, one line per year,
// or why nothing was.
struct PublishedImportOutcome {
    bool ok = false;
    QString message;
    std::vector<PublishedYear> stored;
};
PublishedImportOutcome
ImportPublishedFiles(const QStringList &fileNames, const QString &dataFolder,
                     ProductionCountry country,
                     const std::function<bool(const QStringList &years)> &replaceYears);
