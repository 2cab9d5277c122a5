// SPDX-License-Identifier: GPL-3.0-or-later
// Year navigation: the spinner, the typed year and the style switch.
#include "app/MainForm.h"

#include "app/MonthPlacement.h"
#include "app/YearBoxKeys.h"
#include "app/YearSteps.h"
#include "calendar/DayToolTip.h"
#include "platform/MessageBoxes.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

void TMainForm::udYearChanging(bool &allowChange)
{
    // Keep the spinner off 0 (a typed 0 not yet applied) before it moves.
    if (udYear->Position() == 0)
        udYear->SetPosition(FUpDownButton == kArrowUp ? 1 : -1);
    // The tables are left as they are: the rebuild after the step replaces
    // them, and at an end of the range, where no step follows, they and the
    // captions must stay as shown.
    allowChange = true;
}

void TMainForm::udYearClick(std::uint8_t button)
{
    FUpDownButton = button;
    if (udYear->Position() == 0)
        udYear->SetPosition(button == kArrowUp ? 1 : -1);
    BuildYearTables();
    ComboMonthChange(); // the memo follows the framed day, or the user stays
}

// The three year tables for the spinner's year in the chosen style, and
// the day count of the year.
void TMainForm::BuildYearTables()
{
    const std::int32_t year = udYear->Position();
    const bool oldStyle = OldStyle();
    BuildYearTable(YearBefore(year), oldStyle, FYearPrev);
    BuildYearTable(YearAfter(year), oldStyle, FYearNext);
    BuildYearTable(year, oldStyle, FYear);
    lYearDaysCnt->setText(QString::number(YearDaysCount(FYear)));
    lYearDaysCnt->adjustSize();
}

bool TMainForm::OldStyle() const
{
    return rgStyle->ItemIndex() == kStyleOld;
}

void TMainForm::rgStyleClick()
{
    udYearClick(kArrowUp);
}

void TMainForm::edYearKeyDown(int key)
{
    // Any key that does not edit a number is kept from changing the text
    // until it is released.
    if (!IsYearEditKey(key))
        edYear->setReadOnly(true);
}

void TMainForm::edYearKeyUp(int key)
{
    const auto unlock = qScopeGuard([this] { edYear->setReadOnly(false); });
    if (key == kVirtualKeyEnter)
        ApplyTypedYear();
}

// Enter in the year box: the typed year is shown, or refused with a
// message naming the range while the box goes back to the shown year.
void TMainForm::ApplyTypedYear()
{
    // A confirmed year is shown at once; anything else is refused in words
    // and the box goes back to the year the grids show.
    const std::optional<std::int16_t> year = TypedYear(edYear->text());
    if (!year) {
        udYear->SetPosition(udYear->LastPosition());
        platform::ShowMessage(YearRangeMessage());
        return;
    }
    udYear->SetPosition(*year);
    udYearClick(kArrowUp);
}

bool TMainForm::ChooseMonth(std::int32_t year, int month)
{
    // The months move only once the memo's text is settled ("Отмена":
    // nothing moves).
    if (!FNotes.LeaveNote())
        return false;
    ComboMonth->setCurrentIndex(month - 1);
    udYear->SetPosition(static_cast<qint16>(EnteredYear(year)));
    udYearClick(kArrowUp);
    return true;
}
