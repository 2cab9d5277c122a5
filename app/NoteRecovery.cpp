// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/NoteRecovery.h"

#include "app/AllNotes.h"
#include "app/EventNotes.h"
#include "marks/MarkFiles.h"
#include "marks/StringR.h"
#include "platform/DateText.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/HandlerGuard.h"
#include "platform/MessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

namespace {

// How much of a kept note its question shows; all of it is recorded.
constexpr qsizetype kShownLength = 400;

} // namespace

bool KeepUnrecordedNote(const QString &appDir, const QDate &date, const QString &note)
{
    // Nothing to keep counts as success; returning here leaves the file and whatever it already
    // holds untouched.
    if (note.isEmpty())
        return true;
    const QString fileName = JoinPath(appDir, kUnrecordedNotesFileName);
    bool kept = false;
    // A failed creation is caught so that it ends like a failed write: kept stays false, the
    // warning is printed and the caller gets false, not this exception.
    try {
        if (!platform::FileExists(fileName))
            platform::CreateEmptyFile(fileName);
        kept = WriteNote(fileName, date.year(), platform::DateToText(date), note);
    } catch (const platform::PlatformError &) {
    }
    if (!kept)
        qWarning("Orvalen: the unrecorded note of %s could not be kept in %s",
                 qUtf8Printable(platform::DateToText(date)),
                 qUtf8Printable(QDir::toNativeSeparators(fileName)));
    return kept;
}

QString UnrecordedNoteQuestion(const QDate &date, const QString &note)
{
    // 400 characters are shown whole; of 401 the first 400 are shown, with an ellipsis after them.
    QString shown = note.left(kShownLength);
    if (shown.size() < note.size())
        shown += QChar(0x2026);
    // Both values go into one arg call, so a "%1" typed in the note stays text and is not filled
    // in.
    return QStringLiteral("Когда программу закрыла система, заметка на %1 не была записана:\n\n"
                          "%2\n\nЗаписать её? «Отмена» — спросить при следующем запуске.")
        .arg(platform::DateToText(date), shown);
}

// Asks about the kept notes one after another; an entry leaves the file once it is recorded or
// refused, and the file itself goes when no question is left open.
void AskAboutUnrecordedNotes(const QString &appDir)
{
    const QString fileName = JoinPath(appDir, kUnrecordedNotesFileName);
    if (!platform::FileExists(fileName))
        return;
    bool asksAgain = false;
    for (const NoteItem &item : ReadAllNotes(fileName)) {
        QDate date;
        try {
            date = platform::TextToDate(item.key);
        } catch (const platform::PlatformError &) {
            // asksAgain stays as it was, so such an entry alone does not keep the file from being
            // removed.
            continue; // no note of ours
        }
        QMessageBox box(QMessageBox::Question, platform::kApplicationTitle,
                        UnrecordedNoteQuestion(date, item.text));
        box.setObjectName(QStringLiteral("UnrecordedNoteQuestion"));
        QPushButton *yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
        QPushButton *cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
        yes->setObjectName(QStringLiteral("UnrecordedYes"));
        no->setObjectName(QStringLiteral("UnrecordedNo"));
        cancel->setObjectName(QStringLiteral("UnrecordedCancel"));
        box.setDefaultButton(yes);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == yes) {
            // Filed as the memo files it: under the date's own year.
            bool recorded = false;
            // The flag is set last: a throw on the way leaves it false, and the kept copy is then
            // not deleted.
            platform::RunGuarded([&] {
                const QString events = JoinPath(appDir, kEventsFileName);
                if (!platform::FileExists(events))
                    platform::CreateEmptyFile(events);
                if (!WriteNote(events, date.year(), item.key, item.text))
                    throw platform::IniWriteError(QDir::toNativeSeparators(events));
                recorded = true;
            });
            asksAgain = asksAgain || !recorded;
            if (!recorded)
                continue;
        } else if (box.clickedButton() != no) {
            // Whatever is not a plain yes or no counts as "Отмена", so the note stays for the next
            // start.
            asksAgain = true;
            continue;
        }
        // Deleted from the section it was read from, at once, so that a later "Отмена" does not
        // bring an answered note back.
        DeleteNote(fileName, item.section.toInt(), item.key);
    }
    // After "Да", "Нет" and "Отмена" for three notes, the file stays for the third.
    if (!asksAgain)
        QFile::remove(fileName);
}
