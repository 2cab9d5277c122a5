// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/icalendar/ICalendarCommands.h"

#include "app/AllNotes.h"
#include "app/CalendarWindow.h"
#include "app/commands/ImportProductionCommand.h"
#include "marks/ReminderAlarms.h"
#include "marks/ReminderFile.h"

#include "marks/ICalendarExport.h"
#include "marks/ICalendarImport.h"
#include "marks/ImportTargetDialog.h"
#include "marks/MarkFiles.h"
#include "marks/ProductionImport.h"
#include "marks/ShiftFile.h"
#include "marks/StringR.h"
#include "platform/ChosenFile.h"
#include "platform/DatePicker.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/HandlerGuard.h"
#include "platform/MessageBoxes.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Asks whether the export adds my crew's shifts, and for which days (at most
// two years).
class TFormShiftExport : public QDialog {
public:
    TFormShiftExport(const QString &crew, const QDate &from, QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("ShiftExportForm"));
        setWindowTitle(QStringLiteral("Экспорт смен"));
        cbShifts = new QCheckBox(QStringLiteral("Добавить смены: %1").arg(crew), this);
        cbShifts->setObjectName(QStringLiteral("cbShifts"));
        cbShifts->setChecked(true);
        dtpFrom = new platform::DatePicker(this);
        dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
        dtpFrom->SetDate(from);
        dtpTo = new platform::DatePicker(this);
        dtpTo->setObjectName(QStringLiteral("dtpTo"));
        // Both ends belong to the span, hence the day taken off: from 1 May 2025 the form offers
        // 30 April 2026, one full year.
        dtpTo->SetDate(from.addYears(1).addDays(-1));
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Записать"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
        auto *span = new QFormLayout;
        span->addRow(QStringLiteral("С"), dtpFrom);
        span->addRow(QStringLiteral("по"), dtpTo);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(cbShifts);
        layout->addLayout(span);
        layout->addWidget(buttons);
        // The dates count only while the shifts are wanted. The box is ticked before this
        // connection is made, which fits the pickers, as they start enabled.
        connect(cbShifts, &QCheckBox::toggled, this, [this](bool on) {
            dtpFrom->setEnabled(on);
            dtpTo->setEnabled(on);
        });
        // OK goes through the check of the span in Ok() and not straight to accept().
        connect(buttons, &QDialogButtonBox::accepted, this, platform::Guarded([this] { Ok(); }));
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }

    QCheckBox *cbShifts = nullptr;
    platform::DatePicker *dtpFrom = nullptr;
    platform::DatePicker *dtpTo = nullptr;

private:
    void Ok()
    {
        // Equal dates pass as a span of one day. The upper bound is exclusive: from 1 May 2025 the
        // last end taken is 30 April 2027, and 1 May 2027 is refused. With the box off the dates
        // are not checked, since the caller does not read them then.
        if (cbShifts->isChecked() &&
            (dtpTo->Date() < dtpFrom->Date() || dtpTo->Date() >= dtpFrom->Date().addYears(2))) {
            platform::ShowMessage(
                QStringLiteral("Смены записываются за срок от одного дня до двух лет."));
            // Returning without accept() keeps the form open with the dates as entered.
            return;
        }
        accept();
    }
};

} // namespace

ExportICalendarCommand::ExportICalendarCommand(CalendarWindow &window, QObject *parent)
    : Command(window, parent)
{
}

// Puts all its questions first, so that leaving any of them returns before ExportICalendar is
// called; then gathers the shifts and the notes with their alarms and hands them over in one call.
void ExportICalendarCommand::DoStart()
{
    QFileDialog dialog(Window.DialogParent(), QString(), Window.DataFolder(),
                       QStringLiteral("iCalendar (*.ics)"));
    dialog.setObjectName(QStringLiteral("ExportICalendarDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets ".ics".
    dialog.setDefaultSuffix(QStringLiteral("ics"));
    const QString icsFile = ChosenFile(dialog);
    if (icsFile.isEmpty())
        return;
    // With a shift schedule, my crew's shifts may go along.
    std::optional<std::pair<QDate, QDate>> shiftSpan;
    // Taken once, so the schedule looked up and the first month offered rest on the same day.
    const QDate today = Window.Today();
    const std::shared_ptr<const ShiftSchedule> shifts =
        ShownShiftSchedule(Window.DataFile(kShiftsFileName), std::int32_t(today.toJulianDay()));
    // Without a schedule the form is not shown and the export goes on with no shifts.
    if (shifts) {
        // The span starts at the first of the current month, so on 17 May 2025 the form opens with
        // 1 May 2025.
        TFormShiftExport ask(shifts->Crews[std::size_t(shifts->MyCrew)].Name,
                             QDate(today.year(), today.month(), 1), Window.DialogParent());
        if (ask.exec() != QDialog::Accepted)
            return;
        // Cancel in the form has ended the whole export above; OK with the box off only leaves the
        // span empty, and the rest is still exported.
        if (ask.cbShifts->isChecked())
            shiftSpan = {ask.dtpFrom->Date(), ask.dtpTo->Date()};
    }
    // One value serves both the shift events and the export of the rest.
    const QString uidPart = ExportUidPart(Window.DataFile(kSettingsFileName));
    ExportEvents shiftEvents;
    // The span is set only where a schedule was found, so `shifts` is not null here.
    if (shiftSpan)
        shiftEvents =
            ShiftEvents(*shifts, shifts->MyCrew, std::int32_t(shiftSpan->first.toJulianDay()),
                        std::int32_t(shiftSpan->second.toJulianDay()), uidPart);
    // Each note's reminder goes with it as its alarm.
    std::vector<NoteItem> notes = ReadAllNotes(Window.DataFile(kEventsFileName));
    // The alarms must be added before the notes are moved into the export below; after that the
    // list is not to be used.
    AddReminderAlarms(notes, ReadReminders(Window.DataFile(kRemindersFileName)).reminders);
    const ExportCount count =
        ExportICalendar(icsFile, std::move(notes), Window.DataFile(kRedDatesFileName),
                        Window.DataFile(kJobDatesFileName), QDateTime::currentDateTimeUtc(),
                        uidPart, std::move(shiftEvents));
    platform::ShowMessage(QStringLiteral("Записано событий: %1.\nПропущено (нет даты с 1 по 9999 "
                                         "год): %2.")
                              .arg(count.written)
                              .arg(count.leftOut));
}

ImportICalendarCommand::ImportICalendarCommand(CalendarWindow &window, QObject *parent)
    : Command(window, parent)
{
}

// Asks for the source and then the target. A production calendar goes to its own command; a mark
// file is filled here, and the names, the repainted grids and the summary follow only once the
// import has succeeded.
void ImportICalendarCommand::DoStart()
{
    QFileDialog open(Window.DialogParent(), QString(), Window.DataFolder(),
                     QStringLiteral("iCalendar (*.ics);;Все файлы (*)"));
    open.setObjectName(QStringLiteral("ImportICalendarDialog"));
    open.setAcceptMode(QFileDialog::AcceptOpen);
    open.setFileMode(QFileDialog::ExistingFile);
    const QString icsFile = ChosenFile(open);
    if (icsFile.isEmpty())
        return;

    // A mark file or the production calendar; never another file of the program.
    const ChosenImportTarget target = AskImportTarget(Window.DialogParent(), Window.DataFolder());
    if (target.fileName.isEmpty())
        return;
    const QString &markFile = target.fileName;
    if (target.target == ImportTargetChoice::Production) {
        // Started with this command's parent and not with this command, which returns right after.
        StartCommand<ImportProductionCommand>(Window, parent(), icsFile, markFile);
        return;
    }

    // Filled by reference from inside the progress box and read once that has returned.
    ImportOutcome outcome;
    RunWithProgressBox(
        [&](const Steps &steps) { outcome = ImportICalendar(icsFile, markFile, steps); });
    // Tested before `ok`, so a cancelled import ends quietly, with no error box.
    if (outcome.cancelled)
        return; // nothing was written
    if (!outcome.ok) {
        platform::ShowErrorBox(outcome.error);
        return;
    }
    // The names of the days go beside the mark file, for the days' tooltips.
    // An import cut short by its limits keeps its days only: reading the
    // events one by one would meet the same limits again.
    if (outcome.cutShort.isEmpty()) {
        // The source is read a second time, for the names alone. If it can't be read or parsed
        // now, the names are skipped and the imported days stay.
        const std::optional<QByteArray> bytes = platform::ReadWholeFile(icsFile);
        const std::optional<std::vector<NamedDay>> named =
            bytes ? ParseICalendarNamedDays(*bytes, nullptr) : std::nullopt;
        const QString namesFile = DayNamesFileFor(markFile);
        if (named && !WriteDayNames(namesFile, *named))
            throw platform::IniWriteError(QDir::toNativeSeparators(namesFile));
    }
    Window.FillGridsAgain(); // the imported days show at once when the file is jobdates.ini
    QString message =
        QStringLiteral("Дней в файле: %1, из них новых: %2.\nПропущено событий (нет даты с 1 по "
                       "9999 год): %3.")
            .arg(outcome.days)
            .arg(outcome.added)
            .arg(outcome.leftOut);
    // The counts above still hold for an import cut short; the reason is added as a line of its
    // own.
    if (!outcome.cutShort.isEmpty())
        message += QLatin1Char('\n') + CutShortMessage(outcome.cutShort);
    // An empty text means there is nothing to say about the horizon, and no blank line is added.
    if (const QString horizon = HorizonMessage(outcome.horizonYear); !horizon.isEmpty())
        message += QLatin1Char('\n') + horizon;
    // Sent before the box is shown, so listeners get the same text without waiting for the user to
    // close it.
    emit info(message);
    platform::ShowMessage(message);
}
