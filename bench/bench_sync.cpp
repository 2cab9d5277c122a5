// SPDX-License-Identifier: GPL-3.0-or-later
// The sync of the notes with a local Radicale (started here on 127.0.0.1
// over a throwaway folder): the first sync of N notes (the measured time),
// then a sync with nothing new (idle_ms) and one with one changed note; the
// requests of each are counted, and the client's own CPU time of the first
// (first_client_cpu_s: the rest of its time is the server's). What Radicale
// itself takes per PUT as its calendar grows: bench/radicale_put_cost.py.
#include "app/EventNotes.h"
#include "app/sync/SyncRun.h"
#include "app/sync/network/CalDavClient.h"
#include "platform/Profile.h"

#include <QCoreApplication>
#include <QDate>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <ctime>
#include <optional>

namespace {

// One name serves three places that must agree: the htpasswd line, the client's account and the
// first part of the calendar's path.
const QString kUser = QStringLiteral("bench");
const QString kPassword = QStringLiteral("bench-password");
const QString kUidPart = QStringLiteral("0123456789abcdef0123456789abcdef");

// Owns a Radicale process for one benchmark iteration. The users file, the config and the
// collections all live in FDir, so each object starts with an empty storage.
class LocalRadicale {
public:
    LocalRadicale()
    {
        // Listening on port 0 lets the system pick a free port. The probe is closed again so that
        // the server can bind that number itself.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        FPort = probe.serverPort();
        probe.close();
        QFile users(FDir.filePath(QStringLiteral("users")));
        users.open(QIODevice::WriteOnly);
        users.write((kUser + QLatin1Char(':') + kPassword + QLatin1Char('\n')).toUtf8());
        // Closing flushes the buffered text to the disk; both files must be complete before the
        // process starts and reads them.
        users.close();
        QFile config(FDir.filePath(QStringLiteral("config")));
        config.open(QIODevice::WriteOnly);
        config.write(QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n[auth]\ntype = htpasswd\n"
                                    "htpasswd_filename = %2/users\nhtpasswd_encryption = plain\n"
                                    "delay = 0\n[storage]\nfilesystem_folder = %2/collections\n"
                                    "[logging]\nlevel = warning\n")
                         .arg(FPort)
                         .arg(FDir.path())
                         .toUtf8());
        config.close();
        FProcess.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-m"), QStringLiteral("radicale"),
                        QStringLiteral("--config"), FDir.filePath(QStringLiteral("config"))});
        // A successful connection is the sign that the server is ready. A refused one fails at
        // once, so the 50 ms sleeps set the limit: 200 of them make about 10 s, or 30 s if each
        // attempt also uses its 100 ms.
        for (int i = 0; i < 200 && FProcess.state() != QProcess::NotRunning; ++i) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, FPort);
            if (socket.waitForConnected(100))
                return;
            QThread::msleep(50);
        }
    }
    ~LocalRadicale()
    {
        // The process must be gone before the members are destroyed, as FDir then removes the
        // folder it writes into.
        FProcess.kill();
        FProcess.waitForFinished();
    }
    QUrl Calendar() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/%2/orvalen/").arg(FPort).arg(kUser));
    }

private:
    QTemporaryDir FDir;
    QProcess FProcess;
    quint16 FPort = 0;
};

// Turns a callback-style call into a blocking one. The callback refers to locals here, so it must
// not run after Wait returns; there is no timeout.
template <class Call> void Wait(Call call)
{
    bool done = false;
    QEventLoop loop;
    call([&] {
        done = true;
        loop.quit();
    });
    // If the callback already ran inside call, its quit() came before exec() and had no effect;
    // entering the loop then would wait forever.
    if (!done)
        loop.exec();
}

// Runs one sync to its end with a new SyncRun, so successive calls share only the client, the
// calendar and the two files in the folder.
SyncOutcome Sync(CalDavClient &client, const QUrl &calendar, const QTemporaryDir &folder)
{
    SyncRun run(client, calendar, folder.filePath(QStringLiteral("events.ini")),
                folder.filePath(QStringLiteral("sync.ini")), kUidPart);
    SyncOutcome outcome;
    Wait([&](auto done) {
        // Connected before Start so that an early finish is not lost. `done` is captured by copy
        // because the outer lambda's parameter is gone when the signal comes later; the outcome is
        // stored before the loop is released.
        QObject::connect(&run, &SyncRun::finished, &run, [&, done](const SyncOutcome &o) {
            outcome = o;
            done();
        });
        run.Start();
    });
    return outcome;
}

// Three syncs over one folder and calendar, in a fixed order: each relies on the state the one
// before left. Only the first is meant for the benchmark's timer, the others report through
// counters.
void BM_FirstSyncAndNothingNew(benchmark::State &state)
{
    const int kNotes = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        LocalRadicale server;
        CalDavClient client;
        client.SetAccount(kUser, kPassword);
        Wait([&](auto done) {
            // Resolving ".." against /bench/orvalen/ gives /bench/, the parent collection; this
            // depends on the trailing slash of Calendar().
            client.MakeCalendar(server.Calendar().resolved(QUrl(QStringLiteral(".."))),
                                QStringLiteral("Orvalen"),
                                [done](const DavReply &, const QUrl &) { done(); });
        });
        QTemporaryDir folder;
        std::vector<platform::ProfileValue> notes;
        for (int i = 0; i < kNotes; ++i) {
            // One note per date keeps the keys distinct: with 1000 notes, i = 999 gives
            // 26.09.2002. The year is the section and the date the key.
            const QDate day = QDate(2000, 1, 1).addDays(i);
            notes.push_back({QString::number(day.year()),
                             day.toString(QStringLiteral("dd.MM.yyyy")),
                             EncodeNoteValue(QStringLiteral("Заметка %1\nвторая строка").arg(i))});
        }
        platform::WritePrivateProfileStrings(notes, folder.filePath(QStringLiteral("events.ini")));
        state.ResumeTiming();

        // The client's own CPU time (the server is another process).
        const std::clock_t cpuBefore = std::clock();
        const SyncOutcome first = Sync(client, server.Calendar(), folder);
        state.PauseTiming();
        state.counters["first_client_cpu_s"] = double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
        // A sync that sent fewer notes would look faster than it is, so a partial one counts as an
        // error.
        if (!first.ok || first.sent != kNotes)
            state.SkipWithError(("first sync: " + first.error).toUtf8().constData());
        state.counters["first_requests"] = first.requests;
        state.counters["first_sent"] = first.sent;
        // The benchmark's timer is paused here, so the idle sync needs a clock of its own.
        QElapsedTimer idleClock;
        idleClock.start();
        const SyncOutcome idle = Sync(client, server.Calendar(), folder);
        state.counters["idle_ms"] = double(idleClock.nsecsElapsed()) / 1e6;
        state.counters["idle_requests"] = idle.requests;
        if (!idle.ok || idle.sent != 0)
            state.SkipWithError("the second sync found something new");
        // One changed note: one request more than nothing new.
        WriteNote(folder.filePath(QStringLiteral("events.ini")), 2000, QStringLiteral("01.01.2000"),
                  QStringLiteral("изменена"));
        const SyncOutcome one = Sync(client, server.Calendar(), folder);
        state.counters["one_change_requests"] = one.requests;
        state.ResumeTiming();
    }
}
// The notes of the first sync: 1,000 and the 10,000 the program is held to.
BENCHMARK(BM_FirstSyncAndNothingNew)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
