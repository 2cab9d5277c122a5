// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ImportTargetDialog.h"

#include "marks/MarkFiles.h"
#include "platform/MessageBoxes.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace {

// The dialog's list without the files the data folder keeps for the program.
class WithoutOwnFiles : public QSortFilterProxyModel {
public:
    WithoutOwnFiles(QString dataFolder, QObject *parent)
        : QSortFilterProxyModel(parent), m_dataFolder(std::move(dataFolder))
    {
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        // The filter needs paths, which only a file system model can give; over another source
        // model, or none, every row is kept.
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (files == nullptr)
            return true;
        const QModelIndex index = files->index(row, 0, parent);
        // Folders stay so that the user can move through them. Files are judged by place alone,
        // without reading each listed file; what a file holds is checked by ChooseImportTarget
        // once it is chosen.
        return files->isDir(index) ||
               KindByPlace(files->filePath(index), m_dataFolder) == DataFileKind::Missing;
    }

private:
    QString m_dataFolder;
};

} // namespace

ChosenImportTarget AskImportTarget(QWidget *parent, const QString &dataFolder)
{
    QFileDialog dialog(parent, QStringLiteral("Куда добавить даты"), dataFolder,
                       QStringLiteral("Файлы INI (*.ini);;Производственный календарь (%1);;Все "
                                      "файлы (*)")
                           .arg(kProductionFileName));
    dialog.setObjectName(QStringLiteral("ImportTargetDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog); // the list is filtered
    // Qt ignores a proxy model while the native dialog is in use, so the option above has to be
    // set first. The dialog is the proxy's parent and frees it.
    dialog.setProxyModel(new WithoutOwnFiles(dataFolder, &dialog));
    // Save mode lets the user type the name of a file that does not exist yet, which becomes a new
    // mark file.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Добавить"));
    // A name typed without an extension gets one: "work" comes back as "work.ini".
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    // The days are merged into the file, never written over it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(kJobDatesFileName);
    for (;;) {
        // Giving up returns the default result, an empty name with the target Refused.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        const QString fileName = dialog.selectedFiles().front();
        const ImportTargetChoice choice = ChooseImportTarget(fileName, dataFolder);
        if (choice.target != ImportTargetChoice::Refused)
            return {fileName, choice.target};
        // After the reason is shown the loop runs the same dialog again, so the user does not
        // start over.
        platform::ShowMessage(choice.refusal);
    }
}
