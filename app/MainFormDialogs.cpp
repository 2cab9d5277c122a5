// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands that open a dialog: red dates, the work/rest
// schedule, the month export and the about box.
#include "app/MainForm.h"

#include "app/WindowFeature.h"
#include "calendar/DayToolTip.h"
#include "dialogs/About.h"
#include "dialogs/SaveTo.h"
#include "marks/MarkFiles.h"
#include "marks/PeriodUnit.h"
#include "marks/RedDatesUnit.h"
#include "platform/MessageBoxes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

// The grid "Даты…" and "Период…" take their day from.
TMonthObj *TMainForm::GridOfDayCommand()
{
    // A grid entered since its day was framed (by Tab) is the selected one;
    // else the framed day's grid, which a click left as it was (in a view of
    // several months it need not be the chosen month's); else the grid of
    // the month chosen in the window.
    if (TMonthObj *entered = FindMonth())
        return entered;
    return FCurMonth ? FCurMonth : DefaultGrid();
}

void TMainForm::mnDatesClick()
{
    FCurMonth = GridOfDayCommand();
    ShowDayMarks();
    if (ShowRedDates(FCurMonth, FAppDir, this))
        ComboMonthChange();
}

void TMainForm::mnPeriodClick()
{
    FCurMonth = GridOfDayCommand();
    ShowDayMarks();
    const std::uint32_t colour =
        ShowPeriod(FCurMonth, std::uint8_t(cboxCalendarStyle->currentIndex()), FYear, FYearNext,
                   std::uint8_t(ComboMonth->currentIndex()), FAppDir, this);
    if (colour != 0) {
        for (WindowFeature *feature : FFeatures)
            feature->ScheduleAdded(colour);
        MonthChangeSelect(std::uint8_t(ComboMonth->currentIndex()), kPeriodDaysFileName, colour);
    }
}

void TMainForm::mnSaveClick()
{
    if (FCurMonth == nullptr)
        FCurMonth = FindMonth();
    ShowDayMarks();
    if (FCurMonth == nullptr) {
        platform::ShowMessage(
            QStringLiteral("Операция не возможна! Выберите любой день в нужном месяце."));
        return;
    }
    // The year of the grid written, as the user reads it: in a view of two
    // years a month of either is written with its own.
    ShowSaveTo(QString::number(EnteredYear(FCurMonth->GridYear)), FCurMonth, this, FAppDir);
}

void TMainForm::mnAboutClick()
{
    ShowAbout(this);
}

// The mark file named on the command line: painted in blue, or, when it
// cannot be read, reported in an error box once the window is up.
void TMainForm::OpenMarkFileAtStart(const QString &fileName)
{
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        const QString message = QStringLiteral("Не удаётся прочитать файл отметок %1")
                                    .arg(QDir::toNativeSeparators(fileName));
        QTimer::singleShot(0, this, [message] { platform::ShowErrorBox(message); });
        return;
    }
    PaintMarkFile(fileName);
}
