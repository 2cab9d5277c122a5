// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Application.h"

#include "platform/MessageBoxes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

namespace {

// Column numbers of QFileSystemModel, as its header names them.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

// Qt's file model writes sizes and dates in the system's locale ("12 bytes",
// "16 Dec"), whatever locale the program has chosen: these two columns are
// written anew in the program's own.
class LocaleFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        const int column = index.column();
        if (files == nullptr || role != Qt::DisplayRole ||
            (column != kSizeColumn && column != kDateColumn))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (column == kSizeColumn)
            return files->isDir(source) ? QString()
                                        : QLocale().formattedDataSize(files->size(source));
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    }
};

// Gives every file dialog of the program the columns above when it is first
// shown (a dialog polished while it is still being built is no file dialog yet).
class FileDialogLocale : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *dialog = qobject_cast<QFileDialog *>(watched);
            if (dialog != nullptr && dialog->proxyModel() == nullptr)
                dialog->setProxyModel(new LocaleFileColumns(dialog));
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QLocale ProgramLocale()
{
    return QLocale(QLocale::Russian, QLocale::Russia);
}

void PrepareApplication(QCoreApplication &app)
{
    QCoreApplication::setApplicationName(kApplicationTitle);
    // Kept until a QGuiApplication exists to show it.
    QGuiApplication::setApplicationDisplayName(kApplicationTitle);
    QLocale::setDefault(ProgramLocale());
    // Once per application, known by its name (the class has no meta-object
    // of its own to be found by).
    const QString filterName = QStringLiteral("FileDialogLocale");
    if (app.findChild<QObject *>(filterName, Qt::FindDirectChildrenOnly) == nullptr) {
        auto *filter = new FileDialogLocale(&app);
        filter->setObjectName(filterName);
        app.installEventFilter(filter);
    }

    // Qt's own texts (standard buttons, file dialogs) in Russian: from Qt's
    // translations folder, or built in where the program comes as one file.
    auto *translator = new QTranslator(&app);
    for (const QString &folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral(":/translations")}) {
        if (translator->load(ProgramLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                             folder)) {
            app.installTranslator(translator);
            return;
        }
    }
    delete translator;
}

bool QtTranslationsLoaded()
{
    // A text of Qt's own standard buttons, looked up as Qt looks it up.
    return QCoreApplication::translate("QPlatformTheme", "Cancel") != QStringLiteral("Cancel");
}

} // namespace platform
