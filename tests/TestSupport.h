#pragma once
// Small helpers shared by the test binaries.
#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

class QComboBox;

namespace testsupport {

// Full path of a fixture file in tests/data.
QString DataPath(const QString &name);

// Whole file as raw bytes; empty when it cannot be read.
QByteArray ReadBytes(const QString &path);

// Writes raw bytes, replacing the file; returns false on failure.
bool WriteBytes(const QString &path, const QByteArray &bytes);

// Runs `answer` on the first modal widget (message box or dialog) that becomes
// active while `trigger` runs, and closes it if the answer left it open;
// returns the text of that widget when it is a message box.
QString AnswerNextModal(const std::function<void()> &trigger,
                        const std::function<void(QWidget *)> &answer);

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

// Picks an item of a drop-down list the way the user does: Home, then arrows.
void ChooseItem(QComboBox *combo, int index);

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

} // namespace testsupport
