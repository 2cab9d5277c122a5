// SPDX-License-Identifier: GPL-3.0-or-later
// Construction of the main window, its settings, its layouts, activation and exit.
#include "app/MainForm.h"

#include "platform/LabelButton.h"

#include "app/DateTools.h"
#include "app/GridFill.h"
#include "app/GridLayer.h"
#include "app/MainLayout.h"
#include "app/MenuPlaces.h"
#include "app/NoteDay.h"
#include "app/NoteMemo.h"
#include "app/NoteRecovery.h"
#include "app/WindowFeatures.h"
#include "app/YearBoxKeys.h"
#include "app/YearSteps.h"
#include "app/autostart/StartAtLogin.h"
#include "app/daykeys/DayKeys.h"
#include "app/daymenu/DayMenu.h"
#include "app/feasts/FeastLayer.h"
#include "app/gotodate/GoToDate.h"
#include "app/help/HelpGuide.h"
#include "app/icalendar/ICalendarFiles.h"
#include "app/legend/LegendStrip.h"
#include "app/monthnotes/MonthNotesPanel.h"
#include "app/notes/NoteMarks.h"
#include "app/noteundo/NoteUndo.h"
#ifdef ORVALEN_SYNC
#include "app/sync/SyncFeature.h"
#endif
#include "app/print/PrintSheets.h"
#include "app/reminders/ReminderFeature.h"
#include "app/schedule/ScheduleLayer.h"
#include "app/search/FindNote.h"
#include "app/today/TodayFeature.h"
#include "app/weeks/WeekNumbers.h"
#include "app/worktime/WorkTimeLayer.h"
#include "calendar/DayToolTip.h"
#include "marks/MarkFiles.h"
#include "marks/MonthNames.h"
#include "marks/StringR.h"
#include "platform/Controls.h"
#include "platform/DatePicker.h"
#include "platform/DateText.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/Glyphs.h"
#include "platform/GroupBoxFrame.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/MessageBoxes.h"
#include "platform/RadioGroup.h"
#include "platform/SignedDigits.h"
#include "platform/UpDown.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace {

const QString kSettingsSection = QStringLiteral("Settings");
// "1" while the year layout is shown; "CalendarStyle" then keeps the layout
// of months shown before it.
const QString kYearLayoutKey = QStringLiteral("YearLayout");

// The days run down the grids unless the settings say otherwise.
constexpr int kDefaultDaysMode = 0;

// A setting of two states: 0 or 1 as read, anything else the default.
int SwitchSetting(int value, int defaultValue)
{
    return value == 0 || value == 1 ? value : defaultValue;
}

template <class W> W *Named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QToolButton *GlyphButton(QWidget *parent, const char *name, const QRect &place, const QIcon &icon,
                         const QString &hint)
{
    auto *button = Named(new QToolButton(parent), name);
    button->setGeometry(place);
    button->setIcon(icon);
    button->setIconSize(place.size() - QSize(6, 6));
    button->setToolTip(hint);
    button->setAutoRaise(false);
    return button;
}

// Its size is measured once the window's faces are set (ApplyFonts).
QLabel *PlacedLabel(QWidget *parent, const char *name, int left, int top, const QString &text)
{
    return platform::MakeLabel(parent, QLatin1String(name), QRect(QPoint(left, top), QSize()),
                               text);
}

// A click is a left-button release inside the widget that got the press.
bool IsClick(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    auto *widget = qobject_cast<QWidget *>(watched);
    return mouse->button() == Qt::LeftButton && widget &&
           widget->rect().contains(mouse->position().toPoint());
}

// The window's commands keep their keys while a text box has the focus: a
// box takes Ctrl+Home to move its caret, and on X11 Ctrl+E to go to the end
// of its line, so "Сегодня" or "Записать..." did nothing while a day, the
// year or a date field was focused (as after a dialog closes and the focus
// lands on a new day). A key the box edits or copies with stays the box's.
class WindowKeysOverTextBoxes : public QObject {
public:
    explicit WindowKeysOverTextBoxes(QWidget *window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        const auto *box = qobject_cast<const QLineEdit *>(watched);
        if (!box || box->window() != m_window)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        for (const QKeySequence::StandardKey editing :
             {QKeySequence::Copy, QKeySequence::SelectAll, QKeySequence::Cut, QKeySequence::Paste,
              QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Delete}) {
            if (key->matches(editing))
                return false;
        }
        const QKeySequence pressed(key->keyCombination());
        for (const QAction *command : m_window->findChildren<QAction *>()) {
            if (command->isEnabled() && command->shortcuts().contains(pressed))
                return true; // kept from the box: the command's shortcut runs
        }
        return false;
    }

private:
    QWidget *m_window;
};

// The year layout's key came to calendar.ini among the features' keys: it
// is read and written in its turn, so that a file gets its keys in the order
// it always did. Only once the year is shown is it written.
class YearLayoutKey : public WindowFeature {
public:
    YearLayoutKey(TMainForm &form, QObject *parent)
        : WindowFeature(form.Switchboard(), parent), m_form(form)
    {
    }
    void ReadSettings(const TIniFile &ini, const QString &section) override
    {
        if (ini.ReadBool(section, kYearLayoutKey, false))
            m_form.cboxCalendarStyle->setCurrentIndex(kLayoutYear);
    }
    void WriteSettings(TIniFile &ini, const QString &section) const override
    {
        WriteBoolOnceChanged(ini, section, kYearLayoutKey, m_form.YearLayout());
    }

private:
    TMainForm &m_form;
};

// The value stays at its place unless the caption's face is wider than
// MS Sans Serif, which the places were measured for, and would run into it.
void FollowCaption(const QLabel *caption, QLabel *value, int placedLeft)
{
    value->move(std::max(placedLeft, caption->geometry().right() + 3), value->y());
}

// What FActivation remembers of a grid.
GridState StateOf(const TMonthObj *grid)
{
    if (!grid)
        return {};
    return {grid, grid->Day, grid->MonthName, grid->GridYear};
}

} // namespace

TMainForm::TMainForm(const QString &appDir, const QDate &today, QWidget *parent)
    : QMainWindow(parent), FAppDir(appDir), FFill(std::make_unique<GridFill>(*this)), FToday(today)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(platform::kApplicationTitle);
    // A fixed single border: caption, system menu and minimise, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    BuildMenu();
    BuildPanels();
    WireHandlers();
    RegisterFeatures();
    FormCreate();
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

TMainForm::~TMainForm()
{
    FormDestroy();
}

// --- construction -------------------------------------------------------

void TMainForm::RegisterFeatures()
{
    // One line each, in the order their keys are written to calendar.ini
    // and their menu items enter a place they share; their layers stand in
    // the order of their places (GridLayer::Place).
    FFeatures.Register<FeastLayer>(FSwitchboard, this);
    FFeatures.Register<LegendStrip>(FSwitchboard, this);
    FFeatures.Register<WorkTimeLayer>(FSwitchboard, this);
    FFeatures.Add(new YearLayoutKey(*this, this));
    FFeatures.Register<WeekNumbers>(FSwitchboard, this);
    FFeatures.Register<ScheduleLayer>(FSwitchboard, this);
    FFeatures.Register<NoteMarks>(FSwitchboard, this);
    FFeatures.Register<ICalendarFiles>(FSwitchboard, this);
    FFeatures.Register<PrintSheets>(FSwitchboard, this);
    FFeatures.Register<FindNote>(FSwitchboard, this); // its command first beside the note command
    FFeatures.Register<ReminderFeature>(FSwitchboard, this);
    FFeatures.Register<StartAtLogin>(FSwitchboard, this);
    FFeatures.Register<NoteUndo>(FSwitchboard, this);
    FFeatures.Register<TodayFeature>(FSwitchboard, this); // before "Перейти к дате…"
    FFeatures.Register<GoToDate>(FSwitchboard, this);
    FFeatures.Register<DayKeys>(FSwitchboard, this);
    FFeatures.Register<HelpGuide>(FSwitchboard, this);
#ifdef ORVALEN_SYNC
    FFeatures.Register<SyncFeature>(FSwitchboard, this);
#endif
}

void TMainForm::BuildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    mnFile = Named(bar->addMenu(QStringLiteral("&Файл")), "mnFile");
    mnOpen = Named(mnFile->addAction(QStringLiteral("Открыть…")), "mnOpen");
    mnOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnRecordNote = Named(mnFile->addAction(QStringLiteral("Запомнить заметку")), "mnRecordNote");
    mnRecordNote->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnSave = Named(mnFile->addAction(QStringLiteral("Записать…")), "mnSave");
    mnSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    mnLine00 = Named(mnFile->addSeparator(), "mnLine00");
    mnExit = Named(mnFile->addAction(QStringLiteral("&Выход")), "mnExit");
    mnExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    mnService = Named(bar->addMenu(QStringLiteral("&Сервис")), "mnService");
    mnDateNumber = Named(mnService->addAction(QStringLiteral("Число дня…")), "mnDateNumber");
    mnDates = Named(mnService->addAction(QStringLiteral("Даты…")), "mnDates");
    mnPeriod = Named(mnService->addAction(QStringLiteral("Период…")), "mnPeriod");
    mnQuestion = Named(bar->addMenu(QStringLiteral("&?")), "mnQuestion");
    mnAbout = Named(mnQuestion->addAction(QStringLiteral("О программе…")), "mnAbout");
    FSwitchboard.PlaceMenus(MenuPlaces::Menus{mnFile, mnService, mnRecordNote, mnSave, mnLine00,
                                              mnDateNumber, mnQuestion, mnAbout});
}

void TMainForm::BuildPanels()
{
    auto *client = Named(new QWidget(this), "ClientArea");
    // The program's face from the start: every panel widget is born with it,
    // so none measures itself in the system's face first (which loads that
    // face for nothing) only to be measured again when ApplyFonts runs.
    client->setFont(platform::ProgramFont());
    setCentralWidget(client);
    EventPanel = Named(new QFrame(client), "EventPanel");
    EventPanel->setFrameShape(QFrame::NoFrame);
    MainPanel = Named(new QFrame(client), "MainPanel");
    MainPanel->setFrameShape(QFrame::NoFrame);
    MainPanel->setAutoFillBackground(true); // covers the event panel at 510
    BuildMainPanel();
    BuildEventPanel();
    client->installEventFilter(this); // panels follow every size change
}

void TMainForm::BuildMainPanel()
{
    rgModeDays = Named(new platform::RadioGroup(MainPanel), "rgModeDays");
    rgModeDays->setGeometry(0, 0, 96, 49);
    rgModeDays->setTitle(QStringLiteral(" Дни по "));
    rgModeDays->SetItems({QStringLiteral("вертикали"), QStringLiteral("горизонтали")});

    rgStyle = Named(new platform::RadioGroup(MainPanel), "rgStyle");
    rgStyle->setGeometry(98, 0, 72, 49);
    rgStyle->setTitle(QStringLiteral(" Стиль "));
    rgStyle->SetItems({QStringLiteral("Новый"), QStringLiteral("Старый")});
    rgStyle->SetItemIndex(0);

    ComboMonth = Named(new QComboBox(MainPanel), "ComboMonth");
    ComboMonth->setGeometry(172, 5, 94, 21);
    ComboMonth->addItems(kMonthNames);
    ComboMonth->setMaxVisibleItems(12);

    edYear = Named(new QLineEdit(QStringLiteral("0"), MainPanel), "edYear");
    edYear->setGeometry(270, 5, 50, 21);
    // Digits with a minus only in front: a year before 1 is typed as "-44".
    edYear->setValidator(new platform::SignedDigitsValidator(6, edYear));
    edYear->setToolTip(QStringLiteral("Год от %1 до %2 (года 0 нет); ввод — Enter")
                           .arg(kFirstYear)
                           .arg(kLastYear));
    udYear = Named(new platform::UpDown(MainPanel), "udYear");
    udYear->setGeometry(320, 5, 15, 21);
    udYear->SetMin(-32768);
    udYear->SetMax(32767);
    udYear->SetAssociate(edYear);
    udYear->SetPosition(0);

    cboxCalendarStyle = Named(new QComboBox(MainPanel), "cboxCalendarStyle");
    cboxCalendarStyle->setGeometry(172, 27, 164, 21);
    cboxCalendarStyle->addItems({QStringLiteral("1 месяц"), QStringLiteral("3 месяца"),
                                 QStringLiteral("6 месяцев"), QStringLiteral("Год")});

    lYearLeap = PlacedLabel(MainPanel, "lYearLeap", 340, -1, QStringLiteral("Дней в году:"));
    lYearDaysCnt = PlacedLabel(MainPanel, "lYearDaysCnt", 406, -1, QStringLiteral("365"));
    lDaysLeap = PlacedLabel(MainPanel, "lDaysLeap", 340, 11, QStringLiteral("Помеченных дней:"));
    // Empty until the first fill counts the marked days of the chosen month.
    lCountDays = PlacedLabel(MainPanel, "lCountDays", 431, 11, QString());
    lYearDaysCnt->setToolTip(QStringLiteral("Число дней в выбранном году"));
    lCountDays->setToolTip(
        QStringLiteral("Число дней выбранного месяца, отмеченных синим (jobdates.ini)"));
    udYear->setToolTip(QStringLiteral("Год назад / вперёд (стрелки вверх и вниз)"));
    ComboMonth->setToolTip(QStringLiteral("Месяц"));
    cboxCalendarStyle->setToolTip(QStringLiteral("Сколько месяцев показывать"));

    btnDateNumber = GlyphButton(MainPanel, "btnDateNumber", {340, 25, 24, 24},
                                platform::GlyphDateNumber(), QStringLiteral("Число дня…"));
    btnDates = GlyphButton(MainPanel, "btnDates", {364, 25, 24, 24}, platform::GlyphDates(),
                           QStringLiteral("Даты…"));
    btnPeriod = GlyphButton(MainPanel, "btnPeriod", {388, 25, 24, 24}, platform::GlyphPeriod(),
                            QStringLiteral("Период…"));
    bbtnOpen = GlyphButton(MainPanel, "bbtnOpen", {412, 25, 24, 24}, platform::GlyphOpen(),
                           QStringLiteral("Открыть указанный файл раскраски дат (синим цветом)"));
    // Named for a screen reader: a picture or an arrow says nothing to it.
    btnDateNumber->setAccessibleName(QStringLiteral("Число дня"));
    btnDates->setAccessibleName(QStringLiteral("Даты"));
    btnPeriod->setAccessibleName(QStringLiteral("Период"));
    bbtnOpen->setAccessibleName(QStringLiteral("Открыть файл раскраски дат"));
    edYear->setAccessibleName(QStringLiteral("Год"));
    udYear->setAccessibleName(QStringLiteral("Год назад или вперёд"));
    udYear->SetArrowNames(QStringLiteral("Год вперёд"), QStringLiteral("Год назад"));
    bbtnEvent = Named(new QToolButton(MainPanel), "bbtnEvent");
    bbtnEvent->setGeometry(480, 0, 22, 49);
    bbtnEvent->setText(QStringLiteral("<<"));
    bbtnEvent->setToolTip(QStringLiteral("Показать или скрыть заметки"));
    bbtnEvent->setAccessibleName(QStringLiteral("Показать или скрыть заметки")); // not "<<"

    gbGroupYear = Named(new platform::KeptFrameGroupBox(MainPanel), "gbGroupYear");
    gbGroupYear->installEventFilter(this);
}

void TMainForm::BuildEventPanel()
{
    DatesPanel = Named(new QFrame(EventPanel), "DatesPanel");
    DatesPanel->setGeometry(0, 0, 60, 27);
    DatesPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ldate1 = PlacedLabel(DatesPanel, "ldate1", 2, 1, QStringLiteral("дата 1"));
    ldate2 = PlacedLabel(DatesPanel, "ldate2", 2, 13, QStringLiteral("дата 2"));
    ldate1->setToolTip(RememberedDayToolTip(1, QString()));
    ldate2->setToolTip(RememberedDayToolTip(2, QString()));
    for (QLabel *label : {ldate1, ldate2}) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    ActAsButton(ldate1, RememberedDayName(1, QString()),
                [this] { platform::RunGuarded([this] { ldate1Click(); }); });
    ActAsButton(ldate2, RememberedDayName(2, QString()),
                [this] { platform::RunGuarded([this] { ldate2Click(); }); });
    bbtnEventRecord =
        GlyphButton(EventPanel, "bbtnEventRecord", {63, 0, 64, 26}, platform::GlyphAdd(),
                    QStringLiteral("Запомнить заметку (Ctrl+S)"));
    dtpEvent = Named(new platform::DatePicker(EventPanel), "dtpEvent");
    bbtnEventRecord->setAccessibleName(QStringLiteral("Запомнить заметку"));
    dtpEvent->setGeometry(0, 28, 128, 21);
    dtpEvent->setToolTip(kNoteDateHint);
    dtpEvent->FocusBox()->setAccessibleName(QStringLiteral("Дата заметки"));
}

void TMainForm::ApplyFonts()
{
    gbGroupYear->setFont(platform::ProgramFont(true));
    rgModeDays->setFont(platform::ProgramFont());
    const QList<QWidget *> sharing = {
        rgStyle,    ComboMonth, edYear,        cboxCalendarStyle, lYearLeap, lYearDaysCnt,
        lDaysLeap,  lCountDays, btnDateNumber, btnDates,          btnPeriod, bbtnOpen,
        EventPanel, bbtnEvent,  dtpEvent,      bbtnEventRecord,   ldate1,    ldate2};
    for (QWidget *widget : sharing)
        widget->setFont(rgModeDays->font());
    for (QLabel *label : {lYearLeap, lYearDaysCnt, lDaysLeap, lCountDays, ldate1, ldate2})
        label->adjustSize();
    FollowCaption(lYearLeap, lYearDaysCnt, 406);
    FollowCaption(lDaysLeap, lCountDays, 431);
}

void TMainForm::WireHandlers()
{
    using platform::Guarded;
    connect(mnOpen, &QAction::triggered, this, Guarded([this] { mnOpenClick(); }));
    connect(mnSave, &QAction::triggered, this, Guarded([this] { mnSaveClick(); }));
    connect(mnExit, &QAction::triggered, this, Guarded([this] { mnExitClick(); }));
    connect(mnDateNumber, &QAction::triggered, this, Guarded([this] { mnDateNumberClick(); }));
    connect(mnDates, &QAction::triggered, this, Guarded([this] { mnDatesClick(); }));
    connect(mnPeriod, &QAction::triggered, this, Guarded([this] { mnPeriodClick(); }));
    connect(mnAbout, &QAction::triggered, this, Guarded([this] { mnAboutClick(); }));
    qApp->installEventFilter(new WindowKeysOverTextBoxes(this));
    // The note is recorded as by its button, whatever the button's handler
    // does; the memo it records is made first if the panel was never shown.
    connect(mnRecordNote, &QAction::triggered, this, [this] {
        platform::RunGuarded([this] { NoteBox(); });
        bbtnEventRecord->click();
    });

    connect(btnDateNumber, &QToolButton::clicked, this, Guarded([this] { mnDateNumberClick(); }));
    connect(btnDates, &QToolButton::clicked, this, Guarded([this] { mnDatesClick(); }));
    connect(btnPeriod, &QToolButton::clicked, this, Guarded([this] { mnPeriodClick(); }));
    connect(bbtnOpen, &QToolButton::clicked, this, Guarded([this] { mnOpenClick(); }));
    connect(bbtnEvent, &QToolButton::clicked, this, Guarded([this] {
                // Whatever the handler did with the width, the window follows
                // FFormWidth, also when it ended with an error; the marks
                // follow FCurMonth, which it takes anew.
                const auto follow = qScopeGuard([this] {
                    ApplyFormSize();
                    ShowDayMarks();
                });
                bbtnEventClick();
            }));
    connect(bbtnEventRecord, &QToolButton::clicked, this,
            Guarded([this] { bbtnEventRecordClick(); }));
    // Runs after the record button's own handler, stored or not: the marks
    // then show what events.ini holds.
    connect(bbtnEventRecord, &QToolButton::clicked, this,
            Guarded([this] { FSwitchboard.NotesChanged(); }));
    connect(dtpEvent, &platform::DatePicker::dateChanged, this,
            Guarded([this](const QDate &date) { dtpEventChange(date); }));

    connect(ComboMonth, &QComboBox::activated, this, Guarded([this] { ComboMonthChosen(); }));
    connect(cboxCalendarStyle, &QComboBox::activated, this,
            Guarded([this] { cboxCalendarStyleChange(); }));
    connect(rgModeDays, &platform::RadioGroup::clicked, this,
            Guarded([this] { rgModeDaysClick(); }));
    connect(rgStyle, &platform::RadioGroup::clicked, this, Guarded([this] { rgStyleClick(); }));
    connect(udYear, &platform::UpDown::changing, this,
            Guarded([this](bool &allowChange) { udYearChanging(allowChange); }));
    connect(udYear, &platform::UpDown::click, this,
            Guarded([this](platform::UpDown::Button button) { udYearClick(button); }));
    edYear->installEventFilter(this);
    // The application turned active or inactive (see WindowActivation).
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (FActivation.ApplicationStateChanged(state == Qt::ApplicationActive))
                    QTimer::singleShot(0, this, [this] { FActivation.ComingBackDelivered(); });
            });
}

// --- start-up -----------------------------------------------------------

void TMainForm::FormCreate()
{
    // Dates are written "dd.mm.yyyy" by platform::DateToText throughout.
    for (int j = 0; j < 12; ++j) {
        for (TYear *table : {&FYear, &FYearPrev, &FYearNext}) {
            table->Months[j].Name = ComboMonth->itemText(j);
            table->Months[j].Number = static_cast<std::uint8_t>(j);
        }
    }
    ApplyFonts();
    ReadSettings();
    if (FShowEventPanel) {
        FFormWidth = kFormWidthPanelShown;
        BuildNoteBox();
    } else {
        FFormWidth = kFormWidthPanelHidden;
        bbtnEvent->setText(QStringLiteral(">>"));
    }
    MakeCalendarStyle(static_cast<std::uint8_t>(cboxCalendarStyle->currentIndex()),
                      DaysModeOf(rgModeDays->ItemIndex()));

    udYear->SetPosition(static_cast<qint16>(FToday.year()));
    ComboMonth->setCurrentIndex(FToday.month() - 1);
    // udYearClick builds the three tables for the spinner's year and fills the grids.
    udYearClick(0);
    FCurMonth = DefaultGrid();
    if (FCurMonth)
        FCurMonth->Day = static_cast<std::uint8_t>(FToday.day());
    ShowDayMarks();
    FNotes.FollowFramedDay(false); // the picker and the memo show today's note
}

void TMainForm::ReadSettings()
{
    // The defaults of a first start: six months, days down, no event panel.
    // They are shown too when no settings file can be had, and in place of a
    // value out of range, which the exit then writes back as the default.
    cboxCalendarStyle->setCurrentIndex(kLayoutSixMonths);
    rgModeDays->SetItemIndex(kDefaultDaysMode);
    FShowEventPanel = false;
    const QString fileName = JoinPath(FAppDir, kSettingsFileName);
    try {
        if (!platform::FileExists(fileName))
            platform::CreateEmptyFile(fileName);
    } catch (const std::exception &) {
        // No settings file to be had: the start-up goes on with the defaults.
    }
    if (!platform::FileExists(fileName))
        return;
    try {
        const TIniFile ini(fileName);
        cboxCalendarStyle->setCurrentIndex(LayoutItemFromSetting(
            ini.ReadInteger(kSettingsSection, QStringLiteral("CalendarStyle"), kLayoutSixMonths)));
        FMonthsLayout = static_cast<std::uint8_t>(cboxCalendarStyle->currentIndex());
        rgModeDays->SetItemIndex(SwitchSetting(
            ini.ReadInteger(kSettingsSection, QStringLiteral("modeDays"), kDefaultDaysMode),
            kDefaultDaysMode));
        FShowEventPanel = SwitchSetting(
            ini.ReadInteger(kSettingsSection, QStringLiteral("ShowEventPanel"), 0), 0);
        for (WindowFeature *feature : FFeatures)
            feature->ReadSettings(ini, kSettingsSection);
    } catch (const std::exception &) {
        // A read error ends the reading; what was read stays.
    }
}

void TMainForm::SaveSettings()
{
    if (FSettingsSaved)
        return;
    FSettingsSaved = true;
    const QString fileName = JoinPath(FAppDir, kSettingsFileName);
    if (!platform::FileExists(fileName))
        return; // gone while the program ran: nothing is written, nothing created
    try {
        TIniFile ini(fileName);
        // The year is kept in a key of its own: this one keeps the months'
        // layout, one of the three values a file has always held.
        ini.WriteInteger(kSettingsSection, QStringLiteral("CalendarStyle"),
                         YearLayout() ? FMonthsLayout : cboxCalendarStyle->currentIndex());
        ini.WriteInteger(kSettingsSection, QStringLiteral("modeDays"), rgModeDays->ItemIndex());
        ini.WriteBool(kSettingsSection, QStringLiteral("ShowEventPanel"), FShowEventPanel);
        for (const WindowFeature *feature : FFeatures)
            feature->WriteSettings(ini, kSettingsSection);
    } catch (const platform::PlatformError &error) {
        // A failed write (read-only file) is said while the window is still
        // on the screen; later keys stay as they were. An end the system
        // asked for has nobody to answer a box: it is said on the terminal.
        if (isVisible() && !FKeepNoteOnClose)
            platform::ShowErrorBox(error.Message());
        else
            qWarning("Orvalen: %s", qUtf8Printable(error.Message()));
    } catch (const std::exception &) {
    }
}

// --- layouts ------------------------------------------------------------

void TMainForm::MakeCalendarStyle(std::uint8_t layoutItem, std::uint8_t daysMode)
{
    CalendarMonthsFree();
    // An item that is no layout (none chosen) builds the six months.
    FLayout = layoutItem <= kLayoutYear ? layoutItem : kLayoutSixMonths;
    if (FLayout != kLayoutYear)
        FMonthsLayout = FLayout;
    const LayoutShape layout = LayoutOf(FLayout);
    FRows = layout.highestRow;
    FCols = layout.highestColumn;
    for (int r = 0; r <= FRows; ++r) {
        for (int c = 0; c <= FCols; ++c) {
            const QRect place = GridRect(c, r);
            auto *grid = new TMonthObj(place.left(), place.top(), place.width(), place.height(),
                                       daysMode, QStringLiteral(" Месяц "), gbGroupYear);
            grid->setObjectName(QStringLiteral("Month_%1_%2").arg(c).arg(r));
            grid->SetDaysOnClick([this] { platform::RunGuarded([this] { GridClick(); }); });
            grid->SetDaysOnEnter([this, grid] { GridEntered(grid); });
            grid->SetDaysOnMenu([this](const QPoint &globalPos) {
                platform::RunGuarded([&] { FSwitchboard.ShowDayMenu(globalPos); });
            });
            grid->SetDaysOnDoubleClick(
                [this] { platform::RunGuarded([this] { FSwitchboard.OpenFramedNote(); }); });
            grid->SetDaysOnKey([this, grid](int key, Qt::KeyboardModifiers modifiers) {
                bool taken = false;
                platform::RunGuarded([&] {
                    for (WindowFeature *feature : FFeatures)
                        if (feature->DayKey(grid, key, modifiers)) {
                            taken = true;
                            return;
                        }
                });
                return taken;
            });
            grid->show();
            FMonths[c][r] = grid;
        }
    }
    PlaceGrids();
}

// Sizes and places the grids for the days mode and the week numbers,
// then the panels and the window around them.
void TMainForm::PlaceGrids()
{
    const bool weeks = FSwitchboard.WeekStrips();
    const QSize size = GridSizeOf(DaysModeOf(rgModeDays->ItemIndex()), weeks);
    for (int r = 0; r <= FRows; ++r) {
        for (int c = 0; c <= FCols; ++c) {
            if (TMonthObj *grid = FMonths[c][r]) {
                grid->setGeometry(GridRect(c, r, size));
                grid->ShowWeekNumbers(weeks);
            }
        }
    }
    const FormGeometry geometry = GeometryOf(LayoutOf(FLayout), size);
    FFormHeight = geometry.windowHeight;
    FMainPanelWidth = geometry.mainPanelWidth;
    ApplyFormSize();
}

void TMainForm::CalendarMonthsFree()
{
    for (int r = FRows; r >= 0; --r)
        for (int c = FCols; c >= 0; --c)
            FreeMonthObj(FMonths[c][r]);
    FShown.Forget();
    FCurMonth = nullptr; // never left pointing at a freed grid
    FActivation.ForgetFailure();
}

TMonthObj *TMainForm::DefaultGrid() const
{
    const int k = ChosenGridPosition(
        FLayout, static_cast<std::uint8_t>(std::max(ComboMonth->currentIndex(), 0)));
    return FMonths[k % (FCols + 1)][k / (FCols + 1)];
}

TMonthObj *TMainForm::FindMonth()
{
    for (int r = 0; r <= FRows; ++r) {
        for (int c = 0; c <= FCols; ++c) {
            TMonthObj *grid = FMonths[c][r];
            if (grid && grid->Selected) {
                grid->Selected = false;
                return grid;
            }
        }
    }
    return nullptr;
}

// A day of `entered` took the focus (a click, a key, Tab or code): that
// grid alone is the one FindMonth gives, whatever grid was entered before.
void TMainForm::GridEntered(const TMonthObj *entered)
{
    // Only the grid entered last counts: one entered by Tab and then left for
    // a click on another would still count, and "Даты…", "Период…" or the
    // note panel would take it and move the frame to a month the user left.
    for (const auto &column : FMonths)
        for (TMonthObj *grid : column)
            if (grid && grid != entered)
                grid->Selected = false;
    ShowDayMarks();
}

void TMainForm::cboxCalendarStyleChange()
{
    // The old grids go; the day picked last carries over to the chosen month.
    // Into or out of the year layout, whose grids are not laid around the
    // chosen month, the framed day's month and year become the chosen ones
    // first: the frame stays on the day the user framed.
    const auto item = static_cast<std::uint8_t>(cboxCalendarStyle->currentIndex());
    const std::optional<CalendarDay> framed = FramedDay();
    if (framed && YearLayout() != (item == kLayoutYear)) {
        ComboMonth->setCurrentIndex(framed->date.month - 1);
        const auto year = static_cast<qint16>(EnteredYear(framed->date.year));
        if (udYear->Position() != year) {
            udYear->SetPosition(year);
            BuildYearTables();
        }
    }
    const std::uint8_t day = FCurMonth ? FCurMonth->Day : 0;
    MakeCalendarStyle(item, DaysModeOf(rgModeDays->ItemIndex()));
    ComboMonthChange();
    FCurMonth = DefaultGrid();
    if (FCurMonth)
        FCurMonth->Day = day;
    ShowDayMarks();
    FNotes.FollowFramedDay(false);
}

void TMainForm::rgModeDaysClick()
{
    if (!FMonths[0][0])
        return; // the settings read at the start: the first layout takes the mode
    for (int r = 0; r <= FRows; ++r)
        for (int c = 0; c <= FCols; ++c)
            if (TMonthObj *grid = FMonths[c][r])
                grid->SetDaysPosition(DaysModeOf(rgModeDays->ItemIndex()));
    // The week numbers' strip changes sides, and the grids their size.
    PlaceGrids();
}

// --- window size ----------------------------------------------------------

// Gives the window the outer size `width` x the layout's height: the
// client area under the menu is the outer size less 6 x 46. Handlers that
// change FFormWidth call it (bbtnEvent's click is followed by it anyway).
void TMainForm::SetFormWidth(int width)
{
    FFormWidth = width;
    ApplyFormSize();
}

void TMainForm::ApplyFormSize()
{
    // The legend, when shown, adds its strip under the grids.
    // A layout wider than the standard panel (kMainPanelWidth) widens the
    // window by as much.
    const QSize client =
        ClientSizeOf({FFormWidth + FMainPanelWidth - kMainPanelWidth, FFormHeight}) +
        QSize(0, FSwitchboard.StripHeight(FMainPanelWidth));
    centralWidget()->setFixedSize(client);
    setFixedSize(client.width(), client.height() + menuBar()->sizeHint().height());
    PlacePanels();
}

void TMainForm::PlacePanels()
{
    const QSize client = centralWidget()->size();
    MainPanel->setGeometry(0, 0, FMainPanelWidth, client.height());
    bbtnEvent->move(FMainPanelWidth - kMainPanelWidth + 480, 0); // at the panel's right edge
    EventPanel->setGeometry(client.width() - kEventPanelWidth, 0, kEventPanelWidth,
                            client.height());
    MainPanel->raise();
    const int groupHeight = FFormHeight - 95; // the layout's height of the group box
    const int bottom = client.height() - FSwitchboard.StripHeight(FMainPanelWidth);
    gbGroupYear->setGeometry(0, bottom - groupHeight, FMainPanelWidth, groupHeight);
    const int memoHeight = groupHeight - 4;
    PlaceNoteBox(bottom - memoHeight, memoHeight);
    if (QWidget *strip = FSwitchboard.StripUnderGrids())
        strip->setGeometry(0, bottom, FMainPanelWidth, FSwitchboard.StripHeight(FMainPanelWidth));
}

// --- activation, events ---------------------------------------------------

// gbGroupYearClick from a cell, the group box or the activation. When it
// fails, the grid state it failed on is remembered in FActivation.
void TMainForm::GridClick()
{
    const auto marks = qScopeGuard([this] { ShowDayMarks(); });
    try {
        gbGroupYearClick();
    } catch (...) {
        FActivation.ClickFailed(StateOf(FCurMonth));
        throw;
    }
}

void TMainForm::FormActivate()
{
    if (FCurMonth) {
        // A grid that shows no month of the tables is taken for the chosen
        // month of the year.
        const TMonth *month = FShown.MonthOfGrid(FCurMonth);
        const TMonth &shown =
            month ? *month : FYear.Months[std::size_t(std::max(ComboMonth->currentIndex(), 0))];
        const DayCell cell = CellOfRememberedDay(FCurMonth->Day, shown.FirstDay, shown.Days);
        FCurMonth->DaySetFocus(cell.weekday, cell.week);
        if (FActivation.FailedBefore(StateOf(FCurMonth))) {
            // The error box of this very state just closed: showing it again
            // is all the click could do.
            FCurMonth->Selected = false;
            return;
        }
    }
    GridClick();
    RememberFirstDate();
}

bool TMainForm::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowDeactivate) {
        const QWidget *now = QApplication::activeWindow();
        FActivation.Deactivated(now && now->windowType() == Qt::Popup);
    }
    if (event->type() == QEvent::WindowActivate && FActivation.TakeActivation()) {
        FActivation.BeginRun();
        const auto done = qScopeGuard([this] { FActivation.EndRun(); });
        platform::RunGuarded([this] { FormActivate(); });
    }
    return handled;
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edYear) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto *key = static_cast<QKeyEvent *>(event);
            const int code =
                VirtualKeyOf(key->key(), key->modifiers().testFlag(Qt::KeypadModifier));
            platform::RunGuarded([&] {
                if (event->type() == QEvent::KeyPress)
                    edYearKeyDown(code);
                else
                    edYearKeyUp(code);
            });
        } else if (event->type() == QEvent::FocusOut) {
            // A key pressed here and released elsewhere must not leave the box locked.
            edYear->setReadOnly(false);
        }
        return false;
    }
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        PlacePanels();
        return false;
    }
    if (IsClick(watched, event)) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (watched == gbGroupYear && !gbGroupYear->childAt(at))
            platform::RunGuarded([this] { GridClick(); });
        else if (watched == ldate1)
            platform::RunGuarded([this] { ldate1Click(); });
        else if (watched == ldate2)
            platform::RunGuarded([this] { ldate2Click(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- exit -------------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent *event)
{
    bool leave = true;
    platform::RunGuarded([&] {
        if (!FKeepNoteOnClose)
            leave = FNotes.LeaveNote();
        else if (FNotes.Date() && FNotes.NoteChanged())
            KeepUnrecordedNote(FAppDir, *FNotes.Date(), meEvent->Note());
    });
    if (!leave) {
        event->ignore(); // "Отмена": the window stays as it was
        return;
    }
    SaveSettings();
    QMainWindow::closeEvent(event);
}

void TMainForm::FormDestroy()
{
    SaveSettings();
    CalendarMonthsFree();
    FDatesList.clear();
}

// Closes as the user's close does but asks nothing: the memo's
// unrecorded text is kept for the next start to ask about (the system
// ends the program; nobody may be there to answer).
void TMainForm::CloseKeepingNote()
{
    FKeepNoteOnClose = true;
    close();
    FKeepNoteOnClose = false;
}

void TMainForm::mnExitClick()
{
    close();
}
