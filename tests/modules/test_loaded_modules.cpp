// SPDX-License-Identifier: GPL-3.0-or-later
// The modules as the Linux program loads them (modules/): this test is built
// as the program is, with the calls into the modules instead of their code,
// and runs beside them in the build folder. A module's library is mapped
// only once one of its functions is first called; the calls then do what the
// linked-in code does; a module that is not there is named in the error.
#include "TestSupport.h"
#include "app/print/PrintDevices.h"
#include "marks/ICalendarFormat.h"
#include "modules/ModuleLoader.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Whether a file whose name holds `part` is mapped into this process.
bool Mapped(const QString &part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    EXPECT_TRUE(maps.open(QIODevice::ReadOnly));
    return QString::fromLocal8Bit(maps.readAll()).contains(part);
}

} // namespace

TEST(LoadedModules, AreLookedForBesideTheProgramThenWhereTheInstallPutsThem)
{
    EXPECT_EQ(ModuleFiles(QStringLiteral("/opt/o/bin"), QStringLiteral("../lib/orvalen"),
                          QStringLiteral("print")),
              (QStringList{QStringLiteral("/opt/o/bin/orvalen-print.so"),
                           QStringLiteral("/opt/o/lib/orvalen/orvalen-print.so")}));
    EXPECT_EQ(ModuleFiles(QStringLiteral("/b"), QStringLiteral("."), QStringLiteral("icalendar")),
              QStringList{QStringLiteral("/b/orvalen-icalendar.so")});
}

TEST(LoadedModules, TheICalendarModuleIsLoadedAtItsFirstCall)
{
    ASSERT_FALSE(Mapped(QStringLiteral("libical"))) << "linked in, not loaded";
    CalendarEvent event;
    event.uid = QStringLiteral("a@orvalen");
    event.day = QDate(2027, 3, 8);
    event.yearly = true;
    event.summary = QStringLiteral("Праздник");
    const QByteArray written =
        FormatICalendar({event}, QDateTime(QDate(2027, 1, 1), QTime(9, 0), Qt::UTC));
    EXPECT_TRUE(Mapped(QStringLiteral("orvalen-icalendar.so")));
    EXPECT_TRUE(Mapped(QStringLiteral("libical")));
    const auto read = ParseCalendarEvents(written);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->front().summary, event.summary);
    EXPECT_EQ(read->front().day, event.day);
    QString error;
    const auto days = ParseICalendarDays(written, &error);
    ASSERT_TRUE(days.has_value()) << error.toStdString();
    EXPECT_EQ(days->days.front(), event.day);
}

TEST(LoadedModules, ThePrintModuleIsLoadedAtItsFirstCall)
{
    ASSERT_FALSE(Mapped(QStringLiteral("libQt6PrintSupport"))) << "linked in, not loaded";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sheets.pdf"));
    const int sheets =
        PrintToPdf({QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
                    QStringLiteral("Январь 2027"), false},
                   file, [](QPagedPaintDevice &device) {
                       QPainter painter(&device);
                       painter.drawText(100, 100, QStringLiteral("1"));
                       return 1;
                   });
    EXPECT_EQ(sheets, 1);
    EXPECT_TRUE(Mapped(QStringLiteral("orvalen-print.so")));
    EXPECT_TRUE(testsupport::ReadBytes(file).startsWith("%PDF"));
}

TEST(LoadedModules, AModuleThatIsNotThereIsNamed)
{
    try {
        ModuleTable(QStringLiteral("absent"), 8);
        FAIL() << "no error";
    } catch (const platform::PlatformError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("«absent»")))
            << error.Message().toStdString();
    }
}
