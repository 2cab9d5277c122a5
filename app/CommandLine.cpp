// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "dialogs/AboutSettings.h"

#include <QCommandLineParser>
#include <QDir>

namespace {

QString Absolute(const QString &workingDir, const QString &name)
{
    return name.isEmpty() ? QString() : QDir::cleanPath(QDir(workingDir).absoluteFilePath(name));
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
    parser.addOptions({help, version, dataDir});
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
        return end(1, parser.errorText() + QLatin1Char('\n') + usageHint);
    if (parser.isSet(help))
        return end(0, parser.helpText());
    if (parser.isSet(version))
        return end(0, about::kProductName + QLatin1Char(' ') + about::kVersion + QLatin1Char('\n'));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return end(1, QStringLiteral("Лишние аргументы: %1\n").arg(files.mid(1).join(u' ')) +
                          usageHint);
    if (parser.isSet(dataDir) && parser.value(dataDir).isEmpty())
        return end(1, QStringLiteral("Не указана папка для --data-dir.\n") + usageHint);
    line.dataDir = Absolute(workingDir, parser.value(dataDir));
    line.markFile = Absolute(workingDir, files.value(0));
    return line;
}
