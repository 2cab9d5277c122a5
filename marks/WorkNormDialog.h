// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The norm of working time of one month of the production calendar: a table
// of the month, its quarter, its half-year and its year, each with its
// calendar days, working days, days off and hours for a 40-, 36- and 24-hour
// week; a year without a decree is marked as the Labour Code's estimate, a
// year without data says so, and both offer the import of a decree.
#include <QDialog>
#include <functional>
#include <memory>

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
    QLabel *lPeriod = nullptr;  // the month and year the norm is for
    QLabel *lCountry = nullptr; // "Страна: Россия"
    QTableWidget *tblNorm = nullptr;
    // Shown for a year without a decree: "по закону, без постановления", or
    // "нет данных за 2027 год" where nothing is known.
    QLabel *lEstimate = nullptr;
    // "Загрузить постановление...", shown beside it once OfferImport was called.
    QPushButton *btnImport = nullptr;
    QPushButton *btnClose = nullptr;

    // The result the form ends with when the user asked for the import.
    static constexpr int kImportAsked = 2;
    void OfferImport();

    void btnCloseClick();
    void btnImportClick();
};

// The table's columns, left to right.
enum class WorkNormColumn { CalendarDays, WorkingDays, DaysOff, Hours40, Hours36, Hours24 };

// Shows the norm of `month` of `year` from the production calendar in
// `productionFile` (the built-in decrees when the file is missing), modally.
void ShowWorkNorm(const QString &productionFile, int year, int month, QWidget *parent = nullptr);

// The same for the calendar `calendar` gives; for a year without a decree it
// offers `importDecree`, then shows the norm again as the calendar is then.
void ShowWorkNorm(const std::function<std::shared_ptr<const ProductionCalendar>()> &calendar,
                  int year, int month, QWidget *parent, const std::function<void()> &importDecree);
