// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the last sync left: the calendar, its sync token, and per dated note
// the event it is on the server (href, UID, ETag) with the note's text as
// it was synced; and the other events of the calendar ("foreign": made on a
// phone beside a note), shown read-only on their dates. Kept in sync.ini of
// the data folder, Windows-1251 with CR LF, every text through the note
// codec. The waiting changes are the notes whose text differs from the
// synced one: they survive a crash or a sync that broke off. Pure logic and
// the file.
#include <QByteArray>
#include <QString>
#include <map>
#include <optional>

inline const QString kSyncFileName = QStringLiteral("sync.ini");

struct SyncedNote {
    QString href;
    QString uid;
    QByteArray etag;
    QString text; // the note as last synced, line ends LF
};

struct ForeignEvent {
    QString key; // the date "dd.mm.yyyy"
    QByteArray etag;
    QString text; // its summary, and its description on lines below
};

struct SyncState {
    QString calendar;                        // the calendar's address
    QString token;                           // empty: none yet
    std::map<QString, SyncedNote> notes;     // by date key "dd.mm.yyyy"
    std::map<QString, ForeignEvent> foreign; // by href
};

// The state of `fileName`; an empty one when the file is missing or unread.
SyncState ReadSyncState(const QString &fileName);
// Writes the whole file at once (replaced only when written whole); false
// when it could not be written.
bool WriteSyncState(const QString &fileName, const SyncState &state);

// The file's text for `state` (exposed for tests).
QByteArray SyncStateBytes(const SyncState &state);
