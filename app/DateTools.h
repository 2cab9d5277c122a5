// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two date tools: the day number of a date and the days between two days
// (DaysBetween, calendar/CalendarDay.h). Pure logic.
#include "calendar/CalendarDay.h"

#include <QString>
#include <QStringList>

// The repeated digit sum of a date text ("14.03.2005" -> "6"); dots ignored.
QString DateNumber(const QString &dateText);

// The texts of the two message boxes.
// "Дата: ...\n\rЧисло дня: ...\n\r" and what the number is.
QString DateNumberMessage(const QString &dateText);
extern const QString kDateNumberExplained;
// "С 04.01.2027 по 08.01.2027: 4 дня": the earlier day first, each as the
// user reads it in its own style; the end day is not counted.
QString DaysBetweenMessage(const CalendarDay &a, const CalendarDay &b);
// "день", "дня" or "дней", as the number asks.
QString DaysWord(qint64 days);

// The texts a remembered day label ("дата 1" is `which` 1, "дата 2" is 2)
// shows, best first: the day as written everywhere ("01.01.-32768"), then
// without the leading zeros of day and month ("1.1.-32768"), a form short
// enough for more of the long years in the label's narrow place.
QStringList RememberedDayForms(const CalendarDate &date);
// The label's tooltip and its name for a screen reader: what a click does,
// and the whole date remembered (none yet: empty).
QString RememberedDayToolTip(int which, const QString &remembered);
QString RememberedDayName(int which, const QString &remembered);
