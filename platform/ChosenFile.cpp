// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ChosenFile.h"

#include <QFileDialog>

QString ChosenFile(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}
