// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Application.h"

#include "platform/MessageBoxes.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

void PrepareApplication(QCoreApplication &app)
{
    QCoreApplication::setApplicationName(kApplicationTitle);
    // Kept until a QGuiApplication exists to show it.
    QGuiApplication::setApplicationDisplayName(kApplicationTitle);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    // Qt's own texts (standard buttons, file dialogs) in Russian: from Qt's
    // translations folder, or built in where the program comes as one file.
    auto *translator = new QTranslator(&app);
    for (const QString &folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral(":/translations")}) {
        if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"),
                             QStringLiteral("_"), folder)) {
            app.installTranslator(translator);
            return;
        }
    }
    delete translator;
}

} // namespace platform
