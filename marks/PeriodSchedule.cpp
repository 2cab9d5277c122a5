// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/PeriodSchedule.h"

#include "calendar/PeriodDays.h"
#include "platform/Files.h"
#include "platform/Profile.h"

#include <QFile>
#include <algorithm>

namespace {

constexpr int kMonthsInYear = 12;

// How many months the layout shows after the chosen one.
int ShownAfterChosen(std::uint8_t layoutItem)
{
    switch (layoutItem) {
    case kLayoutThreeMonths:
        return 1;
    case kLayoutSixMonths:
        return 4;
    default:
        return 0;
    }
}

} // namespace

int FollowingMonths(std::uint8_t layoutItem, int startMonth, int chosenMonth)
{
    // Months are counted from January of the chosen year, so the last month
    // shown may lie in the next year (up to 11 + 4 = 15, April).
    const int lastShown = chosenMonth + ShownAfterChosen(layoutItem);
    return std::max(lastShown - startMonth, kScheduleMonthsAhead);
}

std::vector<PeriodMonth> MakeSchedule(const TYear &year, const TYear &nextYear, int startMonth,
                                      int startDay, int workCount, int restCount, int following)
{
    std::vector<PeriodMonth> months;
    if (startMonth < 0 || startMonth >= kMonthsInYear)
        return months;
    const auto work = std::int8_t(workCount);
    const auto rest = std::int8_t(restCount);

    QString dayList;
    std::int8_t carry =
        MakePeriodDays(0, std::int8_t(startDay),
                       std::int8_t(year.Months[std::size_t(startMonth)].Days), work, rest, dayList);
    months.push_back({year.Year, startMonth, dayList});

    for (int k = 1; k <= following; ++k) {
        // Months 12..23 counted from January of `year` belong to the next year.
        const int index = startMonth + k;
        if (index >= 2 * kMonthsInYear)
            break;
        const TYear &table = index < kMonthsInYear ? year : nextYear;
        if (table.Year > kLastScheduleYear)
            break;
        const int month = index % kMonthsInYear;
        // Below 0: the next work block starts on day -carry. Otherwise `carry`
        // work days are still due on days 1, 2, ..., and the next block starts
        // after them and a full rest block. The year end changes nothing.
        const std::int8_t carried = carry < 0 ? std::int8_t(0) : carry;
        const std::int8_t start = carry < 0 ? std::int8_t(-carry) : std::int8_t(rest + carry + 1);
        dayList.clear();
        carry = MakePeriodDays(carried, start, std::int8_t(table.Months[std::size_t(month)].Days),
                               work, rest, dayList);
        months.push_back({table.Year, month, dayList});
    }
    return months;
}

QByteArray ScheduleFileBytes(const std::vector<PeriodMonth> &months, const QStringList &monthNames)
{
    // Each key goes in as a profile write would put it into the file built
    // so far, so the layout is the one every reader of the file knows.
    std::vector<platform::ProfileValue> values;
    values.reserve(months.size());
    for (const PeriodMonth &month : months)
        values.push_back(
            {QString::number(month.Year), monthNames.value(month.Month), month.DayList});
    return platform::WithProfileValues(QByteArray(), values);
}

bool WriteSchedule(const QString &fileName, const QStringList &monthNames,
                   const std::vector<PeriodMonth> &months)
{
    return platform::ReplaceFileContent(fileName, ScheduleFileBytes(months, monthNames));
}

bool RemoveSchedule(const QString &fileName)
{
    if (QFile::remove(fileName) || !platform::FileExists(fileName))
        return true;
    return platform::ReplaceFileContent(fileName, QByteArray());
}
