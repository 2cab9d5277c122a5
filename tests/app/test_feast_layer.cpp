// SPDX-License-Identifier: GPL-3.0-or-later
// The day tooltips and the Paschalia alone, against a small fake of the
// window: the submenu, the feasts marked, what the tooltip and a screen
// reader say of a day, the legend and the key of calendar.ini.
#include "FakeCalendarWindow.h"
#include "TestSupport.h"

#include "app/feasts/FeastLayer.h"
#include "calendar/DayToolTip.h"
#include "platform/IniFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral("Settings");

TEST(FeastLayer, TheChosenPaschaliaMarksSaysAndListsItsFeasts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeCalendarWindow window(dir.path() + QLatin1Char('/'));
    QObject owner;
    FeastLayer feasts(window, &owner);
    EXPECT_EQ(window.ItemNames(MenuPlace::ServiceLast), QStringList{"mnPaschalia"});
    EXPECT_EQ(feasts.mnPaschalia->actions(),
              (QList<QAction *>{feasts.mnPaschaliaNone, feasts.mnPaschaliaOrthodox,
                                feasts.mnPaschaliaWestern}));
    EXPECT_TRUE(feasts.mnPaschaliaNone->isChecked());

    // April 2026 (the year begins on a Thursday): Orthodox Easter on the 12th.
    const TYear year = FakeCalendarWindow::Table(2026, false, 3);
    const LayerMonth april{year, 3, false};
    const DayCell easter = CellOfDay(11, year.Months[3].FirstDay);
    GridContent none = FakeCalendarWindow::Numbers(year, 3);
    feasts.Paint(april, none);
    EXPECT_EQ(none.feasts[easter.weekday][easter.week], kNoMark);
    // Without feasts the tooltip is the day in both styles alone.
    EXPECT_EQ(feasts.Say(april).toolTip(12),
              QStringList{DayToolTip({2026, 4, 12}, false, QString())});

    feasts.mnPaschaliaOrthodox->trigger();
    EXPECT_EQ(window.fills, 1);
    feasts.mnPaschaliaOrthodox->trigger(); // the same choice: nothing again
    EXPECT_EQ(window.fills, 1);
    GridContent marked = FakeCalendarWindow::Numbers(year, 3);
    feasts.Paint(april, marked);
    EXPECT_EQ(marked.feasts[easter.weekday][easter.week], clPaschalia);
    const DaySaying saying = feasts.Say(april);
    EXPECT_EQ(saying.toolTip(12), QStringList{DayToolTip({2026, 4, 12}, false, "Пасха")});
    EXPECT_EQ(saying.words(12, marked), QStringList{"Пасха"});
    EXPECT_TRUE(saying.words(13, marked).isEmpty());

    std::vector<LegendEntry> entries;
    feasts.AddLegend({&none}, entries);
    EXPECT_TRUE(entries.empty());
    feasts.AddLegend({&none, &marked}, entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, QStringLiteral("Праздник Пасхалии"));
    EXPECT_EQ(entries[0].sample.feast, clPaschalia);
}

TEST(FeastLayer, ItsKeyIsWrittenOnlyOnceItIsNotNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeCalendarWindow window(dir.path() + QLatin1Char('/'));
    QObject owner;
    const QString file = dir.filePath(QStringLiteral("calendar.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(file, "[Settings]\r\nmodeDays=0\r\n"));
    {
        FeastLayer feasts(window, &owner);
        TIniFile ini(file);
        feasts.ReadSettings(ini, kSection);
        feasts.WriteSettings(ini, kSection);
    }
    EXPECT_EQ(testsupport::ReadBytes(file), QByteArray("[Settings]\r\nmodeDays=0\r\n"));
    {
        FeastLayer feasts(window, &owner);
        feasts.mnPaschaliaWestern->trigger();
        TIniFile ini(file);
        feasts.WriteSettings(ini, kSection);
    }
    EXPECT_EQ(testsupport::ReadBytes(file),
              QByteArray("[Settings]\r\nmodeDays=0\r\nPaschalia=2\r\n"));
    FeastLayer again(window, &owner);
    again.ReadSettings(TIniFile(file), kSection);
    EXPECT_EQ(again.FPaschalia, Paschalia::Western);
    EXPECT_TRUE(again.mnPaschaliaWestern->isChecked());
    EXPECT_FALSE(again.mnPaschaliaNone->isChecked());
}

} // namespace
