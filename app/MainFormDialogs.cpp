// The main window's commands that open a dialog: red dates, the work/rest
// schedule, the month export and the about box.
#include "app/MainForm.h"

#include "dialogs/About.h"
#include "dialogs/SaveTo.h"
#include "marks/PeriodUnit.h"
#include "marks/RedDatesUnit.h"
#include "platform/MessageBoxes.h"

#include <QComboBox>

namespace {

// The grid the mark dialogs act on: the selected one, else the grid of the
// month chosen in the main window (the middle of the top row when there are
// several columns).
TMonthObj *GridForMarks(TMainForm &form)
{
    if (TMonthObj *selected = form.FindMonth())
        return selected;
    return form.FCols > 0 ? form.FMonths[1][0] : form.FMonths[0][0];
}

} // namespace

void TMainForm::mnDatesClick()
{
    FCurMonth = GridForMarks(*this);
    if (ShowRedDates(FCurMonth, FAppDir, this))
        ComboMonthChange();
}

void TMainForm::mnPeriodClick()
{
    FCurMonth = GridForMarks(*this);
    const std::uint32_t colour =
        ShowPeriod(FCurMonth, std::uint8_t(cboxCalendarStyle->currentIndex()), FYear,
                   std::uint8_t(ComboMonth->currentIndex()), FAppDir, this);
    if (colour != 0)
        MonthChangeSelect(std::uint8_t(ComboMonth->currentIndex()), QStringLiteral("perioday.ini"),
                          colour);
}

void TMainForm::mnSaveClick()
{
    if (FCurMonth == nullptr)
        FCurMonth = FindMonth();
    if (FCurMonth == nullptr) {
        platform::ShowMessage(
            QStringLiteral("Операция не возможна! Выберите любой день в нужном месяце."));
        return;
    }
    ShowSaveTo(QString::number(FYear.Year), FCurMonth, this);
}

void TMainForm::mnAboutClick()
{
    ShowAbout(this);
}
