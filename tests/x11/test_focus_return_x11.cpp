// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a real X server: the focus goes to another X client and
// comes back, and a box of the program closes. ctest runs this binary under
// xvfb-run with a window manager (with_window_manager.sh); keys are typed and
// the focus is moved by xdotool, as the user's keyboard and clicks do.
//
// The same by hand, on any X desktop:
//  1. Start Orvalen, show the event panel (">>"), type "typed here" into the
//     memo and do not record it.
//  2. Start xlogo and click it (or `xdotool windowactivate <its id>`), then
//     click Orvalen's window again (`xdotool windowactivate <Orvalen's id>`).
//  3. The memo still reads "typed here" and keeps the caret.
//  4. Type 1999 into the year box without Enter, switch to xlogo and back:
//     the year box still reads 1999 and has the focus.
//  5. Click "дата 2" and close the box with Enter: the window is activated by
//     the program's own box, and the memo shows the day's note as the file
//     holds it (text typed and not recorded would stay).
#include "app/MainForm.h"

#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs xdotool with `arguments` while the program's events go on; returns
// its standard output.
QString Xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    EXPECT_TRUE(tool.waitForStarted(5000)) << "xdotool is missing";
    QElapsedTimer clock;
    clock.start();
    while (!tool.waitForFinished(10) && clock.elapsed() < 10000)
        QCoreApplication::processEvents();
    EXPECT_EQ(tool.exitCode(), 0) << arguments.join(QLatin1Char(' ')).toStdString() << ": "
                                  << tool.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// Waits, with the events going on, until `condition` holds (at most 10 s).
bool WaitFor(const std::function<bool()> &condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 10000)
        QTest::qWait(20);
    return condition();
}

class FocusReturnX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "run under an X server (see tests/CMakeLists.txt)";
        ASSERT_TRUE(testsupport::WriteBytes(dir.filePath(QStringLiteral("calendar.ini")),
                                            "[Settings]\r\nShowEventPanel=1\r\n"));
        ASSERT_TRUE(testsupport::WriteBytes(dir.filePath(QStringLiteral("events.ini")),
                                            "[2005]\r\n14.03.2005=stored\r\n"));
        form = std::make_unique<TMainForm>(dir.path() + QLatin1Char('/'), QDate(2005, 3, 14));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), WindowId(form.get())});
        ASSERT_TRUE(WaitFor([this] { return form->isActiveWindow(); }));
        ASSERT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("stored"));

        other.start(QStringLiteral("xlogo"), QStringList());
        ASSERT_TRUE(other.waitForStarted(5000)) << "xlogo is missing";
        otherId = Xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                           QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                           QStringLiteral("xlogo")})
                      .section(QLatin1Char('\n'), 0, 0);
        ASSERT_FALSE(otherId.isEmpty());
        // xlogo took the focus when it came up: come back first.
        ComeBack();
    }

    void TearDown() override
    {
        other.kill();
        other.waitForFinished(5000);
        form.reset();
    }

    static QString WindowId(QWidget *window) { return QString::number(window->winId()); }

    // Types ASCII text into the focused X window, key by key.
    static void Type(const QString &text)
    {
        Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
        QTest::qWait(100);
    }

    void LeaveForTheOtherClient()
    {
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), otherId});
        EXPECT_TRUE(
            WaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }));
        EXPECT_FALSE(form->isActiveWindow());
    }

    void ComeBack()
    {
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), WindowId(form.get())});
        EXPECT_TRUE(WaitFor([this] { return form->isActiveWindow(); }));
        QTest::qWait(200);
    }

    QTemporaryDir dir;
    std::unique_ptr<TMainForm> form;
    QProcess other;
    QString otherId;
};

} // namespace

TEST_F(FocusReturnX11, TypedNoteAndYearSurviveAVisitToAnotherClient)
{
    form->NoteBox()->setFocus();
    form->NoteBox()->selectAll();
    Type(QStringLiteral("typed here"));
    ASSERT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("typed here"));

    LeaveForTheOtherClient();
    ComeBack();
    EXPECT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("typed here"));
    EXPECT_EQ(QApplication::focusWidget(), form->NoteBox());

    form->edYear->setFocus();
    form->edYear->selectAll();
    Type(QStringLiteral("1999"));
    ASSERT_EQ(form->edYear->text(), QStringLiteral("1999"));
    LeaveForTheOtherClient();
    ComeBack();
    EXPECT_EQ(form->edYear->text(), QStringLiteral("1999"));
    EXPECT_EQ(QApplication::focusWidget(), form->edYear);
    EXPECT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("typed here"));
}

TEST_F(FocusReturnX11, BoxOfTheProgramClosingRunsTheActivation)
{
    LeaveForTheOtherClient(); // a visit elsewhere first: it must not stick
    ComeBack();
    // Another program changes the day's note meanwhile; the memo holds no
    // text of the user's, which the activation would keep.
    ASSERT_TRUE(testsupport::WriteBytes(dir.filePath(QStringLiteral("events.ini")),
                                        "[2005]\r\n14.03.2005=changed\r\n"));

    // The day-count box: Enter, typed by the keyboard, closes it; the window
    // manager gives the focus back to the main window.
    bool boxShown = false;
    QTimer::singleShot(300, form.get(), [&boxShown] {
        boxShown = WaitFor([] { return QApplication::activeModalWidget() != nullptr; });
        QTest::qWait(300);
        Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    });
    QTest::mouseClick(form->ldate2, Qt::LeftButton);
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(WaitFor([this] { return form->isActiveWindow(); }));
    EXPECT_TRUE(WaitFor([this] {
        return form->NoteBox()->toPlainText() == QStringLiteral("changed");
    })) << form->NoteBox()->toPlainText().toStdString();
    EXPECT_EQ(form->ldate1->text(), QStringLiteral("14.03.2005"));
}

// Ctrl+E, typed while a day has the focus (as right after "Период..." closes
// and the focus lands on a new day) or while the year box has it, opens the
// export dialog: on X11 a text box takes Ctrl+E to move its caret to the end.
TEST_F(FocusReturnX11, ExportKeyWorksWhateverTextBoxHasTheFocus)
{
    for (const char *closingKey : {"", "Escape", "Return", "year"}) {
        if (QByteArray(closingKey) == "year") {
            form->edYear->setFocus();
        } else if (*closingKey) {
            QTimer::singleShot(300, form.get(), [closingKey] {
                WaitFor([] { return QApplication::activeModalWidget() != nullptr; });
                QTest::qWait(300);
                Xdotool({QStringLiteral("key"), QString::fromLatin1(closingKey)});
            });
            form->mnPeriod->trigger();
            ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
        }
        ASSERT_TRUE(WaitFor([this] { return form->isActiveWindow(); }));
        QTest::qWait(200);
        QWidget *focus = QApplication::focusWidget();
        // The dialog opens inside the key's handler: it is closed by a timer,
        // and xdotool is not waited for inside that handler.
        QString shown;
        QTimer closer;
        closer.setInterval(50);
        QObject::connect(&closer, &QTimer::timeout, [&shown] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                shown = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        closer.start();
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("key"), QStringLiteral("ctrl+e")});
        WaitFor([&shown] { return !shown.isEmpty(); });
        closer.stop();
        EXPECT_EQ(shown.toStdString(), "TSaveToForm")
            << closingKey << ", the focus in "
            << (focus ? focus->metaObject()->className() : "nothing");
        ComeBack();
    }
}
