// SPDX-License-Identifier: GPL-3.0-or-later
// The sync's pure parts: the merge plan, case by case, the state file's
// bytes read back, and the multistatus reader on answers as servers write
// them (any prefixes) and broken ones.
#include "app/sync/SyncPlan.h"
#include "app/sync/network/DavXml.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the parts of the sync that need no server. PlanSync is given the notes file, the state of
// the last sync and the server's changes, and returns the local writes, uploads, removals and the
// next state; the tests compare these with what a user should end up with. The state is then
// written and read back, since the next plan starts from it. Last come the answers from which a
// server's changes are read, where a partly read one could pass for a complete one.
const QString kPart = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kKey = QStringLiteral("14.05.2026");
const QString kHref = QStringLiteral("/cal/a.ics");

// One date: what was synced (none: never), what the notes file holds now,
// what the server did, and what the plan must come to.
struct MergeCase {
    const char *name;
    // None and empty differ here and in serverNow: the "" in the table makes an optional that
    // holds an empty text, while std::nullopt makes one that holds nothing.
    std::optional<QString> synced;
    QString local;                    // empty: no note
    std::optional<QString> serverNow; // none: unchanged; empty: deleted there
    QString noteAfter;                // the note once the plan is done
    int uploads;
    int removals;
    bool joined;
};

class SyncPlanCases : public ::testing::TestWithParam<MergeCase> {};

TEST_P(SyncPlanCases, NothingTypedOnEitherSideIsLost)
{
    const MergeCase &c = GetParam();
    SyncState state;
    // Without an entry in the state the date counts as never synced, so a text on either side is
    // new and not changed.
    if (c.synced)
        state.notes[kKey] = {kHref, QStringLiteral("uid-a"), "\"1\"", *c.synced};
    std::map<QString, QString> local;
    if (!c.local.isEmpty())
        local[kKey] = c.local;
    ServerView server;
    // The fetched item keeps the href and UID of the synced one but has etag "2" instead of "1".
    // With no change on the server the view stays empty, which must not be read as a deletion.
    if (c.serverNow) {
        if (c.serverNow->isEmpty())
            server.removed.push_back(kHref);
        else
            server.fetched.push_back(
                {kHref, "\"2\"", QStringLiteral("uid-a"), QDate(2026, 5, 14), *c.serverNow});
    }
    const SyncPlanResult plan = PlanSync(local, state, server, kPart, QStringLiteral("/cal/"));
    QString after = c.local;
    // A local write may be empty, and then it deletes the note: in DeletedThere the text "было"
    // must end as "". Without a write the note stays as it was.
    if (const auto it = plan.localWrites.find(kKey); it != plan.localWrites.end())
        after = it->second;
    EXPECT_EQ(after, c.noteAfter);
    EXPECT_EQ(int(plan.uploads.size()), c.uploads);
    EXPECT_EQ(int(plan.removals.size()), c.removals);
    // Only two different new texts are joined and reported. In ChangedAlikeOnBoth both sides came
    // to "одно", so nothing is joined or sent.
    EXPECT_EQ(plan.bothChanged.size() == 1, c.joined);
    // What goes up must be the text that stays here, joined texts included; otherwise the two
    // sides would differ again right after the sync.
    for (const Upload &upload : plan.uploads)
        EXPECT_EQ(upload.text, c.noteAfter);
}

// A changed text wins over a deletion on either side. DeletedHereChangedThere brings "их" back
// with no removal, and ChangedHereDeletedThere sends "моя" up again. In NewThere a lone event is
// taken as the date's note although its UID is not one of this program's.
INSTANTIATE_TEST_SUITE_P(
    Merge, SyncPlanCases,
    ::testing::Values(
        MergeCase{"NewHere", std::nullopt, "новая", std::nullopt, "новая", 1, 0, false},
        MergeCase{"NewThere", std::nullopt, "", "с телефона", "с телефона", 0, 0, false},
        MergeCase{"NewOnBoth", std::nullopt, "моя", "их", "моя\nс сервера:\nих", 1, 0, true},
        MergeCase{"SameOnBoth", std::nullopt, "одна", "одна", "одна", 0, 0, false},
        MergeCase{"ChangedHere", "было", "стало", std::nullopt, "стало", 1, 0, false},
        MergeCase{"ChangedThere", "было", "было", "их", "их", 0, 0, false},
        MergeCase{"ChangedOnBoth", "было", "моя", "их", "моя\nс сервера:\nих", 1, 0, true},
        MergeCase{"ChangedAlikeOnBoth", "было", "одно", "одно", "одно", 0, 0, false},
        MergeCase{"DeletedHere", "было", "", std::nullopt, "", 0, 1, false},
        MergeCase{"DeletedThere", "было", "было", "", "", 0, 0, false},
        MergeCase{"DeletedOnBoth", "было", "", "", "", 0, 0, false},
        MergeCase{"DeletedHereChangedThere", "было", "", "их", "их", 0, 0, false},
        MergeCase{"ChangedHereDeletedThere", "было", "моя", "", "моя", 1, 0, false},
        MergeCase{"Unchanged", "было", "было", std::nullopt, "было", 0, 0, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SyncPlan, TheJoinedTextsAreToldInTheNumberOfTheirNotes)
{
    EXPECT_EQ(BothChangedMessage({QStringLiteral("05.01.2027")}),
              QStringLiteral("Заметка 05.01.2027 изменена и здесь, и на сервере; сохранены оба "
                             "текста."));
    EXPECT_EQ(BothChangedMessage({QStringLiteral("05.01.2027"), QStringLiteral("06.01.2027")}),
              QStringLiteral("Заметки 05.01.2027, 06.01.2027 изменены и здесь, и на сервере; у "
                             "каждой сохранены оба текста."));
}

TEST(SyncPlan, ANewNoteGoesUpAsANewItemNamedByItsStableUid)
{
    // The calendar's path has no slash at its end here, unlike in the other tests; the href below
    // must still start with "/cal/".
    const SyncPlanResult plan = PlanSync({{kKey, QStringLiteral("новая")}}, SyncState{},
                                         ServerView{}, kPart, QStringLiteral("/cal"));
    ASSERT_EQ(plan.uploads.size(), 1u);
    EXPECT_FALSE(plan.uploads[0].etag.has_value()); // If-None-Match: *
    EXPECT_EQ(plan.uploads[0].uid, NoteUid(kPart, kKey));
    EXPECT_TRUE(plan.uploads[0].uid.endsWith(QStringLiteral("@orvalen")));
    // Another data folder gets another UID for the same date, so their notes don't collide in one
    // calendar.
    EXPECT_NE(NoteUid(kPart, kKey), NoteUid(QStringLiteral("f").repeated(32), kKey));
    // The UID is copied first because replace() changes the string in place. The "@" becomes "-"
    // in the file name only; the UID itself keeps it.
    EXPECT_EQ(plan.uploads[0].href, QStringLiteral("/cal/") +
                                        QString(plan.uploads[0].uid).replace(u'@', u'-') +
                                        QStringLiteral(".ics"));
}

TEST(SyncPlan, OtherEventsOfANotedDateAreForeignAndNeverMerged)
{
    SyncState state;
    state.notes[kKey] = {kHref, QStringLiteral("uid-a"), "\"1\"", QStringLiteral("моя")};
    ServerView server;
    // The synced note's own href is not among the fetched items, so the note counts as unchanged
    // while two strangers appear on its date.
    server.fetched.push_back({QStringLiteral("/cal/p1.ics"), "\"7\"", QStringLiteral("phone-1"),
                              QDate(2026, 5, 14), QStringLiteral("Совещание")});
    server.fetched.push_back({QStringLiteral("/cal/p2.ics"), "\"8\"", QStringLiteral("phone-2"),
                              QDate(2026, 5, 14), QStringLiteral("День рождения")});
    const SyncPlanResult plan =
        PlanSync({{kKey, QStringLiteral("моя")}}, state, server, kPart, QStringLiteral("/cal/"));
    EXPECT_TRUE(plan.localWrites.empty());
    EXPECT_TRUE(plan.uploads.empty());
    EXPECT_EQ(ForeignTexts(plan.state, kKey),
              (QStringList{QStringLiteral("Совещание"), QStringLiteral("День рождения")}));

    // Two events of a date without a note: neither is taken as the note...
    const SyncPlanResult two = PlanSync({}, SyncState{}, server, kPart, QStringLiteral("/cal/"));
    // With two candidates there is no telling which is the note, so both stay foreign and nothing
    // is written. A lone event would have been taken, as in NewThere.
    EXPECT_TRUE(two.localWrites.empty());
    EXPECT_EQ(ForeignTexts(two.state, kKey).size(), 2);
    // ...unless one is a note of this program (another data folder's).
    server.fetched.push_back({QStringLiteral("/cal/o.ics"), "\"9\"", QStringLiteral("x@orvalen"),
                              QDate(2026, 5, 14), QStringLiteral("заметка")});
    const SyncPlanResult three = PlanSync({}, SyncState{}, server, kPart, QStringLiteral("/cal/"));
    EXPECT_EQ(three.localWrites.at(kKey), QStringLiteral("заметка"));
    // Still two: the event taken as the note is not listed as foreign as well.
    EXPECT_EQ(ForeignTexts(three.state, kKey).size(), 2);
}

TEST(SyncState, ReadsBackWhatItWroteInWindows1251WithCrLf)
{
    QTemporaryDir dir;
    SyncState state;
    state.calendar = QStringLiteral("https://dav.example.org/anna/orvalen/");
    state.token = QStringLiteral("http://radicale.org/ns/sync/abc");
    // The text holds what a line of an ini file could lose or misread: a semicolon, a line break,
    // an equals sign, a backslash, a quote and a space at the end. The emoji has no place in
    // Windows-1251 at all, yet it must come back.
    state.notes[kKey] = {kHref, QStringLiteral("uid-a"), "\"e1\"",
                         QStringLiteral("Врач; «кавычки»\n😀 = \\ \" ")};
    // The two hrefs differ only in the case of one letter. They are different resources, so a
    // lookup that ignores case would lose one of them.
    state.foreign[QStringLiteral("/cal/Phone.ics")] = {kKey, "W/\"9\"",
                                                       QStringLiteral("Совещание")};
    state.foreign[QStringLiteral("/cal/phone.ics")] = {kKey, "\"10\"", QStringLiteral("другое")};
    const QString file = dir.filePath(QStringLiteral("sync.ini"));
    ASSERT_TRUE(WriteSyncState(file, state));
    const QByteArray bytes = SyncStateBytes(state);
    EXPECT_TRUE(bytes.contains("\r\n"));
    // An empty line with CrLf is \r\n\r\n, which has no two \n side by side, so a match would mean
    // bare line feeds.
    EXPECT_FALSE(bytes.contains("\n\n"));
    EXPECT_TRUE(bytes.contains("\xC2\xF0\xE0\xF7")); // "Врач" in Windows-1251
    const SyncState back = ReadSyncState(file);
    EXPECT_EQ(back.calendar, state.calendar);
    EXPECT_EQ(back.token, state.token);
    ASSERT_EQ(back.notes.size(), 1u);
    EXPECT_EQ(back.notes.at(kKey).text, state.notes.at(kKey).text);
    EXPECT_EQ(back.notes.at(kKey).etag, QByteArray("\"e1\""));
    EXPECT_EQ(back.notes.at(kKey).uid, QStringLiteral("uid-a"));
    ASSERT_EQ(back.foreign.size(), 2u);
    // The weak mark W/ and the quotes belong to the etag and must survive unchanged.
    EXPECT_EQ(back.foreign.at(QStringLiteral("/cal/Phone.ics")).etag, QByteArray("W/\"9\""));
    EXPECT_EQ(back.foreign.at(QStringLiteral("/cal/phone.ics")).text, QStringLiteral("другое"));
}

// Names count by their namespace: "x" stands for DAV: here and "c" for CalDAV, where other servers
// choose other letters.
TEST(DavXml, AMultistatusIsReadWhateverItsPrefixes)
{
    const QByteArray xml =
        "<?xml version=\"1.0\"?><x:multistatus xmlns:x=\"DAV:\" "
        "xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><x:response><x:href>/cal/a.ics</x:href>"
        "<x:propstat><x:prop><x:getetag>\"1\"</x:getetag><c:calendar-data>BEGIN:VCALENDAR"
        "</c:calendar-data></x:prop><x:status>HTTP/1.1 200 OK</x:status></x:propstat>"
        "<x:propstat><x:prop><x:displayname/></x:prop><x:status>HTTP/1.1 404 Not Found"
        "</x:status></x:propstat></x:response><x:response><x:href>/cal/gone.ics</x:href>"
        "<x:status>HTTP/1.1 404 Not Found</x:status></x:response>"
        "<x:sync-token>tok-2</x:sync-token></x:multistatus>";
    const std::optional<DavMultistatus> read = ParseMultistatus(xml);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->resources.size(), 2u);
    EXPECT_EQ(read->resources[0].href, QStringLiteral("/cal/a.ics"));
    EXPECT_EQ(read->resources[0].etag, QByteArray("\"1\""));
    EXPECT_EQ(read->resources[0].data, QByteArray("BEGIN:VCALENDAR"));
    // The second propstat says 404 for displayname alone; it must not replace the 200 of the
    // properties that were found.
    EXPECT_EQ(read->resources[0].status, 200);
    // This response has no propstat, and its own status says that the resource is gone.
    EXPECT_EQ(read->resources[1].status, 404);
    EXPECT_EQ(read->syncToken, QStringLiteral("tok-2"));
}

TEST(DavXml, ABrokenAnswerIsNeverTakenInPart)
{
    const QByteArray whole = "<D:multistatus xmlns:D=\"DAV:\"><D:response><D:href>/a.ics</D:href>"
                             "</D:response></D:multistatus>";
    // The whole answer has to be readable, or the failures in the loop would prove nothing about
    // the cuts.
    ASSERT_TRUE(ParseMultistatus(whole));
    // Every cut is tried, up to the one that lacks just the last ">". By then the response is
    // complete, but the end of the multistatus is not.
    for (qsizetype cut = 1; cut < whole.size(); ++cut)
        EXPECT_FALSE(ParseMultistatus(whole.left(cut))) << cut;
    // Well-formed, but its root is not a multistatus; it must not pass for an answer with no
    // changes.
    EXPECT_FALSE(ParseMultistatus("<html><body>Bad gateway</body></html>"));
    // Only this condition tells that the sync token is no longer accepted; another DAV: error must
    // not be mistaken for it.
    EXPECT_TRUE(NamesInvalidSyncToken("<D:error xmlns:D=\"DAV:\"><D:valid-sync-token/></D:error>"));
    EXPECT_FALSE(NamesInvalidSyncToken("<D:error xmlns:D=\"DAV:\"><D:need-privileges/></D:error>"));
}

} // namespace
