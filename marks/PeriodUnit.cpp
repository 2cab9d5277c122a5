// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/PeriodUnit.h"
#include "marks/MarkFiles.h"

#include "calendar/MonthObj.h"
#include "marks/DialogControls.h"
#include "marks/MonthNames.h"
#include "marks/PeriodSchedule.h"
#include "marks/StringR.h"
#include "platform/Controls.h"
#include "platform/DialogForm.h"
#include "platform/Errors.h"
#include "platform/Glyphs.h"
#include "platform/HandlerGuard.h"
#include "platform/MessageBoxes.h"

#include "calendar/DayToolTip.h"
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <array>
#include <memory>

namespace {

// Asks for the start, the work and rest counts and the colour of a work schedule, and writes the
// schedule to perioday.ini. ShowPeriod runs the dialog; each time the program shows it,
// FormActivate presets the lists. A click on the add button reads them in bbtnAddClick, which has
// PeriodSchedule work out and store the months. The colour is not written to that file: it is kept
// in the form once the write has succeeded, and ShowPeriod hands it to the caller.
const QStringList kColourNames = {QStringLiteral("Коричневый"), QStringLiteral("Синий"),
                                  QStringLiteral("Зелёный"), QStringLiteral("Морской"),
                                  QStringLiteral("Фиолетовый")};
// Runs parallel to kColourNames, so a colour added to or moved in one list must be added or moved
// in the other: item 2, "Зелёный", is painted clLime.
constexpr std::array<std::uint32_t, 5> kColours = {clMaroon, clBlue, clLime, clAqua, clFuchsia};
constexpr int kDefaultColourItem = 2; // "Зелёный"
constexpr int kDefaultCountItem = 3;  // 4 days

std::uint32_t ColourOfItem(int item)
{
    // No chosen item is index -1; it falls back to clLime, which is also the colour of the default
    // item.
    if (item < 0 || item >= int(kColours.size()))
        return clLime;
    return kColours[std::size_t(item)];
}

// A count item's number of days; never below 1, so the cycle always moves on.
int CountOfItem(const QComboBox *combo)
{
    // Item 0 stands for one day, so item 3 gives 4. With nothing chosen the index is -1 and the
    // sum 0, which is raised to 1.
    return std::max(1, combo->currentIndex() + 1);
}

} // namespace

// Builds the controls first, then connects them, and calls FormCreate last, because that reads the
// items of one list into two others.
TPeriodForm::TPeriodForm(TMonthObj *month, std::uint8_t calendarStyle, const TYear &year,
                         const TYear &nextYear, std::uint8_t chosenMonth, const QString &appDir,
                         QWidget *parent)
    : QDialog(parent), FMonth(month), FCalendarStyle(calendarStyle), FYear(year),
      FYearNext(nextYear), FChosenMonth(chosenMonth), FAppDir(appDir)
{
    platform::SetUpDialogForm(*this, QStringLiteral("PeriodForm"),
                              QStringLiteral("Расстановка периода"), QSize(276, 129),
                              platform::FormFont::Pixels11);

    gbPeriodDates = new QGroupBox(this);
    gbPeriodDates->setObjectName(QStringLiteral("gbPeriodDates"));
    gbPeriodDates->setGeometry(0, 0, 166, 128);
    lBeginDate = platform::MakeLabel(gbPeriodDates, QStringLiteral("lBeginDate"), {8, 10},
                                     QStringLiteral("Начальная дата:"));
    // The rest of the form takes item 0 for the 1st, so the items have to stay in day order
    // without gaps.
    ComboDay = MakeCombo(gbPeriodDates, QStringLiteral("ComboDay"), {8, 25, 50, 21}, DayItems());
    ComboMonth =
        MakeCombo(gbPeriodDates, QStringLiteral("ComboMonth"), {64, 25, 94, 21}, kMonthNames);
    lWorkCount = platform::MakeLabel(gbPeriodDates, QStringLiteral("lWorkCount"), {8, 48},
                                     QStringLiteral("Рабочие дни:"));
    lRestCount = platform::MakeLabel(gbPeriodDates, QStringLiteral("lRestCount"), {87, 48},
                                     QStringLiteral("Дни отдыха:"));
    // Both count lists are created empty and get their items in FormCreate.
    cbWorkCount = MakeCombo(gbPeriodDates, QStringLiteral("cbWorkCount"), {8, 62, 72, 21}, {});
    cbRestCount = MakeCombo(gbPeriodDates, QStringLiteral("cbRestCount"), {85, 62, 72, 21}, {});
    lColor = platform::MakeLabel(gbPeriodDates, QStringLiteral("lColor"), {9, 86},
                                 QStringLiteral("Цвет рабочих дней:"));
    cbColor = MakeCombo(gbPeriodDates, QStringLiteral("cbColor"), {8, 100, 150, 21}, kColourNames);

    bbtnAdd = platform::MakeBitmapButton(this, QStringLiteral("bbtnAdd"), {172, 4, 100, 22},
                                         QStringLiteral("Добавить"), platform::GlyphAdd());
    bbtnCancel = platform::MakeBitmapButton(this, QStringLiteral("bbtnCancel"), {172, 48, 100, 22},
                                            QStringLiteral("Отмена"), platform::GlyphCancel());

    // The chain starts at the add button, which also gets the focus, and goes on through the lists
    // from the start day to the colour.
    setTabOrder(bbtnAdd, bbtnCancel);
    setTabOrder(bbtnCancel, ComboDay);
    setTabOrder(ComboDay, ComboMonth);
    setTabOrder(ComboMonth, cbWorkCount);
    setTabOrder(cbWorkCount, cbRestCount);
    setTabOrder(cbRestCount, cbColor);
    bbtnAdd->setFocus();

    // The texts for the day and the month hold only until the first change of either list;
    // ShowStartDay then replaces them with longer ones.
    ComboDay->setToolTip(QStringLiteral("Первый рабочий день графика"));
    ComboMonth->setToolTip(QStringLiteral("Месяц начала графика"));
    cbWorkCount->setToolTip(QStringLiteral("Сколько дней подряд работать"));
    cbRestCount->setToolTip(QStringLiteral("Сколько дней подряд отдыхать"));
    cbColor->setToolTip(QStringLiteral("Цвет рабочих дней в календаре"));

    // The dialog closes once the schedule is written; a refused replacement
    // or a failed write leaves it open, so the user may change or cancel.
    connect(bbtnAdd, &QPushButton::clicked, this, [this] {
        // Stays false when bbtnAddClick throws, because the assignment is then never reached, and
        // the dialog is not accepted.
        bool written = false;
        platform::RunGuarded([&] { written = bbtnAddClick(); });
        if (written)
            accept();
    });
    connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The start day names its year, so the user sees what will be written.
    for (QComboBox *start : {ComboDay, ComboMonth})
        connect(start, &QComboBox::currentIndexChanged, this,
                platform::Guarded([this] { ShowStartDay(); }));

    FormCreate();
}

void TPeriodForm::FormCreate()
{
    // The counts offer the same numbers as the start day, copied from its list, so the three
    // cannot drift apart.
    QStringList days;
    for (int i = 0; i < ComboDay->count(); ++i)
        days << ComboDay->itemText(i);
    cbWorkCount->addItems(days);
    cbRestCount->addItems(days);
}

void TPeriodForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for instance when a minimised window
    // is restored. Presetting the lists then would throw away what the user has chosen.
    if (!event->spontaneous())
        platform::RunGuarded([this] { FormActivate(); });
}

void TPeriodForm::FormActivate()
{
    cbColor->setCurrentIndex(kDefaultColourItem);
    cbWorkCount->setCurrentIndex(kDefaultCountItem);
    cbRestCount->setCurrentIndex(kDefaultCountItem);
    // Where this changes the day or the month, the connections made in the constructor call
    // ShowStartDay, so the tooltips follow the preset values.
    PresetDayAndMonth(FMonth, ComboDay, ComboMonth);
}

QString TPeriodForm::StartDayText() const
{
    const int month = ComboMonth->currentIndex();
    if (month < 0)
        return QStringLiteral("Месяц начала не выбран");
    const int day = ComboDay->currentIndex() + 1;
    // Without a chosen day the index is -1 and the day 0, which is no date, so only the month and
    // the year are named.
    if (day < 1)
        return QStringLiteral("С %1 %2 г.")
            .arg(kMonthNames[month].toLower())
            .arg(EnteredYear(FYear.Year));
    // List items count months from 0 and the date counts them from 1: item 3, April, is passed as
    // 4.
    return QStringLiteral("С ") + FullDateText({FYear.Year, month + 1, day});
}

// Both tooltips are set anew as a whole, so the fixed first line is repeated here and has to match
// the one given in the constructor.
void TPeriodForm::ShowStartDay()
{
    const QString start = StartDayText();
    ComboDay->setToolTip(QStringLiteral("Первый рабочий день графика\n") + start);
    ComboMonth->setToolTip(QStringLiteral("Месяц начала графика\n") + start);
}

// Returns true only when the schedule is in the file. A missing choice or a declined replacement
// returns false and a failed write throws, and in each of these cases the colour to be returned
// stays as it was.
bool TPeriodForm::bbtnAddClick()
{
    // Without a colour nothing is written; without a start month there is no
    // month to count from.
    const int startMonth = ComboMonth->currentIndex();
    if (cbColor->currentIndex() < 0 || startMonth < 0) {
        platform::ShowMessage(QStringLiteral("Выберите месяц начала графика."));
        return false;
    }
    const int workCount = CountOfItem(cbWorkCount);
    const int restCount = CountOfItem(cbRestCount);
    // No chosen day counts as day 0: the first block starts the day before the 1st.
    const int startDay = ComboDay->currentIndex() + 1;

    const QString fileName = JoinPath(FAppDir, kPeriodDaysFileName);
    const QFileInfo stored(fileName);
    // An empty file holds no schedule and is replaced without asking; RemoveSchedule leaves one
    // behind where the file cannot be deleted.
    if (stored.isFile() && stored.size() > 0 &&
        !platform::ConfirmBox(QStringLiteral("Заменить записанный график новым?")))
        return false;
    // With the six-month layout, a start in January (0) and December (11) chosen, the last month
    // shown is 11 + 4 = 15, so 15 months follow the first. A start in March with the same choice
    // needs 13.
    const int following = FollowingMonths(FCalendarStyle, startMonth, FChosenMonth);
    // Even the minimum of 12 following months crosses the year end, or ends on the next January
    // for a January start, so the next year's table is needed every time.
    const auto months =
        MakeSchedule(FYear, FYearNext, startMonth, startDay, workCount, restCount, following);
    // A schedule that could not be written is not added: the old one stays
    // in its file and on the calendar.
    if (!WriteSchedule(fileName, kMonthNames, months))
        throw platform::IniWriteError(QDir::toNativeSeparators(fileName));
    // Set only after the write, so a caller never gets the new colour for a schedule that was not
    // stored.
    FWrittenColour = ColourOfItem(cbColor->currentIndex());
    return true;
}

// The form also has a Qt parent, which is no conflict: deleting a child first takes it off its
// parent's list, so it is not deleted twice.
std::uint32_t ShowPeriod(TMonthObj *grid, std::uint8_t styleIndex, const TYear &year,
                         const TYear &nextYear, std::uint8_t chosenMonth, const QString &appDir,
                         QWidget *parent)
{
    // The dialog is freed when this returns, also when an error ends its run.
    const auto form = std::make_unique<TPeriodForm>(grid, styleIndex, year, nextYear, chosenMonth,
                                                    appDir, parent);
    form->exec();
    // The result of exec() is not needed, because the colour changes only on a successful write;
    // after a cancel it still has the value the form began with.
    return form->WrittenColour();
}
