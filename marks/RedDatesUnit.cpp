// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/RedDatesUnit.h"
#include "marks/MarkFiles.h"

#include "calendar/MonthObj.h"
#include "marks/DialogControls.h"
#include "marks/MonthNames.h"
#include "marks/RedDateLists.h"
#include "marks/StringR.h"
#include "platform/Controls.h"
#include "platform/DialogForm.h"
#include "platform/Glyphs.h"
#include "platform/HandlerGuard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QShowEvent>
#include <memory>

bool RedDatesChanged = false;

namespace {

// The dialog's result when it was closed by Delete.
constexpr int kResultNo = 7;

} // namespace

TRedDatesForm::TRedDatesForm(TMonthObj *month, const QString &appDir, QWidget *parent)
    : QDialog(parent), FMonth(month), FAppDir(appDir)
{
    platform::SetUpDialogForm(*this, QStringLiteral("RedDatesForm"),
                              QStringLiteral("Установка \"красной\" даты"), QSize(276, 71),
                              platform::FormFont::Pixels11);

    gbRedDates = new QGroupBox(this);
    gbRedDates->setObjectName(QStringLiteral("gbRedDates"));
    gbRedDates->setGeometry(0, 0, 166, 70);
    ComboDay = MakeCombo(gbRedDates, QStringLiteral("ComboDay"), {8, 14, 50, 21}, DayItems());
    ComboMonth = MakeCombo(gbRedDates, QStringLiteral("ComboMonth"), {64, 14, 94, 21}, kMonthNames);
    cbColor =
        MakeCombo(gbRedDates, QStringLiteral("cbColor"), {8, 40, 150, 21}, kRedDateColourNames);

    bbtnAdd = platform::MakeBitmapButton(this, QStringLiteral("bbtnAdd"), {172, 4, 100, 22},
                                         QStringLiteral("Добавить"), platform::GlyphAdd());
    bbtnDel = platform::MakeBitmapButton(this, QStringLiteral("bbtnDel"), {172, 26, 100, 22},
                                         QStringLiteral("Удалить"), platform::GlyphDelete());
    bbtnCancel = platform::MakeBitmapButton(this, QStringLiteral("bbtnCancel"), {172, 48, 100, 22},
                                            QStringLiteral("Отмена"), platform::GlyphCancel());

    setTabOrder(bbtnCancel, ComboDay);
    setTabOrder(ComboDay, ComboMonth);
    setTabOrder(ComboMonth, cbColor);
    setTabOrder(cbColor, bbtnAdd);
    setTabOrder(bbtnAdd, bbtnDel);
    bbtnCancel->setFocus();

    // Each button closes the dialog after its handler, so one opening makes
    // at most one change.
    connect(bbtnAdd, &QPushButton::clicked, this, platform::Guarded([this] { bbtnAddClick(); }));
    connect(bbtnAdd, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbtnDel, &QPushButton::clicked, this, platform::Guarded([this] { bbtnDelClick(); }));
    connect(bbtnDel, &QPushButton::clicked, this, [this] { done(kResultNo); });
    connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TRedDatesForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        platform::RunGuarded([this] { FormActivate(); });
}

void TRedDatesForm::FormActivate()
{
    // The colour is left unselected: the user must pick one.
    PresetDayAndMonth(FMonth, ComboDay, ComboMonth);
}

QString TRedDatesForm::RedDatesFile() const
{
    return JoinPath(FAppDir, kRedDatesFileName);
}

void TRedDatesForm::bbtnAddClick()
{
    // Without a colour there is no key, without a month no section.
    if (cbColor->currentIndex() < 0 || ComboMonth->currentIndex() < 0)
        return;
    if (TryAddRedDate(RedDatesFile(), ComboMonth->currentText(),
                      RedDatesKey(cbColor->currentIndex()), ComboDay->currentText()))
        RedDatesChanged = true;
}

void TRedDatesForm::bbtnDelClick()
{
    if (cbColor->currentIndex() < 0 || ComboMonth->currentIndex() < 0)
        return;
    if (TryDeleteRedDate(RedDatesFile(), ComboMonth->currentText(),
                         RedDatesKey(cbColor->currentIndex()), ComboDay->currentText()))
        RedDatesChanged = true;
}

bool ShowRedDates(TMonthObj *grid, const QString &appDir, QWidget *parent)
{
    // The dialog is freed when this returns, also when an error ends its run.
    const auto form = std::make_unique<TRedDatesForm>(grid, appDir, parent);
    RedDatesChanged = false;
    form->exec();
    return RedDatesChanged;
}
