// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sync/SyncRun.h"

#include "app/EventNotes.h"
#include "app/sync/SyncPlan.h"
#include "marks/ICalendarFormat.h"
#include "platform/Profile.h"

#include <QDateTime>
#include <QFile>

namespace {

// Rounds of a sync: a 412 starts another; after these the rest waits.
constexpr int kRounds = 3;
// Items asked for in one calendar-multiget.
constexpr int kMultigetItems = 500;
// PUTs and DELETEs under way at once.
constexpr int kParallel = 6;

QString EventText(const CalendarEvent &event)
{
    return NoteTextOf(event.description.isEmpty() ? event.summary : event.description);
}

bool WriteLocal(const QString &eventsFile, const std::map<QString, QString> &writes)
{
    if (!QFile::exists(eventsFile)) {
        QFile file(eventsFile);
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    // All texts go in one write, and deletions follow one by one, since an empty text stands for a
    // note to remove.
    std::vector<platform::ProfileValue> values;
    for (const auto &[key, text] : writes) {
        const QDate day = QDate::fromString(key, QStringLiteral("dd.MM.yyyy"));
        if (!text.isEmpty())
            values.push_back({QString::number(day.year()), key, EncodeNoteValue(text)});
    }
    if (!values.empty() && !platform::WritePrivateProfileStrings(values, eventsFile))
        return false;
    for (const auto &[key, text] : writes) {
        const QDate day = QDate::fromString(key, QStringLiteral("dd.MM.yyyy"));
        if (text.isEmpty() && !DeleteNote(eventsFile, day.year(), key))
            return false;
    }
    return true;
}

} // namespace

SyncRun::SyncRun(DavClient &client, const QUrl &calendar, const QString &eventsFile,
                 const QString &stateFile, const QString &uidPart, QObject *parent)
    : QObject(parent), FClient(client), FCalendar(calendar), FEventsFile(eventsFile),
      FStateFile(stateFile), FUidPart(uidPart)
{
}

void SyncRun::Start()
{
    FState = ReadSyncState(FStateFile);
    // Texts, ETags and the token belong to one calendar. Starting from an empty state, the first
    // round lists everything: equal texts are linked to their events, and differing ones on a date
    // are joined.
    if (FState.calendar != FCalendar.toString()) {
        // Another calendar: what was synced with the old one says nothing here.
        FState = SyncState{};
        FState.calendar = FCalendar.toString();
    }
    Round();
}

void SyncRun::Cancel()
{
    if (FEnded)
        return;
    FClient.AbortAll();
    DavReply reply;
    reply.outcome = DavOutcome::Refused;
    reply.networkError = QStringLiteral("Синхронизация прервана.");
    Fail(reply);
}

// One pass: ask what changed, Fetch reads it, Apply merges and saves, SendNext sends and decides
// whether another round is needed. The two flags cover one round; FOutcome adds up over all of
// them.
void SyncRun::Round()
{
    ++FRound;
    FCreated = false;
    FConflict = false;
    ++FOutcome.requests;
    if (FState.token.isEmpty()) {
        // Every item's ETag: the full comparison (also the first sync).
        // Every item's ETag and the collection's token in one answer: the
        // full comparison (also the first sync).
        FClient.ListETags(FCalendar, [this](const DavReply &reply, const DavChanges &changes) {
            if (reply.outcome != DavOutcome::Ok)
                return Fail(reply);
            Fetch(changes);
        });
        return;
    }
    FClient.SyncCollection(
        FCalendar, FState.token,
        [this](const DavReply &reply, const DavChanges &changes, bool tokenRefused) {
            // The server no longer accepts the token, so the round starts over with the full
            // listing. FRound is set back so that the refused attempt doesn't use up one of the
            // kRounds.
            if (tokenRefused) {
                FState.token.clear();
                --FRound;
                return Round();
            }
            if (reply.outcome != DavOutcome::Ok)
                return Fail(reply);
            Fetch(changes);
        });
}

// Compares the listed ETags with those on record, reads what differs in chunks, and hands the
// complete view to Apply; nothing is merged until the last chunk is in.
void SyncRun::Fetch(const DavChanges &changes)
{
    // Only what is new to this data folder is read.
    std::map<QString, QByteArray> known;
    for (const auto &[key, note] : FState.notes)
        known[note.href] = note.etag;
    for (const auto &[href, event] : FState.foreign)
        known[href] = event.etag;
    ServerView view;
    view.full = changes.full;
    view.removed = changes.removed;
    QStringList wanted;
    for (const DavItemVersion &item : changes.changed) {
        view.present.insert(item.href);
        const auto it = known.find(item.href);
        // An empty ETag proves nothing, so such an item is read each time it is listed.
        if (it == known.end() || it->second != item.etag || item.etag.isEmpty())
            wanted.push_back(item.href);
    }
    // Shared because the replies arrive after Fetch has returned: the view being filled and the
    // hrefs still to ask for.
    auto pending = std::make_shared<std::pair<ServerView, QStringList>>(view, wanted);
    const QString token = changes.syncToken;
    // The function holds a pointer to itself, which keeps it alive between replies. Both endings,
    // done and failed, must clear it, or it would never be freed.
    auto step = std::make_shared<std::function<void()>>();
    *step = [this, pending, token, step] {
        QStringList &rest = pending->second;
        if (rest.isEmpty()) {
            Apply(pending->first, token);
            *step = nullptr; // the cycle ends
            return;
        }
        // 1200 hrefs make three requests: 500, 500 and 200.
        const QStringList chunk = rest.mid(0, kMultigetItems);
        rest = rest.mid(chunk.size());
        ++FOutcome.requests;
        FClient.Multiget(
            FCalendar, chunk,
            [this, pending, step](const DavReply &reply, const std::vector<DavItem> &items) {
                if (reply.outcome != DavOutcome::Ok) {
                    *step = nullptr;
                    return Fail(reply);
                }
                for (const DavItem &item : items) {
                    const auto events = ParseCalendarEvents(item.data);
                    if (!events || events->empty())
                        continue; // no dated event: nothing of ours
                    const CalendarEvent &event = events->front();
                    pending->first.fetched.push_back(
                        {item.href, item.etag, event.uid, event.day, EventText(event)});
                }
                (*step)();
            });
    };
    (*step)();
}

// The order matters: notes file, then state, then server. If the state were saved first and the
// notes file then failed, the server's texts would count as synced, and their absence here would
// look like the user's edits at the next sync.
void SyncRun::Apply(const ServerView &view, const QString &token)
{
    // Read now rather than at the start, so that notes stored while the replies were awaited take
    // part.
    const std::map<QString, QString> local = DatedNotes(FEventsFile);
    SyncPlanResult plan = PlanSync(local, FState, view, FUidPart, FCalendar.path());
    if (!plan.localWrites.empty()) {
        if (!WriteLocal(FEventsFile, plan.localWrites)) {
            DavReply reply;
            reply.outcome = DavOutcome::Refused;
            reply.networkError =
                QStringLiteral("Не удаётся записать в %1: ничего не изменено.").arg(FEventsFile);
            return Fail(reply);
        }
        FOutcome.received += int(plan.localWrites.size());
        QStringList keys;
        for (const auto &[key, text] : plan.localWrites)
            keys.push_back(key);
        emit notesChanged(keys);
    }
    FState = plan.state;
    // Stored only once the local writes have succeeded: with the new token the server would not
    // report these changes again.
    FState.token = token;
    for (const QString &key : plan.bothChanged)
        if (!FOutcome.bothChanged.contains(key))
            FOutcome.bothChanged.push_back(key);
    // Saved before anything is sent: if the program ends midway, what was received is known, and
    // the unsent notes still differ from the state.
    if (!WriteSyncState(FStateFile, FState)) {
        DavReply reply;
        reply.outcome = DavOutcome::Refused;
        reply.networkError = QStringLiteral("Не удаётся записать в %1.").arg(FStateFile);
        return Fail(reply);
    }

    FQueue.clear();
    FNext = 0;
    const QDateTime stamp = QDateTime::currentDateTimeUtc();
    for (const Upload &upload : plan.uploads) {
        // Each job copies its upload, because `plan` is gone by the time replies arrive.
        FQueue.push_back([this, upload, stamp] {
            CalendarEvent event;
            event.uid = upload.uid;
            event.day = QDate::fromString(upload.key, QStringLiteral("dd.MM.yyyy"));
            // "Dentist\n10:30" gets the summary "Dentist" and the whole text as description; a
            // single line serves as both.
            const qsizetype lineEnd = upload.text.indexOf(QLatin1Char('\n'));
            event.summary = lineEnd < 0 ? upload.text : upload.text.left(lineEnd);
            event.description = upload.text;
            ++FOutcome.requests;
            FClient.Put(FCalendar.resolved(QUrl::fromEncoded(upload.href.toUtf8())),
                        FormatICalendar({event}, stamp), upload.etag,
                        [this, upload](const DavReply &reply) {
                            --FInFlight;
                            if (reply.outcome == DavOutcome::Ok) {
                                // Without an ETag in the answer, the next
                                // sync reads the item once more.
                                FState.notes[upload.key] = {upload.href, upload.uid, reply.etag,
                                                            upload.text};
                                FCreated = FCreated || !upload.etag;
                                ++FOutcome.sent;
                            } else if (reply.outcome == DavOutcome::Conflict) {
                                // The state stays as it was, so the note is still waiting when the
                                // next round compares again.
                                FConflict = true;
                            } else {
                                return Fail(reply);
                            }
                            SendNext();
                        });
        });
    }
    for (const Removal &removal : plan.removals) {
        FQueue.push_back([this, removal] {
            ++FOutcome.requests;
            FClient.Delete(FCalendar.resolved(QUrl::fromEncoded(removal.href.toUtf8())),
                           removal.etag, [this, removal](const DavReply &reply) {
                               --FInFlight;
                               // 404 means the item is already gone, which is what was wanted.
                               if (reply.outcome == DavOutcome::Ok || reply.status == 404) {
                                   FState.notes.erase(removal.key);
                                   ++FOutcome.sent;
                               } else if (reply.outcome == DavOutcome::Conflict) {
                                   FConflict = true;
                               } else {
                                   return Fail(reply);
                               }
                               SendNext();
                           });
        });
    }
    SendNext();
}

// Called once after queueing and again by each reply that didn't end the run. It fills the free
// slots, and ends the round when the queue is used up and no reply is outstanding; with 8 jobs, 6
// start at once and the last reply gets past the check.
void SyncRun::SendNext()
{
    if (FEnded)
        return;
    while (FInFlight < kParallel && FNext < FQueue.size()) {
        ++FInFlight;
        FQueue[FNext++]();
    }
    if (FInFlight > 0 || FNext < FQueue.size())
        return;
    FQueue.clear();
    if (!WriteSyncState(FStateFile, FState)) {
        DavReply reply;
        reply.outcome = DavOutcome::Refused;
        reply.networkError = QStringLiteral("Не удаётся записать в %1.").arg(FStateFile);
        return Fail(reply);
    }
    // With kRounds at 3, conflicts in rounds 1 and 2 start another round; in round 3 they no
    // longer do.
    if (FConflict && FRound < kRounds) {
        // An ETag was stale: the token may hide why, so compare them all.
        FState.token.clear();
        return Round();
    }
    // The closing round does not depend on kRounds, so it can be the fourth; FClosingRound lets it
    // happen once per run.
    if (FCreated && !FClosingRound) {
        // The token was taken before the items made now: a server may
        // never tell of them if another deletes them before the next sync
        // (they were made and gone after the token). Once more, for a
        // token after them.
        FClosingRound = true;
        FCreated = false;
        return Round();
    }
    Done();
}

void SyncRun::Fail(const DavReply &reply)
{
    if (FEnded)
        return;
    // Set before AbortAll, so that callbacks it may trigger find the run ended and neither report
    // nor send again.
    FEnded = true;
    FClient.AbortAll();
    // What succeeded is kept; the rest waits.
    WriteSyncState(FStateFile, FState);
    FOutcome.ok = false;
    FOutcome.failure = reply.outcome;
    FOutcome.error = DescribeReply(reply);
    FOutcome.retryAfter = reply.retryAfter;
    FOutcome.certificate = reply.certificate;
    FOutcome.waiting = WaitingChanges(DatedNotes(FEventsFile), FState);
    emit finished(FOutcome);
}

// Ends a run without a failed request. A conflict left over makes it not ok, and the notes
// concerned stay counted in `waiting`.
void SyncRun::Done()
{
    FEnded = true;
    FOutcome.ok = !FConflict;
    if (FConflict)
        FOutcome.error = QStringLiteral("Событие на сервере всё время меняется: попробуем позже.");
    FOutcome.waiting = WaitingChanges(DatedNotes(FEventsFile), FState);
    emit finished(FOutcome);
}
