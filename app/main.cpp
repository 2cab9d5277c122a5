// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/MainForm.h"
#include "app/NoteRecovery.h"
#include "app/ProgramEnd.h"
#include "app/WindowIcon.h"
#include "app/reminders/ReminderFeature.h"
#include "dialogs/AboutSettings.h"
#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/HandlerGuard.h"
#include "platform/MessageBoxes.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationRequests.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <cstdio>

namespace {

// Brings the window up from the taskbar and in front of the others, with the
// program's open dialog, if any, on top.
void BringToFront(QWidget &window)
{
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
    if (QWidget *dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
    }
}

void ReportMissingFile(const QString &fileName)
{
    if (!fileName.isEmpty() && !platform::FileExists(fileName))
        std::fprintf(stderr, "Файл не найден: %s\n",
                     qUtf8Printable(QDir::toNativeSeparators(fileName)));
}

// The command line, read before anything touches a window system: help,
// version and mistakes answer on a machine without a display (over ssh, in a
// package check) too. Their texts need a bare QCoreApplication with Qt's
// translations; a start that goes on to the window needs none and is spared
// its cost. Only Windows keeps the bare application for every start: there
// the arguments are whole only in the wide command line it reads.
CommandLine ReadStartCommandLine(int argc, char **argv)
{
#ifndef Q_OS_WIN
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]); // as QCoreApplication takes them
    CommandLine line = ReadCommandLine(arguments, QDir::currentPath());
    if (!line.exitCode)
        return line;
#endif
    QCoreApplication bare(argc, argv);
    platform::PrepareApplication(bare);
    return ReadCommandLine(QCoreApplication::arguments(), QDir::currentPath());
}

} // namespace

int main(int argc, char **argv)
{
    const CommandLine line = ReadStartCommandLine(argc, argv);
    if (line.exitCode) {
        std::fputs(qUtf8Printable(line.output), *line.exitCode == 0 ? stdout : stderr);
        return *line.exitCode;
    }

    QApplication app(argc, argv);
    platform::PrepareApplication(app);
    QApplication::setApplicationVersion(about::kVersion);
    // The desktop entry and the icon of the installed program; the icon is
    // built in, so a portable copy shows it too. On Windows the windows take
    // the executable's own icon (IDI_ICON1, the .ico the Start menu shows).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Orvalen"));
#ifndef Q_OS_WIN
    QApplication::setWindowIcon(WindowIcon());
#endif

    const DataFolder folder = StartDataFolder(platform::ApplicationDirectory(), line.dataDir);
    ReportMissingFile(line.markFile);
    // One program per data folder: a later start brings the running one's
    // window to the front, hands it its mark file to paint, and ends.
    platform::SingleInstance instance(folder.path);
    switch (instance.Start(line.markFile.toUtf8())) {
    case platform::SingleInstance::Role::First:
        break;
    case platform::SingleInstance::Role::Handed:
        return 0;
    case platform::SingleInstance::Role::Unanswered:
        platform::ShowMessage(
            QStringLiteral("Orvalen уже запущен с папкой данных %1, но не отвечает. Закройте его "
                           "и запустите программу снова.")
                .arg(QDir::toNativeSeparators(folder.path)));
        return 1;
    }

    // SIGTERM, SIGHUP, SIGINT from here on end the program as a close does.
    platform::TerminationRequests ending;
    // Notes the system's last end of the program left unrecorded, recorded
    // or dropped before the window reads the notes; an end asked for meanwhile
    // keeps the ones not answered for the next start.
    bool endedAtStart = false;
    const QMetaObject::Connection atStart =
        QObject::connect(&ending, &platform::TerminationRequests::Requested, &ending, [&] {
            endedAtStart = true;
            CancelDialogs();
        });
    AskAboutUnrecordedNotes(folder.path);
    QObject::disconnect(atStart);
    if (endedAtStart)
        return 0;
    TMainForm form(folder.path, QDate::currentDate());
    QObject::connect(&ending, &platform::TerminationRequests::Requested, &form,
                     [&form] { EndOnRequest(form); });
    if (!line.markFile.isEmpty())
        form.OpenMarkFileAtStart(line.markFile); // one that cannot be read is said in a box
    QObject::connect(&instance, &platform::SingleInstance::Requested, &form,
                     platform::Guarded([&form](const QByteArray &markFile) {
                         BringToFront(form);
                         form.PaintMarkFile(QString::fromUtf8(markFile));
                     }));
    // In the tray at the login: the window stays hidden while the tray's
    // icon is there to bring it back; without one it shows as always.
    const ReminderFeature *reminders = form.findChild<ReminderFeature *>();
    if (!line.tray || !reminders || !reminders->Tray()->Shown())
        form.show();
    return app.exec();
}
