// SPDX-License-Identifier: GPL-3.0-or-later
// Which files an iCalendar import may add its days to: mark files and the
// production calendar; the program's other files refused by their place in
// the data folder and by what they hold, wherever they lie.
#include "marks/ImportTarget.h"

#include "TestSupport.h"
#include "platform/AnsiText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ImportTargetTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString data;      // the data folder
    QString elsewhere; // a folder of the user's

    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        data = root.filePath(QStringLiteral("data"));
        elsewhere = root.filePath(QStringLiteral("мои файлы"));
        ASSERT_TRUE(QDir().mkpath(data));
        ASSERT_TRUE(QDir().mkpath(elsewhere));
    }
    static void Write(const QString &file, const QString &text)
    {
        ASSERT_TRUE(testsupport::WriteBytes(file, platform::EncodeAnsi(text)));
    }
    static void Copy(const QString &fixture, const QString &file)
    {
        ASSERT_TRUE(QFile::copy(testsupport::DataPath(fixture), file)) << fixture.toStdString();
    }
    static QString ShippedProduction()
    {
        return testsupport::DataPath(QStringLiteral("../../data/production.ini"));
    }
    ImportTargetChoice Choose(const QString &file) const { return ChooseImportTarget(file, data); }
};

TEST_F(ImportTargetTest, MarkFilesAndTheProductionCalendarAreTaken)
{
    const QString job = QDir(data).filePath(QStringLiteral("jobdates.ini"));
    EXPECT_EQ(Choose(job).target, ImportTargetChoice::MarkFile); // missing: created by the import
    Write(job, QStringLiteral("; даты работы\r\n[2025]\r\nМарт=3,8\r\nапрель=1\r\n[0]\r\n"));
    EXPECT_EQ(Choose(job).target, ImportTargetChoice::MarkFile);
    Copy(QStringLiteral("jobdates_2005.ini"), QDir(elsewhere).filePath(QStringLiteral("a.ini")));
    EXPECT_EQ(Choose(QDir(elsewhere).filePath(QStringLiteral("a.ini"))).target,
              ImportTargetChoice::MarkFile);
    Copy(QStringLiteral("jobdates_utf8_bom.ini"), QDir(data).filePath(QStringLiteral("b.ini")));
    EXPECT_EQ(Choose(QDir(data).filePath(QStringLiteral("b.ini"))).target,
              ImportTargetChoice::MarkFile);
    Write(QDir(elsewhere).filePath(QStringLiteral("empty.ini")), QString());
    EXPECT_EQ(Choose(QDir(elsewhere).filePath(QStringLiteral("empty.ini"))).target,
              ImportTargetChoice::MarkFile);
    // A copy of perioday.ini elsewhere is a mark file of the user's.
    Write(QDir(elsewhere).filePath(QStringLiteral("perioday.ini")),
          QStringLiteral("[2026]\r\nЯнварь=19,20\r\n"));
    EXPECT_EQ(Choose(QDir(elsewhere).filePath(QStringLiteral("perioday.ini"))).target,
              ImportTargetChoice::MarkFile);

    // production.ini, in the data folder or not, missing or the shipped one.
    const QString production = QDir(data).filePath(QStringLiteral("production.ini"));
    EXPECT_EQ(Choose(production).target, ImportTargetChoice::Production);
    ASSERT_TRUE(QFile::copy(ShippedProduction(), production));
    EXPECT_EQ(Choose(production).target, ImportTargetChoice::Production);
    EXPECT_EQ(KindByContent(production), DataFileKind::Production);
    EXPECT_EQ(Choose(QDir(elsewhere).filePath(QStringLiteral("PRODUCTION.INI"))).target,
              ImportTargetChoice::Production);
    EXPECT_TRUE(Choose(production).refusal.isEmpty());
}

TEST_F(ImportTargetTest, TheProgramsOwnFilesAreRefusedByTheirPlace)
{
    struct Case {
        const char *name;
        const char *words; // what the refusal says the file holds
    } const cases[] = {
        {"calendar.ini", "свои настройки"},
        {"events.ini", "заметки"},
        {"unrecorded-notes.ini", "заметки"},
        {"shifts.ini", "график смен"},
        {"Shifts.INI", "график смен"},
        {"perioday.ini", "рабочие дни графика «Период...»"},
        {"reddates.ini", "красные даты"},
        {"reminders.ini", "напоминания"},
        {"jobdates-names.ini", "названия импортированных дней"},
    };
    for (const Case &c : cases) {
        // Missing or present, empty or of the mark layout: the place decides.
        const QString file = QDir(data).filePath(QString::fromUtf8(c.name));
        for (const QString &content : {QString(), QStringLiteral("[2025]\r\nМарт=3\r\n")}) {
            if (!content.isNull())
                Write(file, content);
            const ImportTargetChoice choice = Choose(file);
            EXPECT_EQ(choice.target, ImportTargetChoice::Refused) << c.name;
            EXPECT_TRUE(choice.refusal.contains(QString::fromUtf8(c.name))) << c.name;
            EXPECT_TRUE(choice.refusal.contains(QString::fromUtf8(c.words)))
                << c.name << ": " << choice.refusal.toStdString();
            EXPECT_TRUE(choice.refusal.contains(QStringLiteral("jobdates.ini")));
        }
    }
    // The data folder named otherwise (a trailing separator, a link to it).
    EXPECT_EQ(
        ChooseImportTarget(QDir(data).filePath(QStringLiteral("shifts.ini")), data + '/').target,
        ImportTargetChoice::Refused);
#ifndef Q_OS_WIN
    const QString link = root.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(data, link));
    EXPECT_EQ(Choose(QDir(link).filePath(QStringLiteral("events.ini"))).target,
              ImportTargetChoice::Refused);
    // A link elsewhere to a file of the program's is that file.
    const QString fileLink = QDir(elsewhere).filePath(QStringLiteral("my.ini"));
    ASSERT_TRUE(QFile::link(QDir(data).filePath(QStringLiteral("calendar.ini")), fileLink));
    EXPECT_EQ(Choose(fileLink).target, ImportTargetChoice::Refused);
#endif
    // Names files are refused wherever they lie; the same names elsewhere
    // are the user's files.
    EXPECT_EQ(Choose(QDir(elsewhere).filePath(QStringLiteral("x-names.ini"))).target,
              ImportTargetChoice::Refused);
    EXPECT_EQ(Choose(QDir(elsewhere).filePath(QStringLiteral("shifts.ini"))).target,
              ImportTargetChoice::MarkFile);
}

TEST_F(ImportTargetTest, CopiesOfTheProgramsFilesAreKnownByWhatTheyHold)
{
    struct Case {
        const char *fixture; // a fixture, or nothing for `text`
        const char *text;
        DataFileKind kind;
        const char *words;
    } const cases[] = {
        {"shifts_hand.ini", nullptr, DataFileKind::Shifts, "график смен"},
        {nullptr, "[Kind1]\r\nShort=Д\r\n", DataFileKind::Shifts, "график смен"},
        {"events_plain.ini", nullptr, DataFileKind::Notes, "заметки"},
        {"events_damaged.ini", nullptr, DataFileKind::Notes, "заметки"},
        {"reddates_layered.ini", nullptr, DataFileKind::RedDates, "красные даты"},
        {nullptr, "[Settings]\r\nCalendarStyle=2\r\n", DataFileKind::Settings, "свои настройки"},
        {nullptr, "[2025]\r\n12.04=День космонавтики\r\n", DataFileKind::DayNames,
         "названия импортированных дней"},
        {nullptr, "[2026]\r\nЯнварь=1,2\r\nАпрель сокращённые=30\r\n", DataFileKind::Production,
         "production.ini"},
        {nullptr, "[2025]\r\nМарт=3\r\nЗаметка=купить\r\n", DataFileKind::Other, "не файл дат"},
        {nullptr, "Список дел:\r\nкупить ёлку\r\n", DataFileKind::Other, "не файл дат"},
        {nullptr, "[Раздел]\r\nключ=1\r\n", DataFileKind::Other, "не файл дат"},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString file = QDir(elsewhere).filePath(QStringLiteral("copy%1.ini").arg(++n));
        if (c.fixture != nullptr)
            Copy(QString::fromUtf8(c.fixture), file);
        else
            Write(file, QString::fromUtf8(c.text));
        const std::string what = c.fixture != nullptr ? c.fixture : c.text;
        EXPECT_EQ(KindByContent(file), c.kind) << what;
        const ImportTargetChoice choice = Choose(file);
        EXPECT_EQ(choice.target, ImportTargetChoice::Refused) << what;
        EXPECT_TRUE(choice.refusal.contains(QString::fromUtf8(c.words)))
            << what << ": " << choice.refusal.toStdString();
        // Named jobdates.ini in the data folder it is refused all the same.
        const QString job = QDir(data).filePath(QStringLiteral("jobdates.ini"));
        QFile::remove(job);
        ASSERT_TRUE(QFile::copy(file, job));
        EXPECT_EQ(Choose(job).target, ImportTargetChoice::Refused) << what;
    }
    // A file named production.ini takes the production import only while it
    // holds no other file of the program.
    const QString production = QDir(elsewhere).filePath(QStringLiteral("production.ini"));
    Copy(QStringLiteral("shifts_hand.ini"), production);
    const ImportTargetChoice choice = Choose(production);
    EXPECT_EQ(choice.target, ImportTargetChoice::Refused);
    EXPECT_TRUE(choice.refusal.contains(QStringLiteral("график смен")));
}

} // namespace
