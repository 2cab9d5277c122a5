#include "marks/PeriodSchedule.h"

#include "calendar/PeriodDays.h"
#include "marks/StringR.h"
#include "platform/Errors.h"
#include "platform/Files.h"

#include <QFile>
#include <algorithm>

namespace {

constexpr int kDecember = 11;

} // namespace

int FollowingMonths(std::uint8_t calendarStyle, int startMonth, int chosenMonth)
{
    int following = 0;
    switch (calendarStyle) {
    case kStyleThreeMonths: // the chosen month and the one after it are shown
        following = chosenMonth - startMonth + 1;
        break;
    case kStyleSixMonths: // four months after the chosen one are shown
        following = chosenMonth - startMonth + 4;
        break;
    default:
        break;
    }
    // The year table ends with December: months of the next year are never
    // written, but December itself is, whatever the start month.
    return std::clamp(following, 0, kDecember - startMonth);
}

std::vector<PeriodMonth> MakeSchedule(const TYear &year, int startMonth, int startDay,
                                      int workCount, int restCount, int following)
{
    std::vector<PeriodMonth> months;
    if (startMonth < 0 || startMonth > kDecember)
        return months;
    const auto work = std::int8_t(workCount);
    const auto rest = std::int8_t(restCount);

    QString dayList;
    std::int8_t carry =
        MakePeriodDays(0, std::int8_t(startDay),
                       std::int8_t(year.Months[std::size_t(startMonth)].Days), work, rest, dayList);
    months.push_back({startMonth, dayList});

    for (int k = 1; k <= following && startMonth + k <= kDecember; ++k) {
        // Below 0: the next work block starts on day -carry. Otherwise `carry`
        // work days are still due on days 1, 2, ..., and the next block starts
        // after them and a full rest block.
        const std::int8_t carried = carry < 0 ? std::int8_t(0) : carry;
        const std::int8_t start = carry < 0 ? std::int8_t(-carry) : std::int8_t(rest + carry + 1);
        const int month = startMonth + k;
        dayList.clear();
        carry = MakePeriodDays(carried, start, std::int8_t(year.Months[std::size_t(month)].Days),
                               work, rest, dayList);
        months.push_back({month, dayList});
    }
    return months;
}

void WriteSchedule(const QString &fileName, std::int32_t yearNumber, const QStringList &monthNames,
                   const std::vector<PeriodMonth> &months)
{
    // The file holds only the schedule written now. An old file that cannot
    // be removed is written into; one that cannot be created drops the writes.
    QFile::remove(fileName);
    try {
        platform::CreateEmptyFile(fileName);
    } catch (const platform::FileCreateError &) {
    }
    const QString section = QString::number(yearNumber);
    for (const PeriodMonth &month : months)
        WriteIniValue(fileName, section, monthNames.value(month.Month), month.DayList);
}
