// SPDX-License-Identifier: GPL-3.0-or-later
// The iCalendar commands of the "Файл" menu on the real window: export of
// the notes and mark files, import of another calendar's days; and the list
// of all notes the export takes.
#include "MainFormFixture.h"

#include "app/AllNotes.h"
#include "app/EventNotes.h"
#include "app/MonthPlacement.h"
#include "marks/StringR.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>

namespace {

using testsupport::On;

// Months are counted from 0 here, as in FYear.Months and the Months[month] lookup of ColourOf, so
// March is 2 while its days are still counted from 1.
constexpr int kMarch = 2;

// Answers a file dialog by typing `name` into its name box, as the user does.
testsupport::ModalStep TypeName(const QString &objectName, const QString &name,
                                QStringList *seenNames = nullptr)
{
    // The step runs later, when the dialog is up, so the lambda copies its arguments. seenNames is
    // copied as a pointer: the list it points to has to live until the modal has been answered.
    return On<QFileDialog>([=](QFileDialog *files) {
        EXPECT_EQ(files->objectName(), objectName);
        auto *box = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(box, nullptr);
        // Read before the box is overwritten, so what lands in the list is the name the dialog
        // itself proposed.
        if (seenNames != nullptr)
            seenNames->append(box->text());
        // An empty name leaves the proposed one in place, which is how Import accepts the target
        // dialog with its default.
        if (!name.isEmpty())
            box->setText(name);
        // accept() is protected in QFileDialog but public in QDialog. The call through the base
        // class compiles and, being virtual, still reaches the file dialog's version.
        static_cast<QDialog *>(files)->accept(); // runs QFileDialog's own accept
    });
}

// Answers a message box with accept() and hands its text out through the pointer, with the icon
// too when one is asked for. Both targets are filled while the modal runs, so they must outlive
// the command that shows it.
testsupport::ModalStep TakeMessage(QString *text, QMessageBox::Icon *icon = nullptr)
{
    return On<QMessageBox>([=](QMessageBox *box) {
        *text = box->text();
        if (icon != nullptr)
            *icon = box->icon();
        box->accept();
    });
}

// The names a file dialog lists in `folder`, once the list holds `awaited`
// (the dialog's model reads the folder in a thread of its own).
QStringList ListedFiles(QFileDialog *files, const QString &folder, const QString &awaited)
{
    // The view shows the proxy's rows and not the model's, so both are needed: the model to find
    // the folder, the proxy to say what is listed in it. Without either the answer is an empty
    // list.
    auto *model = files->findChild<QFileSystemModel *>();
    QAbstractProxyModel *shown = files->proxyModel();
    if (model == nullptr || shown == nullptr)
        return {};
    // The root index is looked up afresh on each call, as rows can arrive or be filtered between
    // two calls while the folder is being read.
    auto names = [&] {
        QStringList out;
        const QModelIndex root = shown->mapFromSource(model->index(QDir(folder).absolutePath()));
        for (int row = 0; row < shown->rowCount(root); ++row)
            out << shown->index(row, 0, root).data().toString();
        return out;
    };
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    // At most 20 waits of 500 ms, ten seconds in all. A signal for another folder merely ends one
    // wait early and the names are checked again.
    for (int k = 0; k < 20 && !names().contains(awaited); ++k)
        loaded.wait(500);
    // After a timeout this returns whatever is listed, so the caller's own check fails with the
    // names at hand and the test does not hang.
    return names();
}

class MainFormICalendarTest : public MainFormTest {
protected:
    // The colour of a day in a grid showing a month of the chosen year; month counts from 0, day
    // from 1. The cell is computed from the first weekday in FYear, so a grid that shows a month
    // of another year would be read at the wrong cell.
    std::uint32_t ColourOf(TMonthObj *grid, int month, int day)
    {
        // CellOfDay counts days from 0: the 8th goes in as 7.
        const DayCell cell = CellOfDay(day - 1, Form().FYear.Months[month].FirstDay);
        return grid->DateColor(cell.weekday, cell.week);
    }

    // Runs the import command: the open dialog takes `icsFile`, the save
    // dialog is accepted with its default name; returns the message shown.
    QString Import(const QString &icsFile, QStringList *defaultNames,
                   QMessageBox::Icon *icon = nullptr)
    {
        // The three modals are answered in the order listed: source file, target file, message.
        // The last step fills the local string before the trigger returns, so it can be handed
        // back by value. A null defaultNames records nothing.
        QString message;
        testsupport::AnswerModalsInTurn(
            [&] { MenuItem(Form(), "mnImportICalendar")->trigger(); },
            {TypeName(QStringLiteral("ImportICalendarDialog"), icsFile),
             TypeName(QStringLiteral("ImportTargetDialog"), QString(), defaultNames),
             TakeMessage(&message, icon)});
        return message;
    }
};

TEST_F(MainFormICalendarTest, FileMenuHoldsTheTwoCommandsAfterSave)
{
    TMainForm &form = Open();
    const QList<QAction *> items = form.mnFile->actions();
    const qsizetype save = items.indexOf(form.mnSave);
    // indexOf gives -1 for an action that is not in the menu; this and the size check below keep
    // items[save + 1] and items[save + 2] inside the list.
    ASSERT_GE(save, 0);
    ASSERT_GT(items.size(), save + 2);
    EXPECT_EQ(items[save + 1], MenuItem(form, "mnExportICalendar"));
    EXPECT_EQ(items[save + 2], MenuItem(form, "mnImportICalendar"));
    EXPECT_EQ(MenuItem(form, "mnExportICalendar")->text(), QStringLiteral("Экспорт в iCalendar…"));
    EXPECT_EQ(MenuItem(form, "mnImportICalendar")->text(), QStringLiteral("Импорт из iCalendar…"));
    EXPECT_EQ(MenuItem(form, "mnExportICalendar")->objectName(),
              QStringLiteral("mnExportICalendar"));
    EXPECT_EQ(MenuItem(form, "mnImportICalendar")->objectName(),
              QStringLiteral("mnImportICalendar"));
    // The menu is opened so that a picture of it can be kept in the temporary folder. Nothing is
    // checked on the picture, and the menu is closed again before the test ends.
    form.mnFile->popup(form.mapToGlobal(QPoint(0, 0)));
    form.mnFile->grab().save(QDir::temp().filePath(QStringLiteral("orvalen_file_menu.png")));
    form.mnFile->close();
}

TEST_F(MainFormICalendarTest, ExportWritesTheFileAndSaysWhatItWroteAndLeftOut)
{
    // The red dates sit under a month name with no year, the job dates under a year section, so
    // the export has to read two shapes of mark file besides the notes.
    WriteIni(QStringLiteral("reddates.ini"),
             {QStringLiteral("[Январь]"), QStringLiteral("RedDates=1,7,40")});
    WriteIni(QStringLiteral("jobdates.ini"), {QStringLiteral("[2007]"), QStringLiteral("Март=3"),
                                              QStringLiteral("[0]"), QStringLiteral("Март=3")});
    ASSERT_TRUE(testsupport::WriteBytes(FilePath(QStringLiteral("events.ini")), {}));
    // The note spans two lines, which puts the escaping of line breaks in the exported text to the
    // test as well.
    ASSERT_TRUE(WriteNote(FilePath(QStringLiteral("events.ini")), 2007,
                          QStringLiteral("14.03.2007"), QStringLiteral("Заметка\nв две строки")));
    TMainForm &form = Open();

    QString message;
    testsupport::AnswerModalsInTurn(
        [&] { MenuItem(form, "mnExportICalendar")->trigger(); },
        {On<QFileDialog>([&](QFileDialog *files) {
             EXPECT_EQ(files->objectName(), QStringLiteral("ExportICalendarDialog"));
             EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
             EXPECT_EQ(files->nameFilters(), QStringList{QStringLiteral("iCalendar (*.ics)")});
             EXPECT_EQ(files->directory(), QDir(form.FAppDir));
             auto *box = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
             ASSERT_NE(box, nullptr);
             box->setText(QStringLiteral("мой календарь")); // the suffix comes by default
             static_cast<QDialog *>(files)->accept();
         }),
         TakeMessage(&message)});
    // One note, two red dates, one job date; "40" and the year before 1 left out.
    EXPECT_EQ(message, QStringLiteral("Записано событий: 4.\nПропущено (нет даты с 1 по 9999 "
                                      "год): 2."));
    // The file is read back under a name ending in .ics, though the name typed had no suffix.
    const QByteArray ics = testsupport::ReadBytes(FilePath(QStringLiteral("мой календарь.ics")));
    // The number of events in the file has to agree with the number the message gave.
    EXPECT_EQ(ics.count("BEGIN:VEVENT"), 4);
    // A line break inside a text value is written in iCalendar as a backslash and the letter n, so
    // the two lines of the note stay one value.
    EXPECT_TRUE(ics.contains("DESCRIPTION:Заметка\\nв две строки"));
}

TEST_F(MainFormICalendarTest, ImportIntoJobDatesShowsTheDaysAtOnce)
{
    TMainForm &form = Open(QDate(2025, 3, 14));
    TMonthObj *march = Grid(1, 0);
    // The 8th must not be blue beforehand, or the same check after the import would prove nothing.
    ASSERT_NE(ColourOf(march, kMarch, 8), clBlue);

    QStringList defaultNames;
    const QString message =
        Import(testsupport::DataPath(QStringLiteral("icalendar_import.ics")), &defaultNames);
    // The target dialog proposes the job dates file by itself; Import types no name there.
    EXPECT_EQ(defaultNames, QStringList{QStringLiteral("jobdates.ini")});
    EXPECT_EQ(message, QStringLiteral("Дней в файле: 58, из них новых: 58.\nПропущено событий "
                                      "(нет даты с 1 по 9999 год): 1.\nПовторы без конца "
                                      "прочитаны на 50 лет вперёд, до 2039 года."));
    // Both days are joined under one month key of the year's section, in the list form the other
    // mark files use.
    EXPECT_EQ(ReadIniValue(FilePath(QStringLiteral("jobdates.ini")), QStringLiteral("2025"),
                           QStringLiteral("Март")),
              QStringLiteral("8,15"));
    // No month is chosen and the window is not reopened in between: the import command itself has
    // to repaint the grids, and the pointer taken before it still serves.
    EXPECT_EQ(ColourOf(march, kMarch, 8), clBlue);
    EXPECT_EQ(ColourOf(march, kMarch, 15), clBlue);
    EXPECT_NE(ColourOf(march, kMarch, 9), clBlue);
    // The count beside the calendar follows as well: the list "8,15" has two items.
    EXPECT_EQ(form.lCountDays->text(), QStringLiteral("2"));
    form.grab().save(QDir::temp().filePath(QStringLiteral("orvalen_icalendar_import.png")));

    // The second import finds every day listed already.
    const QByteArray first = testsupport::ReadBytes(FilePath(QStringLiteral("jobdates.ini")));
    // The days in the file are counted as before, 58, but none is new, and the target has to stay
    // the same byte for byte, with no day listed twice.
    EXPECT_EQ(Import(testsupport::DataPath(QStringLiteral("icalendar_import.ics")), nullptr),
              QStringLiteral("Дней в файле: 58, из них новых: 0.\nПропущено событий (нет даты "
                             "с 1 по 9999 год): 1.\nПовторы без конца прочитаны на 50 лет "
                             "вперёд, до 2039 года."));
    EXPECT_EQ(testsupport::ReadBytes(FilePath(QStringLiteral("jobdates.ini"))), first);
}

// The target dialog says what it asks for; the program's own files are
// refused, by their place and by what they hold, and the dialog asks again
// until a mark file is chosen or the user gives up.
TEST_F(MainFormICalendarTest, ImportRefusesTheProgramsOwnFilesAndAsksAgain)
{
    ASSERT_TRUE(QFile::copy(testsupport::DataPath(QStringLiteral("shifts_hand.ini")),
                            FilePath(QStringLiteral("shifts.ini"))));
    ASSERT_TRUE(testsupport::WriteBytes(FilePath(QStringLiteral("events.ini")), {}));
    ASSERT_TRUE(WriteNote(FilePath(QStringLiteral("events.ini")), 2025,
                          QStringLiteral("14.03.2025"), QStringLiteral("Заметка")));
    ASSERT_TRUE(QDir(FilePath(QString())).mkpath(QStringLiteral("копии")));
    // The copy has another name and lies in a subfolder, so its place does not tell that it holds
    // notes; its content has to.
    const QString notesCopy = FilePath(QStringLiteral("копии/заметки.ini"));
    ASSERT_TRUE(QFile::copy(FilePath(QStringLiteral("events.ini")), notesCopy));
    const QStringList kept = {FilePath(QStringLiteral("shifts.ini")),
                              FilePath(QStringLiteral("events.ini")), notesCopy};
    // Filled in the order of kept, so that index k means the same file in both lists when they are
    // compared below.
    std::vector<QByteArray> before;
    for (const QString &file : kept)
        before.push_back(testsupport::ReadBytes(file));
    TMainForm &form = Open(QDate(2025, 3, 14));

    const QString ics = testsupport::DataPath(QStringLiteral("icalendar_import.ics"));
    // The whole path is typed once the folder is listed, as the user does,
    // into the name box, which has the focus: the dialog's list, read in a
    // thread of its own, then leaves the box alone.
    QString acceptLabel;
    // Builds the step that answers one showing of the target dialog. The inner lambda copies path
    // and the two pointers, as it runs after this call has returned; acceptLabel is a local of the
    // test and can be held by reference.
    auto typeTarget = [this, &acceptLabel](const QString &path, QString *title = nullptr,
                                           QStringList *listed = nullptr) {
        return On<QFileDialog>([this, path, title, listed, &acceptLabel](QFileDialog *files) {
            EXPECT_EQ(files->objectName(), QStringLiteral("ImportTargetDialog"));
            // The subfolder made above is awaited as the sign that the folder has been read.
            // Without that wait, the missing shifts.ini and events.ini could just mean a list not
            // filled yet.
            const QStringList names =
                ListedFiles(files, FilePath(QString()), QStringLiteral("копии"));
            // Title and button label are asked for at the first showing alone; the later calls
            // leave both pointers null.
            if (title != nullptr) {
                *title = files->windowTitle();
                acceptLabel = files->labelText(QFileDialog::Accept);
            }
            if (listed != nullptr) {
                *listed = names;
                files->grab().save(
                    QDir::temp().filePath(QStringLiteral("orvalen_import_target.png")));
            }
            auto *box = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            box->setFocus();
            box->setText(path);
            static_cast<QDialog *>(files)->accept();
        });
    };
    QString title;
    QStringList listed;
    QString shiftsRefusal;
    QString copyRefusal;
    QString message;
    // One run of the command with seven modals: the source, then target and refusal twice, then
    // the accepted target and the result. A refusal leads back to the target dialog, not to the
    // choice of the calendar file.
    testsupport::AnswerModalsInTurn(
        [&] { MenuItem(form, "mnImportICalendar")->trigger(); },
        {TypeName(QStringLiteral("ImportICalendarDialog"), ics),
         typeTarget(FilePath(QStringLiteral("shifts.ini")), &title, &listed),
         TakeMessage(&shiftsRefusal), typeTarget(notesCopy), TakeMessage(&copyRefusal),
         typeTarget(FilePath(QStringLiteral("jobdates.ini"))), TakeMessage(&message)});
    EXPECT_EQ(title, QStringLiteral("Куда добавить даты"));
    EXPECT_EQ(acceptLabel, QStringLiteral("Добавить"));
    // The list offers the folders and no file the program keeps there.
    EXPECT_TRUE(listed.contains(QStringLiteral("копии"))) << listed.join(' ').toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("shifts.ini")));
    EXPECT_FALSE(listed.contains(QStringLiteral("events.ini")));
    EXPECT_TRUE(shiftsRefusal.contains(QStringLiteral("«shifts.ini»")))
        << shiftsRefusal.toStdString();
    // Each refusal names the file and says what it holds: a shift schedule here, notes for the
    // copy below.
    EXPECT_TRUE(shiftsRefusal.contains(QStringLiteral("график смен")));
    EXPECT_TRUE(copyRefusal.contains(QStringLiteral("«заметки.ini»"))) << copyRefusal.toStdString();
    EXPECT_TRUE(copyRefusal.contains(QStringLiteral("заметки:")));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Дней в файле: 58, из них новых: 58.")))
        << message.toStdString();
    // The refused attempts leave no mark on the result: jobdates.ini gets the same two March days
    // as in a direct import.
    EXPECT_EQ(ReadIniValue(FilePath(QStringLiteral("jobdates.ini")), QStringLiteral("2025"),
                           QStringLiteral("Март")),
              QStringLiteral("8,15"));
    for (std::size_t k = 0; k < before.size(); ++k)
        EXPECT_EQ(testsupport::ReadBytes(kept[qsizetype(k)]), before[k])
            << kept[qsizetype(k)].toStdString();
    // No companion file, the target's name with "-names" before the suffix, may be left beside a
    // refused target either.
    EXPECT_FALSE(QFileInfo::exists(FilePath(QStringLiteral("shifts-names.ini"))));
    EXPECT_FALSE(QFileInfo::exists(FilePath(QStringLiteral("копии/заметки-names.ini"))));

    // Cancel after a refusal ends the command, nothing written.
    ASSERT_TRUE(QFile::remove(FilePath(QStringLiteral("jobdates.ini"))));
    // jobdates.ini has just been removed, so its absence at the end shows that this run wrote
    // nothing. The settings file is refused first, then the dialog that comes back is cancelled.
    // The refusal text reuses the earlier variable.
    testsupport::AnswerModalsInTurn([&] { MenuItem(form, "mnImportICalendar")->trigger(); },
                                    {TypeName(QStringLiteral("ImportICalendarDialog"), ics),
                                     typeTarget(FilePath(QStringLiteral("calendar.ini"))),
                                     TakeMessage(&shiftsRefusal),
                                     On<QFileDialog>([](QFileDialog *files) { files->reject(); })});
    EXPECT_TRUE(shiftsRefusal.contains(QStringLiteral("свои настройки")))
        << shiftsRefusal.toStdString();
    // Cancelling must neither bring the dialog back nor show a message.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    for (std::size_t k = 0; k < before.size(); ++k)
        EXPECT_EQ(testsupport::ReadBytes(kept[qsizetype(k)]), before[k]);
    EXPECT_FALSE(QFileInfo::exists(FilePath(QStringLiteral("jobdates.ini"))));
}

TEST_F(MainFormICalendarTest, ImportOfABrokenFileShowsTheErrorAndChangesNothing)
{
    // A mark file with a day in it already, so that an unwanted write would show as a change of
    // its bytes.
    WriteIni(QStringLiteral("jobdates.ini"), {QStringLiteral("[2025]"), QStringLiteral("Март=3")});
    const QByteArray before = testsupport::ReadBytes(FilePath(QStringLiteral("jobdates.ini")));
    // The event has no date, and neither it nor the calendar has its END line: the file breaks off
    // in the middle.
    ASSERT_TRUE(testsupport::WriteBytes(FilePath(QStringLiteral("broken.ics")),
                                        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:без даты\r\n"));
    Open(QDate(2025, 3, 14));

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Import answers the same dialogs as for a good file, target included; the third modal is the
    // error in place of the count, and its icon is what tells them apart.
    const QString message = Import(FilePath(QStringLiteral("broken.ics")), nullptr, &icon);
    EXPECT_TRUE(message.contains(QStringLiteral("broken.ics"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("iCalendar"))) << message.toStdString();
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(testsupport::ReadBytes(FilePath(QStringLiteral("jobdates.ini"))), before);
}

TEST_F(MainFormICalendarTest, ExportKeepsItsUidPartInTheSettingsFromTheFirstExportOn)
{
    ASSERT_TRUE(testsupport::WriteBytes(FilePath(QStringLiteral("events.ini")), {}));
    ASSERT_TRUE(WriteNote(FilePath(QStringLiteral("events.ini")), 2007,
                          QStringLiteral("14.03.2007"), QStringLiteral("Заметка")));
    TMainForm &form = Open();
    const QString settings = FilePath(QStringLiteral("calendar.ini"));
    // Read after the window has opened, so that whatever the start writes to the settings is part
    // of the base the later bytes are compared with.
    const QByteArray atStart = testsupport::ReadBytes(settings);
    ASSERT_FALSE(atStart.contains("ICalendarUid"));

    // Exports under the given name and returns the UID line of the file without its line end. With
    // a single event exported, as the message confirms, the first "UID:" found is that event's.
    const auto exportTo = [&](const QString &name) {
        QString message;
        testsupport::AnswerModalsInTurn(
            [&] { MenuItem(form, "mnExportICalendar")->trigger(); },
            {TypeName(QStringLiteral("ExportICalendarDialog"), name), TakeMessage(&message)});
        EXPECT_TRUE(message.startsWith(QStringLiteral("Записано событий: 1.")))
            << message.toStdString();
        const QByteArray ics = testsupport::ReadBytes(FilePath(name));
        const qsizetype at = ics.indexOf("UID:");
        return ics.mid(at, ics.indexOf('\r', at) - at);
    };
    const QByteArray uid = exportTo(QStringLiteral("first.ics"));
    // Taken between the two exports: the first may add the key, the second must find it and leave
    // the settings as they are.
    const QByteArray withPart = testsupport::ReadBytes(settings);
    const QString part =
        ReadIniValue(settings, QStringLiteral("Settings"), QStringLiteral("ICalendarUid"));
    EXPECT_EQ(part.size(), 32);
    // The old bytes must be a prefix of the new ones: the key is added behind them and nothing
    // already there is reordered or rewritten.
    EXPECT_TRUE(withPart.startsWith(atStart)) << "the settings written before were changed";
    // Calendar programs recognise an event by its UID, so the same note exported twice has to
    // carry the same one; otherwise a second import elsewhere would double it.
    EXPECT_EQ(exportTo(QStringLiteral("second.ics")), uid);
    EXPECT_EQ(testsupport::ReadBytes(settings), withPart);
}

TEST_F(MainFormICalendarTest, ImportNamesTheEventsItCutShort)
{
    Open(QDate(2025, 3, 14));
    const QString message =
        Import(testsupport::DataPath(QStringLiteral("ical_over_budget.ics")), nullptr);
    // The sentence on cut events closes the message and quotes the summary of the event concerned.
    EXPECT_TRUE(message.endsWith(QStringLiteral(
        "\nПрочитаны не полностью (слишком много повторений или дней): «Every second spelt out».")))
        << message.toStdString();
    // Cutting an event short does not throw it away: a day read before the limit is still written
    // to the target.
    EXPECT_EQ(ReadIniValue(FilePath(QStringLiteral("jobdates.ini")), QStringLiteral("2026"),
                           QStringLiteral("Апрель")),
              QStringLiteral("1"));
}

TEST_F(MainFormICalendarTest, AllNotesAreReadThroughTheNotesCodec)
{
    const QString events = FilePath(QStringLiteral("events.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(events, {}));
    // Spaces at both ends, a line break and quotation marks: a plain read of the ini value could
    // lose or change any of them.
    const QString multiLine = QStringLiteral("  строка 1\nстрока \"2\"  ");
    ASSERT_TRUE(WriteNote(events, 2005, QStringLiteral("05.03.2005"), multiLine));
    ASSERT_TRUE(WriteNote(events, 5, QStringLiteral("06.03.2005"), QStringLiteral("пять")));
    ASSERT_TRUE(WriteNote(events, -43, QStringLiteral("07.03.2005"), QStringLiteral("минус")));
    // Written last, but into the section that 2005 already has, so it is expected second in the
    // result, ahead of the sections 5 and -43.
    ASSERT_TRUE(WriteNote(events, 2005, QStringLiteral("08.03.2005"), QStringLiteral("x")));
    // Hand-written: an empty note, a section that is no year.
    QByteArray bytes = testsupport::ReadBytes(events);
    // Added as raw bytes, not through WriteNote. The file then holds six entries, of which four
    // are to come back: the empty text and the section "notes" are passed over.
    bytes += "[2006]\r\n09.03.2006=\r\n[notes]\r\n10.03.2006=y\r\n";
    ASSERT_TRUE(testsupport::WriteBytes(events, bytes));

    const std::vector<NoteItem> notes = ReadAllNotes(events);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].section, QStringLiteral("2005"));
    EXPECT_EQ(notes[0].key, QStringLiteral("05.03.2005"));
    EXPECT_EQ(notes[0].text, multiLine);
    EXPECT_EQ(notes[1].key, QStringLiteral("08.03.2005"));
    // The section is returned as it stands in the file, even where it disagrees with the year in
    // the key: 06.03.2005 is kept under 5.
    EXPECT_EQ(notes[2].section, QStringLiteral("5"));
    EXPECT_EQ(notes[3].section, QStringLiteral("-43"));
    EXPECT_EQ(notes[3].text, QStringLiteral("минус"));
    // A file that does not exist gives an empty list, not an error.
    EXPECT_TRUE(ReadAllNotes(FilePath(QStringLiteral("missing.ini"))).empty());
}

} // namespace
