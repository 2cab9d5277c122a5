// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program of the host machine that a test starts, talks to and ends: the
// CalDAV servers and the Python helpers of the sync tests. On Linux it is a
// QProcess. The Windows tests run under Wine, which starts a Linux program
// but neither waits for it nor ends it nor gives its exit code; there
// tests/scripts/host_processes.py, which runs the test, starts it on the host
// and relays its standard streams over a connection on 127.0.0.1 (the port
// in ORVALEN_TEST_HOST_PROCESSES), one line a message:
//   test -> host  ["program", "arg", ...]  once, first
//                 in BASE64 | close | kill
//   host -> test  started | failed, then out BASE64 | err BASE64 | exit CODE
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <optional>
#include <utility>

// A temporary folder that the host's programs name as well: under Wine one
// in the host's own temporary folder, seen on drive Z: (the host's root).
class HostTemporaryDir {
public:
    HostTemporaryDir() : FDir(Template()) {}
    bool isValid() const { return FDir.isValid(); }
    // Its name for this program.
    QString path() const { return FDir.path(); }
    QString filePath(const QString &name) const { return FDir.filePath(name); }
    // Its name for the host's programs.
    QString HostPath() const
    {
#ifdef Q_OS_WIN
        return FDir.path().mid(2);
#else
        return FDir.path();
#endif
    }

private:
    static QString Template()
    {
#ifdef Q_OS_WIN
        return QStringLiteral("Z:") + qEnvironmentVariable("TMPDIR", QStringLiteral("/tmp")) +
               QStringLiteral("/orvalen-host-XXXXXX");
#else
        return QDir::tempPath() + QStringLiteral("/orvalen-host-XXXXXX");
#endif
    }
    QTemporaryDir FDir;
};

class HostProcess {
public:
    HostProcess() = default;
    HostProcess(const HostProcess &) = delete;
    HostProcess &operator=(const HostProcess &) = delete;
    ~HostProcess()
    {
        if (Running()) {
            Kill();
            WaitForFinished(5000);
        }
    }

    void Start(const QString &program, const QStringList &arguments)
    {
#ifdef Q_OS_WIN
        // Anew, also after an earlier program of this one ended.
        FSocket.abort();
        FStarted = false;
        FExit.reset();
        FOut.clear();
        FErr.clear();
        const quint16 port = quint16(qEnvironmentVariableIntValue("ORVALEN_TEST_HOST_PROCESSES"));
        FSocket.connectToHost(QHostAddress::LocalHost, port);
        if (port == 0 || !FSocket.waitForConnected(10000)) {
            FErr = "no host_processes.py to start " + program.toUtf8() + " on the host\n";
            return;
        }
        FSocket.write(QJsonDocument(QJsonArray::fromStringList(QStringList{program} + arguments))
                          .toJson(QJsonDocument::Compact) +
                      '\n');
        FSocket.flush();
        const QByteArray answer = NextMessage(QDeadlineTimer(20000));
        FStarted = answer == "started";
        if (!FStarted)
            FErr += answer + '\n';
#else
        FProcess.start(program, arguments);
        FProcess.waitForStarted();
#endif
    }

    bool Running() const
    {
#ifdef Q_OS_WIN
        // Whatever came in meanwhile may be the exit.
        const_cast<HostProcess *>(this)->Take(QDeadlineTimer(0));
        return FStarted && !FExit;
#else
        return FProcess.state() != QProcess::NotRunning;
#endif
    }

    void Write(const QByteArray &bytes)
    {
#ifdef Q_OS_WIN
        Send("in " + bytes.toBase64());
#else
        FProcess.write(bytes);
        FProcess.waitForBytesWritten();
#endif
    }
    void CloseInput()
    {
#ifdef Q_OS_WIN
        Send("close");
#else
        FProcess.closeWriteChannel();
#endif
    }
    void Kill()
    {
#ifdef Q_OS_WIN
        Send("kill");
#else
        FProcess.kill();
#endif
    }

    // One line of its output, without the line end; empty once `ms` passed.
    QString ReadLine(int ms = 20000)
    {
#ifdef Q_OS_WIN
        const QDeadlineTimer deadline(ms);
        while (!FOut.contains('\n') && !FExit && !deadline.hasExpired())
            Take(deadline);
        const qsizetype end = FOut.indexOf('\n');
        const QByteArray line = end < 0 ? QByteArray() : FOut.left(end + 1);
        FOut.remove(0, line.size());
        return QString::fromUtf8(line).trimmed();
#else
        while (!FProcess.canReadLine())
            if (!FProcess.waitForReadyRead(ms))
                return QString();
        return QString::fromUtf8(FProcess.readLine()).trimmed();
#endif
    }

    bool WaitForFinished(int ms = 30000)
    {
#ifdef Q_OS_WIN
        const QDeadlineTimer deadline(ms);
        while (FStarted && !FExit && !deadline.hasExpired())
            Take(deadline);
        return !FStarted || FExit.has_value();
#else
        return FProcess.state() == QProcess::NotRunning || FProcess.waitForFinished(ms);
#endif
    }
    int ExitCode() const
    {
#ifdef Q_OS_WIN
        return FExit.value_or(-1);
#else
        return FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1;
#endif
    }
    QByteArray ReadAllOutput()
    {
#ifdef Q_OS_WIN
        Take(QDeadlineTimer(0));
        return std::exchange(FOut, QByteArray());
#else
        return FProcess.readAllStandardOutput();
#endif
    }
    QByteArray ReadAllErrors()
    {
#ifdef Q_OS_WIN
        Take(QDeadlineTimer(0));
        return std::exchange(FErr, QByteArray());
#else
        return FProcess.readAllStandardError();
#endif
    }

private:
#ifdef Q_OS_WIN
    void Send(const QByteArray &message)
    {
        if (FSocket.state() != QAbstractSocket::ConnectedState)
            return;
        FSocket.write(message + '\n');
        FSocket.waitForBytesWritten(10000);
    }
    // The next whole message from the host, waiting until `deadline`; empty
    // when none came or the connection ended.
    QByteArray NextMessage(const QDeadlineTimer &deadline)
    {
        while (!FSocket.canReadLine()) {
            if (FSocket.state() != QAbstractSocket::ConnectedState)
                return QByteArray();
            if (!FSocket.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 0))))
                return QByteArray();
        }
        return FSocket.readLine().trimmed();
    }
    // Takes in the messages that came; waits until `deadline` for the first.
    void Take(const QDeadlineTimer &deadline)
    {
        for (QByteArray message = NextMessage(deadline); !message.isEmpty();
             message = NextMessage(QDeadlineTimer(0))) {
            if (message.startsWith("out "))
                FOut += QByteArray::fromBase64(message.mid(4));
            else if (message.startsWith("err "))
                FErr += QByteArray::fromBase64(message.mid(4));
            else if (message.startsWith("exit "))
                FExit = message.mid(5).toInt();
        }
        if (FStarted && !FExit && FSocket.state() != QAbstractSocket::ConnectedState)
            FExit = -1; // the host went away
    }
    QTcpSocket FSocket;
    bool FStarted = false;
    std::optional<int> FExit;
    QByteArray FOut;
    QByteArray FErr;
#else
    QProcess FProcess;
#endif
};
