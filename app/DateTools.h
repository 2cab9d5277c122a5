// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two date tools: the day number of a date and the days between two days
// (DaysBetween, calendar/CalendarDay.h). Pure logic.
#include <QString>

// The repeated digit sum of a date text ("14.03.2005" -> "6"); dots ignored.
QString DateNumber(const QString &dateText);

// The texts of the two message boxes.
QString DateNumberMessage(const QString &dateText); // "Дата: ...\n\rЧисло дня: ..."
QString DaysBetweenMessage(qint64 days);            // "Дней: ..."
