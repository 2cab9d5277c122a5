// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two-way merge of one sync, as a plan: what the notes file takes from
// the server, what goes to the server, and the state that follows. One note
// per date stays the model. Nothing typed on either side is lost: a note
// changed on both sides keeps both texts (the local one, a line
// "с сервера:", the server's); deleted on one side and changed on the other
// keeps the change. The events of a date beyond its note are foreign: kept
// in the state to be shown, never merged into the note. Pure logic.
#include "app/sync/SyncState.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

inline const QString kServerTextLine = QStringLiteral("с сервера:");

// One event read from the server.
struct ServerEvent {
    QString href;
    QByteArray etag;
    QString uid;
    QDate day;
    QString text; // the note it stands for: DESCRIPTION, else SUMMARY; LF
};

// What the server said this sync.
struct ServerView {
    bool full = false;                // `present` lists every item of the calendar
    QSet<QString> present;            // with `full`: every href there is
    QStringList removed;              // hrefs gone (sync-collection)
    std::vector<ServerEvent> fetched; // items read anew
};

struct Upload {
    QString key;
    QString href;
    QString uid;
    std::optional<QByteArray> etag; // none: a new item (If-None-Match: *)
    QString text;
};

struct Removal {
    QString key;
    QString href;
    QByteArray etag;
};

struct SyncPlanResult {
    std::map<QString, QString> localWrites; // date key -> text; empty: delete
    std::vector<Upload> uploads;
    std::vector<Removal> removals;
    SyncState state;         // as it stands once the plan is done, uploads and removals aside
    QStringList bothChanged; // dates whose texts were joined
};

// What the user is told once of the dates whose two texts were joined
// ("Заметка 05.01.2027 изменена и здесь, и на сервере; ...").
QString BothChangedMessage(const QStringList &dates);

// The note of date `key` as an event's text says it, and back: line ends LF.
QString NoteTextOf(const QString &text);

// The dated notes of the notes file (keys "dd.mm.yyyy" of the years
// 1..9999 filed under their own year), texts with LF line ends.
std::map<QString, QString> DatedNotes(const QString &eventsFile);

// The UID of the note of `key`: stable per date and data folder
// (`uidPart`, the iCalendar export's random part).
QString NoteUid(const QString &uidPart, const QString &key);

// The plan. `local`: DatedNotes; `calendar`: the calendar's path, under
// which new items are named after their UID.
SyncPlanResult PlanSync(const std::map<QString, QString> &local, const SyncState &state,
                        const ServerView &server, const QString &uidPart,
                        const QString &calendarPath);

// How many notes differ from what was synced: the changes waiting.
int WaitingChanges(const std::map<QString, QString> &local, const SyncState &state);

// The foreign events of `key`, their texts in href order.
QStringList ForeignTexts(const SyncState &state, const QString &key);
