// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ChosenFile.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

namespace {

// Qt's dialog gives its size, type and date columns a fixed width that the
// Russian texts overflow ("59 …йты", "Тек…ент"): each folder read widens
// them to their contents, and the dialog is wide enough for them.
void GiveColumnsRoom(QFileDialog &dialog)
{
    auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *model = dialog.findChild<QFileSystemModel *>();
    if (tree == nullptr || model == nullptr)
        return;
    QHeaderView *header = tree->header();
    const auto fit = [tree, header] {
        for (int column = 0; column < header->count(); ++column)
            tree->resizeColumnToContents(column);
    };
    QObject::connect(model, &QFileSystemModel::directoryLoaded, tree, fit);
    fit();
    constexpr int kRoomyWidth = 720;
    if (dialog.width() < kRoomyWidth)
        dialog.resize(kRoomyWidth, dialog.height());
}

} // namespace

QString ChosenFile(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    GiveColumnsRoom(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}
