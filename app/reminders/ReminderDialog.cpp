// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reminders/ReminderDialog.h"

#include "platform/DateText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>

namespace {

// The usual choices of how early; the last item takes the spin box's days.
constexpr int kUsualDays[] = {0, 1, 2, 7};
// The index after the four usual choices, 0 to 3. It must follow the length of kUsualDays and the
// order in which the constructor adds the items.
constexpr int kOtherItem = 4;

} // namespace

// Builds the form first, then fills it from kept, or from a default Reminder when the day has
// none. The widgets hold the state from then on, and Chosen reads it back from them.
ReminderDialog::ReminderDialog(const QDate &date, const std::optional<Reminder> &kept,
                               QWidget *parent)
    : QDialog(parent), FDate(date)
{
    setObjectName(QStringLiteral("ReminderDialog"));
    setWindowTitle(QStringLiteral("Напоминание"));
    auto *form = new QFormLayout(this);
    form->addRow(new QLabel(QStringLiteral("Заметка на %1").arg(platform::DateToText(date)), this));

    edTime = new QTimeEdit(this);
    edTime->setObjectName(QStringLiteral("edTime"));
    edTime->setDisplayFormat(QStringLiteral("HH:mm"));
    form->addRow(QStringLiteral("Время:"), edTime);

    cbBefore = new QComboBox(this);
    cbBefore->setObjectName(QStringLiteral("cbBefore"));
    for (int days : kUsualDays)
        cbBefore->addItem(DaysBeforeText(days));
    cbBefore->addItem(QStringLiteral("за столько дней:"));
    seDays = new QSpinBox(this);
    seDays->setObjectName(QStringLiteral("seDays"));
    // Starts at 1 because zero days is already the first usual choice.
    seDays->setRange(1, kMaxDaysBefore);
    seDays->setValue(3);
    auto *before = new QHBoxLayout;
    before->addWidget(cbBefore);
    before->addWidget(seDays);
    form->addRow(QStringLiteral("Когда:"), before);

    cbYearly = new QCheckBox(QStringLiteral("каждый год"), this);
    cbYearly->setObjectName(QStringLiteral("cbYearly"));
    cbYearly->setToolTip(
        QStringLiteral("В тот же день и месяц каждого года; 29 февраля — 28 февраля в "
                       "невисокосные годы"));
    form->addRow(cbYearly);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnRemove =
        buttons->addButton(QStringLiteral("Убрать напоминание"), QDialogButtonBox::DestructiveRole);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    btnRemove->setVisible(kept.has_value());
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The destructive role sets off neither accepted nor rejected, so the button closes the dialog
    // itself. It accepts rather than rejects: the caller drops a rejected dialog, while an
    // accepted one with no reminder chosen means removal.
    connect(btnRemove, &QPushButton::clicked, this, [this] {
        FRemoved = true;
        accept();
    });
    connect(cbBefore, &QComboBox::currentIndexChanged, this,
            [this](int item) { seDays->setEnabled(item == kOtherItem); });

    Reminder fresh;
    fresh.date = date;
    const Reminder shown = kept.value_or(fresh);
    // Minutes since midnight split into hour and minute: 545 gives 09:05.
    edTime->setTime(QTime(shown.minuteOfDay / 60, shown.minuteOfDay % 60));
    // A value of 7 is found at index 3 and selects that item; 5 is not among them, so the last
    // item is selected and the spin box takes 5.
    const auto *usual = std::find(std::begin(kUsualDays), std::end(kUsualDays), shown.daysBefore);
    if (usual != std::end(kUsualDays)) {
        cbBefore->setCurrentIndex(int(usual - std::begin(kUsualDays)));
    } else {
        cbBefore->setCurrentIndex(kOtherItem);
        seDays->setValue(shown.daysBefore);
    }
    // Set by hand as well, since selecting the item that is already current sends no
    // currentIndexChanged.
    seDays->setEnabled(cbBefore->currentIndex() == kOtherItem);
    cbYearly->setChecked(shown.yearly);
}

int ReminderDialog::DaysBefore() const
{
    const int item = cbBefore->currentIndex();
    // An empty selection has index -1, which max turns into the first choice.
    return item == kOtherItem ? seDays->value() : kUsualDays[std::max(item, 0)];
}

std::optional<Reminder> ReminderDialog::Chosen() const
{
    if (FRemoved)
        return std::nullopt;
    // The snooze and shown-up-to fields keep their defaults here; ReminderBook::Set settles them
    // when the choice is stored.
    Reminder reminder;
    reminder.date = FDate;
    const QTime time = edTime->time();
    reminder.minuteOfDay = time.hour() * 60 + time.minute();
    reminder.daysBefore = DaysBefore();
    reminder.yearly = cbYearly->isChecked();
    return reminder;
}
