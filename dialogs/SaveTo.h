// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The month export dialog: asks for the orientation, then for a file name, and
// writes the month of a grid as a small text table (a ".cal" file).
#include <QDialog>
#include <QString>
#include <array>

class QFileDialog;
class QPushButton;
class TMonthObj;

namespace platform {
class RadioGroup;
}

class TSaveToForm : public QDialog {
    Q_OBJECT
public:
    // `yearText` goes into the first line; `month` is the grid written (not owned);
    // the save-file dialog starts in `startFolder` (empty: the working folder).
    TSaveToForm(const QString &yearText, TMonthObj *month, QWidget *parent = nullptr,
                const QString &startFolder = QString());

    // --- controls (objectName = member name) ---
    platform::RadioGroup *rgOrientation = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnSave = nullptr;
    QFileDialog *SaveToDialog = nullptr;

    void FormCreate();
    // Runs the save-file dialog and, when a name was confirmed, SaveCalendar.
    void btnSaveClick();
    // Writes the month to the file chosen in SaveToDialog. Throws
    // platform::FileCreateError when the file cannot be created.
    void SaveCalendar();

private:
    QString FYearText;
    TMonthObj *FMonth = nullptr;
    std::array<QString, 7> FDayNames;
};

// Shows the export dialog modally for `grid`; `yearText` is the grid's own
// year as the user reads it, in decimal; the file dialog starts in
// `startFolder`.
void ShowSaveTo(const QString &yearText, TMonthObj *grid, QWidget *parent = nullptr,
                const QString &startFolder = QString());
