// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/feasts/FeastLayer.h"

#include "app/CalendarWindow.h"
#include "app/MonthPlacement.h"
#include "calendar/ChurchYear.h"
#include "calendar/DayToolTip.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

// Lays the feasts, fasts and memorial days of the chosen Paschalia over the month grids. The menu
// handlers and ReadSettings set the choice and three switches, which Paint, Say and the settings
// code then read. After a change by menu the grids are filled again, and Paint puts the marks into
// the content. AddLegend looks at those painted marks rather than at the switches, so it explains
// only what is on view.
const QString kPaschaliaKey = QStringLiteral("Paschalia");
const QString kFeastsKey = QStringLiteral("ChurchFeasts");
const QString kFastsKey = QStringLiteral("ChurchFasts");
const QString kMemorialsKey = QStringLiteral("ChurchMemorials");

// What the church year says of a day, as far as it is shown.
struct ShownChurchDay {
    QStringList feasts;
    QStringList fast; // the fast, the fast-free week
    QString memorial;
};

// Asks for the whole church day and copies only the parts switched on; what is off stays empty, so
// callers can join the fields without testing the switches again.
ShownChurchDay ShownDayOf(Paschalia tradition, const CalendarDate &date, bool oldStyle, bool feasts,
                          bool fasts, bool memorials)
{
    const ChurchDay day = ChurchDayOf(tradition, JdnFromDate(date, oldStyle));
    ShownChurchDay shown;
    if (feasts)
        shown.feasts = day.feasts;
    if (fasts && day.fast != FastKind::None)
        shown.fast << day.fastName;
    // Tested apart from the fast above, as both lines belong to the one fasts switch and each is
    // added on its own condition.
    if (fasts && !day.fastFreeWeek.isEmpty())
        shown.fast << QStringLiteral("сплошная седмица: ") + day.fastFreeWeek;
    if (memorials)
        shown.memorial = day.memorial;
    return shown;
}

} // namespace

FeastLayer::FeastLayer(CalendarWindow &window, QObject *parent) : WindowFeature(window, parent)
{
    // Just before the Paschalia's submenu, which stays the last item of
    // "Сервис"; shown while a Paschalia is chosen.
    mnChurchYear =
        window.AddSubmenu(MenuPlace::ServiceLast, QStringLiteral("Церковный год"), "mnChurchYear");
    // Makes one ticked switch. All three share a handler that reads every tick back, so none needs
    // to say which was clicked.
    const auto show = [&](const QString &text, const char *name) {
        QAction *action = mnChurchYear->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        action->setChecked(true);
        connect(action, &QAction::triggered, this,
                platform::Guarded([this] { mnChurchYearClick(); }));
        return action;
    };
    mnChurchFeasts = show(QStringLiteral("Праздники"), "mnChurchFeasts");
    mnChurchFasts = show(QStringLiteral("Посты"), "mnChurchFasts");
    mnChurchMemorials = show(QStringLiteral("Дни поминовения"), "mnChurchMemorials");
    // The switches have no effect without a Paschalia, so the submenu is disabled until a click or
    // ReadSettings chooses one.
    mnChurchYear->menuAction()->setEnabled(false);
    mnPaschalia =
        window.AddSubmenu(MenuPlace::ServiceLast, QStringLiteral("Пасхалия"), "mnPaschalia");
    // The exclusive group keeps one choice ticked and unticks the previous one itself; the submenu
    // owns the group.
    auto *group = new QActionGroup(mnPaschalia);
    group->setExclusive(true);
    const auto add = [&](const QString &text, const char *name, Paschalia choice) {
        QAction *action = mnPaschalia->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        action->setChecked(choice == FPaschalia);
        group->addAction(action);
        // `choice` is captured by value because the closure outlives this call of the lambda.
        connect(action, &QAction::triggered, this,
                platform::Guarded([this, choice] { mnPaschaliaClick(choice); }));
        return action;
    };
    mnPaschaliaNone = add(QStringLiteral("Нет"), "mnPaschaliaNone", Paschalia::None);
    mnPaschaliaOrthodox =
        add(QStringLiteral("Православная"), "mnPaschaliaOrthodox", Paschalia::Orthodox);
    mnPaschaliaWestern = add(QStringLiteral("Западная"), "mnPaschaliaWestern", Paschalia::Western);
}

bool FeastLayer::ChurchYearShown() const
{
    // False also when a Paschalia is chosen but all three switches are off; Paint then marks only
    // the feasts that FeastsInMonth gives.
    return FPaschalia != Paschalia::None && (FShowFeasts || FShowFasts || FShowMemorials);
}

void FeastLayer::mnChurchYearClick()
{
    FShowFeasts = mnChurchFeasts->isChecked();
    FShowFasts = mnChurchFasts->isChecked();
    FShowMemorials = mnChurchMemorials->isChecked();
    Window.FillGridsAgain();
}

// Any value other than the two traditions falls to "Нет", so the result is always one of the three
// items.
QAction *FeastLayer::PaschaliaAction(Paschalia choice) const
{
    switch (choice) {
    case Paschalia::Orthodox:
        return mnPaschaliaOrthodox;
    case Paschalia::Western:
        return mnPaschaliaWestern;
    default:
        return mnPaschaliaNone;
    }
}

void FeastLayer::mnPaschaliaClick(Paschalia choice)
{
    // Clicking the item already ticked still emits triggered; returning here avoids filling the
    // grids for nothing.
    if (choice == FPaschalia)
        return;
    FPaschalia = choice;
    mnChurchYear->menuAction()->setEnabled(choice != Paschalia::None);
    Window.FillGridsAgain();
}

void FeastLayer::Paint(const LayerMonth &month, GridContent &content)
{
    if (FPaschalia == Paschalia::None)
        return;
    const TMonth &shown = month.table.Months[month.month];
    // Switching off the church feasts does not hide the Paschalia's own: they are marked here from
    // FeastsInMonth. When the switch is on, the loop over the days below marks feasts by their
    // rank instead.
    if (!FShowFeasts) {
        for (const FeastDay &feast :
             FeastsInMonth(FPaschalia, month.oldStyle, month.table.Year, month.month + 1)) {
            // CellOfDay counts days from 0 while feast.day starts at 1, so a feast on the 1st is
            // looked up as 0.
            const DayCell cell = CellOfDay(feast.day - 1, shown.FirstDay);
            content.feasts[cell.weekday][cell.week] = clPaschalia;
        }
    }
    if (!ChurchYearShown())
        return;
    const CalendarDate first{month.table.Year, static_cast<std::int32_t>(month.month + 1), 1};
    // Converted once for the 1st; the days of a month follow each other in the day number, so the
    // 15th is firstJdn + 14.
    const std::int32_t firstJdn = JdnFromDate(first, month.oldStyle);
    for (int day = 0; day < shown.Days; ++day) {
        const DayCell cell = CellOfDay(day, shown.FirstDay);
        if (content.days[cell.weekday][cell.week] == 0)
            continue; // a month past the range shows no days
        const ChurchDay church = ChurchDayOf(FPaschalia, firstJdn + day);
        // Feasts of every rank get the same colour; the rank only tells whether there is one.
        if (FShowFeasts && church.rank != FeastRank::None)
            content.feasts[cell.weekday][cell.week] = clPaschalia;
        // Fast and memorial marks have slots of their own beside the feast, so a day can carry all
        // three at once.
        DayMarks &marks = content.marks[cell.weekday][cell.week];
        if (FShowFasts && church.fast != FastKind::None)
            marks[DayMark::Fast] = clFastMark;
        if (FShowMemorials && !church.memorial.isEmpty())
            marks[DayMark::Memorial] = clMemorialMark;
    }
}

DaySaying FeastLayer::Say(const LayerMonth &month) const
{
    // The closures below are called later, when a day is hovered, so they take copies of these
    // values and hold neither `month` nor this object.
    const std::int32_t year = month.table.Year;
    const int number = month.month + 1;
    const bool oldStyle = month.oldStyle;
    const Paschalia tradition = FPaschalia;
    const bool church = ChurchYearShown();
    const bool feasts = FShowFeasts;
    const bool fasts = FShowFasts;
    const bool memorials = FShowMemorials;
    // Worked out once per fill; a tooltip is written only when its day is
    // hovered: a fill shows up to 186 days, of which the user looks at one.
    auto paschalia = std::make_shared<const std::vector<FeastDay>>(
        feasts && church ? std::vector<FeastDay>()
                         : FeastsInMonth(tradition, oldStyle, year, number));
    // The day's names, the feasts first (highest first), then its fast and
    // memorial.
    const auto namesOf = [=](std::uint8_t day) {
        QStringList names;
        for (const FeastDay &feast : *paschalia)
            if (feast.day == day)
                names << feast.name;
        // The church day is worked out at each call for the one day asked about, not for the whole
        // month beforehand.
        if (church) {
            const ShownChurchDay shown =
                ShownDayOf(tradition, {year, number, day}, oldStyle, feasts, fasts, memorials);
            names << shown.feasts << shown.fast;
            if (!shown.memorial.isEmpty())
                names << shown.memorial;
        }
        return names;
    };
    DaySaying saying;
    // The names go in one per line; a day without any passes an empty text to DayToolTip.
    saying.toolTip = [year, number, oldStyle, namesOf](std::uint8_t day) {
        return QStringList{
            DayToolTip({year, number, day}, oldStyle, namesOf(day).join(QLatin1Char('\n')))};
    };
    // Gives the same names as the tooltip, as a list; the grid's content is not needed for them.
    saying.words = [namesOf](std::uint8_t day, const GridContent &) { return namesOf(day); };
    return saying;
}

void FeastLayer::AddLegend(const std::vector<const GridContent *> &shown,
                           std::vector<LegendEntry> &entries) const
{
    bool feast = false;
    bool fast = false;
    bool memorial = false;
    // Goes through all 7 weekdays and 6 weeks of each grid; cells without a day are skipped, so
    // they cannot bring in a legend entry.
    for (const GridContent *content : shown)
        for (std::uint8_t d = 0; d < 7; ++d)
            for (std::uint8_t w = 0; w < 6; ++w) {
                if (content->days[d][w] == 0)
                    continue;
                feast = feast || content->feasts[d][w] != kNoMark;
                fast = fast || content->marks[d][w][DayMark::Fast] != kNoMark;
                memorial = memorial || content->marks[d][w][DayMark::Memorial] != kNoMark;
            }
    if (feast) {
        // Each entry starts from a fresh sample cell with a single mark, so it shows that mark
        // alone.
        CellLook sample = LegendSample();
        sample.feast = clPaschalia;
        entries.push_back({sample, QStringLiteral("Праздник Пасхалии")});
    }
    if (fast) {
        CellLook sample = LegendSample();
        sample.marks[DayMark::Fast] = clFastMark;
        entries.push_back({sample, QStringLiteral("Постный день")});
    }
    if (memorial) {
        CellLook sample = LegendSample();
        sample.marks[DayMark::Memorial] = clMemorialMark;
        // The wording follows the tradition chosen now, though the mark and its colour are the
        // same for both.
        entries.push_back({sample, FPaschalia == Paschalia::Western
                                       ? QStringLiteral("День поминовения усопших")
                                       : QStringLiteral("Родительская суббота")});
    }
}

void FeastLayer::ReadSettings(const TIniFile &ini, const QString &section)
{
    // A missing key reads as 0, and the number goes through PaschaliaFromSetting instead of a
    // plain cast to the enum.
    FPaschalia = PaschaliaFromSetting(ini.ReadInteger(section, kPaschaliaKey, 0));
    PaschaliaAction(FPaschalia)->setChecked(true); // the group unchecks the others
    // setChecked does not emit triggered, so mnPaschaliaClick does not run here and the submenu
    // has to be enabled by hand.
    mnChurchYear->menuAction()->setEnabled(FPaschalia != Paschalia::None);
    // Any number but 0 counts as shown, and so does a missing key, which matches the ticks set in
    // the constructor.
    FShowFeasts = ini.ReadInteger(section, kFeastsKey, 1) != 0;
    FShowFasts = ini.ReadInteger(section, kFastsKey, 1) != 0;
    FShowMemorials = ini.ReadInteger(section, kMemorialsKey, 1) != 0;
    // The fields and the ticks must agree: mnChurchYearClick reads all three ticks back, so a
    // stale one would change its switch at the next click on another.
    mnChurchFeasts->setChecked(FShowFeasts);
    mnChurchFasts->setChecked(FShowFasts);
    mnChurchMemorials->setChecked(FShowMemorials);
}

void FeastLayer::WriteSettings(TIniFile &ini, const QString &section) const
{
    // "Нет" is the default.
    WriteIntegerOnceChanged(ini, section, kPaschaliaKey, static_cast<int>(FPaschalia),
                            static_cast<int>(Paschalia::None));
    // All three are shown by default.
    WriteIntegerOnceChanged(ini, section, kFeastsKey, FShowFeasts ? 1 : 0, 1);
    // The last argument is the same default that ReadSettings falls back on; the two must be
    // changed together.
    WriteIntegerOnceChanged(ini, section, kFastsKey, FShowFasts ? 1 : 0, 1);
    WriteIntegerOnceChanged(ini, section, kMemorialsKey, FShowMemorials ? 1 : 0, 1);
}
