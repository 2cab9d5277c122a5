// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/WorkNormDialog.h"

#include "marks/MonthNames.h"
#include "marks/ProductionCalendar.h"
#include "platform/DialogForm.h"
#include "platform/Fonts.h"
#include "platform/HandlerGuard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>
#include <memory>

namespace {

// Indexed by the quarter counted from 0.
const std::array<const char *, 4> kRoman = {"I", "II", "III", "IV"};

// The new item has no owner until setItem hands it to the table. Its flags leave out editing.
QTableWidgetItem *Cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

// The month indexes the name tables unchecked, so it must be 1..12. The calendar is read only
// while the form is being built and no reference to it is kept: the form shows the norms as they
// were then, and ShowWorkNorm builds a new form to show changed ones.
TFormWorkNorm::TFormWorkNorm(const ProductionCalendar &calendar, int year, int month,
                             QWidget *parent)
    : QDialog(parent)
{
    const PeriodNorms norms = calendar.Norms(year, month);
    const QString yearText = QString::number(year);

    lPeriod = new QLabel(QStringLiteral("%1 %2 г.").arg(kMonthNames[month - 1], yearText), this);
    lPeriod->setObjectName(QStringLiteral("lPeriod"));
    lCountry = new QLabel(QStringLiteral("Страна: ") + CountryName(calendar.Country()), this);
    lCountry->setObjectName(QStringLiteral("lCountry"));

    tblNorm = new QTableWidget(4, 6, this);
    tblNorm->setObjectName(QStringLiteral("tblNorm"));
    tblNorm->setHorizontalHeaderLabels(
        {QStringLiteral("Календарных\nдней"), QStringLiteral("Рабочих\nдней"),
         QStringLiteral("Выходных и\nпраздничных"), QStringLiteral("Часов при\n40 ч в неделю"),
         QStringLiteral("Часов при\n36 ч в неделю"), QStringLiteral("Часов при\n24 ч в неделю")});
    // For month 8, (8 - 1) / 3 = 2 picks "III" for the quarter, and 8 > 6 gives half-year "II".
    tblNorm->setVerticalHeaderLabels(
        {kMonthNames[month - 1],
         QStringLiteral("%1 квартал").arg(QLatin1String(kRoman[std::size_t((month - 1) / 3)])),
         QStringLiteral("%1 полугодие").arg(QLatin1String(month <= 6 ? "I" : "II")),
         QStringLiteral("%1 год").arg(yearText)});
    // In the order of the row labels above: month, quarter, half-year, year.
    const std::array<const WorkNorm *, 4> rows = {&norms.month, &norms.quarter, &norms.halfYear,
                                                  &norms.year};
    for (int row = 0; row < 4; ++row) {
        const WorkNorm &norm = *rows[std::size_t(row)];
        // In the order of the column labels and of WorkNormColumn; the three entries of
        // kNormWeekHours must therefore follow the 40, 36 and 24 of the headings.
        const std::array<QString, 6> texts = {QString::number(norm.calendarDays),
                                              QString::number(norm.workingDays),
                                              QString::number(norm.daysOff),
                                              HoursText(norm.HoursTenths(kNormWeekHours[0])),
                                              HoursText(norm.HoursTenths(kNormWeekHours[1])),
                                              HoursText(norm.HoursTenths(kNormWeekHours[2]))};
        for (int column = 0; column < 6; ++column)
            tblNorm->setItem(row, column, Cell(texts[std::size_t(column)]));
    }
    tblNorm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblNorm->setSelectionMode(QAbstractItemView::NoSelection);
    tblNorm->setFocusPolicy(Qt::NoFocus);
    // With no scroll bars the table must be as large as its contents, or cells would be out of
    // reach.
    tblNorm->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tblNorm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tblNorm->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    // The year's norm decides, not the month's, and missing data takes precedence over an
    // estimate.
    lEstimate = new QLabel(norms.year.noData ? QStringLiteral("нет данных за %1 год").arg(yearText)
                                             : QStringLiteral("по закону, без постановления"),
                           this);
    lEstimate->setObjectName(QStringLiteral("lEstimate"));
    lEstimate->setVisible(norms.year.estimated || norms.year.noData);
    btnImport = new QPushButton(QStringLiteral("Загрузить постановление…"), this);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    // Stays hidden unless OfferImport finds the label above in use.
    btnImport->hide();
    connect(btnImport, &QPushButton::clicked, this,
            platform::Guarded([this] { btnImportClick(); }));

    btnClose = new QPushButton(QStringLiteral("Закрыть"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, platform::Guarded([this] { btnCloseClick(); }));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnImport);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    // Holds the dialog at its layout's size hint, so it follows when the import button is shown
    // later and the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(lPeriod);
    layout->addWidget(lCountry);
    layout->addWidget(tblNorm);
    layout->addWidget(lEstimate);
    layout->addLayout(buttons);

    // The form's font first, so that the table is measured in it.
    setFont(platform::ProgramFont());
    // Done before sizeHint() is read below, since the column widths and row heights go into it.
    tblNorm->resizeColumnsToContents();
    tblNorm->resizeRowsToContents();
    platform::SetUpDialogForm(*this, QStringLiteral("WorkNormForm"),
                              QStringLiteral("Норма рабочего времени"), sizeHint(),
                              platform::FormFont::Points8);
}

// Ends exec() with QDialog::Accepted, which is 1 and so differs from kImportAsked; the loop in
// ShowWorkNorm stops.
void TFormWorkNorm::btnCloseClick()
{
    accept();
}

void TFormWorkNorm::OfferImport()
{
    // The form is not on screen yet when this is called, so isVisible() would be false;
    // isVisibleTo asks whether the label will show once the form does.
    btnImport->setVisible(lEstimate->isVisibleTo(this));
}

// Only closes the form with its own result; ShowWorkNorm runs the import after exec() has
// returned.
void TFormWorkNorm::btnImportClick()
{
    done(kImportAsked);
}

void ShowWorkNorm(const QString &productionFile, int year, int month, QWidget *parent)
{
    // The empty last argument means no import is offered, so the form is shown once.
    ShowWorkNorm([productionFile] { return CurrentProductionCalendar(productionFile); }, year,
                 month, parent, {});
}

void ShowWorkNorm(const std::function<std::shared_ptr<const ProductionCalendar>()> &calendar,
                  int year, int month, QWidget *parent, const std::function<void()> &importDecree)
{
    // Each pass asks for the calendar anew, so an import made in the last pass shows in the next
    // form; closing the form in any other way ends the loop.
    for (;;) {
        // Holds the calendar for the whole pass, even if the import replaces the one its source
        // gives out.
        const std::shared_ptr<const ProductionCalendar> now = calendar();
        TFormWorkNorm form(*now, year, month, parent);
        if (importDecree)
            form.OfferImport();
        if (form.exec() != TFormWorkNorm::kImportAsked)
            return;
        // The import button appears only when importDecree is set, so a click on it never leads to
        // an empty function here.
        importDecree();
    }
}
