// SPDX-License-Identifier: GPL-3.0-or-later
// Fills a data folder as a user's is after a year of use, for the probes that
// start the program on it (first_window.sh, month_step.sh):
//
//   full_data_folder DIR YEAR
//
// a note on every day of YEAR, the shifts of four crews on 12-hour shifts
// (shifts.ini), the production calendar shipped with the program shown as a
// layer (calendar.ini; the rest as at a first start). Every file is Windows-1251
// with CR LF lines, as the program writes them.
#include "calendar/DateStyles.h"
#include "calendar/ShiftPattern.h"
#include "marks/MarkFiles.h"
#include "marks/ShiftFile.h"
#include "platform/AnsiText.h"

#include <QDate>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace {

bool WriteAnsi(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(platform::EncodeAnsi(text)) >= 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: full_data_folder DIR YEAR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const int year = std::atoi(argv[2]);
    QString notes = QStringLiteral("[%1]\r\n").arg(year);
    for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1))
        notes += day.toString(QStringLiteral("dd.MM.yyyy")) +
                 QStringLiteral("=Заметка на %1: позвонить, купить, не забыть\r\n")
                     .arg(day.toString(QStringLiteral("d.M")));
    ShiftSchedule shifts = DefaultShiftSchedule(JdnFromGregorian({year, 1, 1}));
    ApplyPreset(shifts, ShiftPresets().back());
    const QString settings = QStringLiteral("[Settings]\r\nShowProduction=1\r\n");
    const bool written = WriteAnsi(dir + kEventsFileName, notes) &&
                         WriteShiftFile(dir + kShiftsFileName, shifts) &&
                         QFile::copy(QStringLiteral(ORVALEN_DATA_DIR "/production.ini"),
                                     dir + kProductionFileName) &&
                         WriteAnsi(dir + QStringLiteral("calendar.ini"), settings);
    if (!written) {
        std::fprintf(stderr, "full_data_folder: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
