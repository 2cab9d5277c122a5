// SPDX-License-Identifier: GPL-3.0-or-later
// Both styles at a glance: the tooltip of every day cell (the day in both
// styles, its weekday, day of the year and Julian Day) and the "Пасхалия"
// menu, whose feasts are painted over all mark files.
#include "app/MainForm.h"

#include "app/EventNotes.h"

#include "calendar/DayToolTip.h"
#include "marks/MarkFiles.h"
#include "marks/StringR.h"
#include "platform/DateText.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"

#include <QActionGroup>
#include <QMenu>

namespace {

const QString kPaschaliaKey = QStringLiteral("Paschalia");

// The first line of a note, without its line break.
QString FirstLine(const QString &note)
{
    QString line = note.section(QLatin1Char('\n'), 0, 0);
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

} // namespace

void TMainForm::BuildPaschaliaMenu()
{
    mnPaschalia = AddSubmenu(MenuPlace::ServiceLast, QStringLiteral("Пасхалия"), "mnPaschalia");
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

QAction *TMainForm::PaschaliaAction(Paschalia choice) const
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

void TMainForm::mnPaschaliaClick(Paschalia choice)
{
    if (choice == FPaschalia)
        return;
    FPaschalia = choice;
    ComboMonthChange();
}

void TMainForm::PaintFeastLayer(const TYear &table, std::uint8_t month, GridContent &content)
{
    const TMonth &shown = table.Months[month];
    for (const FeastDay &feast : FeastsInMonth(FPaschalia, OldStyle(), table.Year, month + 1)) {
        const DayCell cell = CellOfDay(feast.day - 1, shown.FirstDay);
        content.feasts[cell.weekday][cell.week] = clPaschalia;
    }
}

void TMainForm::AnnotateDays(const TYear &table, TMonthObj *grid, std::uint8_t month,
                             const WorkDayLines &workTime)
{
    const bool oldStyle = OldStyle();
    const TMonth &shown = table.Months[month];
    std::vector<FeastDay> feasts = FeastsInMonth(FPaschalia, oldStyle, table.Year, month + 1);
    // A tooltip is written only when a day is hovered: a fill shows up to 186
    // days, of which the user looks at one or none. A day with a note ends
    // it with the note's first line, read then.
    grid->SetDayToolTips([year = table.Year, month, days = shown.Days, oldStyle,
                          feasts = std::move(feasts), workTime,
                          events = JoinPath(FAppDir, kEventsFileName)](std::uint8_t day) {
        if (day > days)
            return QString();
        QString feastName;
        for (const FeastDay &feast : feasts)
            if (feast.day == day)
                feastName = feast.name;
        QString tip = DayToolTip({year, month + 1, day}, oldStyle, feastName);
        // The production calendar, names of imported days, every crew's shift.
        for (const QString &line : workTime(JdnFromDate({year, month + 1, day}, oldStyle)))
            tip += QLatin1Char('\n') + line;
        const QDate date(year, month + 1, day);
        if (year >= 1 && date.isValid()) {
            const QString note = ReadNote(events, year, platform::DateToText(date));
            if (!note.isEmpty())
                tip += QLatin1Char('\n') + FirstLine(note);
        }
        return tip;
    });
}

void TMainForm::ReadPaschaliaSetting(const TIniFile &ini, const QString &section)
{
    FPaschalia = PaschaliaFromSetting(ini.ReadInteger(section, kPaschaliaKey, 0));
    PaschaliaAction(FPaschalia)->setChecked(true); // the group unchecks the others
}

void TMainForm::WritePaschaliaSetting(TIniFile &ini, const QString &section)
{
    // "Нет" is the default.
    WriteIntegerOnceChanged(ini, section, kPaschaliaKey, static_cast<int>(FPaschalia),
                            static_cast<int>(Paschalia::None));
}
