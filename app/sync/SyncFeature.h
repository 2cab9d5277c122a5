// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sync of the notes with a CalDAV calendar as a feature of the window:
// "Сервис" -> "Синхронизация...", its keys of calendar.ini (written only
// once set), the password through its keeper (PasswordStore), and when it runs: at the
// start, every 15 minutes, a few seconds after a note is stored, on
// "Синхронизировать сейчас" and on waking up; always in the background. A
// server's certificate that does not verify is asked about once (its
// fingerprint then kept per server in the settings), again when it changes.
// Its layer adds the server's other events of a date (foreign: never merged
// into the note) to the day's tooltip, and its lines under the memo show
// those of the memo's date.
#include "app/GridLayer.h"
#include "app/WindowFeature.h"
#include "app/sync/SyncDialog.h"
#include "app/sync/SyncRun.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <map>

class DavClient;
class ForeignEventsList;
class PasswordKeeper;
class QAction;

class SyncFeature : public WindowFeature, public GridLayer {
    Q_OBJECT
public:
    SyncFeature(CalendarWindow &window, QObject *parent);
    // A sync under way stops: its calls end without a word.
    ~SyncFeature() override;

    void ReadSettings(const TIniFile &ini, const QString &section) override;
    void WriteSettings(TIniFile &ini, const QString &section) const override;
    GridLayer *Layer() override { return this; }
    void NotesChanged() override;
    void NoteDateShown(const std::optional<QDate> &date) override;

    LayerPlace Place() const override { return LayerPlace::SyncedEvents; }
    void Paint(const LayerMonth &, GridContent &) override {}
    DaySaying Say(const LayerMonth &month) const override;

    // Starts a sync now unless one runs (then one more follows it).
    void SyncNow();
    // The state in the user's words: last sync, changes waiting, last error.
    QString StateText() const;
    bool Running() const { return FRun != nullptr; }

    // How long after a stored note, and between syncs (tests shorten them).
    void SetDelays(int afterNoteMs, int periodMs);

    QAction *mnSync = nullptr;

signals:
    void syncFinished(const SyncOutcome &outcome);

private:
    void OpenDialog();
    void WithPassword(std::function<void(const QString &)> go);
    void Finished(const SyncOutcome &outcome);
    void AskCertificate(const CertificateProblem &problem);
    void LoadForeign();
    void ShowForeignOfNote();
    bool Configured() const;
    // Makes the client and the password's keeper at their first use, so that
    // a start without an account loads no network; false, with the error
    // kept to be shown, when the sync's module does not load.
    bool ReachNetwork();

    SyncAccount FAccount;
    DavClient *FClient = nullptr;
    PasswordKeeper *FPasswords = nullptr;
    QPointer<SyncRun> FRun;
    QPointer<SyncDialog> FDialog;
    bool FAgain = false;
    bool FAsked = false; // the password was asked for this start
    // Fingerprints refused in this start: a sync of its own does not ask again.
    QSet<QByteArray> FRefusedCertificates;
    QTimer FAfterNote;
    QTimer FPeriod;
    QTimer FWakeWatch;
    QDateTime FLastTick;
    QDateTime FLastSync;
    QString FLastError;
    int FWaiting = 0;
    std::map<QString, QStringList> FForeign;   // by date key
    std::optional<QDate> FNoteDate;            // the memo's
    QPointer<ForeignEventsList> FForeignLines; // placed by the window, owned by it
};
