// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "dialogs/AboutSettings.h"

#include <QCommandLineParser>
#include <QDir>

namespace {

// Turns the argument list into a CommandLine: either an exit code with its text, or the data
// folder and mark file as absolute paths. ReadCommandLine registers the program's own options and
// Qt's hidden ones, parses once, then checks in a fixed order, and the first check that applies
// ends the reading. The paths are therefore filled in only when exitCode stays unset.
QString Absolute(const QString &workingDir, const QString &name)
{
    // An empty name means "not given" and must stay empty: joined to the folder, it would give the
    // working folder itself. From /home/u, "../a.ini" becomes /home/a.ini.
    return name.isEmpty() ? QString() : QDir::cleanPath(QDir(workingDir).absoluteFilePath(name));
}

// Qt's own options of a window program (-platform, -style, -session from the
// session manager, ...): the command line is read before the QApplication
// exists, which takes them out of it later. They pass unlisted in the help.
QList<QCommandLineOption> QtWindowOptions()
{
    QList<QCommandLineOption> options;
    // These options take a value, and the value name tells the parser so. Without it the "fusion"
    // of "-style fusion" would be left over as a positional argument and be taken for the mark
    // file.
    for (const char *name : {"platform", "platformpluginpath", "platformtheme", "plugin",
                             "qwindowgeometry", "geometry", "qwindowtitle", "title", "qwindowicon",
                             "icon", "display", "name", "session", "style", "stylesheet"})
        options.append(
            QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("x")));
    for (const char *name : {"reverse", "widgetcount", "nograb", "dograb", "testability"})
        options.append(QCommandLineOption(QString::fromLatin1(name)));
    for (QCommandLineOption &option : options)
        option.setFlags(QCommandLineOption::HiddenFromHelp);
    return options;
}

// The parser's complaint, with an unknown option quoted as it was typed
// ("--bogus", not the parser's bare "bogus"), so the user sees what to mend.
QString ParseErrorText(const QCommandLineParser &parser, const QStringList &arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty())
        return parser.errorText();
    const QString name = unknown.first();
    QString typed = name;
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        const QString option = argument.section(u'=', 0, 0);
        if (option.startsWith(u'-') &&
            QStringView(option).mid(option.startsWith(u"--") ? 2 : 1) == name) {
            typed = option;
            break;
        }
    }
    return QStringLiteral("Неизвестный параметр «%1»").arg(typed);
}

} // namespace

CommandLine ReadCommandLine(const QStringList &arguments, const QString &workingDir)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Orvalen — календарь любого года с праздниками, графиками и заметками."));
    // Our own help and version options, so that their texts are Russian too.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Показать эту справку и выйти."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Показать версию программы и выйти."));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Папка для настроек, файлов раскраски дат и заметок."),
        QStringLiteral("папка"));
    const QCommandLineOption tray(
        QStringLiteral("tray"),
        QStringLiteral("Запуститься в области уведомлений, без окна (пока заданы напоминания)."));
    parser.addOptions({help, version, dataDir, tray});
    // Qt's options take one dash; ours are given with two (or -h, -v).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(QtWindowOptions());
    parser.addPositionalArgument(
        QStringLiteral("файл"),
        QStringLiteral("Файл раскраски дат, даты которого при запуске окрашиваются синим, "
                       "как командой «Открыть»."),
        QStringLiteral("[файл]"));

    CommandLine line;
    const auto end = [&line](int code, const QString &text) {
        line.exitCode = code;
        line.output = text;
        return line;
    };
    const QString usageHint = QStringLiteral("Справка: orvalen --help\n");
    if (!parser.parse(arguments))
        return end(kUsageError, ParseErrorText(parser, arguments) + QLatin1Char('\n') + usageHint);
    if (parser.isSet(help))
        return end(0, parser.helpText());
    if (parser.isSet(version))
        return end(0, about::kProductName + QLatin1Char(' ') + about::kVersion + QLatin1Char('\n'));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return end(kUsageError,
                   QStringLiteral("Лишние аргументы: %1\n").arg(files.mid(1).join(u' ')) +
                       usageHint);
    if (parser.isSet(dataDir) && parser.value(dataDir).isEmpty())
        return end(kUsageError, QStringLiteral("Не указана папка для --data-dir.\n") + usageHint);
    line.dataDir = Absolute(workingDir, parser.value(dataDir));
    line.markFile = Absolute(workingDir, files.value(0));
    line.tray = parser.isSet(tray);
    return line;
}
