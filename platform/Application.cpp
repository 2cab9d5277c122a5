// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Application.h"

#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

void PrepareApplication(QApplication &app)
{
    app.setApplicationName(kApplicationTitle);
    app.setApplicationDisplayName(kApplicationTitle);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    // Qt's own texts (standard buttons, file dialogs) in Russian.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    else
        delete translator;
}

} // namespace platform
