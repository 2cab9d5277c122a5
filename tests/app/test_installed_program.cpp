// SPDX-License-Identifier: GPL-3.0-or-later
// The installed program: which folder holds the data files, the holidays a
// new user starts with, a start from an installed prefix, and the icon.
#include "app/DataFolder.h"

#include "MainFormFixture.h"
#include "app/EventNotes.h"
#include "dialogs/SaveTo.h"
#include "marks/MonthNames.h"
#include "marks/StringR.h"
#include "marks/WorkNormDialog.h"
#include "platform/AnsiText.h"
#include "platform/Files.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <ostream>

// Checks the choice and preparation of the folder that holds the data files, then the whole
// program as started from an installed prefix. Plain rule tests pass paths to the choosing
// functions and compare the answers; the PrepareFolder tests let the program fill real temporary
// folders. InstalledStart joins both steps: it builds a prefix, points the environment at a
// temporary home, opens the main window there, and opens it again to see what was kept. The last
// tests read the shipped holidays and icon themselves. PrintTo stands in Qt's namespace because
// GoogleTest finds it by argument-dependent lookup and then prints a QString as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// A file the program installs, from the source's data folder.
QString Shipped(const QString &name)
{
    // The adjacent literals join at compile time, and cleanPath then folds away the two ".."
    // steps. Nothing checks here that the file exists.
    return QDir::cleanPath(QStringLiteral(ORVALEN_TEST_DATA "/../../data/") + name);
}

// One row of the choice table. The rows are filled by position, so a field added or moved here
// shifts the meaning of each row.
struct ChoiceCase {
    const char *executableDir;
    // Empty when no installed files lie beside the executable.
    const char *shareDir;
    // The folder given with --data-dir, empty when there is none.
    const char *chosenDir;
    // The rows give it with and without a closing slash; the expected path ends in one either way.
    const char *userDataDir;
    DataFolderKind kind;
    const char *path;
    // Stays empty except for UserData, the one kind here that comes with holidays to copy.
    const char *holidays;
};

// The order of precedence is a chosen folder, then the user's data folder if the program is
// installed, then the executable's folder. An installed program without a user's data folder falls
// back to the last: "/usr/bin/" with a share folder but an empty user folder stays Portable.
TEST(DataFolderRule, PortableInstalledOrChosen)
{
    using enum DataFolderKind;
    const char *user = "/home/user/.local/share/Orvalen";
    const char *share = "/opt/orvalen/share/orvalen";
    const ChoiceCase cases[] = {
        // A build folder or a copied folder (no installed files beside it):
        // the executable's folder, unchanged.
        {"/home/user/build/", "", "", user, Portable, "/home/user/build/", ""},
        {"/usr/local/bin/", "", "", user, Portable, "/usr/local/bin/", ""},
        // Installed: the user's data folder and the holidays beside the program.
        {"/opt/orvalen/bin/", share, "", user, UserData, "/home/user/.local/share/Orvalen/",
         "/opt/orvalen/share/orvalen/reddates.ini"},
        {"/usr/bin/", "/usr/share/orvalen", "", "/var/x/Orvalen/", UserData, "/var/x/Orvalen/",
         "/usr/share/orvalen/reddates.ini"},
        // No user's data folder to be had: the executable's folder.
        {"/usr/bin/", "/usr/share/orvalen", "", "", Portable, "/usr/bin/", ""},
        // --data-dir wins over both.
        {"/usr/bin/", "/usr/share/orvalen", "/srv/marks", user, Chosen, "/srv/marks/", ""},
        {"/home/user/build/", "", "/srv/marks/", user, Chosen, "/srv/marks/", ""},
    };
    for (const ChoiceCase &c : cases) {
        // The checks in the loop share their source lines, so the trace tells which row failed.
        SCOPED_TRACE(std::string(c.executableDir) + " | " + c.chosenDir);
        const DataFolder folder =
            ChooseDataFolder(QString::fromUtf8(c.executableDir), QString::fromUtf8(c.shareDir),
                             QString::fromUtf8(c.chosenDir), QString::fromUtf8(c.userDataDir));
        EXPECT_EQ(folder.kind, c.kind);
        // The folders it makes up are in the platform's own form.
        EXPECT_EQ(QDir::fromNativeSeparators(folder.path), QString::fromUtf8(c.path));
        // A QString made from "" equals a null one, so rows without holidays match whether the
        // field was left unset or set to empty text.
        EXPECT_EQ(folder.holidaysFile, QString::fromUtf8(c.holidays));
    }
}

// The installed layout is found from the executable's own folder, wherever
// the prefix lies: on Linux a bin folder with share/orvalen beside it; on
// Windows a folder that the setup program marked, not one named like it.
TEST(DataFolderRule, InstalledLayoutIsFoundBesideTheExecutable)
{
    QTemporaryDir dir;
    for (const char *folder : {"prefix/bin", "prefix/share/orvalen", "copied/bin", "copied/share",
                               "setup/Orvalen", "Programs/Orvalen"})
        ASSERT_TRUE(QDir(dir.path()).mkpath(QLatin1String(folder)));
    ASSERT_TRUE(testsupport::WriteBytes(dir.filePath(QStringLiteral("setup/Orvalen/")) +
                                            kWindowsInstalledMarker,
                                        "[Install]\r\nVersion=1\r\n"));
    const QString installed = InstalledShareFolder(dir.filePath(QStringLiteral("prefix/bin/")));
    const QString copied = InstalledShareFolder(dir.filePath(QStringLiteral("copied/bin/")));
    const QString setup = InstalledShareFolder(dir.filePath(QStringLiteral("setup/Orvalen/")));
    const QString unmarked =
        InstalledShareFolder(dir.filePath(QStringLiteral("Programs/Orvalen/")));
    const QString build = InstalledShareFolder(platform::ApplicationDirectory());
#ifdef Q_OS_WIN
    EXPECT_EQ(installed, QString());
    EXPECT_EQ(setup, dir.filePath(QStringLiteral("setup/Orvalen")));
#else
    EXPECT_EQ(installed, dir.filePath(QStringLiteral("prefix/share/orvalen")));
    EXPECT_EQ(setup, QString());
#endif
    EXPECT_EQ(unmarked, QString());
    EXPECT_EQ(copied, QString());
    // The test binaries' own folder is a build folder, never an installed one.
    EXPECT_EQ(build, QString());
}

// A relative XDG_DATA_HOME is no data folder (XDG base directory rules): the
// user's data folder is then the one under the home folder.
TEST(DataFolderRule, RelativeXdgDataHomeIsIgnored)
{
#ifdef Q_OS_WIN
    // The skip returns from the test here, so the environment below stays untouched on Windows.
    GTEST_SKIP() << "XDG_DATA_HOME means nothing on Windows";
#endif
    // A variable that is not set gives a null array, one set to nothing an empty array. The guard
    // needs that difference to put back exactly what was there.
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    const QString oldName = QCoreApplication::applicationName();
    // Runs however the test ends. The name and the variable belong to the whole process and would
    // otherwise leak into the tests that follow.
    const auto restore = qScopeGuard([&] {
        QCoreApplication::setApplicationName(oldName);
        if (oldDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldDataHome);
    });
    // The application name becomes the last part of the expected location, as in "/Orvalen" below.
    QCoreApplication::setApplicationName(QStringLiteral("Orvalen"));
    QTemporaryDir dir;
    const QString absolute = dir.filePath(QStringLiteral("xdg"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(absolute));
    EXPECT_EQ(UserDataLocation(), absolute + QStringLiteral("/Orvalen"));
    // Plain, dotted and nested relative paths; each must lead to the same folder under the home
    // folder.
    for (const char *relative : {"data", "./.local/share", "rel/x"}) {
        qputenv("XDG_DATA_HOME", relative);
        EXPECT_EQ(UserDataLocation(), QDir::homePath() + QStringLiteral("/.local/share/Orvalen"))
            << relative;
    }
}

// GoogleTest makes a new object for each test, so each one starts with its own empty temporary
// folder, removed when the test ends.
class PrepareFolder : public ::testing::Test {
protected:
    // Only joins the names: nothing is created, and a closing slash in the name is kept, as the
    // folder paths here need.
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    QString Holidays() const { return Shipped(QStringLiteral("reddates.ini")); }
    QTemporaryDir m_dir;
};

// Whatever made the folder (a portable copy, --data-dir), its first start
// gets the holidays built into the program; a folder that has started before
// (it holds calendar.ini) is left as it is, so that holidays the user removed
// do not come back.
TEST_F(PrepareFolder, EveryNewFolderGetsTheBuiltInHolidaysAtItsFirstStart)
{
    for (const DataFolderKind kind : {DataFolderKind::Portable, DataFolderKind::Chosen}) {
        const QString path = Path(QStringLiteral("kind%1/").arg(int(kind)));
        ASSERT_TRUE(QDir().mkpath(path));
        ASSERT_TRUE(PrepareDataFolder({kind, path, QString()}));
        EXPECT_EQ(QDir(path).entryList(QDir::Files), QStringList{QStringLiteral("reddates.ini")});
        EXPECT_EQ(testsupport::ReadBytes(path + QStringLiteral("reddates.ini")),
                  testsupport::ReadBytes(Holidays()));
        EXPECT_TRUE(QFileInfo(path + QStringLiteral("reddates.ini")).isWritable());

        const QString started = Path(QStringLiteral("started%1/").arg(int(kind)));
        ASSERT_TRUE(QDir().mkpath(started));
        ASSERT_TRUE(
            testsupport::WriteBytes(started + QStringLiteral("calendar.ini"), "[Settings]\r\n"));
        ASSERT_TRUE(PrepareDataFolder({kind, started, QString()}));
        EXPECT_EQ(QDir(started).entryList(QDir::Files),
                  QStringList{QStringLiteral("calendar.ini")});
    }
}

TEST_F(PrepareFolder, NewUserFolderIsMadeWithTheHolidays)
{
    const QString path = Path(QStringLiteral("xdg/Orvalen/"));
    ASSERT_TRUE(PrepareDataFolder({DataFolderKind::UserData, path, Holidays()}));
    const QString copy = path + QStringLiteral("reddates.ini");
    EXPECT_EQ(testsupport::ReadBytes(copy), testsupport::ReadBytes(Holidays()));
    EXPECT_TRUE(QFileInfo(copy).isWritable());
    // The production calendar is built in: no copy of it.
    EXPECT_EQ(QDir(path).entryList(QDir::Files), QStringList{QStringLiteral("reddates.ini")});
}

TEST_F(PrepareFolder, UsersOwnHolidaysAreNeverReplaced)
{
    const QString path = Path(QStringLiteral("Orvalen/"));
    ASSERT_TRUE(QDir().mkpath(path));
    // The second content is an empty file. It still counts as the user's own: what decides is that
    // the file exists, not that it holds anything.
    for (const QByteArray &own :
         {QByteArray("[\xDF\xED\xE2\xE0\xF0\xFC]\r\nRedDates=9\r\n"), QByteArray()}) {
        ASSERT_TRUE(testsupport::WriteBytes(path + QStringLiteral("reddates.ini"), own));
        // Both files get the same bytes, so replacing either one with the shipped version would
        // show.
        ASSERT_TRUE(testsupport::WriteBytes(path + QStringLiteral("production.ini"), own));
        ASSERT_TRUE(PrepareDataFolder({DataFolderKind::UserData, path, Holidays()}));
        EXPECT_EQ(testsupport::ReadBytes(path + QStringLiteral("reddates.ini")), own);
        EXPECT_EQ(testsupport::ReadBytes(path + QStringLiteral("production.ini")), own);
    }
}

TEST_F(PrepareFolder, ChosenFolderIsMadeWithTheHolidays)
{
    const QString path = Path(QStringLiteral("chosen/deep/"));
    ASSERT_TRUE(PrepareDataFolder({DataFolderKind::Chosen, path, QString()}));
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(QDir(path).entryList(QDir::Files), QStringList{QStringLiteral("reddates.ini")});
}

TEST_F(PrepareFolder, MissingHolidaysOrImpossibleFolder)
{
    const QString path = Path(QStringLiteral("user/"));
    // Holidays that cannot be found are no failure: the start goes on with an empty folder.
    EXPECT_TRUE(PrepareDataFolder({DataFolderKind::UserData, path, Path(QStringLiteral("none"))}));
    EXPECT_TRUE(QDir(path).isEmpty());

    // A plain file stands where a parent folder would be needed, so no folder can be made below it
    // whatever rights the test runs with. Both kinds that make folders must report that.
    ASSERT_TRUE(testsupport::WriteBytes(Path(QStringLiteral("file")), "x"));
    EXPECT_FALSE(PrepareDataFolder(
        {DataFolderKind::UserData, Path(QStringLiteral("file/Orvalen/")), Holidays()}));
    EXPECT_FALSE(PrepareDataFolder({DataFolderKind::Chosen, Path(QStringLiteral("file/x/")), {}}));
}

// The holidays a new user gets: Windows-1251, CR LF lines, the layout of
// reddates.ini, the public holidays of Russia in red and nothing else.
TEST(ShippedHolidays, RussianPublicHolidaysInRed)
{
    const QString file = Shipped(QStringLiteral("reddates.ini"));
    const QByteArray bytes = testsupport::ReadBytes(file);
    // Stops here if the file could not be read; the line end counts below would otherwise agree at
    // zero and prove nothing.
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Together the two counts rule out a lone LF and a lone CR, since each of either must belong
    // to a CR LF pair.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count("\r"), bytes.count("\r\n"));
    // Decoding and encoding again must give the same bytes, so no character is lost on the way
    // through the ANSI code page.
    EXPECT_EQ(platform::EncodeAnsi(platform::DecodeAnsi(bytes)), bytes);
    EXPECT_TRUE(platform::DecodeAnsi(bytes).startsWith(QStringLiteral("[Январь]\r\n")));

    const QMap<QString, QString> red = {
        {QStringLiteral("Январь"), QStringLiteral("1,2,3,4,5,6,7,8")},
        {QStringLiteral("Февраль"), QStringLiteral("23")},
        {QStringLiteral("Март"), QStringLiteral("8")},
        {QStringLiteral("Май"), QStringLiteral("1,9")},
        {QStringLiteral("Июнь"), QStringLiteral("12")},
        {QStringLiteral("Ноябрь"), QStringLiteral("4")},
    };
    for (const QString &month : kMonthNames) {
        // A month missing from the map gives an empty QString, so for those months this line
        // demands that no red dates can be read.
        EXPECT_EQ(ReadIniValue(file, month, QStringLiteral("RedDates")), red.value(month))
            << month.toStdString();
        for (const char *key : {"BlueDates", "LimeDates", "AquaDates", "FuchsiaDates"})
            EXPECT_EQ(ReadIniValue(file, month, QLatin1String(key)), QString());
    }
    // Six holiday months, six sections. This catches a section the loop would never ask for, such
    // as one with a misspelt month.
    EXPECT_EQ(platform::DecodeAnsi(bytes).count(QLatin1Char('[')), red.size());
}

// Run from an installed prefix: the data files go to the user's data folder,
// never beside the executable; a second start reads them back.
class InstalledStart : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifdef Q_OS_WIN
        // A skip in SetUp keeps the test body from running, but TearDown still runs; it then finds
        // no window and puts back unchanged values.
        GTEST_SKIP() << "the Windows build is portable and never starts as installed";
#endif
        QCoreApplication::setApplicationName(QStringLiteral("Orvalen"));
        // This folder is not made here, so the program's start has to make it.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home/data"))));
        ASSERT_TRUE(QDir().mkpath(BinDir()));
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("prefix/share/orvalen"))));
        // Only reddates.ini is put into the prefix. A failed ASSERT in SetUp keeps the test body
        // from running on a half-built prefix.
        ASSERT_TRUE(QFile::copy(Shipped(QStringLiteral("reddates.ini")), InstalledHolidays()));
    }
    void TearDown() override
    {
        // The window goes first, while its folder and the settings it was started with still
        // stand.
        m_form.reset();
        QCoreApplication::setApplicationName(m_oldName);
        if (m_oldDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_oldDataHome);
    }

    QString BinDir() const
    {
        return m_dir.filePath(QStringLiteral("prefix/bin"));
    }
    QString InstalledHolidays() const
    {
        return m_dir.filePath(QStringLiteral("prefix/share/orvalen/reddates.ini"));
    }
    // The variable's folder followed by the application name, both set in SetUp; changing either
    // there means changing this path.
    QString UserFolder() const
    {
        return m_dir.filePath(QStringLiteral("home/data/Orvalen/"));
    }

    // What the program's start does, with this test's prefix as the installed one.
    TMainForm &Start()
    {
        // Destroys the earlier window before the next start, so the new one can know only what is
        // on disk. References returned by an earlier Start are dead from here on.
        m_form.reset();
        const DataFolder folder = StartDataFolder(BinDir() + QLatin1Char('/'), QString());
        EXPECT_EQ(folder.kind, DataFolderKind::UserData);
        EXPECT_EQ(folder.path, UserFolder());
        // A fixed day keeps the months on view, and the weekdays the colour checks rely on, the
        // same whenever the test runs.
        m_form = std::make_unique<TMainForm>(folder.path, QDate(2027, 1, 15));
        m_form->show();
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        return *m_form;
    }

    TMonthObj *GridOf(const QString &month) const
    {
        // Slots without a grid are null and are skipped. The year must match the one Start opens
        // the window with.
        for (auto &column : m_form->FMonths)
            for (TMonthObj *grid : column)
                if (grid && grid->MonthName == month && grid->GridYear == 2027)
                    return grid;
        return nullptr;
    }

    // Where the cell of `day` is in its grid; none when no cell shows it.
    static std::optional<QRect> DayRect(TMonthObj *grid, int day)
    {
        // Seven weekdays by six weeks, compared as text, so day 1 matches "1" but not "11".
        for (std::uint8_t d = 0; d < 7; ++d)
            for (std::uint8_t w = 0; w < 6; ++w)
                if (grid->GetDate(d, w) == QString::number(day))
                    return grid->CellRect(d, w);
        return std::nullopt;
    }

    std::uint32_t ColourOf(TMonthObj *grid, int day) const
    {
        for (std::uint8_t d = 0; d < 7; ++d)
            for (std::uint8_t w = 0; w < 6; ++w)
                if (grid->GetDate(d, w) == QString::number(day))
                    return grid->DateColor(d, w);
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded and the test goes on with 0.
        ADD_FAILURE() << "no day " << day;
        return 0;
    }

    void ExpectHolidaysRed()
    {
        TMonthObj *january = GridOf(QStringLiteral("Январь"));
        TMonthObj *february = GridOf(QStringLiteral("Февраль"));
        // A failed ASSERT leaves only this helper, not the test that called it, but it keeps the
        // null grid from being used below.
        ASSERT_NE(january, nullptr);
        ASSERT_NE(february, nullptr);
        for (int day = 1; day <= 8; ++day)
            EXPECT_EQ(ColourOf(january, day), clRed) << day;
        EXPECT_NE(ColourOf(january, 11), clRed);  // a Monday
        EXPECT_EQ(ColourOf(february, 23), clRed); // a Tuesday
        EXPECT_NE(ColourOf(february, 22), clRed);
    }

    void ClickDay(const QString &month, int day)
    {
        TMonthObj *grid = GridOf(month);
        ASSERT_NE(grid, nullptr);
        const std::optional<QRect> cell = DayRect(grid, day);
        ASSERT_TRUE(cell.has_value());
        testsupport::ClickAt(grid, cell->center());
        // Lets events that the click has queued run before the caller looks at the result.
        QTest::qWait(10);
    }

    // Declared before the window, so it is destroyed after it, and the files outlive their user.
    QTemporaryDir m_dir;
    std::unique_ptr<TMainForm> m_form;
    // This value and the next are taken while the fixture is constructed, which is before SetUp
    // changes them.
    QString m_oldName = QCoreApplication::applicationName();
    QByteArray m_oldDataHome = qgetenv("XDG_DATA_HOME");
};

TEST_F(InstalledStart, StoresInTheUsersFolderAndReadsItBack)
{
    TMainForm &first = Start();
    ExpectHolidaysRed();
    QTest::mouseClick(first.bbtnEvent, Qt::LeftButton); // the event panel, a setting
    ASSERT_TRUE(first.FShowEventPanel);
    ClickDay(QStringLiteral("Январь"), 20);
    const QString note = QStringLiteral("Заметка установленной программы");
    first.NoteBox()->setPlainText(note);
    QTest::mouseClick(first.bbtnEventRecord, Qt::LeftButton);
    first.grab().save(QDir::temp().filePath(QStringLiteral("orvalen_installed_start.png")));
    first.close();
    m_form.reset();

    EXPECT_TRUE(QDir(BinDir()).isEmpty()) << "nothing is written beside the executable";
    const QString events = UserFolder() + QStringLiteral("events.ini");
    EXPECT_EQ(ReadNote(events, 2027, QStringLiteral("20.01.2027")), note);
    EXPECT_EQ(TIniFile(UserFolder() + QStringLiteral("calendar.ini"))
                  .ReadBool(QStringLiteral("Settings"), QStringLiteral("ShowEventPanel"), false),
              true);

    // The user changes the holidays; the second start keeps them and reads
    // the note and the settings back.
    const QString holidays = UserFolder() + QStringLiteral("reddates.ini");
    WriteIniValue(holidays, QStringLiteral("Январь"), QStringLiteral("RedDates"),
                  QStringLiteral("1,2,3,4,5,6,7,8,11"));
    const QByteArray changed = testsupport::ReadBytes(holidays);
    TMainForm &second = Start();
    EXPECT_EQ(testsupport::ReadBytes(holidays), changed);
    EXPECT_TRUE(second.FShowEventPanel);
    EXPECT_EQ(second.bbtnEvent->text(), QStringLiteral("<<"));
    EXPECT_EQ(ColourOf(GridOf(QStringLiteral("Январь")), 11), clRed);
    ClickDay(QStringLiteral("Январь"), 20);
    EXPECT_EQ(second.NoteBox()->toPlainText(), note);
    EXPECT_TRUE(QDir(BinDir()).isEmpty());
}

TEST_F(InstalledStart, SaveDialogStartsInTheDataFolder)
{
    TMainForm &form = Start();
    // The menu command runs a dialog with its own loop, so the checks are handed over to run while
    // it is open. Rejecting it ends the loop without saving anything.
    testsupport::AnswerDialog<TSaveToForm>([&] { form.mnSave->trigger(); },
                                           [&](TSaveToForm *dialog) {
                                               EXPECT_EQ(dialog->SaveToDialog->directory(),
                                                         QDir(UserFolder()));
                                               dialog->reject();
                                           });
}

// A start on a new --data-dir folder has what the program ships: the red
// holidays, and the decrees built in. The production calendar shows 9 January
// 2026 (its rest moved from 3 January) as a day off, and the norm is the
// decree's: January 15 working days and 120 hours, the year 247 and 1972.
TEST(ChosenStart, NewFolderShowsTheDecreesFigures)
{
    QTemporaryDir dir;
    const DataFolder folder =
        StartDataFolder(platform::ApplicationDirectory(), dir.filePath(QStringLiteral("new")));
    ASSERT_EQ(folder.kind, DataFolderKind::Chosen);
    EXPECT_EQ(QDir(folder.path).entryList(QDir::Files),
              QStringList{QStringLiteral("reddates.ini")});
    TMainForm form(folder.path, QDate(2026, 1, 15));
    form.show();
    MenuItem(form, "mnProduction")->trigger();
    ASSERT_TRUE(MenuItem(form, "mnProduction")->isChecked());
    std::optional<std::uint32_t> ninth;
    for (auto &column : form.FMonths)
        for (TMonthObj *grid : column)
            if (grid && grid->MonthName == QStringLiteral("Январь") && grid->GridYear == 2026)
                for (std::uint8_t d = 0; d < 7; ++d)
                    for (std::uint8_t w = 0; w < 6; ++w)
                        if (grid->GetDate(d, w) == QStringLiteral("9"))
                            ninth = grid->DateColor(d, w);
    ASSERT_TRUE(ninth.has_value());
    EXPECT_EQ(*ninth, clRed); // a Friday
    QStringList month;
    QStringList year;
    testsupport::AnswerModalsInTurn([&] { MenuItem(form, "mnWorkNorm")->trigger(); },
                                    {testsupport::On<TFormWorkNorm>([&](TFormWorkNorm *norm) {
                                        for (int column = 0; column < 6; ++column) {
                                            month << norm->tblNorm->item(0, column)->text();
                                            year << norm->tblNorm->item(3, column)->text();
                                        }
                                        norm->btnClose->click();
                                    })});
    EXPECT_EQ(month, (QStringList{"31", "15", "16", "120", "108", "72"}));
    EXPECT_EQ(year.mid(0, 4), (QStringList{"365", "247", "118", "1972"}));
}

TEST(ProgramIcon, CalendarPageRendersFromTheInstalledSvg)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the scalable icon is for Linux desktops; the Windows build reads no SVG";
#endif
    // Reading SVG needs Qt's SVG support at run time; without it the image comes out null and the
    // test stops at the ASSERT below.
    const QIcon icon(Shipped(QStringLiteral("org.example.Orvalen.svg")));
    const QImage image = icon.pixmap(128, 128).toImage();
    ASSERT_FALSE(image.isNull());
    // Saved before the colour checks, so the picture is there to look at when one of them fails.
    image.save(QDir::temp().filePath(QStringLiteral("orvalen_icon.png")));
    EXPECT_EQ(image.size(), QSize(128, 128));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);   // transparent corner
    // The limits are wide because edges and shades may differ a little between renderers. High red
    // alone would also fit white, so the next check asks for low green at the same point.
    EXPECT_GT(image.pixelColor(64, 30).red(), 150); // the red heading
    EXPECT_LT(image.pixelColor(64, 30).green(), 100);
    EXPECT_EQ(image.pixelColor(64, 110).alpha(), 255); // the page
    EXPECT_GT(image.pixelColor(64, 110).lightness(), 200);
}

} // namespace
