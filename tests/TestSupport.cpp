// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <memory>
#include <utility>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace testsupport {

QString DataPath(const QString &name)
{
    return QStringLiteral(ORVALEN_TEST_DATA) + QLatin1Char('/') + name;
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

#ifndef Q_OS_WIN
ScopedFileSizeLimit::ScopedFileSizeLimit(long long bytes)
{
    rlimit limit{};
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    m_savedLimit = limit.rlim_cur;
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_savedLimit);
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::signal(SIGXFSZ, m_savedHandler);
}

void RunAsUnprivilegedUser(const QString &ownedDir, const std::function<void()> &body)
{
    if (::geteuid() != 0) {
        body();
        return;
    }
    const passwd *user = ::getpwnam("nobody");
    ASSERT_NE(user, nullptr) << "no user 'nobody' to run the test as";
    const uid_t uid = user->pw_uid;
    const gid_t gid = user->pw_gid;
    ASSERT_EQ(::chown(QFile::encodeName(ownedDir).constData(), uid, gid), 0);
    QDirIterator entries(ownedDir,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        ASSERT_EQ(::lchown(QFile::encodeName(entries.next()).constData(), uid, gid), 0);

    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
            std::fprintf(stderr, "cannot become the user 'nobody'\n");
            std::fflush(stderr);
            ::_exit(2);
        }
        body();
        std::fflush(stdout);
        std::fflush(stderr);
        // _exit: the child must not run the parent's exit handlers or tests.
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged run ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged run failed (its output is above)";
}

#else
// Windows: the tests that use these are skipped (SKIP_WITHOUT_POSIX).
ScopedFileSizeLimit::ScopedFileSizeLimit(long long)
{
    ADD_FAILURE() << "no file size limit on Windows";
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() = default;

void RunAsUnprivilegedUser(const QString &, const std::function<void()> &)
{
    ADD_FAILURE() << "no other user to run as on Windows";
}

#endif

QStringList AnswerMenu(const std::function<void()> &open, const QString &choice)
{
    QStringList seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        QAction *chosen = nullptr;
        for (QAction *item : menu->actions()) {
            seen << (item->isSeparator()
                         ? QStringLiteral("|")
                         : item->objectName() +
                               (item->isEnabled() ? QString() : QStringLiteral("-")));
            if (!item->isSeparator() && item->objectName() == choice)
                chosen = item;
        }
        if (chosen) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    poll.start();
    open();
    return seen;
}

QString AnswerNextModal(const std::function<void()> &trigger,
                        const std::function<void(QWidget *)> &answer)
{
    // Polls for the modal widget for as long as the trigger runs: a modal
    // widget that takes long to appear on a loaded machine is still answered,
    // and a trigger that shows none simply returns.
    QString text;
    // A modal widget is answered only from inside its own event loop: one
    // closed while it is still being shown would leave exec() waiting.
    const int outerLoops = QThread::currentThread()->loopLevel();
    QPointer<QTimer> poller = new QTimer(qApp);
    poller->setInterval(10);
    QObject::connect(poller, &QTimer::timeout, poller, [&, timer = poller.data()]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || QThread::currentThread()->loopLevel() <= outerLoops)
            return;
        timer->stop();
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            text = box->text();
        QPointer<QWidget> guard = modal;
        answer(modal);
        // An answer that failed half-way (a failed assertion) must not leave
        // the modal loop running for ever.
        if (guard && guard->isVisible()) {
            if (auto *dialog = qobject_cast<QDialog *>(guard.data()))
                dialog->reject();
            else
                guard->close();
        }
    });
    poller->start();
    trigger();
    delete poller.data();
    return text;
}

void AnswerModalsInTurn(const std::function<void()> &trigger, std::vector<ModalStep> steps)
{
    std::vector<std::unique_ptr<QTimer>> timers;
    std::size_t done = 0;
    // Counted from the last step answered: a slow machine (a sanitizer build
    // under load) may take seconds between two dialogs. A step still waiting
    // after that closes the modal widget it waits on, so that the test fails
    // instead of hanging in that widget's loop.
    constexpr qint64 kStepWaitMs = 60000;
    QElapsedTimer sinceLastStep;
    sinceLastStep.start();
    // Once a step has given up, every modal widget that comes after it is
    // closed too (a command that asks again would otherwise wait for ever).
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, &closer, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    for (std::size_t k = 0; k < steps.size(); ++k) {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(10);
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [&, k, self = timer.get()] {
            QWidget *modal = QApplication::activeModalWidget();
            if (done == k && sinceLastStep.elapsed() > kStepWaitMs) {
                self->stop();
                closer.start();
                return;
            }
            if (done != k || modal == nullptr)
                return;
            self->stop();
            done = k + 1;
            if (steps[k](modal)) {
                sinceLastStep.restart();
            } else {
                done = k;
                self->start();
            }
        });
        timer->start();
        timers.push_back(std::move(timer));
    }
    trigger();
    EXPECT_EQ(done, steps.size()) << "not every modal step was answered";
}

void ChooseItem(QComboBox *combo, int index)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

namespace {

// WCAG 2 relative luminance of an sRGB colour.
double RelativeLuminance(const QColor &colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}

void SetPermissionsOfFolderAndFiles(const QString &folder, QFile::Permissions folderMode,
                                    QFile::Permissions fileMode)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        EXPECT_TRUE(QFile::setPermissions(dir.filePath(name), fileMode)) << name.toStdString();
    EXPECT_TRUE(QFile::setPermissions(folder, folderMode));
}

} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// The widget under `point` of `widget`, and the point in its coordinates.
std::pair<QWidget *, QPoint> WidgetAt(QWidget *widget, const QPoint &point)
{
    QWidget *under = widget->childAt(point);
    if (!under)
        return {widget, point};
    return {under, under->mapFrom(widget, point)};
}

} // namespace

void ClickAt(QWidget *widget, const QPoint &point, Qt::MouseButton button,
             Qt::KeyboardModifiers modifiers)
{
    // Press and release each go where the toolkit sends them: the release to
    // the widget that took the press.
    const auto [under, at] = WidgetAt(widget, point);
    QTest::mousePress(under, button, modifiers, at);
    QTest::mouseRelease(under, button, modifiers, at);
}

namespace {

// The widget that took the last press: it gets the release, wherever the
// mouse is then, as the toolkit's mouse grab does.
QPointer<QWidget> &PressedWidget()
{
    static QPointer<QWidget> pressed;
    return pressed;
}

} // namespace

void PressAt(QWidget *widget, const QPoint &point, Qt::MouseButton button)
{
    const auto [under, at] = WidgetAt(widget, point);
    PressedWidget() = under;
    QTest::mousePress(under, button, {}, at);
}

void ReleaseAt(QWidget *widget, const QPoint &point, Qt::MouseButton button)
{
    QWidget *grabber = PressedWidget() ? PressedWidget().data() : WidgetAt(widget, point).first;
    PressedWidget() = nullptr;
    QTest::mouseRelease(grabber, button, {}, grabber->mapFrom(widget, point));
}

QString ToolTipAt(QWidget *widget, const QPoint &point)
{
    // A tooltip hidden stays on screen a moment: wait until it is gone, so
    // that what shows afterwards is this point's.
    QToolTip::hideText();
    QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
    const auto [under, at] = WidgetAt(widget, point);
    QTest::mouseMove(under, at);
    QHelpEvent help(QEvent::ToolTip, at, under->mapToGlobal(at));
    QApplication::sendEvent(under, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

#ifndef Q_OS_WIN
ScopedReadOnlyFolder::ScopedReadOnlyFolder(const QString &folder) : m_folder(folder)
{
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto searchable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    SetPermissionsOfFolderAndFiles(folder, readable | searchable, readable);
    if (::geteuid() == 0) {
        const passwd *nobody = ::getpwnam("nobody");
        m_userChanged = nobody != nullptr && ::seteuid(nobody->pw_uid) == 0;
        EXPECT_TRUE(m_userChanged) << "cannot act as the user 'nobody'";
    }
}

ScopedReadOnlyFolder::~ScopedReadOnlyFolder()
{
    if (m_userChanged) {
        EXPECT_EQ(::seteuid(0), 0);
    }
    const auto owner = QFile::ReadOwner | QFile::WriteOwner;
    SetPermissionsOfFolderAndFiles(m_folder, owner | QFile::ExeOwner, owner);
}

#else
ScopedReadOnlyFolder::ScopedReadOnlyFolder(const QString &folder) : m_folder(folder)
{
    ADD_FAILURE() << "no read-only folder on Windows";
}

ScopedReadOnlyFolder::~ScopedReadOnlyFolder() = default;

#endif

namespace {

// Puts a file's modification time back after a change, as a tool that keeps
// it would: to the nanosecond where the system keeps that.
class ModificationTime {
public:
    explicit ModificationTime(const QString &path)
    {
#ifndef Q_OS_WIN
        struct stat old {};
        m_valid = ::stat(QFile::encodeName(path).constData(), &old) == 0;
        m_times[0] = old.st_atim;
        m_times[1] = old.st_mtim;
#else
        m_modified = QFileInfo(path).lastModified();
        m_valid = m_modified.isValid();
#endif
    }
    bool Valid() const
    {
        return m_valid;
    }
    bool PutBack(const QString &path) const
    {
#ifndef Q_OS_WIN
        return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), m_times, 0) == 0;
#else
        QFile file(path);
        return file.open(QIODevice::ReadWrite) &&
               file.setFileTime(m_modified, QFileDevice::FileModificationTime);
#endif
    }

private:
    bool m_valid = false;
#ifndef Q_OS_WIN
    timespec m_times[2] = {};
#else
    QDateTime m_modified;
#endif
};

} // namespace

bool EditOutside(OutsideEdit edit, const QString &path, const QByteArray &bytes)
{
    const ModificationTime old(path);
    if (!old.Valid())
        return false;
    switch (edit) {
    case OutsideEdit::InPlaceSameTime: {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite) || file.write(bytes) != bytes.size() ||
            !file.resize(bytes.size()))
            return false;
        file.close();
        return old.PutBack(path);
    }
    case OutsideEdit::RenamedOver: {
        const QString copy = path + QStringLiteral(".new");
        std::error_code error;
        if (!WriteBytes(copy, bytes) || !old.PutBack(copy))
            return false;
        std::filesystem::rename(std::filesystem::path(copy.toStdU16String()),
                                std::filesystem::path(path.toStdU16String()), error);
        return !error;
    }
    case OutsideEdit::Deleted:
        return QFile::remove(path);
    case OutsideEdit::Recreated:
        return QFile::remove(path) && WriteBytes(path, bytes) && old.PutBack(path);
    }
    return false;
}

namespace {

// The time on a processor of each of Qt's pooled threads, by thread id.
std::map<QString, QByteArray> PooledThreadTimes()
{
    std::map<QString, QByteArray> times;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (ReadBytes(tasks.filePath(id + QStringLiteral("/comm"))).trimmed() != "Thread (pooled)")
            continue;
        // The first field is the nanoseconds it ran.
        times[id] =
            ReadBytes(tasks.filePath(id + QStringLiteral("/schedstat"))).split(' ').value(0);
    }
    return times;
}

} // namespace

std::optional<bool> ThreadPoolWorkedDuring(const std::function<void()> &work)
{
    if (!QFileInfo::exists(QStringLiteral("/proc/self/task"))) {
        work();
        return std::nullopt;
    }
    // A pooled thread may still be finishing what an earlier paint gave it
    // (it signals the painter, then runs on for a moment before it waits
    // again): the count starts once the pool is at rest.
    std::map<QString, QByteArray> before = PooledThreadTimes();
    for (int look = 0; look < 10000; ++look) {
        QThread::yieldCurrentThread();
        std::map<QString, QByteArray> again = PooledThreadTimes();
        const bool resting = again == before;
        before = std::move(again);
        if (resting && look >= 2)
            break;
    }
    work();
    const std::map<QString, QByteArray> after = PooledThreadTimes();
    for (const auto &[id, time] : after) {
        const auto earlier = before.find(id);
        if (earlier == before.end() || earlier->second != time)
            return true;
    }
    return false;
}

QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::Light, QColor(90, 90, 90));
    dark.setColor(QPalette::Dark, QColor(20, 20, 20));
    dark.setColor(QPalette::Mid, QColor(40, 40, 40));
    return dark;
}

} // namespace testsupport
