// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's iCalendar commands: export of the notes and mark files,
// import of another calendar's days into a mark file.
#include "app/AllNotes.h"
#include "app/MainForm.h"

#include "marks/ICalendarExport.h"
#include "marks/ICalendarImport.h"
#include "marks/MarkFiles.h"
#include "marks/StringR.h"
#include "platform/MessageBoxes.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QProgressDialog>
#include <algorithm>

namespace {

// The import shows its progress once it has taken this long ("a moment"),
// and updates it this often.
constexpr int kProgressDelayMs = 400;
constexpr int kProgressStepMs = 50;

} // namespace

QString ChosenFile(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}

void TMainForm::mnExportICalendarClick()
{
    QFileDialog dialog(this, QString(), FAppDir, QStringLiteral("iCalendar (*.ics)"));
    dialog.setObjectName(QStringLiteral("ExportICalendarDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("ics"));
    const QString icsFile = ChosenFile(dialog);
    if (icsFile.isEmpty())
        return;
    const QString uidPart = ExportUidPart(JoinPath(FAppDir, kSettingsFileName));
    const ExportCount count =
        ExportICalendar(icsFile, ReadAllNotes(JoinPath(FAppDir, kEventsFileName)),
                        JoinPath(FAppDir, kRedDatesFileName), JoinPath(FAppDir, kJobDatesFileName),
                        QDateTime::currentDateTimeUtc(), uidPart);
    platform::ShowMessage(QStringLiteral("Записано событий: %1.\nПропущено (нет даты с 1 по 9999 "
                                         "год): %2.")
                              .arg(count.written)
                              .arg(count.leftOut));
}

void TMainForm::mnImportICalendarClick()
{
    QFileDialog open(this, QString(), FAppDir, QStringLiteral("iCalendar (*.ics);;Все файлы (*)"));
    open.setObjectName(QStringLiteral("ImportICalendarDialog"));
    open.setAcceptMode(QFileDialog::AcceptOpen);
    open.setFileMode(QFileDialog::ExistingFile);
    const QString icsFile = ChosenFile(open);
    if (icsFile.isEmpty())
        return;

    QFileDialog save(this, QString(), FAppDir, QStringLiteral("Файлы INI (*.ini);;Все файлы (*)"));
    save.setObjectName(QStringLiteral("ImportTargetDialog"));
    save.setAcceptMode(QFileDialog::AcceptSave);
    save.setDefaultSuffix(QStringLiteral("ini"));
    // The days are merged into the file, never written over it.
    save.setOption(QFileDialog::DontConfirmOverwrite);
    save.selectFile(kJobDatesFileName);
    const QString markFile = ChosenFile(save);
    if (markFile.isEmpty())
        return;

    // A large or hostile file shows its progress after a moment and can be
    // cancelled; the window is redrawn while the file is read.
    QProgressDialog progress(QStringLiteral("Чтение файла iCalendar..."), QStringLiteral("Отмена"),
                             0, 0, this);
    progress.setObjectName(QStringLiteral("ImportProgress"));
    progress.setWindowTitle(platform::kApplicationTitle);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressDelayMs);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setRange(0, 1);
    progress.setValue(0); // starts the delay after which the dialog shows
    QElapsedTimer sinceShown;
    sinceShown.start();
    const ImportOutcome outcome = ImportICalendar(icsFile, markFile, [&](int done, int total) {
        // setValue of a modal dialog handles the pending events; a few
        // times a second is enough.
        if (sinceShown.elapsed() >= kProgressStepMs) {
            sinceShown.restart();
            progress.setMaximum(std::max(total, 1));
            progress.setValue(std::min(done, total));
        }
        return !progress.wasCanceled();
    });
    progress.close();
    if (outcome.cancelled)
        return; // nothing was written
    if (!outcome.ok) {
        platform::ShowErrorBox(outcome.error);
        return;
    }
    ComboMonthChange(); // the imported days show at once when the file is jobdates.ini
    QString message =
        QStringLiteral("Дней в файле: %1, из них новых: %2.\nПропущено событий (нет даты с 1 по "
                       "9999 год): %3.")
            .arg(outcome.days)
            .arg(outcome.added)
            .arg(outcome.leftOut);
    if (!outcome.cutShort.isEmpty())
        message += QLatin1Char('\n') + CutShortMessage(outcome.cutShort);
    platform::ShowMessage(message);
}
