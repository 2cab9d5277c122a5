// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/HandlerGuard.h"
#include "platform/LocalChannel.h"
#include "platform/SingleInstance.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace platform;

namespace {

// ------------------------------------------------------- child processes
// Some tests need other processes: this test binary started again with the
// task in ORVALEN_TEST_CHILD, which runs the test ChildProcess.Run alone.
// A child tells its results in lines beginning "child: " on its output.

const char kChildTask[] = "ORVALEN_TEST_CHILD";

// `runAs` is the command the child runs under (setpriv for another user),
// `environment` its environment, `program` this test binary or a copy of it.
std::unique_ptr<QProcess>
StartChild(const QStringList &task,
           QProcessEnvironment environment = QProcessEnvironment::systemEnvironment(),
           const QStringList &runAs = {},
           const QString &program = QCoreApplication::applicationFilePath())
{
    auto child = std::make_unique<QProcess>();
    environment.insert(QLatin1String(kChildTask), task.join(u'\n'));
    child->setProcessEnvironment(environment);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QStringList command =
        runAs + QStringList{program, QStringLiteral("--gtest_filter=ChildProcess.Run")};
    child->start(command.front(), command.mid(1));
    EXPECT_TRUE(child->waitForStarted(10000));
    return child;
}

// The child's next result line (without "child: "); empty when none came in time.
QString ChildSays(QProcess &child, int milliseconds = 20000)
{
    const QDeadlineTimer deadline(milliseconds);
    for (;;) {
        while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            if (line.startsWith(QStringLiteral("child: ")))
                return line.mid(7);
        }
        if (deadline.hasExpired() || !child.waitForReadyRead(int(deadline.remainingTime())))
            return QString();
    }
}

// Serves this process's events (a local server among them) until the child ends.
void ServeUntilFinished(QProcess &child)
{
    const QDeadlineTimer deadline(20000);
    while (child.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        child.waitForFinished(0);
    }
    // The first copy answers a request before its signal is delivered (a
    // queued call): a child that took the answer may end while the call still
    // waits in the queue.
    QCoreApplication::sendPostedEvents();
}

// Runs until it is killed.
[[noreturn]] void WaitForever()
{
    for (;;)
        QThread::sleep(1);
}

void Say(const QByteArray &line)
{
    std::fputs(("child: " + line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// The content writer `id` stores in its write number `sequence`: sizes from
// 64 KiB to half a megabyte, so that a cut copy cannot pass for a whole one.
QByteArray Content(char id, int sequence)
{
    const QByteArray head =
        QByteArray("id=") + id + " seq=" + QByteArray::number(sequence) + "\r\n";
    const int size = 65536 + int((qint64(sequence) * 7919) % (448 * 1024));
    QByteArray body(size, id);
    for (int at = 0; at < size; at += 4096)
        body[at] = char('0' + sequence % 10);
    return head + body + "\r\nend\r\n";
}

// Whether `bytes` is exactly one content some writer stored; its writer and number.
bool IsWhole(const QByteArray &bytes, char *id = nullptr, int *sequence = nullptr)
{
    const qsizetype lineEnd = bytes.indexOf("\r\n");
    if (!bytes.startsWith("id=") || lineEnd < 8 || bytes.mid(4, 5) != " seq=")
        return false;
    bool number = false;
    const int seq = bytes.mid(9, lineEnd - 9).toInt(&number);
    if (!number || bytes != Content(bytes[3], seq))
        return false;
    if (id)
        *id = bytes[3];
    if (sequence)
        *sequence = seq;
    return true;
}

// Writes `file` over and over for `milliseconds`; after each write that
// reports success it reads the file back: whole, and never an older write
// of its own (that would be an acknowledged write lost).
int RunWriter(const QString &file, char id, int milliseconds)
{
    int acknowledged = 0, failed = 0, lost = 0, broken = 0, last = -1;
    QElapsedTimer running;
    running.start();
    for (int sequence = 1; running.elapsed() < milliseconds; ++sequence) {
        if (!ReplaceFileContent(file, Content(id, sequence))) {
            ++failed;
            continue;
        }
        ++acknowledged;
        last = sequence;
        char seenId = 0;
        int seen = 0;
        if (!IsWhole(ReadWholeFile(file).value_or(QByteArray()), &seenId, &seen))
            ++broken;
        else if (seenId == id && seen != sequence)
            ++lost;
    }
    Say("acknowledged=" + QByteArray::number(acknowledged) +
        " failed=" + QByteArray::number(failed) + " lost=" + QByteArray::number(lost) +
        " broken=" + QByteArray::number(broken) + " last=" + QByteArray::number(last));
    return 0;
}

int RunChildTask(const QStringList &task)
{
    const QString what = task.value(0);
    if (what == QStringLiteral("wait")) {
        Say("waiting");
        WaitForever();
    }
    if (what == QStringLiteral("write"))
        return RunWriter(task.value(1), task.value(2).at(0).toLatin1(), task.value(3).toInt());
    if (what == QStringLiteral("hold-lock")) {
        QLockFile lock(QDir(task.value(1)).filePath(QStringLiteral("orvalen.lock")));
        Say(lock.tryLock(0) ? "locked" : "not locked");
        WaitForever();
    }
    if (what == QStringLiteral("where")) {
        // Where a start on the folder puts its channel and, when the folder
        // takes no file, its lock.
        const QString name = SingleInstance::ServerName(task.value(1));
        Say(QFile::encodeName(PrivateFolderPath() + QLatin1Char('/') + name));
        Say(QFile::encodeName(PrivateFolderPath() + QLatin1Char('/') + name +
                              QStringLiteral(".lock")));
        return 0;
    }
    if (what == QStringLiteral("private")) {
        Say(PrivateFolder() ? "made" : "refused");
        return 0;
    }
    if (what == QStringLiteral("instance")) {
        SingleInstance instance(task.value(1));
        switch (instance.Start(task.value(2).toUtf8(), std::chrono::milliseconds(3000))) {
        case SingleInstance::Role::First:
            Say("first");
            QObject::connect(&instance, &SingleInstance::Requested, &instance,
                             [](const QByteArray &request) { Say("requested " + request); });
            QCoreApplication::exec();
            return 0;
        case SingleInstance::Role::Handed:
            Say("handed");
            return 0;
        case SingleInstance::Role::Unanswered:
            Say("unanswered");
            return 3;
        }
    }
    Say("unknown task");
    return 9;
}

} // namespace

// Not a test of its own: the body of the child processes the tests start.
TEST(ChildProcess, Run)
{
    const QString task = qEnvironmentVariable(kChildTask);
    if (task.isEmpty())
        GTEST_SKIP() << "runs only in the child processes the other tests start";
    const int code = RunChildTask(task.split(u'\n'));
    std::fflush(stdout);
    std::_Exit(code);
}

TEST(CreateEmptyFile, CreatesZeroBytesAndEmptiesAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    CreateEmptyFile(path);
    ASSERT_TRUE(FileExists(path));
    EXPECT_EQ(QFile(path).size(), 0);

    ASSERT_TRUE(testsupport::WriteBytes(path, "[x]\r\nk=v\r\n"));
    CreateEmptyFile(path);
    EXPECT_EQ(QFile(path).size(), 0);
}

TEST(CreateEmptyFile, RaisesCannotCreateFileWhenTheDirectoryIsMissing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/dir/a.ini"));
    try {
        CreateEmptyFile(path);
        FAIL() << "no error raised";
    } catch (const FileCreateError &error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Не удаётся создать файл ")));
        EXPECT_TRUE(error.Message().endsWith(QStringLiteral("a.ini")));
    }
    EXPECT_FALSE(FileExists(path));
}

TEST(ReplaceFileContent, WritesTheWholeFileOrLeavesItAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    EXPECT_TRUE(ReplaceFileContent(path, "[x]\r\nk=v\r\n"));
    EXPECT_EQ(testsupport::ReadBytes(path), QByteArray("[x]\r\nk=v\r\n"));
    EXPECT_TRUE(ReplaceFileContent(path, "[y]\r\n"));
    EXPECT_EQ(testsupport::ReadBytes(path), QByteArray("[y]\r\n"));

    EXPECT_FALSE(ReplaceFileContent(dir.filePath(QStringLiteral("no/such/dir/a.ini")), "x"));
    EXPECT_FALSE(ReplaceFileContent(dir.path(), "x"));
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.ini")});
}

// A folder where files may be changed but not created (mode 555, files
// writable): the file is rewritten in place. Root ignores the folder's mode,
// so this runs only for other users.
TEST(ReplaceFileContent, RewritesInPlaceInAFolderThatTakesNoNewFiles)
{
    SKIP_WITHOUT_POSIX();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(path, "[old]\r\nlonger=than the new content\r\n"));
    const QFile::Permissions open = QFile::permissions(dir.path());
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                      QFile::ReadGroup | QFile::ExeGroup |
                                                      QFile::ReadOther | QFile::ExeOther));
    const auto reopen = qScopeGuard([&] { QFile::setPermissions(dir.path(), open); });
    {
        QFile probe(dir.filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            GTEST_SKIP() << "the folder's mode does not stop this user from creating files";
        }
    }
    EXPECT_TRUE(ReplaceFileContent(path, "[new]\r\n"));
    EXPECT_EQ(testsupport::ReadBytes(path), QByteArray("[new]\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.ini")});
    // Content that cannot be written whole there (a full disk) puts the old
    // content back.
    const QByteArray longer(200, 'x');
    bool written = true;
    {
        const testsupport::ScopedFileSizeLimit full(100);
        written = ReplaceFileContent(path, longer);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(testsupport::ReadBytes(path), QByteArray("[new]\r\n"));
    // A missing file cannot be made there: nothing happens.
    EXPECT_FALSE(ReplaceFileContent(dir.filePath(QStringLiteral("b.ini")), "x"));
}

struct HeldFileCase {
    const char *name;
    // Holds the file or the copy's name while the write runs.
    std::function<std::unique_ptr<QFile>(const QString &file, const QString &copy)> hold;
    // Whether the write gets through while it is held; on Windows through
    // this program's own reader only where renames replace a file open for
    // reading (Windows 10 on NTFS; not Wine nor older Windows).
    std::optional<bool> written;
};

// A write never goes in place while the folder takes new files: whatever
// holds the file or its copy's name, a reader that has the file open goes on
// reading the old content whole, and the write either renames a whole new
// file over it or fails with the file as it was and no copy left.
TEST(ReplaceFileContent, NeverWritesInPlaceOverAHeldFile)
{
#ifdef Q_OS_WIN
    const bool othersBlock = true; // most programs open a file without sharing its deletion
    const std::optional<bool> oursLetThrough;
#else
    const bool othersBlock = false;
    const std::optional<bool> oursLetThrough = true;
#endif
    const auto openWith = [](bool ours) {
        return [ours](const QString &file, const QString &) {
            auto reader = std::make_unique<QFile>(file);
            EXPECT_TRUE(ours ? OpenToRead(*reader, file) : reader->open(QIODevice::ReadOnly));
            return reader;
        };
    };
    const HeldFileCase cases[] = {
        // This program's own read lets another copy's write through.
        {"read by this program", openWith(true), oursLetThrough},
        // Another program's read keeps the file on Windows until it lets go.
        {"read by another program", openWith(false), !othersBlock},
        // The copy's name taken by something no write may remove (here a
        // folder; on Windows also a copy removed while still open elsewhere).
        {"copy's name taken",
         [](const QString &, const QString &copy) {
             EXPECT_TRUE(QDir().mkpath(copy + QStringLiteral("/inside")));
             return std::unique_ptr<QFile>();
         },
         false},
    };
    const QByteArray old = Content('P', 1);
    const QByteArray fresh = Content('Q', 2);
    for (const HeldFileCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("events.ini"));
        ASSERT_TRUE(ReplaceFileContent(path, old));
        const std::unique_ptr<QFile> reader = c.hold(path, TemporaryFileFor(path));

        const bool written = ReplaceFileContent(path, fresh);
        if (c.written) {
            EXPECT_EQ(written, *c.written);
        }
        if (reader) {
            EXPECT_EQ(reader->readAll(), old);
        }
        EXPECT_EQ(ReadWholeFile(path).value_or(QByteArray()), written ? fresh : old);
        QDir(TemporaryFileFor(path)).removeRecursively();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("events.ini")});
    }
}

TEST(ReplaceFileContent, EveryProcessHasItsOwnCopyName)
{
    const QString file = QStringLiteral("/data/events.ini");
    EXPECT_EQ(TemporaryFileFor(file), TemporaryFileFor(file, QCoreApplication::applicationPid()));
    EXPECT_EQ(TemporaryFileFor(file, 4321), QStringLiteral("/data/events.ini.orvalen-tmp.4321"));
    EXPECT_NE(TemporaryFileFor(file, 4321), TemporaryFileFor(file, 4322));
}

// A copy beside the file may be another running program's write in progress:
// it stays. Copies of processes that have ended are taken away.
TEST(ReplaceFileContent, KeepsTheCopyOfARunningProcessAndRemovesThoseOfEndedOnes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("events.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(path, "[old]\r\n"));

    const auto running = StartChild({QStringLiteral("wait")});
    ASSERT_EQ(ChildSays(*running), QStringLiteral("waiting"));
    const auto killRunning = qScopeGuard([&] {
        running->kill();
        running->waitForFinished();
    });
    const auto ended = StartChild({QStringLiteral("wait")});
    ASSERT_EQ(ChildSays(*ended), QStringLiteral("waiting"));
    const qint64 endedId = ended->processId();
    ended->kill();
    ASSERT_TRUE(ended->waitForFinished(20000));

    const QString live = TemporaryFileFor(path, running->processId());
    const QString stale = TemporaryFileFor(path, endedId);
    const QString mine = TemporaryFileFor(path);
    const QString unrelated = path + QStringLiteral(".orvalen-tmp.notanumber");
    for (const QString &copy : {live, stale, mine, unrelated})
        ASSERT_TRUE(testsupport::WriteBytes(copy, "[half"));

    ASSERT_TRUE(ReplaceFileContent(path, "[new]\r\n"));
    EXPECT_EQ(testsupport::ReadBytes(path), QByteArray("[new]\r\n"));
    EXPECT_EQ(testsupport::ReadBytes(live), QByteArray("[half"));
    EXPECT_TRUE(QFileInfo::exists(unrelated));
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_FALSE(QFileInfo::exists(mine));
}

// Two programs write one file in a loop while this process reads it: every
// read finds a whole file (never empty, never cut), every write succeeds,
// no writer finds its acknowledged write replaced by an older one of its
// own, and the file ends as the last write of one of them.
TEST(ReplaceFileContent, TwoProcessesWritingOneFileNeverLeaveItEmptyOrCut)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("events.ini"));
    ASSERT_TRUE(ReplaceFileContent(path, Content('P', 0)));
    const QString milliseconds = QStringLiteral("3000");
    const auto writerA =
        StartChild({QStringLiteral("write"), path, QStringLiteral("A"), milliseconds});
    const auto writerB =
        StartChild({QStringLiteral("write"), path, QStringLiteral("B"), milliseconds});

    int reads = 0, broken = 0, unreadable = 0;
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() &&
           (writerA->state() != QProcess::NotRunning || writerB->state() != QProcess::NotRunning)) {
        const std::optional<QByteArray> bytes = ReadWholeFile(path);
        ++reads;
        if (!bytes)
            ++unreadable;
        else if (!IsWhole(*bytes))
            ++broken;
        writerA->waitForFinished(0);
        writerB->waitForFinished(0);
    }
    for (QProcess *writer : {writerA.get(), writerB.get()}) {
        writer->waitForFinished(10000);
        ASSERT_EQ(writer->state(), QProcess::NotRunning);
    }
    std::printf("reader: %d reads\n", reads);
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    EXPECT_EQ(unreadable, 0) << "of " << reads << " reads";

    QByteArray lastOf[2];
    for (QProcess *writer : {writerA.get(), writerB.get()}) {
        const QString said = ChildSays(*writer);
        std::printf("writer: %s\n", qPrintable(said));
        const QStringList fields = said.split(u' ');
        ASSERT_EQ(fields.size(), 5) << said.toStdString();
        EXPECT_GT(fields[0].mid(13).toInt(), 0); // acknowledged
        EXPECT_EQ(fields[1].toStdString(), "failed=0");
        EXPECT_EQ(fields[2].toStdString(), "lost=0");
        EXPECT_EQ(fields[3].toStdString(), "broken=0");
        lastOf[writer == writerB.get()] =
            Content(writer == writerA.get() ? 'A' : 'B', fields[4].mid(5).toInt());
    }
    const QByteArray final = testsupport::ReadBytes(path);
    EXPECT_TRUE(final == lastOf[0] || final == lastOf[1]);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("events.ini")});
}

struct LinkCase {
    const char *name;
    QStringList links; // "link>target", made in order; targets relative to the folder
    const char *written;
    bool succeeds;
    const char *content; // of the file the chain ends at, when it succeeds
};

// A symbolic link at the file's place stays a link: a write goes to the file
// it points to, which is made when it is not there yet; a loop of links or a
// link into a missing folder is not written, and nothing is made.
TEST(ReplaceFileContent, WritesThroughSymbolicLinksEvenToAFileNotThereYet)
{
    SKIP_WITHOUT_POSIX();
    const LinkCase cases[] = {
        {"dangling", {"events.ini>store/events.ini"}, "events.ini", true, "store/events.ini"},
        {"chain", {"a.ini>b.ini", "b.ini>store/c.ini"}, "a.ini", true, "store/c.ini"},
        {"absolute", {"abs.ini>@/store/abs.ini"}, "abs.ini", true, "store/abs.ini"},
        {"existing", {"old.ini>store/old.ini"}, "old.ini", true, "store/old.ini"},
        {"loop", {"x.ini>y.ini", "y.ini>x.ini"}, "x.ini", false, ""},
        {"no folder", {"lost.ini>gone/lost.ini"}, "lost.ini", false, ""},
    };
    for (const LinkCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("store")));
        ASSERT_TRUE(
            testsupport::WriteBytes(dir.filePath(QStringLiteral("store/old.ini")), "[was]"));
        for (const QString &link : c.links) {
            QString target = link.section(u'>', 1);
            target.replace(QStringLiteral("@"), dir.path());
            ASSERT_TRUE(QFile::link(target, dir.filePath(link.section(u'>', 0, 0))));
        }
        const QStringList before =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

        const QString written = dir.filePath(QLatin1String(c.written));
        EXPECT_EQ(ReplaceFileContent(written, "[new]\r\n"), c.succeeds);
        for (const QString &link : c.links)
            EXPECT_TRUE(QFileInfo(dir.filePath(link.section(u'>', 0, 0))).isSymbolicLink());
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            before);
        QStringList stored{QStringLiteral("old.ini")};
        if (c.succeeds) {
            EXPECT_EQ(testsupport::ReadBytes(dir.filePath(QLatin1String(c.content))), "[new]\r\n");
            EXPECT_EQ(testsupport::ReadBytes(written), "[new]\r\n");
            stored << QFileInfo(QLatin1String(c.content)).fileName();
            stored.removeDuplicates();
            stored.sort();
        }
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("store"))).entryList(QDir::Files), stored);
    }
}

// ------------------------------------------------------- one program per folder

TEST(SingleInstance, OneSocketNamePerFolderHoweverItIsWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data/sub")));
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString name = SingleInstance::ServerName(data);
    for (const QString &same :
         {data + QLatin1Char('/'), dir.filePath(QStringLiteral("data/sub/..")),
          dir.filePath(QStringLiteral("./data"))})
        EXPECT_EQ(SingleInstance::ServerName(same), name) << same.toStdString();
#ifndef Q_OS_WIN
    ASSERT_TRUE(QFile::link(data, dir.filePath(QStringLiteral("link"))));
    EXPECT_EQ(SingleInstance::ServerName(dir.filePath(QStringLiteral("link"))), name);
#endif
    EXPECT_NE(SingleInstance::ServerName(dir.filePath(QStringLiteral("data/sub"))), name);
    EXPECT_NE(SingleInstance::ServerName(dir.filePath(QStringLiteral("other"))), name);
}

// The second start on a folder hands its request to the first and ends with
// 0; a start on another folder runs by itself.
TEST(SingleInstance, SecondStartHandsItsRequestToTheFirstAndEnds)
{
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    ASSERT_EQ(first.Start("unused"), SingleInstance::Role::First);
    QSignalSpy requests(&first, &SingleInstance::Requested);

    const auto second = StartChild({QStringLiteral("instance"), dir.path() + QStringLiteral("/"),
                                    QStringLiteral("/home/user/Праздники.ini")});
    ServeUntilFinished(*second);
    EXPECT_EQ(ChildSays(*second), QStringLiteral("handed"));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.front().front().toByteArray(),
              QStringLiteral("/home/user/Праздники.ini").toUtf8());

    QTemporaryDir otherDir;
    const auto other = StartChild({QStringLiteral("instance"), otherDir.path(), QString()});
    EXPECT_EQ(ChildSays(*other), QStringLiteral("first"));
    other->kill();
    other->waitForFinished();
}

// A program killed while it held the folder leaves its lock (and, on Linux,
// its socket) behind: the next start takes the folder over, and a start
// after that reaches it.
TEST(SingleInstance, LockOfAKilledProgramDoesNotBlockTheNextStart)
{
    QTemporaryDir dir;
    {
        const auto crashed = StartChild({QStringLiteral("instance"), dir.path(), QString()});
        ASSERT_EQ(ChildSays(*crashed), QStringLiteral("first"));
        crashed->kill();
        ASSERT_TRUE(crashed->waitForFinished());
    }
    ASSERT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("orvalen.lock"))));
    SingleInstance next(dir.path());
    ASSERT_EQ(next.Start("unused", std::chrono::milliseconds(3000)), SingleInstance::Role::First);

    QSignalSpy requests(&next, &SingleInstance::Requested);
    const auto third = StartChild({QStringLiteral("instance"), dir.path(), QStringLiteral("x")});
    ServeUntilFinished(*third);
    EXPECT_EQ(ChildSays(*third), QStringLiteral("handed"));
    EXPECT_EQ(requests.size(), 1);
}

// A running program that holds the folder's lock but does not answer: the
// later start does not run beside it; it gives up after its patience.
TEST(SingleInstance, UnansweringHolderIsNotJoined)
{
    QTemporaryDir dir;
    const auto holder = StartChild({QStringLiteral("hold-lock"), dir.path()});
    const auto stop = qScopeGuard([&] {
        holder->kill();
        holder->waitForFinished();
    });
    ASSERT_EQ(ChildSays(*holder), QStringLiteral("locked"));
    SingleInstance late(dir.path());
    EXPECT_EQ(late.Start("x", std::chrono::milliseconds(500)), SingleInstance::Role::Unanswered);
}

#ifndef Q_OS_WIN
// ------------------------------------------------------- another user of the machine
// The program runs as the user "nobody" (65534, by setpriv) in child
// processes; this process, root, plays another user who tries to take the
// channel or the lock first. Root can put a file anywhere, so it stands for
// the worst neighbour.

constexpr uid_t kUser = 65534;

// A socket of root's at `path`, open to every user: `answering`, it takes
// each caller, keeps what it sent and answers as the program does;
// otherwise it listens and never takes a caller.
class RootListener {
public:
    RootListener(const QByteArray &path, bool answering, bool givenToUser) : m_path(path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        EXPECT_EQ(::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0)
            << path.constData() << ": " << std::strerror(errno);
        EXPECT_EQ(::chmod(path.constData(), 0777), 0);
        if (givenToUser)
            EXPECT_EQ(::lchown(path.constData(), kUser, kUser), 0);
        EXPECT_EQ(::listen(m_fd, 16), 0);
        if (answering)
            m_thread = std::thread([this] { Answer(); });
    }
    ~RootListener()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_fd);
        ::unlink(m_path.constData());
    }
    QByteArray Heard() const
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        return m_heard;
    }

private:
    void Answer()
    {
        while (!m_stop) {
            pollfd waiting{m_fd, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0)
                continue;
            const int caller = ::accept(m_fd, nullptr, nullptr);
            if (caller < 0)
                continue;
            pollfd sent{caller, POLLIN, 0};
            char bytes[4096];
            if (::poll(&sent, 1, 2000) > 0) {
                const ssize_t n = ::recv(caller, bytes, sizeof bytes, 0);
                const std::lock_guard<std::mutex> guard(m_mutex);
                m_heard.append(bytes, std::max<ssize_t>(n, 0));
            }
            ::send(caller, &kRequestReceived, 1, MSG_NOSIGNAL);
            ::close(caller);
        }
    }

    QByteArray m_path;
    int m_fd = -1;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QByteArray m_heard;
};

class AnotherUser : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root can run a test as two users";
        m_setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (m_setpriv.isEmpty())
            GTEST_SKIP() << "no setpriv to run a second user";
        ASSERT_TRUE(m_machine.isValid());
        // The machine's temporary folder, as /tmp is; the user's home and data folder.
        ASSERT_EQ(::chmod(QFile::encodeName(m_machine.path()).constData(), 0755), 0);
        for (const char *folder : {"tmp", "home", "data"})
            ASSERT_TRUE(QDir(m_machine.path()).mkdir(QLatin1String(folder)));
        ASSERT_EQ(::chmod(Path("tmp").constData(), 01777), 0);
        for (const char *folder : {"home", "data"})
            ASSERT_EQ(::chown(Path(folder).constData(), kUser, kUser), 0);
        // A copy of this binary that the user can run wherever the build
        // tree lies (under /root, say).
        m_program = m_machine.filePath(QStringLiteral("child"));
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), m_program));
        ASSERT_EQ(::chmod(QFile::encodeName(m_program).constData(), 0755), 0);
    }

    QByteArray Path(const char *name) const
    {
        return QFile::encodeName(m_machine.filePath(QLatin1String(name)));
    }
    QString Data() const { return m_machine.filePath(QStringLiteral("data")); }

    // A child process of the user, with `runtime` as its XDG_RUNTIME_DIR.
    std::unique_ptr<QProcess> AsUser(const QStringList &task, const QString &runtime = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), QFile::decodeName(Path("home")));
        environment.insert(QStringLiteral("TMPDIR"), QFile::decodeName(Path("tmp")));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        if (!runtime.isEmpty())
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        return StartChild(task, environment,
                          {m_setpriv, QStringLiteral("--reuid=%1").arg(kUser),
                           QStringLiteral("--regid=%1").arg(kUser),
                           QStringLiteral("--clear-groups")},
                          m_program);
    }

    // The user's start on the data folder: its role, and the process, which
    // runs on when it is the first.
    std::pair<QString, std::unique_ptr<QProcess>> Start(const QString &request) const
    {
        auto child = AsUser({QStringLiteral("instance"), Data(), request});
        QString role = ChildSays(*child);
        return {role, std::move(child)};
    }

    // Where the user's start puts its channel (first) and its lock (second).
    std::pair<QByteArray, QByteArray> Places(const QString &runtime = {}) const
    {
        const auto where = AsUser({QStringLiteral("where"), Data()}, runtime);
        const QString socket = ChildSays(*where);
        const QString lock = ChildSays(*where);
        where->waitForFinished();
        EXPECT_FALSE(socket.isEmpty());
        return {QFile::encodeName(socket), QFile::encodeName(lock)};
    }

    // Root takes the folders that `path` lies in and the user has not made
    // yet, open to all: a name in the temporary folder anyone could take.
    void TakeFoldersOf(const QByteArray &path) const
    {
        const QString folder = QFileInfo(QFile::decodeName(path)).path();
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    }

    QTemporaryDir m_machine;
    QString m_setpriv;
    QString m_program;
};

// Root's socket where the user's channel goes, before the user's first start
// or in the place of its socket after it, answering every caller or none:
// the user's later start tells it nothing, waits for nothing and runs as the
// first.
TEST_F(AnotherUser, ChannelTakenByAnotherUserIsToldNothing)
{
    struct Case {
        const char *what;
        bool beforeFirstStart;
        bool answering;
        bool givenToUser; // the socket file chowned to the user
    };
    const Case cases[] = {
        {"a listener there first, answering", true, true, false},
        {"a listener there first, silent", true, false, false},
        {"in place of the socket, answering", false, true, false},
        {"in place of the socket, silent", false, false, false},
        {"in place of the socket, answering, owned by the user", false, true, true},
        {"in place of the socket, silent, owned by the user", false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray socket = Places().first;
        std::unique_ptr<RootListener> root;
        if (c.beforeFirstStart) {
            TakeFoldersOf(socket);
            root = std::make_unique<RootListener>(socket, c.answering, c.givenToUser);
        }
        auto [firstRole, first] = Start(QString());
        EXPECT_EQ(firstRole, QStringLiteral("first"));
        if (!c.beforeFirstStart) {
            ::unlink(socket.constData());
            root = std::make_unique<RootListener>(socket, c.answering, c.givenToUser);
        }
        QElapsedTimer clock;
        clock.start();
        auto [secondRole, second] = Start(QStringLiteral("/home/nobody/secret.ini"));
        EXPECT_EQ(secondRole, QStringLiteral("first"));
        EXPECT_LT(clock.elapsed(), 2500) << "waited for the other user's socket";
        EXPECT_FALSE(root->Heard().contains("secret")) << root->Heard().constData();
        for (QProcess *child : {first.get(), second.get()}) {
            child->kill();
            child->waitForFinished();
        }
        root.reset();
        // The next case starts from a clean machine.
        QDir(QFile::decodeName(Path("tmp"))).removeRecursively();
        ASSERT_TRUE(QDir(m_machine.path()).mkdir(QStringLiteral("tmp")));
        ASSERT_EQ(::chmod(Path("tmp").constData(), 01777), 0);
    }
}

// Root connects to the user's channel (root may, whatever the socket's
// mode): the running program takes nothing from it, and still serves the
// user's own later start.
TEST_F(AnotherUser, CallerOfAnotherUserIsNotServed)
{
    auto [role, first] = Start(QString());
    ASSERT_EQ(role, QStringLiteral("first"));
    const QByteArray socket = Places().first;
    const int caller = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socket.constData(), size_t(socket.size()));
    ASSERT_EQ(::connect(caller, reinterpret_cast<sockaddr *>(&address), sizeof address), 0)
        << std::strerror(errno);
    QByteArray request;
    {
        QDataStream out(&request, QIODevice::WriteOnly);
        out << QByteArray("another-users.ini");
    }
    ::send(caller, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
    pollfd answer{caller, POLLIN, 0};
    char byte = 0;
    if (::poll(&answer, 1, 5000) > 0)
        EXPECT_NE(::recv(caller, &byte, 1, 0), 1) << "root's request was answered";
    ::close(caller);

    auto [secondRole, second] = Start(QStringLiteral("/home/nobody/mine.ini"));
    EXPECT_EQ(secondRole, QStringLiteral("handed"));
    EXPECT_EQ(ChildSays(*first), QStringLiteral("requested /home/nobody/mine.ini"));
    first->kill();
    first->waitForFinished();
}

// A data folder that takes no file: the lock goes to the user's private
// folder. What root put there first, or in place of the lock (a file, a held
// lock, a link to a file or to nothing), neither stops the start nor is
// followed.
TEST_F(AnotherUser, LockPlacedByAnotherUserDoesNotStopTheStart)
{
    ASSERT_EQ(::chmod(Path("data").constData(), 0555), 0);
    const QByteArray target = Path("target");
    ASSERT_TRUE(testsupport::WriteBytes(QFile::decodeName(target), "root's own file\n"));
    enum class Kind { Junk, HeldLock, LinkToFile, LinkToNothing };
    struct Case {
        const char *what;
        bool beforeFolder; // root took the private folder's name first
        Kind kind;
    };
    const Case cases[] = {
        {"junk there first", true, Kind::Junk},
        {"a held lock there first", true, Kind::HeldLock},
        {"a link to a file there first", true, Kind::LinkToFile},
        {"a link to nothing there first", true, Kind::LinkToNothing},
        {"junk in its place", false, Kind::Junk},
        {"a held lock in its place", false, Kind::HeldLock},
        {"a link to a file in its place", false, Kind::LinkToFile},
        {"a link to nothing in its place", false, Kind::LinkToNothing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray lock = Places().second;
        if (c.beforeFolder) {
            TakeFoldersOf(lock);
        } else {
            const auto made = AsUser({QStringLiteral("private")});
            ASSERT_EQ(ChildSays(*made), QStringLiteral("made"));
            made->waitForFinished();
        }
        std::unique_ptr<QLockFile> rootsLock;
        switch (c.kind) {
        case Kind::Junk:
            ASSERT_TRUE(testsupport::WriteBytes(QFile::decodeName(lock), "junk\n"));
            break;
        case Kind::HeldLock:
            rootsLock = std::make_unique<QLockFile>(QFile::decodeName(lock));
            ASSERT_TRUE(rootsLock->tryLock(0));
            break;
        case Kind::LinkToFile:
            ASSERT_EQ(::symlink(target.constData(), lock.constData()), 0);
            break;
        case Kind::LinkToNothing:
            ASSERT_EQ(::symlink(Path("nothing").constData(), lock.constData()), 0);
            break;
        }
        auto [firstRole, first] = Start(QString());
        EXPECT_EQ(firstRole, QStringLiteral("first"));
        // With its own folder the user's starts still meet; without, each
        // runs on its own.
        auto [secondRole, second] = Start(QStringLiteral("/home/nobody/x.ini"));
        EXPECT_EQ(secondRole, c.beforeFolder ? QStringLiteral("first") : QStringLiteral("handed"));
        EXPECT_EQ(testsupport::ReadBytes(QFile::decodeName(target)), "root's own file\n");
        EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(Path("nothing"))));
        for (QProcess *child : {first.get(), second.get()}) {
            child->kill();
            child->waitForFinished();
        }
        rootsLock.reset();
        QDir(QFile::decodeName(Path("tmp"))).removeRecursively();
        ASSERT_TRUE(QDir(m_machine.path()).mkdir(QStringLiteral("tmp")));
        ASSERT_EQ(::chmod(Path("tmp").constData(), 01777), 0);
    }
}

// $XDG_RUNTIME_DIR holds the channel when it is the user's own folder of
// mode 0700, and is passed over when it is another user's; the private folder
// in the temporary folder is the user's, mode 0700.
TEST_F(AnotherUser, RuntimeFolderIsUsedOnlyWhenItIsTheUsersAlone)
{
    const QByteArray own = Path("home") + "/run", foreign = Path("foreign");
    ASSERT_EQ(::mkdir(own.constData(), 0700), 0);
    ASSERT_EQ(::chown(own.constData(), kUser, kUser), 0);
    ASSERT_EQ(::mkdir(foreign.constData(), 0777), 0);
    ASSERT_EQ(::chmod(foreign.constData(), 0777), 0);
    EXPECT_TRUE(Places(QFile::decodeName(own)).first.startsWith(own + '/'));
    const QByteArray fallback = Places(QFile::decodeName(foreign)).first;
    EXPECT_FALSE(fallback.startsWith(foreign)) << fallback.constData();

    auto [role, first] = Start(QString());
    ASSERT_EQ(role, QStringLiteral("first"));
    struct stat folder {};
    ASSERT_EQ(::lstat(QFileInfo(QFile::decodeName(fallback)).path().toLocal8Bit(), &folder), 0);
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    EXPECT_EQ(folder.st_uid, kUser);
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
    first->kill();
    first->waitForFinished();
}
#endif

TEST(FileExists, IsFalseForADirectory)
{
    QTemporaryDir dir;
    EXPECT_FALSE(FileExists(dir.path()));
}

TEST(ApplicationDirectory, EndsInTheSeparator)
{
    EXPECT_TRUE(ApplicationDirectory().endsWith(PathSeparator()));
}

TEST(HandlerGuard, ShowsTheErrorOnceAndGoesOn)
{
    int boxes = 0;
    bool ranAfter = false;
    const QString text = testsupport::AnswerNextModal(
        [&] {
            auto handler =
                Guarded([](int) { throw DateConvertError(QStringLiteral("31.02.2005")); });
            handler(7);
            ranAfter = true;
        },
        [&](QWidget *modal) {
            ++boxes;
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Orvalen"));
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            box->accept();
        });
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(ranAfter);
    EXPECT_EQ(text, QStringLiteral("«31.02.2005» — неверная дата"));
}

TEST(HandlerGuard, PassesSignalArgumentsOnWhenTheHandlerTakesThem)
{
    int seen = 0;
    auto withArgument = Guarded([&](int value) { seen = value; });
    withArgument(42);
    EXPECT_EQ(seen, 42);

    bool ran = false;
    auto withoutArgument = Guarded([&] { ran = true; });
    withoutArgument(true, 3);
    EXPECT_TRUE(ran);
}
