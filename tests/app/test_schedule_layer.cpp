// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule's layer alone, against a small fake of the window: its menu
// items, its keys of calendar.ini, the work days it tints, what it says of a
// day and its legend entry.
#include "FakeCalendarWindow.h"
#include "TestSupport.h"

#include "app/schedule/ScheduleLayer.h"
#include "platform/AnsiText.h"
#include "platform/IniFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral("Settings");

class ScheduleLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // 2026 begins on a Thursday; May 2026 on a Friday.
        m_window.year = FakeCalendarWindow::Table(2026, false, 3);
    }

    QString File(const QString &name) const { return m_dir.filePath(name); }
    void Write(const QString &name, const QString &text) const
    {
        ASSERT_TRUE(testsupport::WriteBytes(File(name), platform::EncodeAnsi(text)));
    }
    // The cell of day `day` (1..31) of May 2026.
    static DayCell May(int day) { return CellOfDay(day - 1, 4); }

    QTemporaryDir m_dir;
    FakeCalendarWindow m_window{m_dir.path() + QLatin1Char('/')};
    QObject m_owner;
};

TEST_F(ScheduleLayerTest, MenuItemsFollowEachOtherAtTheSchedulesPlace)
{
    ScheduleLayer layer(m_window, &m_owner);
    EXPECT_EQ(m_window.ItemNames(MenuPlace::ServiceSchedule),
              (QStringList{"mnShowPeriod", "mnClearPeriod"}));
    EXPECT_EQ(layer.mnShowPeriod->text(), QStringLiteral("Показывать график"));
    EXPECT_TRUE(layer.mnShowPeriod->isCheckable());
    EXPECT_FALSE(layer.mnShowPeriod->isChecked());
    EXPECT_EQ(layer.mnClearPeriod->text(), QStringLiteral("Убрать график"));
    EXPECT_EQ(layer.Layer(), &layer);
    EXPECT_FALSE(layer.UnderNumbers());
}

TEST_F(ScheduleLayerTest, TintsTheWorkDaysOfItsYearOnlyWhileShown)
{
    Write(QStringLiteral("perioday.ini"),
          QStringLiteral("[2026]\r\nМай=4,5,12,07\r\n[2027]\r\nМай=6\r\n"));
    ScheduleLayer layer(m_window, &m_owner);
    const LayerMonth may{m_window.year, 4, false};
    const GridContent plain = FakeCalendarWindow::Numbers(m_window.year, 4);

    GridContent content = plain;
    layer.Paint(may, content);
    for (const auto &column : content.tints)
        for (std::uint32_t tint : column)
            EXPECT_EQ(tint, kNoMark); // hidden: nothing

    layer.mnShowPeriod->trigger();
    EXPECT_EQ(m_window.fills, 1); // the grids are filled again with it
    layer.Paint(may, content);
    const std::uint32_t colour = ScheduleSettings().Colour;
    for (int day = 1; day <= 31; ++day) {
        const DayCell cell = May(day);
        const bool work = day == 4 || day == 5 || day == 12; // "07" marks nothing
        EXPECT_EQ(content.tints[cell.weekday][cell.week], work ? colour : kNoMark) << day;
        // The numbers keep their colours: a red holiday on a work day shows both.
        EXPECT_EQ(content.colours[cell.weekday][cell.week], plain.colours[cell.weekday][cell.week])
            << day;
    }

    // A screen reader hears it of a tinted day, and the legend names it.
    const DaySaying saying = layer.Say(may);
    ASSERT_TRUE(saying.words);
    EXPECT_FALSE(saying.toolTip);
    EXPECT_EQ(saying.words(4, content), QStringList{QStringLiteral("рабочий день графика")});
    EXPECT_TRUE(saying.words(6, content).isEmpty());
    std::vector<LegendEntry> entries;
    layer.AddLegend({&plain}, entries);
    EXPECT_TRUE(entries.empty());
    layer.AddLegend({&plain, &content}, entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, QStringLiteral("Рабочий день графика"));
    EXPECT_EQ(entries[0].sample.tint, colour);
}

TEST_F(ScheduleLayerTest, KeysAreWrittenOnlyOnceTheyDifferAndReadBack)
{
    Write(QStringLiteral("calendar.ini"), QStringLiteral("[Settings]\r\nmodeDays=0\r\n"));
    {
        ScheduleLayer layer(m_window, &m_owner);
        TIniFile ini(File(QStringLiteral("calendar.ini")));
        layer.ReadSettings(ini, kSection);
        layer.WriteSettings(ini, kSection);
    }
    EXPECT_EQ(testsupport::ReadBytes(File(QStringLiteral("calendar.ini"))),
              QByteArray("[Settings]\r\nmodeDays=0\r\n"));

    // A schedule added in blue: shown in its colour, and both keys say so.
    {
        ScheduleLayer layer(m_window, &m_owner);
        layer.ScheduleAdded(0x00FF0000u);
        EXPECT_TRUE(layer.mnShowPeriod->isChecked());
        TIniFile ini(File(QStringLiteral("calendar.ini")));
        layer.WriteSettings(ini, kSection);
    }
    EXPECT_EQ(testsupport::ReadBytes(File(QStringLiteral("calendar.ini"))),
              QByteArray("[Settings]\r\nmodeDays=0\r\nShowPeriod=1\r\nPeriodColor=16711680\r\n"));

    Write(QStringLiteral("perioday.ini"), QStringLiteral("[2026]\r\nМай=4\r\n"));
    ScheduleLayer again(m_window, &m_owner);
    again.ReadSettings(TIniFile(File(QStringLiteral("calendar.ini"))), kSection);
    EXPECT_TRUE(again.mnShowPeriod->isChecked());
    GridContent content = FakeCalendarWindow::Numbers(m_window.year, 4);
    again.Paint({m_window.year, 4, false}, content);
    EXPECT_EQ(content.tints[May(4).weekday][May(4).week], 0x00FF0000u);
}

} // namespace
