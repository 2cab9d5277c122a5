// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The twelve month names, January first: the items of every month list and the
// month sections and keys of every mark file.
#include <QStringList>

inline const QStringList kMonthNames = {
    QStringLiteral("Январь"),  QStringLiteral("Февраль"), QStringLiteral("Март"),
    QStringLiteral("Апрель"),  QStringLiteral("Май"),     QStringLiteral("Июнь"),
    QStringLiteral("Июль"),    QStringLiteral("Август"),  QStringLiteral("Сентябрь"),
    QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"),  QStringLiteral("Декабрь")};
