// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One sync of the notes with a calendar, in the background: the server's
// changes since the stored token (or, where the server has no token or no
// longer knows it, every item's ETag compared), the changed items read in
// one calendar-multiget, the merge (SyncPlan), the notes file written once,
// then one PUT or DELETE per changed note. A 412 (the item changed
// meanwhile) starts another round, which reads it, merges and tries again.
// sync.ini is written after every round, with what succeeded; whatever
// broke off waits for the next sync, nothing is lost.
#include "app/sync/SyncPlan.h"
#include "app/sync/SyncState.h"
#include "app/sync/network/DavClient.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

struct SyncOutcome {
    bool ok = false;
    QString error; // the user's words, when not ok
    DavOutcome failure = DavOutcome::Ok;
    int retryAfter = -1;                           // seconds the server asked to wait (503)
    int received = 0;                              // notes written from the server
    int sent = 0;                                  // PUTs and DELETEs done
    int requests = 0;                              // every request of the sync
    QStringList bothChanged;                       // dates whose two texts were joined
    int waiting = 0;                               // changes still waiting
    std::optional<CertificateProblem> certificate; // failure Untrusted: which one
};

class SyncRun : public QObject {
    Q_OBJECT
public:
    // `eventsFile` the notes, `stateFile` sync.ini, `uidPart` the random
    // part of this data folder's UIDs.
    SyncRun(DavClient &client, const QUrl &calendar, const QString &eventsFile,
            const QString &stateFile, const QString &uidPart, QObject *parent = nullptr);

    void Start();
    // Stops at once: the calls under way are dropped, sync.ini keeps what
    // was done; finished() comes with an error.
    void Cancel();

signals:
    // The notes file was changed by the sync: the notes of `keys` (dates
    // "dd.mm.yyyy").
    void notesChanged(const QStringList &keys);
    void finished(const SyncOutcome &outcome);

private:
    void Round();
    void Fetch(const DavChanges &changes);
    void Apply(const ServerView &view, const QString &token);
    void SendNext();
    void Fail(const DavReply &reply);
    void Done();

    DavClient &FClient;
    QUrl FCalendar;
    QString FEventsFile;
    QString FStateFile;
    QString FUidPart;
    SyncState FState;
    SyncOutcome FOutcome;
    int FRound = 0;
    bool FConflict = false;
    bool FCreated = false;      // a new item was made this round
    bool FClosingRound = false; // the round for a token after them is under way
    bool FEnded = false;
    int FInFlight = 0;
    std::vector<std::function<void()>> FQueue;
    std::size_t FNext = 0;
};
