// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/DialogControls.h"

#include "calendar/MonthObj.h"

#include <QComboBox>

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
    const int day = grid != nullptr ? grid->Day : 0;
    comboDay->setCurrentIndex(comboDay->findText(QString::number(day), Qt::MatchExactly));
    comboMonth->setCurrentIndex(
        grid != nullptr ? comboMonth->findText(grid->MonthName, Qt::MatchExactly) : -1);
}
