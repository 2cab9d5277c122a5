// SPDX-License-Identifier: GPL-3.0-or-later
// The event panel (one note per date in events.ini) and the two date tools.
#include "app/DateTools.h"
#include "app/EventNotes.h"
#include "app/MainForm.h"
#include "app/MainLayout.h"
#include "app/NoteMemo.h"

#include "marks/MarkFiles.h"
#include "marks/StringR.h"
#include "platform/DatePicker.h"
#include "platform/DateText.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/MessageBoxes.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

QString EventsFileName(const QString &appDir)
{
    return JoinPath(appDir, kEventsFileName);
}

} // namespace

void TMainForm::GridDateToPicker()
{
    // "Day.Month.GridYear" with the full stored year, so the years 1 to 99
    // stay themselves; a date that does not exist raises DateConvertError.
    const std::optional<GridPlacement> placed = PlacementOf(FCurMonth);
    const int month = placed ? placed->month + 1 : 0; // 0: no month, no date
    const QString text =
        QStringLiteral("%1.%2.%3").arg(FCurMonth->Day).arg(month).arg(FCurMonth->GridYear);
    dtpEvent->SetDate(platform::TextToDate(text));
}

void TMainForm::bbtnEventClick()
{
    // The panel state switches in full before the picker is moved, so a grid
    // date that cannot be shown (error box) never leaves the width, the
    // caption and FShowEventPanel disagreeing.
    const bool show = FFormWidth == kFormWidthPanelHidden;
    bbtnEvent->setText(show ? QStringLiteral("<<") : QStringLiteral(">>"));
    FShowEventPanel = show;
    SetFormWidth(show ? kFormWidthPanelShown : kFormWidthPanelHidden); // sets FFormWidth
    if (!show)
        return;
    FCurMonth = FindMonth();
    if (FCurMonth)
        GridDateToPicker(); // no note is loaded here
}

void TMainForm::gbGroupYearClick()
{
    FCurMonth = FindMonth();
    if (!FCurMonth)
        return; // picker and memo stay as they are
    GridDateToPicker();
    const std::pair shown{FCurMonth->GridYear, platform::DateToText(dtpEvent->Date())};
    if (FUnstoredNote == shown)
        return; // the memo holds what could not be stored: it is not replaced
    FUnstoredNote.reset();
    const QString fileName = EventsFileName(FAppDir);
    if (!platform::FileExists(fileName))
        return;
    // A date without a note empties the memo.
    meEvent->SetNote(ReadNote(fileName, shown.first, shown.second));
}

void TMainForm::bbtnEventRecordClick()
{
    const QString note = meEvent->Note();
    const QString fileName = EventsFileName(FAppDir);
    if (!note.isEmpty() && !platform::FileExists(fileName))
        platform::CreateEmptyFile(fileName); // "Не удаётся создать файл %s" goes to the error box
    if (!FCurMonth)
        return;
    const std::pair key{FCurMonth->GridYear, platform::DateToText(dtpEvent->Date())};
    // An empty memo removes the date's note; any other text is stored as it
    // is, blanks included.
    const bool stored = note.isEmpty() ? DeleteNote(fileName, key.first, key.second)
                                       : WriteNote(fileName, key.first, key.second, note);
    if (!stored) {
        // The memo keeps the text through the error box and the activation
        // that follows it.
        FUnstoredNote = key;
        throw platform::IniWriteError(QDir::toNativeSeparators(fileName));
    }
    FUnstoredNote.reset();
}

void TMainForm::mnDateNumberClick()
{
    platform::ShowMessage(DateNumberMessage(platform::DateToText(dtpEvent->Date())));
}

void TMainForm::ldate1Click()
{
    FDate1 = dtpEvent->Date();
    ldate1->setText(platform::DateToText(FDate1));
    ldate1->adjustSize();
}

void TMainForm::ldate2Click()
{
    FDate2 = dtpEvent->Date();
    ldate2->setText(platform::DateToText(FDate2));
    ldate2->adjustSize();
    platform::ShowMessage(DaysBetweenMessage(DaysBetween(FDate1, FDate2)));
}
