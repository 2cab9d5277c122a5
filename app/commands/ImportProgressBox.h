// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress of an import that reads a file for a while: a large or
// hostile file shows it after a moment and can be cancelled ("Отмена"); the
// window is redrawn while the file is read.
#include "marks/ICalendarFormat.h"

#include <QElapsedTimer>
#include <QProgressDialog>

class ImportProgressBox {
public:
    explicit ImportProgressBox(QWidget *parent);

    // What the import asks between its steps: false once "Отмена" was pressed.
    ImportProgress Callback();
    void Close();

private:
    QProgressDialog m_dialog;
    QElapsedTimer m_sinceShown;
};
