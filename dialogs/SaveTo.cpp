// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SaveTo.h"

#include "calendar/MonthObj.h"
#include "dialogs/ExportText.h"
#include "platform/Controls.h"
#include "platform/DialogForm.h"
#include "platform/Errors.h"
#include "platform/HandlerGuard.h"
#include "platform/RadioGroup.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <memory>

namespace {

// Exports one month grid as a text file through two nested dialogs. The save button runs the file
// dialog; once a name is confirmed, the cell texts are read from the grid, turned into lines and
// then bytes, and written out. The grid is borrowed and read only at that moment, so it must
// outlive the form. Without a grid the month name and all cells are empty strings.
MonthCellTexts CellTexts(const TMonthObj *grid)
{
    MonthCellTexts cells;
    if (grid == nullptr)
        return cells;
    for (std::uint8_t w = 0; w < 7; ++w)
        for (std::uint8_t k = 0; k < 6; ++k)
            cells[w][k] = grid->GetDate(w, k);
    return cells;
}

// Replaces the file with `bytes`; a file that cannot be opened for writing
// gives "Не удаётся создать файл %s", a write that falls short
// "Не удаётся записать в %s".
void WriteFileBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw platform::FileCreateError(QDir::toNativeSeparators(fileName));
    // QFile buffers what it is given, so the flush brings an error such as a full disk to light
    // here, while it can still be thrown.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw platform::IniWriteError(QDir::toNativeSeparators(fileName));
}

} // namespace

TSaveToForm::TSaveToForm(const QString &yearText, TMonthObj *month, QWidget *parent,
                         const QString &startFolder)
    : QDialog(parent), FYearText(yearText), FMonth(month)
{
    platform::SetUpDialogForm(*this, QStringLiteral("SaveToForm"),
                              QStringLiteral("Записать в файл"), QSize(206, 60),
                              platform::FormFont::Points8);

    rgOrientation = new platform::RadioGroup(this);
    rgOrientation->setObjectName(QStringLiteral("rgOrientation"));
    rgOrientation->setGeometry(3, 3, 120, 54);
    rgOrientation->setTitle(QStringLiteral(" Ориентация "));
    // The order of the items carries meaning: OrientationFromIndex takes index 1 as horizontal and
    // anything else as vertical.
    rgOrientation->SetItems({QStringLiteral("Вертикальная"), QStringLiteral("Горизонтальная")});
    rgOrientation->SetItemIndex(0);

    btnCancel = platform::MakeButton(this, QStringLiteral("btnCancel"), {128, 34, 75, 23},
                                     QStringLiteral("Отмена"));
    btnSave = platform::MakeButton(this, QStringLiteral("btnSave"), {128, 7, 75, 23},
                                   QStringLiteral("Запись…"));
    setTabOrder(rgOrientation, btnCancel);
    setTabOrder(btnCancel, btnSave);
    rgOrientation->setFocus();

    SaveToDialog = new QFileDialog(this);
    SaveToDialog->setObjectName(QStringLiteral("SaveToDialog"));
    SaveToDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveToDialog->setFileMode(QFileDialog::AnyFile);
    // Added when the name has no extension: "Март 2005" becomes "Март 2005.cal".
    SaveToDialog->setDefaultSuffix(QStringLiteral("cal"));
    SaveToDialog->setNameFilter(QStringLiteral("Календарь (*.cal);;Все файлы (*)"));
    // Choosing an existing file brings no question from the file dialog, and WriteFileBytes then
    // replaces its contents.
    SaveToDialog->setOption(QFileDialog::DontConfirmOverwrite);
    if (!startFolder.isEmpty())
        SaveToDialog->setDirectory(startFolder);
    // The month and year written, "Март 2005", as the file's first name.
    SaveToDialog->selectFile(month != nullptr && !month->MonthName.isEmpty()
                                 ? month->MonthName + QLatin1Char(' ') + yearText
                                 : QStringLiteral("Календарь"));

    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog closes with OK once the handler has run, whatever it did.
    connect(btnSave, &QPushButton::clicked, this, platform::Guarded([this] { btnSaveClick(); }));
    // Slots of one signal run in the order they were connected, so this must stay after the
    // connection above, or the form would be accepted before the file dialog opens.
    connect(btnSave, &QPushButton::clicked, this, &QDialog::accept);

    FormCreate();
}

// Must run before SaveCalendar, which would otherwise pass seven empty weekday names.
void TSaveToForm::FormCreate()
{
    FDayNames = ExportDayNames();
}

void TSaveToForm::btnSaveClick()
{
    // SaveCalendar takes the first selected file without a check, so an empty list has to be
    // stopped here.
    if (SaveToDialog->exec() == QDialog::Accepted && !SaveToDialog->selectedFiles().isEmpty())
        SaveCalendar();
}

void TSaveToForm::SaveCalendar()
{
    const QString monthName = FMonth != nullptr ? FMonth->MonthName : QString();
    const QStringList lines =
        ExportLines(FYearText, monthName, CellTexts(FMonth),
                    OrientationFromIndex(rgOrientation->ItemIndex()), FDayNames);
    // The bytes are complete before the file is opened, so an error while building the text leaves
    // an existing file as it was. Both errors thrown by WriteFileBytes pass on to the caller.
    WriteFileBytes(SaveToDialog->selectedFiles().constFirst(), ExportBytes(lines));
}

// Returns once the dialog is closed, so `grid` has to live only that long; whether a file was
// written is not reported.
void ShowSaveTo(const QString &yearText, TMonthObj *grid, QWidget *parent,
                const QString &startFolder)
{
    // The dialog is freed when this returns, also when an error ends its run.
    const auto form = std::make_unique<TSaveToForm>(yearText, grid, parent, startFolder);
    form->exec();
}
