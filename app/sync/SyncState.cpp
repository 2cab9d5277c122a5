// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sync/SyncState.h"

#include "app/EventNotes.h"
#include "platform/AnsiText.h"
#include "platform/Files.h"
#include "platform/ProfileDocument.h"

namespace {

// Converts a SyncState to ini-style text and back. Reading takes the file's bytes through
// ProfileDocument, makes one map per section and joins the sections by their shared key; writing
// goes the other way, one section per field. The section names are the file format, so
// ReadSyncState and SyncStateBytes must change together.
const QString kSync = QStringLiteral("Sync");
const QString kHref = QStringLiteral("Href");
const QString kUid = QStringLiteral("UID");
const QString kETag = QStringLiteral("ETag");
const QString kText = QStringLiteral("Text");
const QString kForeignHref = QStringLiteral("ForeignHref");
const QString kForeignDate = QStringLiteral("ForeignDate");
const QString kForeignETag = QStringLiteral("ForeignETag");
const QString kForeignText = QStringLiteral("ForeignText");

// Values come back decoded by the note codec, the reverse of Line. Should a key come twice,
// emplace keeps the first value.
std::map<QString, QString> SectionMap(const platform::ProfileDocument &doc, const QString &section)
{
    std::map<QString, QString> values;
    for (auto &[key, value] : doc.Entries(section))
        values.emplace(key, DecodeNoteValue(value));
    return values;
}

QString Line(const QString &key, const QString &value)
{
    return key + QLatin1Char('=') + EncodeNoteValue(value) + QStringLiteral("\r\n");
}

} // namespace

SyncState ReadSyncState(const QString &fileName)
{
    SyncState state;
    const std::optional<QByteArray> bytes = platform::ReadWholeFile(fileName);
    if (!bytes)
        return state;
    const platform::ProfileDocument doc = platform::ProfileDocument::Parse(*bytes);
    const std::map<QString, QString> sync = SectionMap(doc, kSync);
    auto value = [](const std::map<QString, QString> &map, const QString &key) {
        const auto it = map.find(key);
        return it == map.end() ? QString() : it->second;
    };
    state.calendar = value(sync, QStringLiteral("Calendar"));
    state.token = value(sync, QStringLiteral("Token"));
    const auto hrefs = SectionMap(doc, kHref);
    const auto uids = SectionMap(doc, kUid);
    const auto etags = SectionMap(doc, kETag);
    const auto texts = SectionMap(doc, kText);
    // The Href section decides which notes exist: a UID, ETag or text under a key without an href
    // is dropped, while a note lacking one of those gets an empty value.
    for (const auto &[key, href] : hrefs)
        state.notes[key] = {href, value(uids, key), value(etags, key).toUtf8(), value(texts, key)};
    const auto foreignHrefs = SectionMap(doc, kForeignHref);
    const auto foreignDates = SectionMap(doc, kForeignDate);
    const auto foreignETags = SectionMap(doc, kForeignETag);
    const auto foreignTexts = SectionMap(doc, kForeignText);
    // The number only ties the four sections together and is then forgotten; in memory the href is
    // the key again.
    for (const auto &[number, href] : foreignHrefs)
        state.foreign[href] = {value(foreignDates, number), value(foreignETags, number).toUtf8(),
                               value(foreignTexts, number)};
    return state;
}

QByteArray SyncStateBytes(const SyncState &state)
{
    QString text;
    text += QLatin1Char('[') + kSync + QStringLiteral("]\r\n");
    text += Line(QStringLiteral("Calendar"), state.calendar);
    // An empty token is left out, and a missing key reads back as an empty string, so the state
    // comes back the same.
    if (!state.token.isEmpty())
        text += Line(QStringLiteral("Token"), state.token);
    // Member pointers let one loop write the three QString fields; the ETag is a QByteArray and
    // needs its own loop below.
    const std::pair<QString, QString SyncedNote::*> noteSections[] = {
        {kHref, &SyncedNote::href}, {kUid, &SyncedNote::uid}, {kText, &SyncedNote::text}};
    for (const auto &[section, field] : noteSections) {
        text += QLatin1Char('[') + section + QStringLiteral("]\r\n");
        for (const auto &[key, note] : state.notes)
            text += Line(key, note.*field);
    }
    text += QLatin1Char('[') + kETag + QStringLiteral("]\r\n");
    for (const auto &[key, note] : state.notes)
        text += Line(key, QString::fromUtf8(note.etag));
    // Foreign events by number: an href is no key (its case matters).
    QString hrefs, dates, etags, texts;
    // Numbers are dealt anew at each write, in href order from 1, so they mean nothing outside one
    // file. The first event writes its href, date, ETag and text each under key 1 of its own
    // section, which is how the reader finds them again.
    int number = 0;
    for (const auto &[href, event] : state.foreign) {
        const QString n = QString::number(++number);
        hrefs += Line(n, href);
        dates += Line(n, event.key);
        etags += Line(n, QString::fromUtf8(event.etag));
        texts += Line(n, event.text);
    }
    text += QLatin1Char('[') + kForeignHref + QStringLiteral("]\r\n") + hrefs;
    text += QLatin1Char('[') + kForeignDate + QStringLiteral("]\r\n") + dates;
    text += QLatin1Char('[') + kForeignETag + QStringLiteral("]\r\n") + etags;
    text += QLatin1Char('[') + kForeignText + QStringLiteral("]\r\n") + texts;
    return platform::EncodeAnsi(text);
}

bool WriteSyncState(const QString &fileName, const SyncState &state)
{
    // Through a copy renamed over the file, as every file of the program.
    return platform::ReplaceFileContent(fileName, SyncStateBytes(state));
}
