// SPDX-License-Identifier: GPL-3.0-or-later
// The end the system asks for (SIGTERM, SIGHUP): open dialogs cancelled, the
// window closed without a question, the memo's unrecorded text kept and
// asked about at the next start.
#include "app/EventNotes.h"
#include "app/NoteMemo.h"
#include "app/NoteRecovery.h"
#include "app/ProgramEnd.h"

#include "MainFormFixture.h"
#include "marks/MarkFiles.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const QDate kToday(2007, 3, 14);
const QString kStored = QStringLiteral("старая");
const QString kTyped = QStringLiteral("новая\nзаметка = [2007]");

class ProgramEnd : public MainFormTest {
protected:
    void SetUp() override
    {
        WriteIni(kEventsFileName, {"[2007]", "14.03.2007=" + kStored});
        OpenWith({QStringLiteral("ShowEventPanel=1")}, kToday);
        Form().NoteBox()->setPlainText(kTyped);
        ASSERT_TRUE(Form().NoteBox()->HasUnrecordedChanges());
        m_events = testsupport::ReadBytes(FilePath(kEventsFileName));
    }

    QString Kept() const
    {
        return ReadNote(FilePath(kUnrecordedNotesFileName), 2007, QStringLiteral("14.03.2007"));
    }

    // The next start's question answered by the button named `button`: its text.
    QString AskedAtStart(const QString &button)
    {
        return testsupport::AnswerNextModal([&] { AskAboutUnrecordedNotes(AppDir()); },
                                            [&](QWidget *modal) {
                                                modal->grab().save(QDir::temp().filePath(
                                                    QStringLiteral("orvalen_unrecorded_note.png")));
                                                modal->findChild<QPushButton *>(button)->click();
                                            });
    }

    QByteArray m_events;
};

// No box: the window closes, the settings are saved as at a close, the note
// file is as it was and the typed text waits in the file of unrecorded notes.
TEST_F(ProgramEnd, EndsAskingNothingAndKeepsTheUnrecordedNote)
{
    ASSERT_FALSE(testsupport::ReadBytes(FilePath(kSettingsFileName)).contains("modeDays="));
    const QString box = testsupport::AnswerNextModal([&] { EndOnRequest(Form()); },
                                                     [](QWidget *modal) { modal->close(); });
    EXPECT_EQ(box, QString());
    EXPECT_FALSE(Form().isVisible());
    EXPECT_TRUE(testsupport::ReadBytes(FilePath(kSettingsFileName)).contains("modeDays="));
    EXPECT_EQ(testsupport::ReadBytes(FilePath(kEventsFileName)), m_events);
    EXPECT_EQ(Kept(), kTyped);
}

// The next start asks about the kept note, showing it: "Да" records it as the
// memo's question would have, "Нет" drops it, "Отмена" asks again next time.
TEST_F(ProgramEnd, NextStartAsksAboutTheKeptNote)
{
    EndOnRequest(Form());
    Close();
    ASSERT_EQ(Kept(), kTyped);
    const QString question = AskedAtStart(QStringLiteral("UnrecordedCancel"));
    EXPECT_TRUE(question.contains(QStringLiteral("14.03.2007"))) << question.toStdString();
    EXPECT_TRUE(question.contains(kTyped)) << question.toStdString();
    EXPECT_EQ(Kept(), kTyped);
    EXPECT_EQ(testsupport::ReadBytes(FilePath(kEventsFileName)), m_events);

    EXPECT_FALSE(AskedAtStart(QStringLiteral("UnrecordedNo")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(FilePath(kUnrecordedNotesFileName)));
    EXPECT_EQ(testsupport::ReadBytes(FilePath(kEventsFileName)), m_events);
    EXPECT_EQ(AskedAtStart(QStringLiteral("UnrecordedNo")), QString()); // nothing left to ask

    ASSERT_TRUE(KeepUnrecordedNote(AppDir(), kToday, kTyped));
    EXPECT_FALSE(AskedAtStart(QStringLiteral("UnrecordedYes")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(FilePath(kUnrecordedNotesFileName)));
    EXPECT_EQ(ReadNote(FilePath(kEventsFileName), 2007, QStringLiteral("14.03.2007")), kTyped);

    // The window of that start shows the note as recorded.
    Open(kToday);
    EXPECT_EQ(Form().NoteBox()->Note(), kTyped);
    EXPECT_FALSE(Form().NoteBox()->HasUnrecordedChanges());
}

// A dialog open when the end comes (the memo's own question, a file dialog)
// is cancelled first; the window then closes and the note is kept.
TEST_F(ProgramEnd, OpenDialogIsCancelledFirst)
{
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"the memo's question", [&] { Form().Switchboard().FrameDate(QDate(2007, 3, 20)); }},
        {"the open dialog", [&] { Form().mnOpen->trigger(); }},
    };
    for (const auto &[what, opening] : cases) {
        SCOPED_TRACE(what);
        if (!Form().isVisible()) {
            Open(kToday);
            Form().NoteBox()->setPlainText(kTyped);
        }
        QFile::remove(FilePath(kUnrecordedNotesFileName));
        bool opened = false;
        testsupport::AnswerNextModal(opening, [&](QWidget *) {
            opened = true;
            EndOnRequest(Form());
        });
        EXPECT_TRUE(opened);
        QTRY_VERIFY(!Form().isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(Kept(), kTyped);
        EXPECT_EQ(testsupport::ReadBytes(FilePath(kEventsFileName)), m_events);
    }
}

// Settings that cannot be written are said on the terminal, never in a box
// nobody is there to answer (a logout, a kill): the end goes through.
TEST_F(MainFormTest, SettingsThatCannotBeWrittenStopNoEndTheSystemAskedFor)
{
    SKIP_WITHOUT_POSIX();
    OpenWith({QStringLiteral("ShowEventPanel=1")}, kToday);
    const QByteArray before = testsupport::ReadBytes(FilePath(kSettingsFileName));
    QString box;
    {
        const testsupport::ScopedReadOnlyFolder readOnly(m_dir.path());
        box = testsupport::AnswerNextModal([&] { EndOnRequest(Form()); },
                                           [](QWidget *modal) { modal->close(); });
    }
    EXPECT_EQ(box, QString());
    EXPECT_FALSE(Form().isVisible());
    EXPECT_EQ(testsupport::ReadBytes(FilePath(kSettingsFileName)), before);
}

} // namespace
