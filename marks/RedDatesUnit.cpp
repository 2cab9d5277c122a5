// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/RedDatesUnit.h"
#include "marks/MarkFiles.h"

#include "calendar/MonthObj.h"
#include "marks/DayListItems.h"
#include "marks/DialogControls.h"
#include "marks/MonthNames.h"
#include "marks/RedDateLists.h"
#include "marks/StringR.h"
#include "platform/Controls.h"
#include "platform/DialogForm.h"
#include "platform/Glyphs.h"
#include "platform/HandlerGuard.h"
#include "platform/MessageBoxes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QShowEvent>
#include <memory>

namespace {

// The dialog's result when it was closed by Delete.
constexpr int kResultNo = 7;

} // namespace

// The group box is a child of the dialog, so Qt frees it with the form. No day or month is chosen
// here; that waits for FormActivate, when the dialog is shown.
TRedDatesForm::TRedDatesForm(TMonthObj *month, const QString &appDir, QWidget *parent)
    : QDialog(parent), FMonth(month), FAppDir(appDir)
{
    platform::SetUpDialogForm(*this, QStringLiteral("RedDatesForm"),
                              QStringLiteral("Установка «красной» даты"), QSize(276, 71),
                              platform::FormFont::Pixels11);

    gbRedDates = new QGroupBox(this);
    gbRedDates->setObjectName(QStringLiteral("gbRedDates"));
    gbRedDates->setGeometry(0, 0, 166, 70);
    ComboDay = MakeCombo(gbRedDates, QStringLiteral("ComboDay"), {8, 14, 50, 21}, DayItems());
    ComboMonth = MakeCombo(gbRedDates, QStringLiteral("ComboMonth"), {64, 14, 94, 21}, kMonthNames);
    // The items follow the order of the key lists, so the current index can go straight to
    // RedDatesKey: item 2, "Зелёный", gives "LimeDates".
    cbColor =
        MakeCombo(gbRedDates, QStringLiteral("cbColor"), {8, 40, 150, 21}, kRedDateColourNames);

    bbtnAdd = platform::MakeBitmapButton(this, QStringLiteral("bbtnAdd"), {172, 4, 100, 22},
                                         QStringLiteral("Добавить"), platform::GlyphAdd());
    bbtnDel = platform::MakeBitmapButton(this, QStringLiteral("bbtnDel"), {172, 26, 100, 22},
                                         QStringLiteral("Удалить"), platform::GlyphDelete());
    bbtnCancel = platform::MakeBitmapButton(this, QStringLiteral("bbtnCancel"), {172, 48, 100, 22},
                                            QStringLiteral("Отмена"), platform::GlyphCancel());

    // Both widgets of a pair must exist before they are chained. The chain starts at Cancel, which
    // has the focus at opening, so the first Tab leads to the day and no button that writes the
    // file is focused.
    setTabOrder(bbtnCancel, ComboDay);
    setTabOrder(ComboDay, ComboMonth);
    setTabOrder(ComboMonth, cbColor);
    setTabOrder(cbColor, bbtnAdd);
    setTabOrder(bbtnAdd, bbtnDel);
    bbtnCancel->setFocus();

    ComboDay->setToolTip(QStringLiteral("День месяца"));
    ComboMonth->setToolTip(QStringLiteral("Месяц"));
    cbColor->setToolTip(QStringLiteral("Цвет, которым день будет отмечен каждый год"));

    // Each button closes the dialog once its change is made, so one opening
    // makes at most one change.
    connect(bbtnAdd, &QPushButton::clicked, this,
            [this] { RunAndClose(&TRedDatesForm::bbtnAddClick, QDialog::Accepted); });
    connect(bbtnDel, &QPushButton::clicked, this,
            [this] { RunAndClose(&TRedDatesForm::bbtnDelClick, kResultNo); });
    connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // `activated` comes only from a choice by the user, not from setCurrentIndex, so code that
    // presets the month has to call ComboMonthChange itself.
    connect(ComboMonth, &QComboBox::activated, this,
            platform::Guarded([this] { ComboMonthChange(); }));
}

void TRedDatesForm::RunAndClose(bool (TRedDatesForm::*handler)(), int result)
{
    // Stays false when the handler throws, so a failed write leaves the dialog open with the
    // user's choices intact.
    bool mayClose = false;
    platform::RunGuarded([&] { mayClose = (this->*handler)(); });
    if (mayClose)
        done(result);
}

void TRedDatesForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // presetting again then would wipe out what the user has chosen.
    if (!event->spontaneous())
        platform::RunGuarded([this] { FormActivate(); });
}

void TRedDatesForm::FormActivate()
{
    // The order matters: ComboMonthChange trims the day list and builds the tooltip for the month
    // selected, so the preset has to come first.
    cbColor->setCurrentIndex(0);
    PresetDayAndMonth(FMonth, ComboDay, ComboMonth);
    ComboMonthChange();
}

void TRedDatesForm::ComboMonthChange()
{
    // A red date holds in every year: February offers its 29th.
    const int month = ComboMonth->currentIndex();
    // Without a chosen month the index is -1 and all 31 days are offered; index 1, February,
    // leaves 29.
    KeepDaysOfMonth(ComboDay, month < 0 ? 31 : DaysInMonthOfAnyYear(month));
    // What the month holds already, so the user sees what exists.
    ComboMonth->setToolTip(QStringLiteral("Месяц\n") + MonthRedDatesText(month));
}

QString TRedDatesForm::MonthRedDatesText(int month) const
{
    // Also covers the -1 of an empty choice, which must not index kMonthNames; the tooltip is then
    // only its heading.
    if (month < 0 || month >= kMonthNames.size())
        return {};
    QStringList listed;
    for (int colour = 0; colour < kRedDateColourNames.size(); ++colour) {
        QStringList days;
        for (const QString &item :
             DayListItems(ReadIniValue(RedDatesFile(), kMonthNames[month], RedDatesKey(colour)))) {
            // Entries that give no day from 1 to 31 are left out, and a day listed twice is shown
            // once. This affects only the text; the file keeps its list as it is.
            const int day = CellDay(item);
            if (day >= 1 && day <= 31 && !days.contains(QString::number(day)))
                days << QString::number(day);
        }
        if (!days.isEmpty())
            listed << QStringLiteral("%1: %2").arg(kRedDateColourNames[colour],
                                                   days.join(QStringLiteral(", ")));
    }
    if (listed.isEmpty())
        return QStringLiteral("«Красных» дат в этом месяце нет");
    return QStringLiteral("«Красные» даты месяца:\n") + listed.join(u'\n');
}

QString TRedDatesForm::RedDatesFile() const
{
    return JoinPath(FAppDir, kRedDatesFileName);
}

bool TRedDatesForm::bbtnAddClick()
{
    if (!ChoiceMade(ComboDay, ComboMonth))
        return false;
    // The month's text is the section name, the same one MonthRedDatesText reads. A day already
    // listed returns false, which leaves FChanged alone but still closes the dialog, since the
    // file holds what was asked for. A failed write throws before FChanged is set.
    if (TryAddRedDate(RedDatesFile(), ComboMonth->currentText(),
                      RedDatesKey(cbColor->currentIndex()), ComboDay->currentText()))
        FChanged = true;
    return true;
}

bool TRedDatesForm::bbtnDelClick()
{
    if (!ChoiceMade(ComboDay, ComboMonth))
        return false;
    // A day that is not listed counts as done too: the dialog closes, FChanged stays as it was and
    // the caller need not refill its grids.
    if (TryDeleteRedDate(RedDatesFile(), ComboMonth->currentText(),
                         RedDatesKey(cbColor->currentIndex()), ComboDay->currentText()))
        FChanged = true;
    return true;
}

bool ShowRedDates(TMonthObj *grid, const QString &appDir, QWidget *parent)
{
    // The dialog is freed when this returns, also when an error ends its run.
    const auto form = std::make_unique<TRedDatesForm>(grid, appDir, parent);
    // The result of exec is not used, because Accepted and kResultNo tell which button closed the
    // dialog, not whether the file changed.
    form->exec();
    return form->Changed();
}
