// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/autostart/LoginStart.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace {

#ifdef Q_OS_WIN
// Turns starting at login on or off for the current user and tells whether it is on. On Windows
// the state is a value under the Run registry key, elsewhere a desktop entry in the user's
// autostart folder. SetStartAtLogin builds the command line from the arguments, stores or removes
// it, and returns an empty string on success or an error message.
const QString kRunKey =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString kRunValue = QStringLiteral("Orvalen");

// A command line as Windows splits it: each argument in quotes (none holds
// a quote: file names cannot).
QString WindowsCommandLine(const QStringList &arguments)
{
    QStringList quoted;
    for (const QString &argument : arguments)
        quoted << u'"' + QDir::toNativeSeparators(argument) + u'"';
    return quoted.join(u' ');
}
#endif

} // namespace

QString AutostartEntryFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/orvalen.desktop");
}

QString DesktopExecLine(const QStringList &arguments)
{
    QStringList quoted;
    for (const QString &argument : arguments) {
        // A line break would end the Exec line early and the rest would be read as further lines
        // of the entry; the empty result tells the caller to refuse.
        if (argument.contains(u'\n') || argument.contains(u'\r') || argument.contains(QChar(0)))
            return QString();
        QString inside;
        for (const QChar c : argument) {
            // These four keep a special meaning inside double quotes: a$b becomes a\$b here.
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                inside += u'\\';
            inside += c;
        }
        quoted << u'"' + inside + u'"';
    }
    // The file's own escapes come over the quoting: a backslash is written
    // twice; and a percent sign would be a field code.
    QString line = quoted.join(u' ');
    // Must follow the quoting, as it doubles the backslashes added there too: a\$b ends as a\\$b,
    // and one backslash in an argument ends as four.
    line.replace(u'\\', QStringLiteral("\\\\"));
    line.replace(u'%', QStringLiteral("%%"));
    return line;
}

QString AutostartEntry(const QStringList &arguments)
{
    const QString exec = DesktopExecLine(arguments);
    if (exec.isEmpty())
        return QString();
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Orvalen\n"
                          "Comment=Напоминания о заметках календаря\n"
                          "Exec=%1\n"
                          "Icon=org.example.Orvalen\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(exec);
}

QString SetStartAtLogin(bool on, const QStringList &arguments)
{
#ifdef Q_OS_WIN
    QSettings run(kRunKey, QSettings::NativeFormat);
    if (on)
        run.setValue(kRunValue, WindowsCommandLine(arguments));
    else
        run.remove(kRunValue);
    run.sync();
    return run.status() == QSettings::NoError
               ? QString()
               : QStringLiteral("Не удалось изменить раздел реестра %1.").arg(kRunKey);
#else
    const QString fileName = AutostartEntryFile();
    if (!on) {
        // A file already absent counts as success, so turning it off twice is no error.
        if (QFile::exists(fileName) && !QFile::remove(fileName))
            return QStringLiteral("Не удалось удалить %1.").arg(fileName);
        return QString();
    }
    // Built before the disk is touched: a refused path leaves an existing entry as it was.
    const QString entry = AutostartEntry(arguments);
    if (entry.isEmpty())
        return QStringLiteral("Путь к программе или к папке данных содержит перевод строки: "
                              "такой путь нельзя записать в %1.")
            .arg(fileName);
    // QSaveFile does not create folders; should this fail, the open below fails and reports it.
    QDir().mkpath(QFileInfo(fileName).path());
    // The old entry is replaced only at commit, so a failed write keeps it whole.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 || !file.commit())
        return QStringLiteral("Не удалось записать %1.").arg(fileName);
    return QString();
#endif
}

// Only presence counts; the stored command is not compared with the current one.
bool StartsAtLogin()
{
#ifdef Q_OS_WIN
    return QSettings(kRunKey, QSettings::NativeFormat).contains(kRunValue);
#else
    return QFile::exists(AutostartEntryFile());
#endif
}
