// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers shared by the test binaries.
#include <QApplication>
#include <QByteArray>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

class QColor;
class QComboBox;

// Tests of POSIX file permissions, resource limits or processes begin with
// this. Windows has none of them, and Wine, running as the Unix user (root in
// CI), can refuse no write: there such a test is skipped with the reason.
#ifdef Q_OS_WIN
#define SKIP_WITHOUT_POSIX() GTEST_SKIP() << "needs POSIX file permissions, limits or fork()"
#else
#define SKIP_WITHOUT_POSIX() static_cast<void>(0)
#endif

namespace testsupport {

// Full path of a fixture file in tests/data.
QString DataPath(const QString &name);

// Whole file as raw bytes; empty when it cannot be read.
QByteArray ReadBytes(const QString &path);

// Writes raw bytes, replacing the file; returns false on failure.
bool WriteBytes(const QString &path, const QByteArray &bytes);

// A change made to a file by another program, which keeps the file's size
// and, where the file stays, its modification time: only the content or the
// file's identity tells it. Deleted ignores the bytes.
enum class OutsideEdit { InPlaceSameTime, RenamedOver, Deleted, Recreated };
inline constexpr OutsideEdit kOutsideEdits[] = {OutsideEdit::InPlaceSameTime,
                                                OutsideEdit::RenamedOver, OutsideEdit::Deleted,
                                                OutsideEdit::Recreated};
// Applies `edit` to the existing file `path` with the new `bytes`; false on failure.
bool EditOutside(OutsideEdit edit, const QString &path, const QByteArray &bytes);

// Runs `body` as a user whom file permissions bind, so that tests of
// read-only files and locked folders run under root too (as in CI): root
// forks, hands `ownedDir` and what it holds to the user "nobody", and the
// child drops to that user, runs `body` and reports its failures through its
// exit code. Any other user runs `body` here. `body` must leave `ownedDir`
// removable by that user.
void RunAsUnprivilegedUser(const QString &ownedDir, const std::function<void()> &body);

// While it lives, no file of this process can grow beyond `bytes`: a write
// past that fails as on a full disk (the signal such a write raises is
// ignored meanwhile).
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(long long bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit &) = delete;
    ScopedFileSizeLimit &operator=(const ScopedFileSizeLimit &) = delete;

private:
    unsigned long long m_savedLimit = 0;
    void (*m_savedHandler)(int) = nullptr;
};

// Runs `answer` on the first modal widget (message box or dialog) that becomes
// active while `trigger` runs, and closes it if the answer left it open;
// returns the text of that widget when it is a message box.
QString AnswerNextModal(const std::function<void()> &trigger,
                        const std::function<void(QWidget *)> &answer);

// Runs `open`, which shows a pop-up menu, and answers the menu from a timer:
// the item named `choice` is chosen by the keyboard (none: the menu is
// closed). Returns the names of its items in order, "-" after a disabled
// one's, "|" for a line.
QStringList AnswerMenu(const std::function<void()> &open, const QString &choice = {});

// Runs `trigger`, which opens a modal dialog of type Form, and answers that
// dialog with `answer`; the test fails when no such dialog opened or when it
// stayed open after the answer.
template <class Form>
void AnswerDialog(const std::function<void()> &trigger, const std::function<void(Form *)> &answer)
{
    bool answered = false;
    AnswerNextModal(trigger, [&](QWidget *modal) {
        auto *form = qobject_cast<Form *>(modal);
        ASSERT_NE(form, nullptr);
        answered = true;
        answer(form);
    });
    EXPECT_TRUE(answered);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog stayed open";
}

// Answers modal widgets that open one after or inside the other, in turn:
// step k runs on the active modal widget once step k - 1 has run and step k
// accepts that widget (returns true). Each step polls on its own timer,
// because a timer whose handler opened a nested modal loop is not fired again
// inside it. The test fails when a step found no widget to answer.
using ModalStep = std::function<bool(QWidget *)>;
void AnswerModalsInTurn(const std::function<void()> &trigger, std::vector<ModalStep> steps);

// A step that accepts a modal widget of type Widget and runs `action` on it.
template <class Widget> ModalStep On(std::function<void(Widget *)> action)
{
    return [action](QWidget *modal) {
        auto *widget = qobject_cast<Widget *>(modal);
        if (widget == nullptr)
            return false;
        action(widget);
        return true;
    };
}

// Picks an item of a drop-down list the way the user does: Home, then arrows.
void ChooseItem(QComboBox *combo, int index);

// The WCAG 2 contrast ratio of two colours, 1 (same luminance) to 21.
double ContrastRatio(const QColor &a, const QColor &b);

// The mouse as the user works it at `point` of `widget`: the events go to the
// widget the toolkit gives them to, the deepest visible child at that point.
void ClickAt(QWidget *widget, const QPoint &point, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {});
void PressAt(QWidget *widget, const QPoint &point, Qt::MouseButton button = Qt::LeftButton);
void ReleaseAt(QWidget *widget, const QPoint &point, Qt::MouseButton button = Qt::LeftButton);
// Hovers `point` of `widget` until its tooltip is asked for; returns the
// tooltip then shown, empty when none is.
QString ToolTipAt(QWidget *widget, const QPoint &point);
// While it lives, `folder` and every file in it are read-only: nothing can
// be created, changed or removed there, as in a folder of another user.
// Root passes permission bits, so under root the process acts meanwhile as
// the user "nobody" (its effective user only, given back at the end).
class ScopedReadOnlyFolder {
public:
    explicit ScopedReadOnlyFolder(const QString &folder);
    ~ScopedReadOnlyFolder();
    ScopedReadOnlyFolder(const ScopedReadOnlyFolder &) = delete;
    ScopedReadOnlyFolder &operator=(const ScopedReadOnlyFolder &) = delete;

private:
    QString m_folder;
    bool m_userChanged = false;
};

// A dark palette as a user's dark desktop gives one (Fusion's dark colours).
QPalette DarkPalette();

// Whether Qt's pool of threads (its threads are named "Thread (pooled)") did
// any work while `work` ran: one of them got time on a processor, or a new
// one started. Qt splits large image work over that pool. Read from
// /proc/self/task; none where there is no /proc (Windows).
std::optional<bool> ThreadPoolWorkedDuring(const std::function<void()> &work);

} // namespace testsupport
