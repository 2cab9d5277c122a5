// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sync/SyncPlan.h"

#include "app/AllNotes.h"
#include "marks/ICalendarExport.h"

#include <set>

namespace {

QString DateKey(const QDate &day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

bool IsOrvalenUid(const QString &uid)
{
    return uid.endsWith(QStringLiteral("@orvalen"));
}

struct ServerSide {
    std::optional<ServerEvent> changed; // the note's event read anew
    bool deleted = false;
};

} // namespace

QString NoteTextOf(const QString &text)
{
    QString lines = text;
    // CR LF pairs go first: were lone CRs replaced before them, "a\r\nb" would end as "a\n\nb",
    // and the note would look changed.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

std::map<QString, QString> DatedNotes(const QString &eventsFile)
{
    std::map<QString, QString> notes;
    for (NoteItem &note : ReadAllNotes(eventsFile)) {
        const QDate day = QDate::fromString(note.key, QStringLiteral("dd.MM.yyyy"));
        // An entry filed under another year is skipped (05.01.2027 under 2026), and so is an empty
        // one: for the merge, an empty note and a missing one are the same.
        if (!day.isValid() || day.year() < 1 || day.year() > 9999 ||
            note.section != QString::number(day.year()) || note.text.isEmpty())
            continue;
        notes[DateKey(day)] = NoteTextOf(note.text);
    }
    return notes;
}

QString NoteUid(const QString &uidPart, const QString &key)
{
    // The export's UID of the same note, so that a calendar that took the
    // exported file sees the same event.
    const QDate day = QDate::fromString(key, QStringLiteral("dd.MM.yyyy"));
    const ExportEvents events =
        NoteEvents({{QString::number(day.year()), key, QStringLiteral("x")}}, uidPart);
    return events.events.empty() ? QString() : events.events.front().uid;
}

// A three-way merge per date: the text last synced (state.notes) is the base for comparing the
// local text with the server's. The server's view is first folded into one ServerSide per date,
// then each date is decided. Uploads and removals are left out of the resulting state, so they
// count as waiting until the server accepts them.
SyncPlanResult PlanSync(const std::map<QString, QString> &local, const SyncState &state,
                        const ServerView &server, const QString &uidPart,
                        const QString &calendarPath)
{
    SyncPlanResult plan;
    plan.state = state;
    std::map<QString, QString> keyOfHref;
    for (const auto &[key, note] : state.notes)
        keyOfHref[note.href] = key;

    std::map<QString, ServerSide> side;
    // An href gone from the server marks its note's date as deleted, or drops a foreign event; an
    // unknown href changes nothing.
    auto gone = [&](const QString &href) {
        if (const auto it = keyOfHref.find(href); it != keyOfHref.end())
            side[it->second].deleted = true;
        plan.state.foreign.erase(href);
    };
    for (const QString &href : server.removed)
        gone(href);
    // A full listing doesn't name what was deleted, so what is known but not present is gone. In a
    // partial answer, absence from `present` merely means unchanged, and this must not run.
    if (server.full) {
        for (const auto &[href, key] : keyOfHref)
            if (!server.present.contains(href))
                gone(href);
        for (auto it = plan.state.foreign.begin(); it != plan.state.foreign.end();)
            it = server.present.contains(it->first) ? std::next(it) : plan.state.foreign.erase(it);
    }

    // Items read anew: a note's own event, or a candidate for its date.
    std::map<QString, std::vector<ServerEvent>> candidates;
    std::set<QString> seen;
    for (const ServerEvent &event : server.fetched) {
        if (!seen.insert(event.href).second)
            continue; // one event per item: its first
        plan.state.foreign.erase(event.href);
        const QString key = DateKey(event.day);
        if (const auto it = keyOfHref.find(event.href); it != keyOfHref.end()) {
            if (it->second == key) {
                side[key].changed = event;
                side[key].deleted = false;
                continue;
            }
            // Moved from 05.01.2027 to 06.01.2027, the event counts as deleted on the 5th and as a
            // candidate on the 6th.
            side[it->second].deleted = true; // moved to another date
        }
        candidates[key].push_back(event);
    }
    for (auto &[key, events] : candidates) {
        // A date whose note still has its event keeps it, and newcomers become foreign. If that
        // event was deleted or moved away, another may take its place.
        const bool tracked = state.notes.count(key) != 0 && !side[key].deleted;
        std::optional<std::size_t> adopt;
        // The first event with our UID ending wins; otherwise one event alone is taken as the
        // note. Two strangers on one date give no hint which is the note, so both become foreign.
        if (!tracked && !side[key].changed) {
            for (std::size_t i = 0; i < events.size() && !adopt; ++i)
                if (IsOrvalenUid(events[i].uid))
                    adopt = i;
            if (!adopt && events.size() == 1)
                adopt = 0;
        }
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (adopt && *adopt == i) {
                side[key].changed = events[i];
                side[key].deleted = false;
            } else {
                plan.state.foreign[events[i].href] = {key, events[i].etag, events[i].text};
            }
        }
    }

    // The union of three sources: a date found only in `local` is a new note, only in the state
    // one deleted here, only in `side` one new on the server.
    std::set<QString> keys;
    for (const auto &[key, text] : local)
        keys.insert(key);
    for (const auto &[key, note] : state.notes)
        keys.insert(key);
    for (const auto &[key, s] : side)
        keys.insert(key);

    for (const QString &key : keys) {
        const auto trackedIt = state.notes.find(key);
        const bool tracked = trackedIt != state.notes.end();
        // Missing counts as empty on both sides, so creating a note (empty to text) and deleting
        // one (text to empty) are seen as plain changes.
        const QString base = tracked ? trackedIt->second.text : QString();
        const auto localIt = local.find(key);
        const QString mine = localIt == local.end() ? QString() : localIt->second;
        const bool localChanged = mine != base;
        const ServerSide s = side.count(key) ? side[key] : ServerSide{};

        if (s.changed) {
            const ServerEvent &theirs = *s.changed;
            SyncedNote synced{theirs.href, theirs.uid, theirs.etag, theirs.text};
            // `tracked` matters: an untracked date has an empty base, which an event without text
            // would match, leaving a state entry without its UID.
            if (theirs.text == base && tracked) {
                // Only the item's version changed: the note as case a.
                plan.state.notes[key].etag = theirs.etag;
                plan.state.notes[key].href = theirs.href;
                if (localChanged) {
                    if (mine.isEmpty())
                        plan.removals.push_back({key, theirs.href, theirs.etag});
                    else
                        plan.uploads.push_back({key, theirs.href, synced.uid, theirs.etag, mine});
                }
                continue;
            }
            if (!localChanged || mine.isEmpty() || mine == theirs.text) {
                // Theirs alone changed, or the note deleted here was changed
                // there: the change is kept.
                if (mine != theirs.text)
                    plan.localWrites[key] = theirs.text;
                plan.state.notes[key] = synced;
                continue;
            }
            // Changed on both sides: both texts, the local one first.
            const QString joined =
                mine + QLatin1Char('\n') + kServerTextLine + QLatin1Char('\n') + theirs.text;
            // With "A" here and "B" there, the note becomes "A", the separator line, "B". The
            // state keeps "B" as base, so if the upload fails while the server still has "B", a
            // later sync sends the joined text rather than joining again.
            plan.localWrites[key] = joined;
            plan.state.notes[key] = synced;
            plan.uploads.push_back({key, theirs.href, synced.uid, theirs.etag, joined});
            plan.bothChanged.push_back(key);
            continue;
        }
        // `deleted` is set just for hrefs found in state.notes, so trackedIt is valid here.
        // Without an ETag the upload is a creation, as the old item no longer exists.
        if (s.deleted) {
            plan.state.notes.erase(key);
            if (localChanged && !mine.isEmpty()) {
                // Deleted there, changed here: the change goes up again.
                plan.uploads.push_back(
                    {key, trackedIt->second.href, trackedIt->second.uid, std::nullopt, mine});
            } else if (!mine.isEmpty()) {
                plan.localWrites[key] = QString();
            }
            continue;
        }
        if (!localChanged)
            continue;
        if (tracked) {
            // Sent with the ETag last seen, so that a change made there meanwhile comes back as a
            // conflict instead of being overwritten.
            const SyncedNote &note = trackedIt->second;
            if (mine.isEmpty())
                plan.removals.push_back({key, note.href, note.etag});
            else
                plan.uploads.push_back({key, note.href, note.uid, note.etag, mine});
        } else if (!mine.isEmpty()) {
            const QString uid = NoteUid(uidPart, key);
            QString path = calendarPath;
            if (!path.endsWith(QLatin1Char('/')))
                path += QLatin1Char('/');
            // For the calendar /cal and the UID abc@orvalen the item is /cal/abc-orvalen.ics.
            const QString name = QString(uid).replace(QLatin1Char('@'), QLatin1Char('-'));
            plan.uploads.push_back(
                {key, path + name + QStringLiteral(".ics"), uid, std::nullopt, mine});
        }
    }
    return plan;
}

int WaitingChanges(const std::map<QString, QString> &local, const SyncState &state)
{
    // Each date counts once: the first loop finds notes new or edited here, the second those
    // deleted here but still in the state. One edited and one deleted give 2.
    int waiting = 0;
    for (const auto &[key, text] : local) {
        const auto it = state.notes.find(key);
        if (it == state.notes.end() || it->second.text != text)
            ++waiting;
    }
    for (const auto &[key, note] : state.notes)
        if (local.count(key) == 0)
            ++waiting;
    return waiting;
}

QStringList ForeignTexts(const SyncState &state, const QString &key)
{
    QStringList texts;
    for (const auto &[href, event] : state.foreign)
        if (event.key == key)
            texts.push_back(event.text);
    return texts;
}

QString BothChangedMessage(const QStringList &dates)
{
    const QString joined = dates.join(QStringLiteral(", "));
    return dates.size() == 1 ? QStringLiteral("Заметка %1 изменена и здесь, и на сервере; "
                                              "сохранены оба текста.")
                                   .arg(joined)
                             : QStringLiteral("Заметки %1 изменены и здесь, и на сервере; "
                                              "у каждой сохранены оба текста.")
                                   .arg(joined);
}
