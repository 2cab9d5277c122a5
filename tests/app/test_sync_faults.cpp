// SPDX-License-Identifier: GPL-3.0-or-later
// The sync when the server fails: a fault-injecting proxy of the tests' own
// before a real Radicale on loopback. After every fault nothing is lost and
// the next sync converges.
#include "TestSupport.h"
#include "app/sync/SyncPlan.h"
#include "platform/AnsiText.h"
#include "tests/app/SyncServers.h"

#include <QDirIterator>
#include <QTimer>

namespace {

// Makes a sync fail in a chosen way and checks that the sync after it repairs everything. Folder A
// reaches the server through the proxy and folder B directly, so a fault hits A alone. SetUp
// leaves changes waiting in both directions; a test then syncs A into its failure, and
// ExpectConverged switches the proxy back to passing and compares both folders with the server.
const QString kPartA = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kPartB = QStringLiteral("fedcba9876543210fedcba9876543210");

QDate Day(int i)
{
    return QDate(2026, 1, 1).addDays(i);
}

class SyncFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Ready()) << server.Log().toStdString();
        direct = MakeOrvalenCalendar(server.Address());
        ASSERT_TRUE(direct.isValid());
        proxy = std::make_unique<FaultProxy>(server.Port());
        calendar = proxy->Rebased(direct);
        // B holds a note and a changed note of the server's, A a changed
        // note and a new one: both directions wait when the fault comes.
        b.Note(Day(0), QStringLiteral("с другой машины"));
        b.Note(Day(1), QStringLiteral("общая"));
        ASSERT_TRUE(b.Sync(direct).ok);
        // A has to take in both notes before it changes them: its deletion of Day(0) below is then
        // a change against a synced note, not a date it never knew.
        ASSERT_TRUE(a.Sync(calendar).ok);
        b.Note(Day(1), QStringLiteral("общая, правка B"));
        ASSERT_TRUE(b.Sync(direct).ok);
        for (int i = 2; i < 12; ++i)
            a.Note(Day(i), QStringLiteral("заметка %1").arg(i));
        // An empty text deletes the note, so A has eleven changes waiting: ten new notes, Day(2)
        // to Day(11), and this deletion.
        a.Note(Day(0), QString());
    }

    // After the fault: the next sync converges, and both sides hold every
    // note.
    void ExpectConverged()
    {
        proxy->Tell(QStringLiteral("pass"));
        // A syncs before B: B can only receive the ten notes and the deletion once A has brought
        // them to the server.
        const SyncOutcome again = a.Sync(calendar);
        ASSERT_TRUE(again.ok) << again.error.toStdString();
        EXPECT_EQ(again.waiting, 0);
        ASSERT_TRUE(b.Sync(direct).ok);
        for (SyncFolder *folder : {&a, &b}) {
            EXPECT_EQ(folder->NoteOf(Day(0)), QString());
            EXPECT_EQ(folder->NoteOf(Day(1)), QStringLiteral("общая, правка B"));
            for (int i = 2; i < 12; ++i)
                EXPECT_EQ(folder->NoteOf(Day(i)), QStringLiteral("заметка %1").arg(i));
        }
        // Day(1) and the ten notes of A make 11. A larger number would mean that a PUT repeated
        // after the fault left a second event, or that the deletion was lost.
        EXPECT_EQ(PeerList(direct).size(), 11u);
    }

    DavServer server{ServerKind::Radicale};
    QUrl direct;
    // Built in SetUp because it needs the port of a server that is ready. Declared after the
    // server, it is destroyed before it.
    std::unique_ptr<FaultProxy> proxy;
    QUrl calendar;
    SyncFolder a{kPartA};
    SyncFolder b{kPartB};
};

struct FaultCase {
    const char *name;
    QString command;
    DavOutcome outcome;
    // -1 where the answer named no time to wait.
    int retryAfter;
};

class SyncFaultCases : public SyncFaults, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SyncFaultCases, EndsWithAClearErrorAndTheNextSyncConverges)
{
    proxy->Tell(GetParam().command);
    // The short time limit is what ends the "silent" case, as a Timeout.
    const SyncOutcome failed = a.Sync(calendar, kSyncPassword, 1500);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.failure, GetParam().outcome);
    EXPECT_EQ(failed.retryAfter, GetParam().retryAfter);
    EXPECT_FALSE(failed.error.isEmpty());
    // Even where a few PUTs got through before the fault, the rest must still be counted as
    // unsent.
    EXPECT_GT(failed.waiting, 0);
    ExpectConverged();
}

// Each name becomes part of a test's name, so it must be unique and hold only ASCII letters and
// digits. The 120 that ends the 503 command must come back as retryAfter.
INSTANTIATE_TEST_SUITE_P(
    Faults, SyncFaultCases,
    ::testing::Values(
        FaultCase{"Status500", QStringLiteral("status 500 2"), DavOutcome::HttpError, -1},
        FaultCase{"Status503RetryAfter", QStringLiteral("status 503 1 120"), DavOutcome::HttpError,
                  120},
        FaultCase{"BrokenXml", QStringLiteral("broken 1"), DavOutcome::BadAnswer, -1},
        FaultCase{"Silent", QStringLiteral("silent 1"), DavOutcome::Timeout, -1},
        // The server goes away after reading the changes and a few PUTs.
        FaultCase{"ServerDiesMidSync", QStringLiteral("hangup-after 4"), DavOutcome::Network, -1},
        FaultCase{"FailsAtThePuts", QStringLiteral("hangup-after 2"), DavOutcome::Network, -1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SyncFaults, AWrongPasswordChangesNothingAndIsWrittenNowhere)
{
    const QString wrong = QStringLiteral("неверный-пароль-4417");
    // Read whole and closed: on Windows a file held open cannot be replaced.
    const QByteArray eventsBefore = testsupport::ReadBytes(a.Events());
    const QByteArray stateBefore = testsupport::ReadBytes(a.State());

    const SyncOutcome failed = a.Sync(calendar, wrong);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.failure, DavOutcome::Unauthorized);
    EXPECT_EQ(failed.error, QStringLiteral("Сервер не принял имя пользователя или пароль."));
    EXPECT_FALSE(failed.error.contains(wrong));
    EXPECT_EQ(testsupport::ReadBytes(a.Events()), eventsBefore);
    EXPECT_EQ(testsupport::ReadBytes(a.State()), stateBefore);
    for (QDirIterator it(a.Path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Cyrillic letters have different bytes in UTF-8 and in the ANSI code page, so a file
        // could hold the password in either form and both are searched for.
        for (const QString &password : {wrong, kSyncPassword}) {
            EXPECT_FALSE(bytes.contains(password.toUtf8())) << file.fileName().toStdString();
            EXPECT_FALSE(bytes.contains(platform::EncodeAnsi(password)))
                << file.fileName().toStdString();
        }
    }
    ExpectConverged();
}

TEST_F(SyncFaults, TheEventLoopTurnsWhileTheServerIsSilent)
{
    proxy->Tell(QStringLiteral("silent 1"));
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] { ++ticks; });
    ticker.start(10);
    const SyncOutcome failed = a.Sync(calendar, kSyncPassword, 1000);
    // At one tick in 10 ms, more than 20 ticks need about 200 ms of a turning loop. A blocking
    // wait would give hardly one, since a QTimer doesn't make up for missed timeouts.
    EXPECT_EQ(failed.failure, DavOutcome::Timeout);
    // A window would have painted all along.
    EXPECT_GT(ticks, 20);
    ExpectConverged();
}

TEST_F(SyncFaults, APlainHttpAddressOfAnotherMachineIsNeverAsked)
{
    CalDavClient client;
    client.SetAccount(kSyncUser, kSyncPassword);
    EXPECT_TRUE(client.MayConnect(QUrl(QStringLiteral("http://localhost:5232/"))));
    EXPECT_TRUE(client.MayConnect(QUrl(QStringLiteral("http://127.0.0.1:5232/"))));
    EXPECT_TRUE(client.MayConnect(QUrl(QStringLiteral("https://dav.example.org/"))));
    EXPECT_FALSE(client.MayConnect(QUrl(QStringLiteral("http://dav.example.org/"))));
    // Loopback excuses only plain http; another scheme is refused even there.
    EXPECT_FALSE(client.MayConnect(QUrl(QStringLiteral("ftp://127.0.0.1/"))));
    const int before = proxy->Count();
    std::optional<DavReply> reply;
    client.Send("PROPFIND", QUrl(QStringLiteral("http://10.255.255.1/")), QByteArray(), {},
                [&](const DavReply &r) { reply = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 5000));
    // Refused, and not Network or Timeout, shows that the client itself turned the request down;
    // the answer still comes through the callback.
    EXPECT_EQ(reply->outcome, DavOutcome::Refused);
    EXPECT_EQ(proxy->Count(), before);
}

} // namespace
