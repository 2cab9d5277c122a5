// SPDX-License-Identifier: GPL-3.0-or-later
// The sync of the notes against real CalDAV servers on loopback (Radicale and
// Xandikos), with python3-caldav as an independent client of the same
// calendar.
#include "app/sync/SyncPlan.h"
#include "tests/app/SyncServers.h"

#include <QDirIterator>
#include <QTimer>

namespace {

// Runs a real CalDAV server per test and checks what a sync leaves in the data folders and in the
// calendar. A test edits notes in one or two SyncFolders, calls Sync, then compares NoteOf, the
// counts in SyncOutcome and the events PeerList reads back. Changes pass between folders through
// the shared calendar, so the order of Sync calls matters: the first folder sends its edits and
// the second meets them. Two tests also rewrite the stored sync state between syncs, to reach
// paths that plain edits do not.
const QString kPartA = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kPartB = QStringLiteral("fedcba9876543210fedcba9876543210");
const QDate kDay(2026, 5, 14);
const QDate kOtherDay(2026, 12, 31);

// GoogleTest builds a new fixture for each test and each ServerKind, so no test sees events left
// by another.
class SyncServers : public ::testing::TestWithParam<ServerKind> {
protected:
    void SetUp() override
    {
        server = std::make_unique<DavServer>(GetParam());
        // Fatal on purpose: a fatal failure in SetUp keeps the test body from running, and the
        // server's log goes into the message.
        ASSERT_TRUE(server->Ready()) << server->Log().toStdString();
        calendar = MakeOrvalenCalendar(server->Address());
        ASSERT_TRUE(calendar.isValid());
    }
    std::unique_ptr<DavServer> server;
    QUrl calendar;
};

TEST_P(SyncServers, TwoDataFoldersShareTheirNotesThroughOneServer)
{
    SyncFolder a(kPartA);
    SyncFolder b(kPartB);
    a.Note(kDay, QStringLiteral("Врач в 10:00\nвзять полис"));
    a.Note(kOtherDay, QStringLiteral("Ёлка; «кавычки» и \\ черта 😀"));
    SyncOutcome first = a.Sync(calendar);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_EQ(first.sent, 2);
    EXPECT_EQ(first.waiting, 0);

    SyncOutcome second = b.Sync(calendar);
    ASSERT_TRUE(second.ok) << second.error.toStdString();
    EXPECT_EQ(b.NoteOf(kDay), QStringLiteral("Врач в 10:00\nвзять полис"));
    EXPECT_EQ(b.NoteOf(kOtherDay), QStringLiteral("Ёлка; «кавычки» и \\ черта 😀"));
    // Notes that b has just received must not be sent back as its own changes.
    EXPECT_EQ(second.sent, 0);

    b.Note(kDay, QStringLiteral("Врач перенесён на 12:00"));
    // Setting an empty text is how a note is deleted; the deletion has to reach a as an empty
    // NoteOf.
    b.Note(kOtherDay, QString());
    ASSERT_TRUE(b.Sync(calendar).ok);
    ASSERT_TRUE(a.Sync(calendar).ok);
    EXPECT_EQ(a.NoteOf(kDay), QStringLiteral("Врач перенесён на 12:00"));
    EXPECT_EQ(a.NoteOf(kOtherDay), QString());

    // Nothing new: one request, nothing sent.
    const SyncOutcome idle = a.Sync(calendar);
    EXPECT_TRUE(idle.ok);
    EXPECT_EQ(idle.requests, 1);
    EXPECT_EQ(idle.sent + idle.received, 0);
}

TEST_P(SyncServers, AnIndependentClientsEventIsANoteAndANoteIsItsEvent)
{
    SyncFolder a(kPartA);
    RunPeer(calendar,
            {QStringLiteral("put"), QStringLiteral("phone-1"), QStringLiteral("2026-05-14"),
             QStringLiteral("С телефона"), QStringLiteral("С телефона\nвторая строка")});
    ASSERT_TRUE(a.Sync(calendar).ok);
    // The note takes the event's whole description, not its one-line summary.
    EXPECT_EQ(a.NoteOf(kDay), QStringLiteral("С телефона\nвторая строка"));

    a.Note(kDay, QStringLiteral("Изменено в программе\nещё строка"));
    a.Note(kOtherDay, QStringLiteral("Новая заметка"));
    ASSERT_TRUE(a.Sync(calendar).ok);
    std::map<QString, PeerEvent> byDate;
    // Keyed by date, so the checks below do not depend on the order in which the server lists
    // events.
    for (const PeerEvent &e : PeerList(calendar))
        byDate[e.date] = e;
    ASSERT_EQ(byDate.size(), 2u);
    // Editing a note that came from a foreign event updates that event under its own UID; no
    // second event is made.
    EXPECT_EQ(byDate[QStringLiteral("2026-05-14")].uid, QStringLiteral("phone-1"));
    // The summary is the note's first line, while the description carries the full text.
    EXPECT_EQ(byDate[QStringLiteral("2026-05-14")].summary, QStringLiteral("Изменено в программе"));
    EXPECT_EQ(byDate[QStringLiteral("2026-05-14")].description,
              QStringLiteral("Изменено в программе\nещё строка"));
    EXPECT_EQ(byDate[QStringLiteral("2026-12-31")].summary, QStringLiteral("Новая заметка"));
    // A note born in the program gets a UID derived from the folder's part and the date as
    // dd.MM.yyyy, so the test can compute it as well.
    EXPECT_EQ(byDate[QStringLiteral("2026-12-31")].uid,
              NoteUid(kPartA, QStringLiteral("31.12.2026")));

    // Deleted by the independent client: gone here too.
    RunPeer(calendar, {QStringLiteral("delete"), QStringLiteral("phone-1")});
    ASSERT_TRUE(a.Sync(calendar).ok);
    EXPECT_EQ(a.NoteOf(kDay), QString());
    EXPECT_EQ(a.NoteOf(kOtherDay), QStringLiteral("Новая заметка"));
}

TEST_P(SyncServers, ChangedOnBothSidesKeepsBothTexts)
{
    SyncFolder a(kPartA);
    SyncFolder b(kPartB);
    a.Note(kDay, QStringLiteral("общая"));
    ASSERT_TRUE(a.Sync(calendar).ok);
    ASSERT_TRUE(b.Sync(calendar).ok);
    a.Note(kDay, QStringLiteral("правка A"));
    b.Note(kDay, QStringLiteral("правка B"));
    // a goes first and its text reaches the server unopposed; b then finds both its own text and
    // the server's changed since "общая".
    ASSERT_TRUE(a.Sync(calendar).ok);
    const SyncOutcome joined = b.Sync(calendar);
    ASSERT_TRUE(joined.ok) << joined.error.toStdString();
    EXPECT_EQ(joined.bothChanged, QStringList{QStringLiteral("14.05.2026")});
    // The folder that joins puts its own text first, then the separator line, then the server's
    // text.
    const QString both = QStringLiteral("правка B\nс сервера:\nправка A");
    EXPECT_EQ(b.NoteOf(kDay), both);
    const SyncOutcome back = a.Sync(calendar);
    EXPECT_TRUE(back.bothChanged.isEmpty()); // said once, by the side that joined them
    EXPECT_EQ(a.NoteOf(kDay), both);
}

TEST_P(SyncServers, DeletedOnOneSideAndChangedOnTheOtherKeepsTheChange)
{
    SyncFolder a(kPartA);
    SyncFolder b(kPartB);
    a.Note(kDay, QStringLiteral("первая"));
    a.Note(kOtherDay, QStringLiteral("вторая"));
    ASSERT_TRUE(a.Sync(calendar).ok);
    ASSERT_TRUE(b.Sync(calendar).ok);
    // kDay: deleted on A (and on the server), changed on B.
    // kOtherDay: changed on A (and on the server), deleted on B.
    a.Note(kDay, QString());
    a.Note(kOtherDay, QStringLiteral("вторая, правка A"));
    b.Note(kDay, QStringLiteral("первая, правка B"));
    b.Note(kOtherDay, QString());
    // Three syncs are needed: a sends its deletion and its edit, b sets them against its own
    // opposite changes, and a then fetches the text of kDay that b kept.
    ASSERT_TRUE(a.Sync(calendar).ok);
    ASSERT_TRUE(b.Sync(calendar).ok);
    ASSERT_TRUE(a.Sync(calendar).ok);
    for (SyncFolder *folder : {&a, &b}) {
        EXPECT_EQ(folder->NoteOf(kDay), QStringLiteral("первая, правка B"));
        EXPECT_EQ(folder->NoteOf(kOtherDay), QStringLiteral("вторая, правка A"));
    }
    // One event for each date: the kept texts leave no duplicates behind.
    EXPECT_EQ(PeerList(calendar).size(), 2u);
}

TEST_P(SyncServers, ForeignEventsOfADateAreShownBesideTheNoteNeverMerged)
{
    SyncFolder a(kPartA);
    a.Note(kDay, QStringLiteral("моя заметка"));
    ASSERT_TRUE(a.Sync(calendar).ok);
    RunPeer(calendar, {QStringLiteral("put"), QStringLiteral("phone-2"),
                       QStringLiteral("2026-05-14"), QStringLiteral("Совещание")});
    RunPeer(calendar, {QStringLiteral("put"), QStringLiteral("phone-3"),
                       QStringLiteral("2026-05-14"), QStringLiteral("День рождения")});
    ASSERT_TRUE(a.Sync(calendar).ok);
    EXPECT_EQ(a.NoteOf(kDay), QStringLiteral("моя заметка"));
    QStringList foreign = ForeignTexts(ReadSyncState(a.State()), QStringLiteral("14.05.2026"));
    // Sorted because the order of foreign events is not part of what is tested.
    foreign.sort();
    EXPECT_EQ(foreign, (QStringList{QStringLiteral("День рождения"), QStringLiteral("Совещание")}));
    // A change of the note still goes to its own event alone.
    a.Note(kDay, QStringLiteral("моя заметка, правка"));
    ASSERT_TRUE(a.Sync(calendar).ok);
    int mine = 0;
    // Each match adds 1, so a total of 1 means that the new text sits in exactly one event.
    for (const PeerEvent &e : PeerList(calendar))
        mine += e.description == QStringLiteral("моя заметка, правка");
    EXPECT_EQ(mine, 1);
    RunPeer(calendar, {QStringLiteral("delete"), QStringLiteral("phone-2")});
    ASSERT_TRUE(a.Sync(calendar).ok);
    EXPECT_EQ(ForeignTexts(ReadSyncState(a.State()), QStringLiteral("14.05.2026")),
              QStringList{QStringLiteral("День рождения")});
}

TEST_P(SyncServers, AStaleETagIsAConflictThatIsMergedAndSentAgain)
{
    SyncFolder a(kPartA);
    a.Note(kDay, QStringLiteral("до"));
    ASSERT_TRUE(a.Sync(calendar).ok);
    const QString uid = NoteUid(kPartA, QStringLiteral("14.05.2026"));
    RunPeer(calendar, {QStringLiteral("set-description"), uid, QStringLiteral("с телефона")});
    // The stored token moves past the phone's change, the ETag stays old:
    // only the PUT can find out (412).
    SyncState state = ReadSyncState(a.State());
    CalDavClient client;
    client.SetAccount(kSyncUser, kSyncPassword);
    bool listed = false;
    // The reply arrives later and the lambda writes to state and listed by reference, so the wait
    // below must finish before state is used.
    client.ListETags(calendar, [&](const DavReply &, const DavChanges &changes) {
        state.token = changes.syncToken;
        listed = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed; }, 30000));
    ASSERT_FALSE(state.token.isEmpty());
    // Only the token differs from what a stored; the note's old ETag is written back unchanged.
    ASSERT_TRUE(WriteSyncState(a.State(), state));
    a.Note(kDay, QStringLiteral("после"));
    const SyncOutcome outcome = a.Sync(calendar);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(a.NoteOf(kDay), QStringLiteral("после\nс сервера:\nс телефона"));
    // The merged text replaces the same event instead of adding a second one.
    ASSERT_EQ(PeerList(calendar).size(), 1u);
    EXPECT_EQ(PeerList(calendar).front().description,
              QStringLiteral("после\nс сервера:\nс телефона"));
}

TEST_P(SyncServers, ABadSyncTokenFallsBackToTheFullComparison)
{
    SyncFolder a(kPartA);
    SyncFolder b(kPartB);
    a.Note(kDay, QStringLiteral("заметка"));
    ASSERT_TRUE(a.Sync(calendar).ok);
    ASSERT_TRUE(b.Sync(calendar).ok);
    SyncState state = ReadSyncState(b.State());
    state.token = QStringLiteral("http://127.0.0.1/sync/no-such-token");
    ASSERT_TRUE(WriteSyncState(b.State(), state));
    // Gives b something it can learn only from the server, so a sync that merely ignored the bad
    // token would fail below.
    a.Note(kOtherDay, QStringLiteral("ещё одна"));
    ASSERT_TRUE(a.Sync(calendar).ok);
    const SyncOutcome outcome = b.Sync(calendar);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(b.NoteOf(kOtherDay), QStringLiteral("ещё одна"));
    // The full comparison must not take an unchanged note for a deleted one.
    EXPECT_EQ(b.NoteOf(kDay), QStringLiteral("заметка"));
    // The rejected token has to be replaced in the stored state, or the next sync would present it
    // again.
    EXPECT_FALSE(ReadSyncState(b.State()).token.contains(QStringLiteral("no-such-token")));
}

INSTANTIATE_TEST_SUITE_P(Servers, SyncServers,
                         ::testing::Values(ServerKind::Radicale, ServerKind::Xandikos),
                         [](const auto &info) {
                             // Becomes the suffix of each test's name. GoogleTest needs these
                             // unique, so a third ServerKind needs its own branch here.
                             return info.param == ServerKind::Radicale ? "Radicale" : "Xandikos";
                         });

} // namespace
