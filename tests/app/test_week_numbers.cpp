// SPDX-License-Identifier: GPL-3.0-or-later
// The week numbers' menu item and key alone, against a small fake of the
// window: the item shows or hides the grids' strips, the key is written only
// once the numbers are shown.
#include "FakeCalendarWindow.h"
#include "TestSupport.h"

#include "app/weeks/WeekNumbers.h"
#include "platform/AnsiText.h"
#include "platform/IniFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral("Settings");

TEST(WeekNumbers, ItemShowsAndHidesTheStripsAndItsKeyIsWrittenOnlyWhenOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeCalendarWindow window(dir.path() + QLatin1Char('/'));
    QObject owner;
    const QString file = dir.filePath(QStringLiteral("calendar.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(file, "[Settings]\r\nmodeDays=0\r\n"));

    WeekNumbers weeks(window, &owner);
    EXPECT_EQ(window.ItemNames(MenuPlace::ServiceWeeks), QStringList{"mnWeekNumbers"});
    EXPECT_EQ(weeks.mnWeekNumbers->text(), QStringLiteral("Номера недель"));
    ASSERT_TRUE(weeks.mnWeekNumbers->isCheckable());
    weeks.ReadSettings(TIniFile(file), kSection);
    EXPECT_FALSE(weeks.mnWeekNumbers->isChecked());
    {
        TIniFile ini(file);
        weeks.WriteSettings(ini, kSection);
    }
    EXPECT_EQ(testsupport::ReadBytes(file), QByteArray("[Settings]\r\nmodeDays=0\r\n"));

    weeks.mnWeekNumbers->trigger();
    weeks.mnWeekNumbers->trigger();
    weeks.mnWeekNumbers->trigger();
    EXPECT_EQ(window.weekStrips, (std::vector<bool>{false, true, false, true}));
    {
        TIniFile ini(file);
        weeks.WriteSettings(ini, kSection);
    }
    EXPECT_EQ(testsupport::ReadBytes(file),
              QByteArray("[Settings]\r\nmodeDays=0\r\nShowWeekNumbers=1\r\n"));

    WeekNumbers again(window, &owner);
    window.weekStrips.clear();
    again.ReadSettings(TIniFile(file), kSection);
    EXPECT_TRUE(again.mnWeekNumbers->isChecked());
    EXPECT_EQ(window.weekStrips, std::vector<bool>{true});
}

} // namespace
