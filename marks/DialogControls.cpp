// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/DialogControls.h"

#include "calendar/MonthObj.h"

#include <QComboBox>
#include <QPushButton>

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

QPushButton *MakeBitmapButton(QWidget *parent, const QString &objectName, const QRect &place,
                              const QString &caption, const QIcon &glyph)
{
    auto *button = new QPushButton(glyph, caption, parent);
    button->setObjectName(objectName);
    button->setGeometry(place);
    button->setIconSize(QSize(18, 18));
    return button;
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
