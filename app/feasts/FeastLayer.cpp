// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/feasts/FeastLayer.h"

#include "app/CalendarWindow.h"
#include "app/MonthPlacement.h"
#include "calendar/DayToolTip.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

const QString kPaschaliaKey = QStringLiteral("Paschalia");

} // namespace

FeastLayer::FeastLayer(CalendarWindow &window, QObject *parent) : WindowFeature(window, parent)
{
    mnPaschalia =
        window.AddSubmenu(MenuPlace::ServiceLast, QStringLiteral("Пасхалия"), "mnPaschalia");
    auto *group = new QActionGroup(mnPaschalia);
    group->setExclusive(true);
    const auto add = [&](const QString &text, const char *name, Paschalia choice) {
        QAction *action = mnPaschalia->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        action->setChecked(choice == FPaschalia);
        group->addAction(action);
        connect(action, &QAction::triggered, this,
                platform::Guarded([this, choice] { mnPaschaliaClick(choice); }));
        return action;
    };
    mnPaschaliaNone = add(QStringLiteral("Нет"), "mnPaschaliaNone", Paschalia::None);
    mnPaschaliaOrthodox =
        add(QStringLiteral("Православная"), "mnPaschaliaOrthodox", Paschalia::Orthodox);
    mnPaschaliaWestern = add(QStringLiteral("Западная"), "mnPaschaliaWestern", Paschalia::Western);
}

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
    if (choice == FPaschalia)
        return;
    FPaschalia = choice;
    Window.FillGridsAgain();
}

void FeastLayer::Paint(const LayerMonth &month, GridContent &content)
{
    const TMonth &shown = month.table.Months[month.month];
    for (const FeastDay &feast :
         FeastsInMonth(FPaschalia, month.oldStyle, month.table.Year, month.month + 1)) {
        const DayCell cell = CellOfDay(feast.day - 1, shown.FirstDay);
        content.feasts[cell.weekday][cell.week] = clPaschalia;
    }
}

DaySaying FeastLayer::Say(const LayerMonth &month) const
{
    const std::int32_t year = month.table.Year;
    const int number = month.month + 1;
    const bool oldStyle = month.oldStyle;
    // Worked out once per fill; a tooltip is written only when its day is
    // hovered: a fill shows up to 186 days, of which the user looks at one.
    auto feasts = std::make_shared<const std::vector<FeastDay>>(
        FeastsInMonth(FPaschalia, oldStyle, year, number));
    const auto feastOf = [feasts](std::uint8_t day) {
        QStringList names;
        for (const FeastDay &feast : *feasts)
            if (feast.day == day)
                names << feast.name;
        return names;
    };
    DaySaying saying;
    saying.toolTip = [year, number, oldStyle, feastOf](std::uint8_t day) {
        const QStringList names = feastOf(day);
        return QStringList{
            DayToolTip({year, number, day}, oldStyle, names.isEmpty() ? QString() : names.back())};
    };
    saying.words = [feastOf](std::uint8_t day, const GridContent &) { return feastOf(day); };
    return saying;
}

void FeastLayer::AddLegend(const std::vector<const GridContent *> &shown,
                           std::vector<LegendEntry> &entries) const
{
    for (const GridContent *content : shown) {
        for (std::uint8_t d = 0; d < 7; ++d) {
            for (std::uint8_t w = 0; w < 6; ++w) {
                if (content->days[d][w] != 0 && content->feasts[d][w] != kNoMark) {
                    CellLook sample = LegendSample();
                    sample.feast = clPaschalia;
                    entries.push_back({sample, QStringLiteral("Праздник Пасхалии")});
                    return;
                }
            }
        }
    }
}

void FeastLayer::ReadSettings(const TIniFile &ini, const QString &section)
{
    FPaschalia = PaschaliaFromSetting(ini.ReadInteger(section, kPaschaliaKey, 0));
    PaschaliaAction(FPaschalia)->setChecked(true); // the group unchecks the others
}

void FeastLayer::WriteSettings(TIniFile &ini, const QString &section) const
{
    // "Нет" is the default.
    WriteIntegerOnceChanged(ini, section, kPaschaliaKey, static_cast<int>(FPaschalia),
                            static_cast<int>(Paschalia::None));
}
