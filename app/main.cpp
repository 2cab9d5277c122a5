// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/MainForm.h"
#include "dialogs/AboutSettings.h"
#include "platform/Application.h"
#include "platform/Files.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <cstdio>

namespace {

// The installed SVG icon drawn ahead at the sizes the X window system is
// given (test_window_icon keeps the pictures equal to the SVG): rendering the
// SVG at every start took a tenth of the time to the first window. They are
// read as PNG outright: left to guess, the reader first asks every image
// plug-in whether it can read them.
QIcon WindowIcon()
{
    QIcon icon;
    for (int size : {16, 32, 64, 128}) {
        QImageReader reader(QStringLiteral(":/icons/org.example.Orvalen-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::PrepareApplication(app);
    QApplication::setApplicationVersion(about::kVersion);
    // The desktop entry and the icon of the installed program; the icon is
    // built in, so a portable copy shows it too.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Orvalen"));
    QApplication::setWindowIcon(WindowIcon());

    const CommandLine line = ReadCommandLine(QApplication::arguments(), QDir::currentPath());
    if (line.exitCode) {
        std::fputs(qUtf8Printable(line.output), *line.exitCode == 0 ? stdout : stderr);
        return *line.exitCode;
    }
    const DataFolder folder =
        StartDataFolder(platform::ApplicationDirectory(), BuildInstallPlaces(), line.dataDir);
    TMainForm form(folder.path, QDate::currentDate());
    if (!line.markFile.isEmpty()) {
        if (!platform::FileExists(line.markFile))
            std::fprintf(stderr, "Файл не найден: %s\n",
                         qUtf8Printable(QDir::toNativeSeparators(line.markFile)));
        form.OpenMarkFileAtStart(line.markFile);
    }
    form.show();
    return app.exec();
}
