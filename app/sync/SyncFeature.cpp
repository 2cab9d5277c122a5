// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sync/SyncFeature.h"

#include "app/CalendarWindow.h"
#include "app/EventNotes.h"
#include "app/sync/CertificateQuestion.h"
#include "app/sync/ForeignEventsList.h"
#include "app/sync/SyncPlan.h"
#include "app/sync/network/SyncNetwork.h"
#include "marks/ICalendarExport.h"
#include "marks/MarkFiles.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// Keeps the window's notes in step with a server calendar: it decides when to sync, gets the
// password, and reports the result. The start, timers, edits and the dialog lead to SyncNow, which
// goes through WithPassword to a SyncRun and ends in Finished. FRun is set while a run lasts, and
// FAgain records a request made meanwhile. FAccount is shared by settings, dialog and runs. Server
// events outside the notes are reread from the sync state file, then shown under the note and in
// day tooltips.
const QString kAddressKey = QStringLiteral("SyncAddress");
const QString kUserKey = QStringLiteral("SyncUser");
const QString kCalendarKey = QStringLiteral("SyncCalendar");
const QString kPlainHttpKey = QStringLiteral("SyncPlainHttp");
const QString kCertificatesKey = QStringLiteral("SyncCertificates");

constexpr int kAfterNoteMs = 5000;
constexpr int kPeriodMs = 15 * 60 * 1000;
// The watch ticks each minute; a tick much later than that means the
// machine slept.
constexpr int kWakeTickMs = 60 * 1000;
constexpr qint64 kSleptSeconds = 3 * 60;

// The name under which the password is kept. Of the address just the host enters it, so a changed
// path or port still finds the same password.
QString AccountName(const SyncAccount &account)
{
    return account.user + QLatin1Char('@') + QUrl::fromUserInput(account.address).host();
}

void WriteOnceSet(TIniFile &ini, const QString &section, const QString &key, const QString &value)
{
    // An empty value is written only over a key that exists: settings without sync gain no keys,
    // yet a cleared field does replace its old value.
    if (!value.isEmpty() || ini.ValueExists(section, key))
        ini.WriteString(section, key, value);
}

} // namespace

SyncFeature::SyncFeature(CalendarWindow &window, QObject *parent) : WindowFeature(window, parent)
{
    mnSync =
        Window.AddMenuItem(MenuPlace::ServiceSync, QStringLiteral("Синхронизация..."), "mnSync");
    connect(mnSync, &QAction::triggered, this, &SyncFeature::OpenDialog);
    FAfterNote.setSingleShot(true);
    FAfterNote.setInterval(kAfterNoteMs);
    connect(&FAfterNote, &QTimer::timeout, this, &SyncFeature::SyncNow);
    FPeriod.setInterval(kPeriodMs);
    connect(&FPeriod, &QTimer::timeout, this, &SyncFeature::SyncNow);
    FWakeWatch.setInterval(kWakeTickMs);
    connect(&FWakeWatch, &QTimer::timeout, this, [this] {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // A tick on time is about 60 seconds after the last; ten minutes of sleep make it 600,
        // over the limit of 180, and a sync starts. The UTC clock keeps a change to summer time
        // from looking like sleep.
        if (FLastTick.isValid() && FLastTick.secsTo(now) > kSleptSeconds)
            SyncNow();
        FLastTick = now;
    });
    FForeignLines = new ForeignEventsList;
    Window.PlaceUnderNote(FForeignLines);
    // Reads what the last sync left on disk, so that server events show before any new sync. The
    // list must exist by now to be filled.
    LoadForeign();
}

SyncFeature::~SyncFeature()
{
    // The client goes first of the children: no answer may reach the run
    // after it.
    if (FClient)
        FClient->AbortAll();
}

bool SyncFeature::ReachNetwork()
{
    // Client and password keeper are made at first need. If the second one throws, the first is
    // kept and the next call makes just what is missing.
    if (FClient && FPasswords)
        return true;
    try {
        if (!FClient)
            FClient = NewDavClient(this);
        if (!FPasswords)
            FPasswords = NewPasswordKeeper(this);
    } catch (const platform::PlatformError &error) {
        FLastError = error.Message();
        if (FDialog)
            FDialog->ShowState(StateText());
        return false;
    }
    return true;
}

void SyncFeature::SetDelays(int afterNoteMs, int periodMs)
{
    FAfterNote.setInterval(afterNoteMs);
    FPeriod.setInterval(periodMs);
}

bool SyncFeature::Configured() const
{
    // The user may be empty; without an address and a chosen calendar no sync starts.
    return !FAccount.address.isEmpty() && !FAccount.calendar.isEmpty();
}

void SyncFeature::ReadSettings(const TIniFile &ini, const QString &section)
{
    FAccount.address = ini.ReadString(section, kAddressKey, QString());
    FAccount.user = ini.ReadString(section, kUserKey, QString());
    FAccount.calendar = ini.ReadString(section, kCalendarKey, QString());
    FAccount.plainHttp = ini.ReadBool(section, kPlainHttpKey, false);
    FAccount.certificates =
        ParseTrustedCertificates(ini.ReadString(section, kCertificatesKey, QString()));
    // An account that is not set up starts no timers here; OpenDialog starts them once it is.
    if (!Configured())
        return;
    FPeriod.start();
    FLastTick = QDateTime::currentDateTimeUtc();
    FWakeWatch.start();
    // At the start, once the window is up.
    QTimer::singleShot(0, this, &SyncFeature::SyncNow);
}

void SyncFeature::WriteSettings(TIniFile &ini, const QString &section) const
{
    WriteOnceSet(ini, section, kAddressKey, FAccount.address);
    WriteOnceSet(ini, section, kUserKey, FAccount.user);
    WriteOnceSet(ini, section, kCalendarKey, FAccount.calendar);
    WriteBoolOnceChanged(ini, section, kPlainHttpKey, FAccount.plainHttp);
    WriteOnceSet(ini, section, kCertificatesKey, TrustedCertificatesText(FAccount.certificates));
}

void SyncFeature::NotesChanged()
{
    if (Configured())
        FAfterNote.start();
}

void SyncFeature::WithPassword(std::function<void(const QString &)> go)
{
    // go runs later and only with a password in hand. On the other paths it is dropped, and the
    // reason is left in FLastError for the state line.
    if (!ReachNetwork())
        return;
    const QString account = AccountName(FAccount);
    FPasswords->Read(account, [this, account, go](std::optional<QString> password) {
        if (password) {
            go(*password);
            return;
        }
        // Later syncs in the same session end here quietly, so that the period timer does not
        // bring the prompt back every quarter of an hour.
        if (FAsked) {
            FLastError = QStringLiteral("Пароль не введён.");
            return;
        }
        // Asked once per start; the reason said with it.
        FAsked = true;
        // getText runs an event loop of its own, in which a timer may call SyncNow. As FAsked is
        // set by now, that call can't open a second prompt over this one.
        bool ok = false;
        const QString reason = FPasswords->NoKeyringReason();
        const QString typed =
            QInputDialog::getText(Window.DialogParent(), QStringLiteral("Синхронизация"),
                                  (reason.isEmpty() ? QString() : reason + QLatin1Char('\n')) +
                                      QStringLiteral("Пароль для %1:").arg(account),
                                  QLineEdit::Password, QString(), &ok);
        if (!ok || typed.isEmpty()) {
            FLastError = QStringLiteral("Пароль не введён.");
            return;
        }
        // Stored before the run, without waiting for the server to accept it.
        FPasswords->Write(account, typed);
        go(typed);
    });
}

void SyncFeature::SyncNow()
{
    if (!Configured())
        return;
    // Requests during a run collapse into a flag: three of them still give one more run.
    if (FRun) {
        FAgain = true;
        return;
    }
    WithPassword([this](const QString &password) {
        // The password came asynchronously, and another SyncNow may have started its run in the
        // meantime. Two runs would work on the same files.
        if (FRun) {
            FAgain = true;
            return;
        }
        // Set for each run, since the dialog or an accepted certificate may have changed the
        // account since the last.
        FClient->SetAccount(FAccount.user, password, FAccount.plainHttp);
        FClient->SetTrustedCertificates(FAccount.certificates);
        const QString uidPart = ExportUidPart(Window.DataFile(QStringLiteral("calendar.ini")));
        FRun = new SyncRun(*FClient, QUrl(FAccount.calendar), Window.DataFile(kEventsFileName),
                           Window.DataFile(kSyncFileName), uidPart, this);
        connect(FRun, &SyncRun::notesChanged, this, [this](const QStringList &keys) {
            Window.FillGridsAgain();
            // The framed day's note came from the server: the memo shows it
            // (asking first about text typed meanwhile), so that storing the
            // memo never puts the old text over it.
            const std::optional<QDate> framed = Window.FramedDate();
            if (framed && keys.contains(framed->toString(QStringLiteral("dd.MM.yyyy"))))
                Window.FrameDate(*framed);
        });
        // Both signals are connected before Start, so that nothing the run reports early is
        // missed.
        connect(FRun, &SyncRun::finished, this, &SyncFeature::Finished);
        FRun->Start();
    });
}

void SyncFeature::Finished(const SyncOutcome &outcome)
{
    // This slot is called from a signal of FRun itself, so the object may not be deleted on the
    // spot. Clearing the pointer is what lets the next SyncNow start.
    FRun->deleteLater();
    FRun = nullptr;
    FLastSync = QDateTime::currentDateTime();
    FLastError = outcome.ok ? QString() : outcome.error;
    FWaiting = outcome.waiting;
    // The run may have rewritten the state file, so the server events are read again.
    LoadForeign();
    if (!outcome.bothChanged.isEmpty()) {
        // Said once, by the sync that joined the texts.
        auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Orvalen"),
                                    BothChangedMessage(outcome.bothChanged), QMessageBox::Ok,
                                    Window.DialogParent());
        box->setAttribute(Qt::WA_DeleteOnClose);
        // open does not wait, so the rest of this method runs while the message is still on
        // screen.
        box->open();
    }
    if (FDialog)
        FDialog->ShowState(StateText());
    // A refused fingerprint is not asked about again by the timed syncs; a different certificate
    // is a new question.
    if (outcome.failure == DavOutcome::Untrusted && outcome.certificate &&
        !FRefusedCertificates.contains(outcome.certificate->fingerprint))
        AskCertificate(*outcome.certificate);
    emit syncFinished(outcome);
    // The wait is in seconds and the timer takes milliseconds: 30 becomes 30000.
    if (outcome.retryAfter > 0)
        QTimer::singleShot(outcome.retryAfter * 1000, this, &SyncFeature::SyncNow);
    if (FAgain) {
        // Cleared before the call, so that the new run can gather requests of its own.
        FAgain = false;
        SyncNow();
    }
}

void SyncFeature::AskCertificate(const CertificateProblem &problem)
{
    CertificateQuestion::Ask(
        problem, Window.DialogParent(),
        [this, problem] {
            // Goes into FAccount, from where WriteSettings saves it, and SyncNow tries again with
            // it. A refusal is held in memory and does not outlast the program.
            FAccount.certificates[problem.server] = problem.fingerprint;
            SyncNow();
        },
        [this, problem] { FRefusedCertificates.insert(problem.fingerprint); });
}

QString SyncFeature::StateText() const
{
    QStringList lines;
    lines << (FLastSync.isValid() ? QStringLiteral("Последняя синхронизация: %1.")
                                        .arg(FLastSync.toString(QStringLiteral("dd.MM.yyyy HH:mm")))
                                  : QStringLiteral("Синхронизации ещё не было."));
    lines << QStringLiteral("Изменений ждут отправки: %1.").arg(FWaiting);
    if (!FLastError.isEmpty())
        lines << QStringLiteral("Ошибка: %1").arg(FLastError);
    return lines.join(QLatin1Char('\n'));
}

void SyncFeature::OpenDialog()
{
    const QString account = AccountName(FAccount);
    auto open = [this](const QString &password) {
        SyncDialog dialog(FAccount, password, Window.DialogParent());
        // Points to an object on the stack for as long as exec runs; syncs go on meanwhile and
        // update its state line through this pointer. It must be null again before the dialog
        // goes.
        FDialog = &dialog;
        // Counted afresh from the files, because notes may have changed since Finished last set
        // the number.
        FWaiting = WaitingChanges(DatedNotes(Window.DataFile(kEventsFileName)),
                                  ReadSyncState(Window.DataFile(kSyncFileName)));
        dialog.ShowState(StateText());
        // Holds the dialog by reference, which is sound because both uses, the sync button and OK,
        // come before the dialog is destroyed.
        const auto take = [this, &dialog] {
            const SyncAccount chosen = dialog.Account();
            // An empty field leaves the stored password as it is.
            const bool passwordChanged = !dialog.Password().isEmpty();
            // Assigned before the password is written, so that it is filed under the new user and
            // host.
            FAccount = chosen;
            if (passwordChanged && ReachNetwork())
                FPasswords->Write(AccountName(FAccount), dialog.Password());
            // Starts the timers when the account first becomes usable; if they run already, their
            // rhythm is kept.
            if (Configured() && !FPeriod.isActive()) {
                FPeriod.start();
                FLastTick = QDateTime::currentDateTimeUtc();
                FWakeWatch.start();
            }
        };
        connect(&dialog, &SyncDialog::syncNow, this, [this, take] {
            // The run reads FAccount, so the dialog's values must be taken first. They stay taken
            // even if the dialog is cancelled afterwards.
            take();
            FRefusedCertificates.clear(); // asked for: a refused certificate is asked again
            SyncNow();
        });
        if (dialog.exec() == QDialog::Accepted)
            take();
        FDialog = nullptr;
    };
    // The dialog opens even when the network part can't be had; ReachNetwork has then put the
    // reason into FLastError, which the state line shows.
    if (FAccount.user.isEmpty() || !ReachNetwork()) {
        open(QString());
        return;
    }
    FPasswords->Read(
        account, [open](std::optional<QString> password) { open(password.value_or(QString())); });
}

void SyncFeature::LoadForeign()
{
    FForeign.clear();
    const SyncState state = ReadSyncState(Window.DataFile(kSyncFileName));
    // Several events of one day gather in one list under its key. Lookups build that key from a
    // date as dd.MM.yyyy, so the two must agree.
    for (const auto &[href, event] : state.foreign)
        FForeign[event.key].push_back(event.text);
    ShowForeignOfNote();
}

void SyncFeature::NoteDateShown(const std::optional<QDate> &date)
{
    FNoteDate = date;
    ShowForeignOfNote();
}

void SyncFeature::ShowForeignOfNote()
{
    if (!FForeignLines)
        return;
    QStringList texts;
    if (FNoteDate)
        if (const auto it = FForeign.find(FNoteDate->toString(QStringLiteral("dd.MM.yyyy")));
            it != FForeign.end())
            texts = it->second;
    // The window is refitted only if the rows really changed. No date, or a date without events,
    // passes an empty list and hides the widget.
    if (FForeignLines->ShowEvents(texts))
        Window.FitWindow(); // the memo makes room, or takes it back
}

DaySaying SyncFeature::Say(const LayerMonth &month) const
{
    DaySaying saying;
    // With no server events at all, the saying goes back without a tooltip function.
    if (FForeign.empty())
        return saying;
    // The month counts from zero, so 0 becomes 1 for QDate. FForeign is searched when the tooltip
    // is asked for, so events loaded after this call are found as well.
    saying.toolTip = [this, year = month.table.Year, number = month.month + 1](std::uint8_t day) {
        QStringList lines;
        const QDate date(year, number, day);
        // Day 31 of a 30-day month gives an invalid date and no lines; QDate would accept years
        // below 1, so they are tested separately.
        if (year < 1 || !date.isValid())
            return lines;
        const auto it = FForeign.find(date.toString(QStringLiteral("dd.MM.yyyy")));
        if (it == FForeign.end())
            return lines;
        for (const QString &text : it->second)
            lines << QStringLiteral("На сервере: %1").arg(text.section(QLatin1Char('\n'), 0, 0));
        return lines;
    };
    return saying;
}
