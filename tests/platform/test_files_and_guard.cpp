// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/HandlerGuard.h"
#include "platform/SingleInstance.h"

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
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace platform;

namespace {

// ------------------------------------------------------- child processes
// Some tests need other processes: this test binary started again with the
// task in ORVALEN_TEST_CHILD, which runs the test ChildProcess.Run alone.
// A child tells its results in lines beginning "child: " on its output.

const char kChildTask[] = "ORVALEN_TEST_CHILD";

std::unique_ptr<QProcess> StartChild(const QStringList &task)
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kChildTask), task.join(u'\n'));
    child->setProcessEnvironment(environment);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ChildProcess.Run")});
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
