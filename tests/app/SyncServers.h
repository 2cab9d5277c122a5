// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Real CalDAV servers for the sync tests, on 127.0.0.1 only: Radicale or
// Xandikos started on a free port over a throwaway storage folder and ended
// with the test; a proxy of the tests' own that answers with faults when
// told; python3-caldav as an independent client of the same calendar; and a
// data folder that syncs through them. The servers and helpers are the
// host's programs, also for the Windows tests under Wine (HostProcess).
#include "app/EventNotes.h"
#include "app/sync/SyncRun.h"
#include "app/sync/network/CalDavClient.h"
#include "tests/app/HostProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// Runs real servers, a fault proxy and a second client as child processes, and drives the
// program's own CalDAV client and sync run against them. A test usually starts a DavServer, checks
// Ready(), passes Address() to MakeOrvalenCalendar and hands the resulting calendar URL to
// SyncFolder::Sync and to the peer functions. The user and password below are shared by Radicale's
// user file, the peer and the client, so they must stay the same in all three. Callbacks arrive
// through the event loop, so the helpers wait with a time limit and report a timeout as a test
// failure.
inline const QString kSyncUser = QStringLiteral("anna");
inline const QString kSyncPassword = QStringLiteral("Пароль-s3cret-7731");

// Listening on port 0 lets the system choose an unused port. The probe closes when it goes out of
// scope, which frees the number for the server to bind.
inline quint16 FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Waits until something accepts connections on `port`.
inline bool WaitForPort(quint16 port, const HostProcess &process)
{
    // The condition also ends the wait when the process has exited, so a server that fails at
    // startup does not cost the full 20 seconds. The check of Running() after the wait turns that
    // case into false.
    return QTest::qWaitFor(
               [&] {
                   if (!process.Running())
                       return true;
                   // Each attempt uses a new socket, waits at most 100 ms and drops the connection
                   // without sending a request.
                   QTcpSocket socket;
                   socket.connectToHost(QHostAddress::LocalHost, port);
                   return socket.waitForConnected(100);
               },
               20000) &&
           process.Running();
}

enum class ServerKind { Radicale, Xandikos };

// A throwaway self-signed certificate for 127.0.0.1 made with openssl in the
// host's `folder` (HostTemporaryDir::HostPath), and its SHA-256 fingerprint
// as openssl reads it.
struct TestCertificate {
    // Both paths are the host's names, as openssl and the server open them, which may differ from
    // the test's own.
    QString certificate;
    QString key;
    // The raw 32 bytes of the digest, not its hexadecimal text.
    QByteArray fingerprint;
};

inline TestCertificate MakeCertificate(const QString &folder, const QString &name)
{
    TestCertificate made{folder + QLatin1Char('/') + name + QStringLiteral(".crt"),
                         folder + QLatin1Char('/') + name + QStringLiteral(".key"),
                         {}};
    // One process object serves both runs of openssl; the second starts only after the wait for
    // the first, because it reads the certificate which that one writes.
    HostProcess openssl;
    openssl.Start(QStringLiteral("/usr/bin/openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"),
                   // A server's certificate, no authority's: Schannel takes a
                   // self-signed authority for an untrusted root, not for a
                   // certificate signed by itself, as OpenSSL does.
                   QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:FALSE"),
                   QStringLiteral("-keyout"), made.key, QStringLiteral("-out"), made.certificate});
    EXPECT_TRUE(openssl.WaitForFinished(30000) && openssl.ExitCode() == 0)
        << openssl.ReadAllErrors().toStdString();
    openssl.Start(QStringLiteral("/usr/bin/openssl"),
                  {QStringLiteral("x509"), QStringLiteral("-in"), made.certificate,
                   QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
                   QStringLiteral("-sha256")});
    openssl.WaitForFinished(30000);
    // "sha256 Fingerprint=AB:CD:..."
    const QByteArray line = openssl.ReadAllOutput().trimmed();
    // Takes what follows '=' and drops the colons: "sha256 Fingerprint=AB:CD" gives "ABCD", then
    // the bytes 0xAB 0xCD. If openssl printed nothing, the result is empty and the size check
    // below reports it.
    made.fingerprint = QByteArray::fromHex(line.mid(line.indexOf('=') + 1).replace(':', ""));
    EXPECT_EQ(made.fingerprint.size(), 32) << line.toStdString();
    return made;
}

// A server process with its own storage folder, started by the constructor and killed by the
// destructor. A failed start does not throw; it only leaves Ready() false, so a test has to check
// that first.
class DavServer {
public:
    // With `tls`, Radicale serves https with that certificate.
    explicit DavServer(ServerKind kind, std::optional<TestCertificate> tls = std::nullopt)
        : FKind(kind), FTls(std::move(tls))
    {
        // Chosen once and kept through Restart, so calendar URLs a test already holds stay valid
        // except for their scheme.
        FPort = FreePort();
        Start();
    }
    ~DavServer() { Stop(); }
    // The same server, storage and port, now with the certificate `tls`.
    void Restart(const TestCertificate &tls)
    {
        // The old process must be gone before Start(), as the new one binds the same port and runs
        // in the same FProcess.
        Stop();
        FTls = tls;
        Start();
    }
    bool Ready() const { return FReady; }
    quint16 Port() const { return FPort; }
    QUrl Address() const
    {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2/")
                        .arg(FTls ? QStringLiteral("https") : QStringLiteral("http"))
                        .arg(FPort));
    }
    QString Log() { return QString::fromUtf8(FProcess.ReadAllErrors()); }

private:
    void Start()
    {
        // The server's own name of its folder.
        const QString root = FDir.HostPath();
        if (FKind == ServerKind::Radicale) {
            // Files are written through the test's path of the folder, while the configuration and
            // the command line name the same folder by root, the path the server sees.
            QFile users(FDir.filePath(QStringLiteral("users")));
            users.open(QIODevice::WriteOnly);
            users.write(
                (kSyncUser + QLatin1Char(':') + kSyncPassword + QLatin1Char('\n')).toUtf8());
            users.close();
            // These lines fall inside the [server] section and end with a line break, so that
            // [auth] begins a line of its own. Without a certificate nothing is inserted and
            // Radicale serves plain http.
            const QString tls = FTls ? QStringLiteral("ssl = True\ncertificate = %1\nkey = %2\n")
                                           .arg(FTls->certificate, FTls->key)
                                     : QString();
            QFile config(FDir.filePath(QStringLiteral("config")));
            config.open(QIODevice::WriteOnly);
            // The first arg() fills %1 with the port; the second fills both %2 and %3 in one pass,
            // so a percent sign in the folder's path is not taken for a marker. The zero delay
            // keeps answers to wrong passwords from being held back.
            config.write(QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n%3"
                                        "[auth]\ntype = htpasswd\nhtpasswd_filename = %2/users\n"
                                        "htpasswd_encryption = plain\ndelay = 0\n"
                                        "[rights]\ntype = owner_only\n"
                                        "[storage]\nfilesystem_folder = %2/collections\n"
                                        "[logging]\nlevel = warning\n")
                             .arg(FPort)
                             .arg(root, tls)
                             .toUtf8());
            // Closing flushes the text to disk before Radicale starts and reads it.
            config.close();
            FProcess.Start(QStringLiteral("/usr/bin/python3"),
                           {QStringLiteral("-m"), QStringLiteral("radicale"),
                            QStringLiteral("--config"), root + QStringLiteral("/config")});
        } else {
            FProcess.Start(QStringLiteral("/usr/bin/xandikos"),
                           {QStringLiteral("--defaults"), QStringLiteral("-d"), root,
                            QStringLiteral("-l"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                            QString::number(FPort)});
        }
        FReady = WaitForPort(FPort, FProcess);
    }
    void Stop()
    {
        // Waiting after the kill lets the system release the port and allows FProcess to be
        // started again. The storage folder stays until the object is destroyed.
        FProcess.Kill();
        FProcess.WaitForFinished();
    }

    ServerKind FKind;
    std::optional<TestCertificate> FTls;
    // Declared before FProcess, so it is destroyed after it and the folder outlives the process
    // using it.
    HostTemporaryDir FDir;
    HostProcess FProcess;
    quint16 FPort = 0;
    bool FReady = false;
};

// tests/scripts/fault_proxy.py in front of a server.
class FaultProxy {
public:
    explicit FaultProxy(quint16 upstream)
    {
        FProcess.Start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(ORVALEN_TEST_SCRIPTS "/fault_proxy.py"), QString::number(upstream)});
        // The proxy's first output line is its port. The constructor blocks on it, and a line that
        // is no number leaves the port 0.
        FPort = quint16(FProcess.ReadLine().toUInt());
    }
    ~FaultProxy()
    {
        // Closing the input comes first and leaves the proxy three seconds to end by itself; only
        // then is it killed.
        FProcess.CloseInput();
        if (!FProcess.WaitForFinished(3000))
            FProcess.Kill();
        FProcess.WaitForFinished();
    }
    void Tell(const QString &command)
    {
        // Commands and answers go strictly in turn, one line each. Reading the "ok" here means the
        // proxy has taken the command before the test goes on, and keeps that line from being read
        // as the answer to a later Count().
        FProcess.Write((command + QLatin1Char('\n')).toUtf8());
        EXPECT_EQ(FProcess.ReadLine(), QStringLiteral("ok")) << command.toStdString();
    }
    int Count()
    {
        FProcess.Write("count\n");
        return FProcess.ReadLine().toInt();
    }
    quint16 Port() const { return FPort; }
    QUrl Rebased(QUrl url) const
    {
        // Only the port changes; scheme, host and path stay, so a calendar's URL reaches the same
        // calendar through the proxy.
        url.setPort(FPort);
        return url;
    }

private:
    HostProcess FProcess;
    quint16 FPort = 0;
};

// tests/scripts/caldav_peer.py: python3-caldav on the same calendar.
struct PeerEvent {
    QString uid;
    QString date;
    QString summary;
    QString description;
};

// Blocks for up to a minute and returns all the script printed. A nonzero exit code fails the
// test, but the output is still returned.
inline QString RunPeer(const QUrl &calendar, const QStringList &args,
                       const QString &password = kSyncPassword)
{
    HostProcess peer;
    peer.Start(QStringLiteral("/usr/bin/python3"),
               QStringList{QStringLiteral(ORVALEN_TEST_SCRIPTS "/caldav_peer.py"),
                           calendar.toString(), kSyncUser, password} +
                   args);
    peer.WaitForFinished(60000);
    EXPECT_EQ(peer.ExitCode(), 0) << peer.ReadAllErrors().toStdString();
    return QString::fromUtf8(peer.ReadAllOutput());
}

inline std::vector<PeerEvent> PeerList(const QUrl &calendar)
{
    std::vector<PeerEvent> events;
    // The script prints one JSON object per line; skipping empty parts keeps the final line break
    // from adding a blank event.
    for (const QString &line :
         RunPeer(calendar, {QStringLiteral("list")}).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        events.push_back({o[u"uid"].toString(), o[u"date"].toString(), o[u"summary"].toString(),
                          o[u"description"].toString()});
    }
    return events;
}

// Finds the account's calendars and makes "Orvalen" when asked.
inline QUrl MakeOrvalenCalendar(const QUrl &address, const TrustedCertificates &trusted = {})
{
    CalDavClient client;
    client.SetAccount(kSyncUser, kSyncPassword);
    client.SetTrustedCertificates(trusted);
    QUrl made;
    bool done = false;
    // The second request starts inside the answer to the first, since it needs the home URL found
    // there. Each failure path sets done as well, so the wait ends at once and an empty URL is
    // returned.
    client.FindCalendars(address, [&](const DavReply &reply, const std::vector<DavCalendar> &,
                                      const QUrl &home) {
        EXPECT_EQ(reply.outcome, DavOutcome::Ok) << reply.status << " " << reply.body.toStdString();
        if (reply.outcome != DavOutcome::Ok) {
            done = true;
            return;
        }
        client.MakeCalendar(
            home, QStringLiteral("Orvalen"), [&](const DavReply &r, const QUrl &url) {
                EXPECT_EQ(r.outcome, DavOutcome::Ok) << r.status << " " << r.body.toStdString();
                made = url;
                done = true;
            });
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
    return made;
}

// One data folder that syncs: events.ini and sync.ini.
class SyncFolder {
public:
    explicit SyncFolder(QString uidPart) : FUidPart(std::move(uidPart))
    {
        // Creates an empty events.ini; sync.ini is not created, so the first Sync() starts without
        // a saved state.
        QFile(Events()).open(QIODevice::WriteOnly);
    }
    QString Events() const { return FDir.filePath(QStringLiteral("events.ini")); }
    QString State() const { return FDir.filePath(QStringLiteral("sync.ini")); }
    QString Path() const { return FDir.path(); }

    void Note(const QDate &day, const QString &text)
    {
        // 5 March 2005 becomes the key "05.03.2005" under the year 2005. NoteOf() must build the
        // same key to find the note again.
        const QString key = day.toString(QStringLiteral("dd.MM.yyyy"));
        // An empty text deletes the day's note instead of storing an empty one.
        if (text.isEmpty())
            ASSERT_TRUE(DeleteNote(Events(), day.year(), key));
        else
            ASSERT_TRUE(WriteNote(Events(), day.year(), key, text));
    }
    QString NoteOf(const QDate &day) const
    {
        return ReadNote(Events(), day.year(), day.toString(QStringLiteral("dd.MM.yyyy")));
    }

    SyncOutcome Sync(const QUrl &calendar, const QString &password = kSyncPassword,
                     int timeout = 30000, const TrustedCertificates &trusted = {})
    {
        // Client and run are new for each call, so only events.ini and sync.ini carry anything
        // from one sync to the next, as between two starts of the program.
        CalDavClient client;
        client.SetAccount(kSyncUser, password);
        client.SetTrustedCertificates(trusted);
        client.SetTimeout(timeout);
        SyncRun run(client, calendar, Events(), State(), FUidPart);
        std::optional<SyncOutcome> outcome;
        // Connected before Start() so that the outcome cannot be missed. After a timeout the
        // caller gets a default SyncOutcome along with the test failure.
        QObject::connect(&run, &SyncRun::finished, &run,
                         [&](const SyncOutcome &o) { outcome = o; });
        run.Start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 120000));
        return outcome.value_or(SyncOutcome{});
    }

private:
    QTemporaryDir FDir;
    QString FUidPart;
};
