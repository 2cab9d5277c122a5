// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: help, version, --data-dir, the mark file painted at start.
#include "app/CommandLine.h"

#include "MainFormFixture.h"
#include "dialogs/AboutSettings.h"
#include "platform/Application.h"

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <ostream>

// Checks how program arguments become a data folder and a mark file, or else a text with an exit
// code, and then what a mark file does to the real window. The parsing tests go through Read(),
// which fixes the program name and the working folder, so the results don't depend on where the
// tests run. An absent exit code means the program goes on to start, 0 follows help or version,
// and 2 follows a mistake. The window test compares text snapshots of the painted months.
// PrintTo() sits in Qt's namespace because GoogleTest finds it through the argument's type, and
// failures then show strings as readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// A full name on Windows starts with a drive, and a name rooted without one
// ("/d") lies on the drive of the working folder.
#ifdef Q_OS_WIN
const QString kDrive = QStringLiteral("C:");
#else
// Empty where names have no drive, so the same expected values serve every platform.
const QString kDrive;
#endif
// Built from kDrive, which has to stay defined above it: constants of one file are initialised in
// the order they are written.
const QString kWorkingDir = kDrive + QStringLiteral("/home/user/docs");

// Puts the program name in front, as in argv, so the cases list just what a user would type after
// it.
CommandLine Read(const QStringList &arguments)
{
    return ReadCommandLine(QStringList{QStringLiteral("orvalen")} + arguments, kWorkingDir);
}

// One accepted command line and the names it should give; an empty name means that the argument
// was not given.
struct StartCase {
    QStringList arguments;
    QString dataDir;
    QString markFile;
};

TEST(CommandLine, StartOptionsAreTakenAsAbsoluteNames)
{
    // Relative names are resolved against kWorkingDir and tidied: "../other" from /home/user/docs
    // gives /home/user/other, and a trailing slash is dropped. After "--" even a name with dashes
    // is a file. The values of "-platform", "-session" and "-name" must not be taken for the mark
    // file.
    const StartCase cases[] = {
        {{}, {}, {}},
        {{"--data-dir", "data"}, kDrive + "/home/user/docs/data", {}},
        {{"--data-dir=/srv/orvalen/"}, kDrive + "/srv/orvalen", {}},
        {{"--data-dir", "../other"}, kDrive + "/home/user/other", {}},
        {{"marks.ini"}, {}, kDrive + "/home/user/docs/marks.ini"},
        {{"/tmp/x/../jobs.ini", "--data-dir", "/d"}, kDrive + "/d", kDrive + "/tmp/jobs.ini"},
        {{"--", "--odd.ini"}, {}, kDrive + "/home/user/docs/--odd.ini"},
        // Qt's own options of a window program are left to the QApplication.
        {{"-platform", "offscreen", "marks.ini"}, {}, kDrive + "/home/user/docs/marks.ini"},
        {{"-style=fusion", "-reverse", "--data-dir", "d"}, kDrive + "/home/user/docs/d", {}},
        {{"-session", "10abc", "-name", "x"}, {}, {}},
    };
    for (const StartCase &c : cases) {
        const CommandLine line = Read(c.arguments);
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_FALSE(line.exitCode.has_value()) << line.output.toStdString();
        EXPECT_EQ(line.dataDir, c.dataDir);
        EXPECT_EQ(line.markFile, c.markFile);
    }
}

TEST(CommandLine, VersionIsTheAboutBoxVersion)
{
    for (const char *option : {"--version", "-v"}) {
        const CommandLine line = Read({QLatin1String(option)});
        // exitCode is an optional, and an empty one is not equal to 0, so this also fails when the
        // program would have gone on to start.
        ASSERT_EQ(line.exitCode, 0) << option;
        EXPECT_EQ(line.output, QStringLiteral("Orvalen ") + about::kVersion + QLatin1Char('\n'));
    }
}

TEST(CommandLine, HelpListsEveryOptionInRussian)
{
    // With Qt's Russian texts loaded, as the program does before it reads
    // the command line.
    platform::PrepareApplication(*qApp);
    for (const char *option : {"--help", "-h"}) {
        // The file name beside the option checks that help wins over an otherwise valid start.
        const CommandLine line = Read({QLatin1String(option), QStringLiteral("ignored.ini")});
        ASSERT_EQ(line.exitCode, 0) << option;
        for (const char *part : {"-h, --help", "Показать эту справку и выйти.", "-v, --version",
                                 "Показать версию программы и выйти.", "--data-dir <папка>",
                                 "Папка для настроек, файлов раскраски дат и заметок.", "[файл]",
                                 "как командой «Открыть».", "календарь любого года"})
            // Long texts wrap at the terminal's width.
            EXPECT_TRUE(line.output.simplified().contains(QString::fromUtf8(part)))
                << part << "\n"
                << line.output.toStdString();
        // Qt's English heading in the output would mean that its own texts were left untranslated.
        EXPECT_FALSE(line.output.contains(QStringLiteral("Usage"))) << line.output.toStdString();
        // Qt's window options pass through but are not the program's own.
        EXPECT_FALSE(line.output.contains(QStringLiteral("platform"))) << line.output.toStdString();
    }
}

TEST(CommandLine, MistakesEndWithAnErrorAndAHint)
{
    // Each case pairs a faulty line with a word its message must contain. With two files the
    // second is the one named, and an empty value after "--data-dir=" is as much a mistake as a
    // missing one.
    const std::pair<QStringList, const char *> cases[] = {
        {{"--bogus"}, "bogus"},       {{"one.ini", "two.ini"}, "two.ini"},
        {{"--data-dir"}, "data-dir"}, {{"--data-dir="}, "--data-dir"},
        {{"-platform"}, "platform"},  {{"-x"}, "x"},
    };
    for (const auto &[arguments, named] : cases) {
        const CommandLine line = Read(arguments);
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        ASSERT_EQ(line.exitCode, 2);
        EXPECT_TRUE(line.output.contains(QLatin1String(named))) << line.output.toStdString();
        // The hint has to be the last line, whatever the message before it says.
        EXPECT_TRUE(line.output.endsWith(QStringLiteral("Справка: orvalen --help\n")));
    }
}

// An unknown option is quoted as it was typed, dashes and all.
TEST(CommandLine, UnknownOptionIsQuotedAsTyped)
{
    // The quote holds the option without its value, so "--bogus=1" is reported as "--bogus". A
    // valid file name in front doesn't hide the unknown option.
    const std::pair<QStringList, const char *> cases[] = {
        {{"--bogus"}, "«--bogus»"},
        {{"--bogus=1"}, "«--bogus»"},
        {{"-x"}, "«-x»"},
        {{"file.ini", "--no-such"}, "«--no-such»"},
    };
    for (const auto &[arguments, quoted] : cases) {
        const CommandLine line = Read(arguments);
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        ASSERT_EQ(line.exitCode, 2);
        EXPECT_TRUE(line.output.startsWith(QStringLiteral("Неизвестный параметр ") +
                                           QString::fromUtf8(quoted)))
            << line.output.toStdString();
    }
}

// The mark file of the command line paints the months exactly as the open
// command paints the same file.
class MarkFileAtStart : public MainFormTest {
protected:
    // Puts the fixture files in place under their working names, together with the settings,
    // before a test opens the window.
    void SetUp() override
    {
        for (const auto &[fixture, name] : {std::pair{"reddates_layered.ini", "reddates.ini"},
                                            std::pair{"jobdates_2005.ini", "jobdates.ini"}})
            ASSERT_TRUE(testsupport::WriteBytes(
                FilePath(QLatin1String(name)),
                testsupport::ReadBytes(testsupport::DataPath(QLatin1String(fixture)))));
        WriteIni(QStringLiteral("calendar.ini"), {"[Settings]", "CalendarStyle=1"});
    }

    // Joins the date and colour of all 42 cells of each grid in row 0 with the year group's title
    // and the day count. Two equal snapshots therefore mean the same dates, colours and texts.
    QString Snapshot()
    {
        QStringList all;
        // FCols is itself a valid index here, hence the inclusive bound.
        for (int c = 0; c <= Form().FCols; ++c)
            for (std::uint8_t d = 0; d < 7; ++d)
                for (std::uint8_t w = 0; w < 6; ++w)
                    all << Grid(c, 0)->GetDate(d, w) + QLatin1Char('/') +
                               QString::number(Grid(c, 0)->DateColor(d, w));
        return all.join(u' ') + Form().gbGroupYear->title() + Form().lCountDays->text();
    }
};

TEST_F(MarkFileAtStart, PaintsAsTheOpenCommand)
{
    const QString marks = testsupport::DataPath(QStringLiteral("open_marks.ini"));
    Open(QDate(2005, 3, 14));
    const QString before = Snapshot();
    // A failed ASSERT inside the lambda leaves just the lambda, so this flag tells the test itself
    // whether the dialog was really filled in and accepted.
    bool answered = false;
    // The first function opens the dialog and the second answers it while it is up.
    testsupport::AnswerNextModal([&] { Form().mnOpen->trigger(); },
                                 [&](QWidget *modal) {
                                     auto *dialog = qobject_cast<QFileDialog *>(modal);
                                     ASSERT_NE(dialog, nullptr);
                                     // "fileNameEdit" is the object name of the name field in Qt's
                                     // own file dialog; a native dialog has no such child widget.
                                     auto *name = dialog->findChild<QLineEdit *>(
                                         QStringLiteral("fileNameEdit"));
                                     ASSERT_NE(name, nullptr);
                                     name->setText(marks);
                                     // accept() is protected in QFileDialog but public in QDialog,
                                     // hence the cast. The call is virtual, so the file dialog's
                                     // own version still runs.
                                     static_cast<QDialog *>(dialog)->accept();
                                     answered = true;
                                 });
    ASSERT_TRUE(answered);
    const QString opened = Snapshot();
    Close();

    // A fresh window on the same date has to match the first snapshot, or the marks of the first
    // window would still be in the picture when the second way is tried.
    Open(QDate(2005, 3, 14));
    EXPECT_EQ(Snapshot(), before);
    Form().PaintMarkFile(marks);
    EXPECT_EQ(Snapshot(), opened);
    // Without this the test would also pass if neither way painted anything.
    EXPECT_NE(opened, before);

    // An empty name (no file given) paints nothing.
    Form().PaintMarkFile(QString());
    EXPECT_EQ(Snapshot(), opened);
}

} // namespace
