// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/ModuleLoader.h"

#include "modules/ModuleTables.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>
#include <QMutex>

#ifndef ORVALEN_MODULES_FROM_BIN
// With "." the second place is the program's own folder again, and ModuleFiles lists it once.
#define ORVALEN_MODULES_FROM_BIN "."
#endif

QStringList ModuleFiles(const QString &programFolder, const QString &fromBin, const QString &name)
{
    const QString file = QStringLiteral("orvalen-") + name + QStringLiteral(".so");
    const QDir folder(programFolder);
    QStringList files{folder.filePath(file)};
    // cleanPath resolves the "..": from /usr/bin, "../lib/x" gives /usr/lib/x. It also lets the
    // duplicate test compare plain paths.
    const QString installed = QDir::cleanPath(folder.filePath(fromBin + QLatin1Char('/') + file));
    if (!files.contains(installed))
        files << installed;
    return files;
}

const void *ModuleTable(const QString &name, std::size_t size)
{
    static QMutex guard;
    static QHash<QString, const void *> tables;
    // Held during the load as well, so a second thread asking for the same module waits and then
    // finds its table kept.
    const QMutexLocker locked(&guard);
    if (const auto kept = tables.constFind(name); kept != tables.constEnd())
        return *kept;
    QString why;
    for (const QString &file : ModuleFiles(QCoreApplication::applicationDirPath(),
                                           QStringLiteral(ORVALEN_MODULES_FROM_BIN), name)) {
        // Destroying a QLibrary does not unload the file, so the table and its functions outlive
        // this object.
        QLibrary library(file);
        if (!library.load()) {
            why = library.errorString();
            continue;
        }
        using Table = const void *(*)();
        // QT_STRINGIFY expands the macro first, so the symbol looked up is "orvalen_module_table".
        const auto table =
            reinterpret_cast<Table>(library.resolve(QT_STRINGIFY(ORVALEN_MODULE_TABLE)));
        // Every table starts with its size where the module was built.
        if (!table || *static_cast<const std::size_t *>(table()) != size) {
            why = file + QStringLiteral(": модуль другой сборки программы");
            continue;
        }
        tables.insert(name, table());
        return table();
    }
    // Gives the reason of the last file tried. Nothing is stored on failure, so a later call
    // searches again.
    throw platform::PlatformError(
        QStringLiteral("Не загружается модуль программы «%1»: %2").arg(name, why));
}
