// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/DialogControls.h"

#include "calendar/MonthObj.h"
#include "platform/MessageBoxes.h"

#include <QComboBox>
#include <array>

// Fills and reads a pair of day and month drop-downs in which index -1 means nothing chosen. A
// list made here starts at -1, a failed preset or a shortened month returns to it, and ChoiceMade
// refuses it.
QComboBox *MakeCombo(QWidget *parent, const QString &objectName, const QRect &place,
                     const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->setGeometry(place);
    combo->setMaxVisibleItems(12);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    return combo;
}

QStringList DayItems()
{
    QStringList items;
    for (int day = 1; day <= 31; ++day)
        items << QString::number(day);
    return items;
}

void PresetDayAndMonth(const TMonthObj *grid, QComboBox *comboDay, QComboBox *comboMonth)
{
    // Day 0 has no row among "1" to "31", so findText gives -1 and a null grid clears the choice.
    const int day = grid != nullptr ? grid->Day : 0;
    comboDay->setCurrentIndex(comboDay->findText(QString::number(day), Qt::MatchExactly));
    comboMonth->setCurrentIndex(
        grid != nullptr ? comboMonth->findText(grid->MonthName, Qt::MatchExactly) : -1);
}

int DaysInMonthOfAnyYear(int month)
{
    static constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Index -1, a month list with no choice, falls outside the table and gets 31, so no day is
    // withheld.
    return month >= 0 && month < 12 ? kDays[std::size_t(month)] : 31;
}

void KeepDaysOfMonth(QComboBox *comboDay, int days)
{
    // Read first, because removing the chosen row makes Qt choose another. With 30 days, index 29
    // (day 30) stays and index 30 (day 31) becomes -1.
    const int chosen = comboDay->currentIndex();
    while (comboDay->count() > days)
        comboDay->removeItem(comboDay->count() - 1);
    for (int day = comboDay->count() + 1; day <= days; ++day)
        comboDay->addItem(QString::number(day));
    comboDay->setCurrentIndex(chosen < days ? chosen : -1);
}

bool ChoiceMade(const QComboBox *comboDay, const QComboBox *comboMonth)
{
    if (comboDay->currentIndex() >= 0 && comboMonth->currentIndex() >= 0)
        return true;
    platform::ShowMessage(QStringLiteral("Выберите день и месяц."));
    return false;
}
