// SPDX-License-Identifier: GPL-3.0-or-later
// Both layers may be shown with "Показывать график": a shift's colour then
// fills the cell and a work day of that schedule shows as a strip of its
// colour along the cell's top edge.
#include "app/worktime/WorkTimeLayer.h"

#include "app/CalendarWindow.h"
#include "app/MonthPlacement.h"
#include "app/commands/ImportProductionCommand.h"

#include "calendar/DayToolTip.h"
#include "calendar/ShiftSummary.h"
#include "marks/MarkFiles.h"
#include "marks/MonthNames.h"
#include "marks/ProductionCalendar.h"
#include "marks/ProductionImport.h"
#include "marks/ProductionWorkCalendar.h"
#include "marks/PublishedImport.h"
#include "marks/ShiftFile.h"
#include "marks/ShiftsDialog.h"
#include "marks/StringR.h"
#include "marks/WorkNormDialog.h"
#include "platform/DialogForm.h"
#include "platform/Files.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/MessageBoxes.h"
#include "platform/ProfileCache.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>
#include <set>

namespace {

const QString kProductionKey = QStringLiteral("ShowProduction");
// The country the production calendar follows: its code, written only once
// it is not Russia.
const QString kCountryKey = QStringLiteral("ProductionCountry");

// The years of the new style a production day is shown for: those its file
// can hold.
constexpr int kFirstProductionYear = 1;
constexpr int kLastProductionYear = 9999;

// JDN of day `day` (1..31) of `month` (0..11) of a grid's year, in the style shown.
std::int32_t JdnOfCell(std::int32_t year, std::uint8_t month, int day, bool oldStyle)
{
    return JdnFromDate({year, month + 1, day}, oldStyle);
}

// The new-style date of a JDN when the production calendar covers it.
std::optional<QDate> ProductionDate(std::int32_t jdn)
{
    const QDate date = QDate::fromJulianDay(jdn);
    if (!date.isValid() || date.year() < kFirstProductionYear || date.year() > kLastProductionYear)
        return std::nullopt;
    return date;
}

// The summary of my crew's shifts: a span to choose (the chosen month, its
// quarter, its year) and the lines of its summary.
class TFormShiftSummary : public QDialog {
public:
    TFormShiftSummary(std::shared_ptr<const ShiftSchedule> schedule,
                      std::shared_ptr<const ProductionCalendar> production, std::int32_t year,
                      int month, bool oldStyle, QWidget *parent)
        : QDialog(parent), m_schedule(std::move(schedule)),
          m_calendar(ProductionWorkCalendar(production)), m_year(year), m_month(month),
          m_oldStyle(oldStyle)
    {
        // Which calendar the norm comes from, and a year it knows no decree of.
        QString normSource =
            QStringLiteral("Производственный календарь: ") + CountryName(production->Country());
        if (const QString source = YearSourceText(*production, year); !source.isEmpty())
            normSource += QStringLiteral("; ") + source;
        // The norm line itself says when it is no decree's.
        if (production->YearSource(year) == ProductionYearSource::LabourCode)
            m_normEstimate = QStringLiteral("по закону, без постановления");
        else if (production->YearSource(year) == ProductionYearSource::None)
            m_normEstimate = QStringLiteral("нет данных за %1 год").arg(year);
        setObjectName(QStringLiteral("ShiftSummaryForm"));
        setWindowTitle(QStringLiteral("Итоги смен"));
        const ShiftCrew &crew = m_schedule->Crews[std::size_t(m_schedule->MyCrew)];
        lCrew = new QLabel(crew.Name, this);
        lCrew->setObjectName(QStringLiteral("lCrew"));
        cbSpan = new QComboBox(this);
        cbSpan->setObjectName(QStringLiteral("cbSpan"));
        const QString yearText = QString::number(EnteredYear(year));
        cbSpan->addItems({QStringLiteral("%1 %2 г.").arg(kMonthNames[month - 1], yearText),
                          QStringLiteral("%1 квартал %2 г.").arg((month - 1) / 3 + 1).arg(yearText),
                          QStringLiteral("%1 год").arg(yearText)});
        lSummary = new QLabel(this);
        lNormSource = new QLabel(normSource, this);
        lNormSource->setObjectName(QStringLiteral("lNormSource"));
        lSummary->setObjectName(QStringLiteral("lSummary"));
        lSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
        btnClose = new QPushButton(QStringLiteral("Закрыть"), this);
        btnClose->setObjectName(QStringLiteral("btnClose"));
        btnClose->setDefault(true);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(lCrew);
        layout->addWidget(cbSpan);
        layout->addWidget(lSummary);
        layout->addWidget(lNormSource);
        layout->addWidget(btnClose, 0, Qt::AlignRight);
        connect(cbSpan, &QComboBox::activated, this, platform::Guarded([this] { ShowSpan(); }));
        connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
        ShowSpan();
    }

    QLabel *lCrew = nullptr;
    QComboBox *cbSpan = nullptr;
    QLabel *lSummary = nullptr;
    QLabel *lNormSource = nullptr; // the country, and a year without a decree
    QPushButton *btnClose = nullptr;

private:
    void ShowSpan()
    {
        const ShiftSchedule &s = *m_schedule;
        ShiftSummary summary;
        switch (cbSpan->currentIndex()) {
        case 1:
            summary = QuarterShiftSummary(s, s.MyCrew, m_year, (m_month - 1) / 3 + 1, m_oldStyle,
                                          m_calendar);
            break;
        case 2:
            summary = YearShiftSummary(s, s.MyCrew, m_year, m_oldStyle, m_calendar);
            break;
        default:
            summary = MonthShiftSummary(s, s.MyCrew, m_year, m_month, m_oldStyle, m_calendar);
            break;
        }
        lSummary->setText(ShiftSummaryLines(s, summary, m_normEstimate).join(QLatin1Char('\n')));
    }

    std::shared_ptr<const ShiftSchedule> m_schedule;
    WorkCalendar m_calendar;
    QString m_normEstimate; // empty when a decree gives the year's norm
    std::int32_t m_year;
    int m_month;
    bool m_oldStyle;
};

} // namespace

WorkTimeLayer::WorkTimeLayer(CalendarWindow &window, QObject *parent)
    : WindowFeature(window, parent)
{
    // After the schedule's items, before the legend and the Paschalia.
    const auto add = [&](const QString &text, const char *name) {
        return window.AddMenuItem(MenuPlace::ServiceWorkTime, text, name);
    };
    mnProduction = add(QStringLiteral("Производственный календарь"), "mnProduction");
    mnProduction->setCheckable(true);
    mnProductionCountry = window.AddSubmenu(
        MenuPlace::ServiceWorkTime, QStringLiteral("Страна: Россия"), "mnProductionCountry");
    auto *countries = new QActionGroup(mnProductionCountry);
    for (const ProductionCountry country : kProductionCountries) {
        QAction *item = mnProductionCountry->addAction(CountryName(country));
        item->setObjectName(QStringLiteral("mnCountry_") + CountryCode(country));
        item->setCheckable(true);
        countries->addAction(item);
        connect(item, &QAction::triggered, this,
                platform::Guarded([this, country] { ChooseProductionCountry(country); }));
    }
    mnWorkNorm = add(QStringLiteral("Норма рабочего времени…"), "mnWorkNorm");
    mnImportProduction =
        add(QStringLiteral("Импорт производственного календаря…"), "mnImportProduction");
    mnShifts = add(QStringLiteral("График смен…"), "mnShifts");
    mnShiftSummary = add(QStringLiteral("Итоги смен…"), "mnShiftSummary");
    mnShiftSummary->setEnabled(false); // until a fill finds a schedule
    using platform::Guarded;
    connect(mnProduction, &QAction::triggered, this, Guarded([this] { mnProductionClick(); }));
    connect(mnWorkNorm, &QAction::triggered, this, Guarded([this] { mnWorkNormClick(); }));
    connect(mnImportProduction, &QAction::triggered, this,
            Guarded([this] { mnImportProductionClick(); }));
    ChooseProductionCountry(ProductionCountry::Russia);
    connect(mnShifts, &QAction::triggered, this, Guarded([this] { mnShiftsClick(); }));
    connect(mnShiftSummary, &QAction::triggered, this, Guarded([this] { mnShiftSummaryClick(); }));
}

void WorkTimeLayer::ReadSettings(const TIniFile &ini, const QString &section)
{
    mnProduction->setChecked(ini.ReadBool(section, kProductionKey, false));
    ChooseProductionCountry(CountryOfCode(ini.ReadString(section, kCountryKey, QString()))
                                .value_or(ProductionCountry::Russia));
}

void WorkTimeLayer::WriteSettings(TIniFile &ini, const QString &section) const
{
    WriteBoolOnceChanged(ini, section, kProductionKey, mnProduction->isChecked());
    if (FProductionCountry != ProductionCountry::Russia || ini.ValueExists(section, kCountryKey))
        ini.WriteString(section, kCountryKey, CountryCode(FProductionCountry));
}

void WorkTimeLayer::ChooseProductionCountry(ProductionCountry country)
{
    const bool changed = country != FProductionCountry;
    FProductionCountry = country;
    mnProductionCountry->setTitle(QStringLiteral("Страна: ") + CountryName(country));
    for (QAction *item : mnProductionCountry->actions())
        item->setChecked(item->objectName().endsWith(CountryCode(country)));
    if (changed && mnProduction->isChecked())
        Window.FillGridsAgain();
}

std::shared_ptr<const ProductionCalendar> WorkTimeLayer::CurrentProduction() const
{
    return CurrentProductionCalendar(Window.DataFile(ProductionFileNameOf(FProductionCountry)),
                                     FProductionCountry);
}

void WorkTimeLayer::mnImportProductionClick()
{
    QFileDialog open(Window.DialogParent(), QStringLiteral("Импорт производственного календаря"),
                     Window.DataFolder(),
                     QStringLiteral("Производственный календарь (*.xml *.json *.ics);;"
                                    "Все файлы (*)"));
    open.setObjectName(QStringLiteral("ImportProductionDialog"));
    open.setAcceptMode(QFileDialog::AcceptOpen);
    open.setFileMode(QFileDialog::ExistingFiles);
    open.setOption(QFileDialog::DontUseNativeDialog);
    if (open.exec() != QDialog::Accepted || open.selectedFiles().isEmpty())
        return;
    const QStringList files = open.selectedFiles();
    const QString target = Window.DataFile(ProductionFileNameOf(FProductionCountry));
    // An iCalendar file is read as the iCalendar import reads it.
    if (files.size() == 1 &&
        PublishedFormOf(platform::ReadWholeFile(files.front()).value_or(QByteArray())) ==
            PublishedForm::ICalendar) {
        StartCommand<ImportProductionCommand>(Window, this, files.front(), target);
        return;
    }
    const PublishedImportOutcome outcome = ImportPublishedFiles(
        files, Window.DataFolder(), FProductionCountry, [this](const QStringList &years) {
            return platform::ConfirmBox(
                QStringLiteral("Производственный календарь уже содержит %1 (%2). Заменить "
                               "прочитанным?")
                    .arg(years.size() == 1 ? QStringLiteral("год") : QStringLiteral("годы"),
                         years.join(QStringLiteral("; "))));
        });
    if (!outcome.ok) {
        platform::ShowErrorBox(outcome.message);
        return;
    }
    Window.FillGridsAgain(); // the days show at once while the layer is shown
    platform::ShowMessage(outcome.message);
}

void WorkTimeLayer::mnProductionClick()
{
    Window.FillGridsAgain();
}

void WorkTimeLayer::mnWorkNormClick()
{
    // The month of the framed day, as a month of the new style: the decrees
    // count new-style months in either style.
    int year = Window.ChosenYear().Year;
    int month = Window.ChosenMonth() + 1;
    if (const std::optional<QDate> framed = Window.FramedDate()) {
        const QDate date = QDate::fromJulianDay(
            JdnFromDate({framed->year(), framed->month(), framed->day()}, Window.OldStyle()));
        year = date.year();
        month = date.month();
    }
    if (year < kFirstProductionYear || year > kLastProductionYear) {
        platform::ShowMessage(QStringLiteral("Норма рабочего времени считается для лет с %1 по %2.")
                                  .arg(kFirstProductionYear)
                                  .arg(kLastProductionYear));
        return;
    }
    ShowWorkNorm([this] { return CurrentProduction(); }, year, month, Window.DialogParent(),
                 [this] { mnImportProductionClick(); });
}

void WorkTimeLayer::mnShiftsClick()
{
    if (!ShowShifts(Window.DataFolder(), Window.Today(), Window.DialogParent()))
        return;
    FShiftsRead = {}; // read again, whatever the file's stamp says
    Window.FillGridsAgain();
}

void WorkTimeLayer::mnShiftSummaryClick()
{
    const std::shared_ptr<const ShiftSchedule> schedule = CurrentShifts();
    if (!schedule)
        return;
    TFormShiftSummary form(schedule, CurrentProduction(), Window.ChosenYear().Year,
                           Window.ChosenMonth() + 1, Window.OldStyle(), Window.DialogParent());
    form.exec();
}

std::shared_ptr<const ShiftSchedule> WorkTimeLayer::CurrentShifts()
{
    // The profile cache looks at the file's stamp once per refill of the
    // grids (and at every call outside one): a refill of six grids asks the
    // file system once, and a file changed outside shows at the next refill.
    const QString fileName = Window.DataFile(kShiftsFileName);
    std::shared_ptr<const platform::ProfileDocument> document =
        platform::CurrentProfileDocument(fileName);
    if (FShiftsRead.known && FShiftsRead.document == document)
        return FShiftsRead.schedule;
    FShiftsRead = {true, std::move(document), nullptr};
    if (!FShiftsRead.document)
        return nullptr;
    // A damaged file shows nothing here; the dialog says what is wrong.
    FShiftsRead.schedule = ShownShiftSchedule(fileName, std::int32_t(Window.Today().toJulianDay()));
    return FShiftsRead.schedule;
}

void WorkTimeLayer::Paint(const LayerMonth &month, GridContent &content)
{
    const TMonth &shown = month.table.Months[month.month];
    if (mnProduction->isChecked()) {
        // Days off in the colour of Sundays, working Saturdays and Sundays in
        // the colour of weekdays, the shortened days marked.
        const std::shared_ptr<const ProductionCalendar> calendar = CurrentProduction();
        for (int d = 1; d <= shown.Days; ++d) {
            const std::optional<QDate> date =
                ProductionDate(JdnOfCell(month.table.Year, month.month, d, month.oldStyle));
            if (!date)
                continue;
            const WorkDayKind kind = calendar->Day(*date).kind;
            const DayCell cell = CellOfDay(d - 1, shown.FirstDay);
            std::uint32_t &colour = content.colours[cell.weekday][cell.week];
            if (kind == WorkDayKind::DayOff)
                colour = clRed;
            else if (kind == WorkDayKind::WorkingWeekend || kind == WorkDayKind::Shortened)
                colour = clWindowText; // a working Sunday loses the red of Sundays
            content.shortened[cell.weekday][cell.week] = kind == WorkDayKind::Shortened;
        }
    }

    // My crew's shifts of shifts.ini.
    const std::shared_ptr<const ShiftSchedule> schedule = CurrentShifts();
    mnShiftSummary->setEnabled(schedule != nullptr);
    if (!schedule)
        return;
    const std::int32_t first = JdnOfCell(month.table.Year, month.month, 1, month.oldStyle);
    const std::array<ShiftDay, 31> days =
        MonthShifts(*schedule, schedule->MyCrew, first, shown.Days);
    for (int d = 0; d < shown.Days; ++d) {
        const ShiftDay &day = days[std::size_t(d)];
        if (day.Kind < 0 || day.Kind >= int(schedule->Kinds.size()))
            continue;
        const ShiftKind &kind = schedule->Kinds[std::size_t(day.Kind)];
        const DayCell cell = CellOfDay(d, shown.FirstDay);
        content.shifts[cell.weekday][cell.week] = {kind.Colour, kind.ShortName, day.Overridden,
                                                   day.Kind};
    }
}

std::function<QStringList(std::int32_t day)> WorkTimeLayer::WorkDayLines() const
{
    std::shared_ptr<const ProductionCalendar> calendar;
    if (mnProduction->isChecked())
        calendar = CurrentProduction();
    // The names of imported days kept beside jobdates.ini and beside the
    // mark file the grids show, when that is another.
    QStringList namesFiles = {DayNamesFileFor(Window.DataFile(kJobDatesFileName))};
    const QString markFile = Window.MarkFile();
    if (!markFile.isEmpty() && !namesFiles.contains(DayNamesFileFor(markFile)))
        namesFiles << DayNamesFileFor(markFile);
    return [calendar, namesFiles, schedule = FShiftsRead.schedule](std::int32_t jdn) {
        QStringList lines;
        if (const std::optional<QDate> date = ProductionDate(jdn)) {
            if (calendar) {
                const QString line = calendar->ToolTipLine(*date);
                if (!line.isEmpty())
                    lines << line;
            }
            for (const QString &file : namesFiles) {
                const QString name = ReadDayName(file, *date);
                if (!name.isEmpty() && !lines.contains(name))
                    lines << name;
            }
        }
        if (schedule)
            lines << ShiftToolTipLines(*schedule, jdn);
        return lines;
    };
}

DaySaying WorkTimeLayer::Say(const LayerMonth &month) const
{
    // The production calendar, an imported day's name, every crew's shift:
    // the same lines in the tooltip and in the day's name.
    const auto lines = [workDay = WorkDayLines(), year = month.table.Year, number = month.month + 1,
                        oldStyle = month.oldStyle](std::uint8_t day) {
        return workDay(JdnFromDate({year, number, day}, oldStyle));
    };
    DaySaying saying;
    saying.toolTip = lines;
    saying.words = [lines](std::uint8_t day, const GridContent &) { return lines(day); };
    return saying;
}

QString WorkTimeLayer::PrintedTitle() const
{
    // The crew whose shifts the cells show, as the last fill read them.
    const std::shared_ptr<const ShiftSchedule> schedule = FShiftsRead.schedule;
    if (!schedule || schedule->MyCrew < 0 ||
        std::size_t(schedule->MyCrew) >= schedule->Crews.size())
        return QString();
    const QString name = schedule->Crews[std::size_t(schedule->MyCrew)].Name;
    return name.isEmpty() ? QString() : QStringLiteral("бригада «%1»").arg(name);
}

void WorkTimeLayer::AddLegend(const std::vector<const GridContent *> &shown,
                              std::vector<LegendEntry> &entries) const
{
    const auto sample = LegendSample;
    if (mnProduction->isChecked()) {
        CellLook dayOff = sample();
        dayOff.colour = clRed;
        const QString country = FProductionCountry == ProductionCountry::Russia
                                    ? QString()
                                    : QStringLiteral(" (%1)").arg(CountryName(FProductionCountry));
        entries.push_back(
            {dayOff, QStringLiteral("Выходной по производственному календарю") + country});
        CellLook shortened = sample();
        shortened.shortened = true;
        entries.push_back({shortened, QStringLiteral("Сокращённый день")});
        // Each year shown that has no decree says so, and the import is at hand.
        std::set<int> years;
        for (const TMonthObj *grid : Window.Grids())
            if (grid->GridYear >= 1 && grid->GridYear <= 9999)
                years.insert(grid->GridYear);
        const std::shared_ptr<const ProductionCalendar> calendar = CurrentProduction();
        bool offered = false;
        for (const int year : years) {
            const QString text = YearSourceText(*calendar, year);
            if (text.isEmpty())
                continue;
            entries.push_back({sample(), text, LegendEntry::Form::Text});
            offered = true;
        }
        if (offered)
            entries.push_back({sample(), QStringLiteral("Загрузить постановление…"),
                               LegendEntry::Form::Link,
                               [import = mnImportProduction] { import->trigger(); }});
    }
    const std::shared_ptr<const ShiftSchedule> schedule = FShiftsRead.schedule;
    if (!schedule)
        return;
    // The kinds my crew has in the months shown, in the schedule's order.
    std::vector<bool> used(schedule->Kinds.size(), false);
    bool overridden = false;
    for (const GridContent *content : shown) {
        for (std::size_t d = 0; d < content->shifts.size(); ++d) {
            for (std::size_t w = 0; w < content->shifts[d].size(); ++w) {
                const ShiftMark &mark = content->shifts[d][w];
                if (content->days[d][w] == 0 || mark.tint == kNoMark)
                    continue;
                if (mark.kind >= 0 && std::size_t(mark.kind) < used.size())
                    used[std::size_t(mark.kind)] = true;
                overridden = overridden || mark.overridden;
            }
        }
    }
    for (std::size_t k = 0; k < used.size(); ++k) {
        if (!used[k])
            continue;
        const ShiftKind &kind = schedule->Kinds[k];
        CellLook look = sample();
        look.shift = {kind.Colour, kind.ShortName, false};
        entries.push_back({look, kind.Name});
    }
    if (overridden) {
        CellLook look = sample();
        for (std::size_t k = 0; k < used.size(); ++k)
            if (used[k] && schedule->Kinds[k].Absence)
                look.shift = {schedule->Kinds[k].Colour, schedule->Kinds[k].ShortName, true};
        if (look.shift.tint == kNoMark)
            look.shift = {schedule->Kinds.front().Colour, schedule->Kinds.front().ShortName, true};
        entries.push_back({look, QStringLiteral("Смена задана вручную")});
    }
}
