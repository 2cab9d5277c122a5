// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The norm of working time of one month of the production calendar: a table
// of the month, its quarter, its half-year and its year, each with its
// calendar days, working days, days off and hours for a 40-, 36- and 24-hour
// week; a year without a decree is marked as the Labour Code's estimate.
#include <QDialog>

class ProductionCalendar;
class QLabel;
class QPushButton;
class QTableWidget;

class TFormWorkNorm : public QDialog {
    Q_OBJECT
public:
    // `month` 1..12 of the new-style `year` (as QDate numbers years).
    TFormWorkNorm(const ProductionCalendar &calendar, int year, int month,
                  QWidget *parent = nullptr);

    // --- controls (objectName = member name) ---
    QLabel *lPeriod = nullptr; // the month and year the norm is for
    QTableWidget *tblNorm = nullptr;
    QLabel *lEstimate = nullptr; // shown for a year without a decree
    QPushButton *btnClose = nullptr;

    void btnCloseClick();
};

// The table's columns, left to right.
enum class WorkNormColumn { CalendarDays, WorkingDays, DaysOff, Hours40, Hours36, Hours24 };

// Shows the norm of `month` of `year` from the production calendar in
// `productionFile` (the Labour Code alone when the file is missing), modally.
void ShowWorkNorm(const QString &productionFile, int year, int month, QWidget *parent = nullptr);
