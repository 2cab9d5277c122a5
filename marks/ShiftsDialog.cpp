// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ShiftsDialog.h"

#include "marks/MarkFiles.h"
#include "marks/ShiftFile.h"
#include "marks/StringR.h"
#include "platform/DatePicker.h"
#include "platform/DateText.h"
#include "platform/DialogForm.h"
#include "platform/Errors.h"
#include "platform/Glyphs.h"
#include "platform/HandlerGuard.h"
#include "platform/MessageBoxes.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

// Lets the user edit a shift schedule on three tabs and writes it when it differs from what was
// read. FSchedule is the working copy: handlers carry a change from a control into it, and the
// Show methods carry it back to the controls and the preview. Filling a control can raise the same
// signals as the user does, so FShowing or a signal blocker mutes the handlers meanwhile. Lists
// and table rows keep the order of the schedule's own lists, so a row number doubles as an index.
// ShowShifts reads the file, runs the form and reports whether the file was replaced.
constexpr QSize kClientSize(720, 560);
constexpr int kDatePickerWidth = 128; // as the main window's date picker
// Monday comes first, to match QDate::dayOfWeek() less one.
const QStringList kWeekdayNames = {QStringLiteral("Пн"), QStringLiteral("Вт"), QStringLiteral("Ср"),
                                   QStringLiteral("Чт"), QStringLiteral("Пт"), QStringLiteral("Сб"),
                                   QStringLiteral("Вс")};

// Returns the control with its own type, so that creating, naming and storing it fit in one
// expression.
template <class Control> Control *Named(Control *control, const QString &objectName)
{
    control->setObjectName(objectName);
    return control;
}

QLabel *Label(QWidget *parent, const QString &objectName, const QString &text)
{
    return Named(new QLabel(text, parent), objectName);
}

QPushButton *Button(QWidget *parent, const QString &objectName, const QString &caption)
{
    return Named(new QPushButton(caption, parent), objectName);
}

// Starts without rows and takes its column count from the headers. One whole row is selected at a
// time, and the buttons beside the tables act on the current row.
QTableWidget *Table(QWidget *parent, const QString &objectName, const QStringList &headers)
{
    auto *table = Named(new QTableWidget(0, int(headers.size()), parent), objectName);
    table->setHorizontalHeaderLabels(headers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->setDefaultSectionSize(20);
    return table;
}

// Takes apart 0x00BBGGRR, red in the low byte: 0x0000FF80 gives red 128, green 255, blue 0.
QColor TintColour(std::uint32_t colour)
{
    return QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
}

// The inverse of TintColour: red 128, green 255, blue 0 gives 0x0000FF80. Alpha is dropped and the
// top byte stays zero, as the reader of the file demands.
std::uint32_t ColourRef(const QColor &colour)
{
    return std::uint32_t(colour.red()) | std::uint32_t(colour.green()) << 8 |
           std::uint32_t(colour.blue()) << 16;
}

// Qt counts Julian Days in 64 bits; the cast loses nothing for years up to 9999, whose last day is
// 5373484.
std::int32_t DayOf(const QDate &date)
{
    return std::int32_t(date.toJulianDay());
}

QDate DateOf(std::int32_t day)
{
    return QDate::fromJulianDay(day);
}

// Clears the editable flag and leaves the others, so the row can still be selected for deletion.
QTableWidgetItem *ReadOnlyItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QString KindItemText(const ShiftKind &kind)
{
    return kind.ShortName + QStringLiteral(" — ") + kind.Name;
}

// A short name no kind has yet: the first free capital letter.
QString FreeShortName(const std::vector<ShiftKind> &kinds)
{
    // А to Я are 32 code points in a row, with Ё outside them. When each is taken, the result is
    // empty.
    for (char16_t c = u'А'; c <= u'Я'; ++c) {
        const QString name(QChar{c});
        if (FindShiftKind(kinds, name) < 0)
            return name;
    }
    return QString();
}

} // namespace

// Holds the schedule twice: FSchedule is edited, while FOriginal stays as it was read and decides
// on saving whether there is anything to write.
TShiftsForm::TShiftsForm(const ShiftSchedule &schedule, const QDate &today, const QString &fileName,
                         QWidget *parent)
    : QDialog(parent), FSchedule(schedule), FOriginal(schedule), FToday(today), FFileName(fileName)
{
    platform::SetUpDialogForm(*this, QStringLiteral("ShiftsForm"), QStringLiteral("График смен"),
                              kClientSize, platform::FormFont::Points8);
    // The controls need at least one crew: ShowCrews selects entry crews - 1 of the count list,
    // and a hand-set day has to belong to somebody.
    if (FSchedule.Crews.empty())
        FSchedule.Crews.push_back({DefaultCrewName(0), 0});

    pcShifts = Named(new QTabWidget(this), QStringLiteral("pcShifts"));
    // The pages are made without a parent; addTab() below gives them to the tab widget, which then
    // owns them.
    tsSchedule = Named(new QWidget, QStringLiteral("tsSchedule"));
    tsKinds = Named(new QWidget, QStringLiteral("tsKinds"));
    tsOverrides = Named(new QWidget, QStringLiteral("tsOverrides"));
    pcShifts->addTab(tsSchedule, QStringLiteral("График"));
    pcShifts->addTab(tsKinds, QStringLiteral("Виды смен"));
    pcShifts->addTab(tsOverrides, QStringLiteral("Отпуска и замены"));
    // The three tabs are built before ShowSchedule() fills them, because the Show methods reach
    // across tabs: ShowKinds() refills a list on the first and one on the third, and ShowCrews()
    // fills the crew list of the third.
    BuildScheduleTab();
    BuildKindsTab();
    BuildOverridesTab();

    bbtnSave = Button(this, QStringLiteral("bbtnSave"), QStringLiteral("Сохранить"));
    bbtnSave->setIcon(platform::GlyphOk());
    bbtnCancel = Button(this, QStringLiteral("bbtnCancel"), QStringLiteral("Отмена"));
    bbtnCancel->setIcon(platform::GlyphCancel());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(pcShifts);
    layout->addLayout(buttons);

    // Saving goes through the form's own handler, which calls accept() once the checks and the
    // write are done. Cancel closes at once, and the working copy goes away with the form.
    connect(bbtnSave, &QPushButton::clicked, this, platform::Guarded([this] { bbtnSaveClick(); }));
    connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    ShowSchedule();
    edCycle->setFocus();
}

// Creates, lays out and connects the controls. The lists that do not depend on the schedule,
// presets and crew numbers, are filled here; the rest waits for ShowSchedule().
void TShiftsForm::BuildScheduleTab()
{
    QWidget *page = tsSchedule;
    lPreset = Label(page, QStringLiteral("lPreset"), QStringLiteral("Образец:"));
    cbPreset = Named(new QComboBox(page), QStringLiteral("cbPreset"));
    // Entries follow ShiftPresets() in order, so btnApplyPresetClick can use the chosen index as
    // it is.
    for (const ShiftPreset &preset : ShiftPresets())
        cbPreset->addItem(preset.Name + QStringLiteral(" (") + preset.Cycle + QStringLiteral(")"));
    btnApplyPreset = Button(page, QStringLiteral("btnApplyPreset"), QStringLiteral("Применить"));
    lCycle = Label(page, QStringLiteral("lCycle"), QStringLiteral("Цикл:"));
    edCycle = Named(new QLineEdit(page), QStringLiteral("edCycle"));
    edCycle->setToolTip(
        QStringLiteral("Краткие названия видов смен по дням цикла, например ДДННОВВВ"));
    lCycleInfo = Label(page, QStringLiteral("lCycleInfo"), QString());
    lCycleInfo->setWordWrap(true);
    lCycleKind = Label(page, QStringLiteral("lCycleKind"), QStringLiteral("День цикла:"));
    cbCycleKind = Named(new QComboBox(page), QStringLiteral("cbCycleKind"));
    btnAddToCycle = Button(page, QStringLiteral("btnAddToCycle"), QStringLiteral("Добавить"));
    btnClearCycle = Button(page, QStringLiteral("btnClearCycle"), QStringLiteral("Очистить"));
    lStart = Label(page, QStringLiteral("lStart"), QStringLiteral("Начало цикла:"));
    dtpStart = Named(new platform::DatePicker(page), QStringLiteral("dtpStart"));
    dtpStart->setFixedWidth(kDatePickerWidth);

    auto *left = new QGridLayout;
    left->addWidget(lPreset, 0, 0);
    left->addWidget(cbPreset, 0, 1, 1, 2);
    left->addWidget(btnApplyPreset, 0, 3);
    left->addWidget(lCycle, 1, 0);
    left->addWidget(edCycle, 1, 1, 1, 3);
    left->addWidget(lCycleInfo, 2, 1, 1, 3);
    left->addWidget(lCycleKind, 3, 0);
    left->addWidget(cbCycleKind, 3, 1);
    left->addWidget(btnAddToCycle, 3, 2);
    left->addWidget(btnClearCycle, 3, 3);
    left->addWidget(lStart, 4, 0);
    left->addWidget(dtpStart, 4, 1);
    left->setRowStretch(5, 1);
    left->setColumnStretch(1, 1);

    gbCrews = Named(new QGroupBox(QStringLiteral("Бригады"), page), QStringLiteral("gbCrews"));
    lCrewCount = Label(gbCrews, QStringLiteral("lCrewCount"), QStringLiteral("Число бригад:"));
    cbCrewCount = Named(new QComboBox(gbCrews), QStringLiteral("cbCrewCount"));
    // Entry 0 stands for one crew, so ShowCrews takes one off the count and cbCrewCountChange adds
    // it again.
    for (int n = 1; n <= kMaxCrews; ++n)
        cbCrewCount->addItem(QString::number(n));
    lCrewNameHead = Label(gbCrews, QStringLiteral("lCrewNameHead"), QStringLiteral("Название"));
    lCrewOffsetHead =
        Label(gbCrews, QStringLiteral("lCrewOffsetHead"), QStringLiteral("Сдвиг, дн."));
    lMyCrewHead = Label(gbCrews, QStringLiteral("lMyCrewHead"), QStringLiteral("Моя"));
    auto *crews = new QGridLayout(gbCrews);
    crews->setVerticalSpacing(2);
    crews->addWidget(lCrewCount, 0, 0);
    crews->addWidget(cbCrewCount, 0, 1);
    crews->addWidget(lCrewNameHead, 1, 0);
    crews->addWidget(lCrewOffsetHead, 1, 1);
    crews->addWidget(lMyCrewHead, 1, 2);
    // Rows for the largest number of crews are made once, and ShowCrews enables those in use. They
    // start at grid row 2, below the crew count and the headings.
    for (int n = 0; n < kMaxCrews; ++n) {
        const QString number = QString::number(n + 1);
        edCrewName[n] = Named(new QLineEdit(gbCrews), QStringLiteral("edCrewName") + number);
        seCrewOffset[n] = Named(new QSpinBox(gbCrews), QStringLiteral("seCrewOffset") + number);
        // The same limits as ReadCrew sets for Offset, so a saved offset is accepted when read
        // again. The range is set before the signal is connected.
        seCrewOffset[n]->setRange(-kMaxCrewOffset, kMaxCrewOffset);
        // The buttons share the parent gbCrews, and Qt makes radio buttons of one parent
        // exclusive, so checking one releases the other.
        rbMyCrew[n] = Named(new QRadioButton(gbCrews), QStringLiteral("rbMyCrew") + number);
        crews->addWidget(edCrewName[n], n + 2, 0);
        crews->addWidget(seCrewOffset[n], n + 2, 1);
        crews->addWidget(rbMyCrew[n], n + 2, 2, Qt::AlignCenter);
        // textEdited fires for typing but not for setText(). valueChanged and toggled below also
        // fire when code sets the value, which is why CrewChange tests FShowing.
        connect(edCrewName[n], &QLineEdit::textEdited, this,
                platform::Guarded([this] { CrewChange(); }));
        connect(seCrewOffset[n], &QSpinBox::valueChanged, this,
                platform::Guarded([this] { CrewChange(); }));
        connect(rbMyCrew[n], &QRadioButton::toggled, this,
                platform::Guarded([this] { CrewChange(); }));
    }
    crews->setColumnStretch(0, 1);

    // The title spells out 28 days while the number of columns comes from kPreviewDays, so the two
    // have to be changed together.
    gbPreview = Named(new QGroupBox(QStringLiteral("Ближайшие 28 дней"), page),
                      QStringLiteral("gbPreview"));
    gridPreview =
        Named(new QTableWidget(0, kPreviewDays, gbPreview), QStringLiteral("gridPreview"));
    // The preview is for looking at: it takes no edits, no selection and no keyboard focus.
    gridPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridPreview->setSelectionMode(QAbstractItemView::NoSelection);
    gridPreview->setFocusPolicy(Qt::NoFocus);
    gridPreview->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // A low minimum lets the stretched day columns become narrow enough to stand side by side.
    gridPreview->horizontalHeader()->setMinimumSectionSize(18);
    gridPreview->verticalHeader()->setDefaultSectionSize(20);
    auto *preview = new QVBoxLayout(gbPreview);
    preview->addWidget(gridPreview);

    auto *top = new QHBoxLayout;
    top->addLayout(left, 3);
    top->addWidget(gbCrews, 2);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(gbPreview, 1);

    connect(btnApplyPreset, &QPushButton::clicked, this,
            platform::Guarded([this] { btnApplyPresetClick(); }));
    // Typing alone raises textEdited, so ShowCycle() can rewrite the field without running this
    // handler.
    connect(edCycle, &QLineEdit::textEdited, this, platform::Guarded([this] { edCycleChange(); }));
    connect(btnAddToCycle, &QPushButton::clicked, this,
            platform::Guarded([this] { btnAddToCycleClick(); }));
    connect(btnClearCycle, &QPushButton::clicked, this,
            platform::Guarded([this] { btnClearCycleClick(); }));
    connect(dtpStart, &platform::DatePicker::dateChanged, this,
            platform::Guarded([this] { dtpStartChange(); }));
    // activated reports a choice made by the user. setCurrentIndex() in ShowCrews does not raise
    // it, so a refill cannot resize the crews.
    connect(cbCrewCount, &QComboBox::activated, this,
            platform::Guarded([this] { cbCrewCountChange(); }));
}

void TShiftsForm::BuildKindsTab()
{
    QWidget *page = tsKinds;
    // The headings must stand in the order of the kc column numbers, by which ShowKinds and
    // gridKindsChange address the cells.
    gridKinds = Table(page, QStringLiteral("gridKinds"),
                      {QStringLiteral("Кратко"), QStringLiteral("Название"), QStringLiteral("Часы"),
                       QStringLiteral("Из них после полуночи"), QStringLiteral("Неявка"),
                       QStringLiteral("Цвет")});
    gridKinds->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must come after the call for the whole header, which would otherwise set this column's mode
    // back and leave the spare width unused.
    gridKinds->horizontalHeader()->setSectionResizeMode(kcName, QHeaderView::Stretch);
    btnAddKind = Button(page, QStringLiteral("btnAddKind"), QStringLiteral("Добавить"));
    btnDeleteKind = Button(page, QStringLiteral("btnDeleteKind"), QStringLiteral("Удалить"));
    btnKindColour = Button(page, QStringLiteral("btnKindColour"), QStringLiteral("Цвет…"));
    btnDefaultKinds =
        Button(page, QStringLiteral("btnDefaultKinds"), QStringLiteral("Как по умолчанию"));
    lKindsHint = Label(page, QStringLiteral("lKindsHint"),
                       QStringLiteral("Часы — десятичным числом (11,5). Ночная смена: сколько "
                                      "часов приходится на следующий день. Неявка (отпуск, "
                                      "больничный) уменьшает норму часов."));
    lKindsHint->setWordWrap(true);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btnAddKind);
    buttons->addWidget(btnDeleteKind);
    buttons->addWidget(btnKindColour);
    buttons->addWidget(btnDefaultKinds);
    buttons->addStretch();
    auto *grid = new QGridLayout(page);
    grid->addWidget(gridKinds, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addWidget(lKindsHint, 1, 0, 1, 2);

    // cellChanged fires for a typed text and a ticked box, but also when code alters an item's
    // text or colour. ShowKinds raises FShowing to keep its own changes out.
    connect(gridKinds, &QTableWidget::cellChanged, this,
            platform::Guarded([this](int row, int column) { gridKindsChange(row, column); }));
    connect(btnAddKind, &QPushButton::clicked, this,
            platform::Guarded([this] { btnAddKindClick(); }));
    connect(btnDeleteKind, &QPushButton::clicked, this,
            platform::Guarded([this] { btnDeleteKindClick(); }));
    connect(btnKindColour, &QPushButton::clicked, this,
            platform::Guarded([this] { btnKindColourClick(); }));
    connect(btnDefaultKinds, &QPushButton::clicked, this,
            platform::Guarded([this] { btnDefaultKindsClick(); }));
}

void TShiftsForm::BuildOverridesTab()
{
    QWidget *page = tsOverrides;
    gridOverrides = Table(page, QStringLiteral("gridOverrides"),
                          {QStringLiteral("Бригада"), QStringLiteral("С"), QStringLiteral("По"),
                           QStringLiteral("Вид")});
    // The table just lists the hand-set days; they are changed through the fields and buttons
    // below it.
    gridOverrides->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridOverrides->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    lOverrideCrew = Label(page, QStringLiteral("lOverrideCrew"), QStringLiteral("Бригада:"));
    cbOverrideCrew = Named(new QComboBox(page), QStringLiteral("cbOverrideCrew"));
    lOverrideFrom = Label(page, QStringLiteral("lOverrideFrom"), QStringLiteral("С:"));
    dtpOverrideFrom = Named(new platform::DatePicker(page), QStringLiteral("dtpOverrideFrom"));
    lOverrideTo = Label(page, QStringLiteral("lOverrideTo"), QStringLiteral("по:"));
    dtpOverrideTo = Named(new platform::DatePicker(page), QStringLiteral("dtpOverrideTo"));
    lOverrideKind = Label(page, QStringLiteral("lOverrideKind"), QStringLiteral("Вид:"));
    cbOverrideKind = Named(new QComboBox(page), QStringLiteral("cbOverrideKind"));
    btnSetOverride = Button(page, QStringLiteral("btnSetOverride"), QStringLiteral("Задать"));
    btnClearOverride =
        Button(page, QStringLiteral("btnClearOverride"), QStringLiteral("Вернуть по графику"));
    btnDeleteOverride =
        Button(page, QStringLiteral("btnDeleteOverride"), QStringLiteral("Удалить строку"));
    lOverridesHint = Label(page, QStringLiteral("lOverridesHint"),
                           QStringLiteral("Отпуск, больничный, замена или любой вид смены на дни "
                                          "с первой даты по вторую: он заменяет вид по графику."));
    lOverridesHint->setWordWrap(true);
    dtpOverrideFrom->setFixedWidth(kDatePickerWidth);
    dtpOverrideTo->setFixedWidth(kDatePickerWidth);
    // Both dates start at today, which is already a valid range of one day.
    dtpOverrideFrom->SetDate(FToday);
    dtpOverrideTo->SetDate(FToday);

    auto *editor = new QGridLayout;
    editor->addWidget(lOverrideCrew, 0, 0);
    editor->addWidget(cbOverrideCrew, 0, 1);
    editor->addWidget(lOverrideKind, 0, 2);
    editor->addWidget(cbOverrideKind, 0, 3);
    editor->addWidget(lOverrideFrom, 1, 0);
    editor->addWidget(dtpOverrideFrom, 1, 1);
    editor->addWidget(lOverrideTo, 1, 2);
    editor->addWidget(dtpOverrideTo, 1, 3);
    editor->setColumnStretch(1, 1);
    editor->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSetOverride);
    buttons->addWidget(btnClearOverride);
    buttons->addStretch();
    buttons->addWidget(btnDeleteOverride);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(gridOverrides, 1);
    layout->addLayout(editor);
    layout->addLayout(buttons);
    layout->addWidget(lOverridesHint);

    connect(btnSetOverride, &QPushButton::clicked, this,
            platform::Guarded([this] { btnSetOverrideClick(); }));
    connect(btnClearOverride, &QPushButton::clicked, this,
            platform::Guarded([this] { btnClearOverrideClick(); }));
    connect(btnDeleteOverride, &QPushButton::clicked, this,
            platform::Guarded([this] { btnDeleteOverrideClick(); }));
}

// Gives the schedule as it would be saved. The tidying is done on a copy, so FSchedule keeps a
// name the user has just blanked and the days of crews that may yet come back.
ShiftSchedule TShiftsForm::Schedule() const
{
    ShiftSchedule schedule = FSchedule;
    for (int crew = 0; crew < int(schedule.Crews.size()); ++crew) {
        // A name is kept as typed, blanks at its ends too; a blank one is
        // the default.
        ShiftCrew &own = schedule.Crews[std::size_t(crew)];
        if (own.Name.trimmed().isEmpty())
            own.Name = DefaultCrewName(crew);
    }
    const int crews = int(schedule.Crews.size());
    // Lowering the crew count leaves the hand-set days of the removed crews in FSchedule, and here
    // they are dropped. With two crews left, entries with Crew 2 and above go.
    std::erase_if(schedule.Overrides, [&](const ShiftOverride &o) { return o.Crew >= crews; });
    return schedule;
}

// Redraws the controls from FSchedule. Used where a change may touch several parts at once: on
// opening, after a preset and after the default kinds.
void TShiftsForm::ShowSchedule()
{
    ShowKinds();
    ShowCycle();
    {
        // Without the blocker, setting the date could run dtpStartChange, which would draw the
        // preview before the crews are shown.
        const QSignalBlocker blocker(dtpStart);
        dtpStart->SetDate(DateOf(FSchedule.StartDay));
    }
    ShowCrews();
    ShowOverrides();
    ShowPreview();
}

void TShiftsForm::ShowCycle()
{
    // The cycle is kept as positions in Kinds and turned into short names here, so a renamed kind
    // shows under its new name. A typed text that did not parse is replaced by the last cycle that
    // did; ReadCycle() then refreshes the line below the field.
    edCycle->setText(CycleText(FSchedule.Cycle, FSchedule.Kinds));
    ReadCycle();
}

// Parses the field into FSchedule.Cycle and reports the outcome below it. A text that does not
// parse leaves the last good cycle in place and returns false; `error` may be null when the caller
// needs no message.
bool TShiftsForm::ReadCycle(QString *error)
{
    QString message;
    const auto cycle = ParseCycle(edCycle->text(), FSchedule.Kinds, &message);
    QPalette palette = lCycleInfo->palette();
    // The normal colour is taken from the Text role, since WindowText in this palette may still be
    // the red of an earlier failure.
    palette.setColor(QPalette::WindowText, cycle ? palette.color(QPalette::Text) : QColor(Qt::red));
    lCycleInfo->setPalette(palette);
    if (!cycle) {
        lCycleInfo->setText(message);
        if (error != nullptr)
            *error = message;
        return false;
    }
    // An empty cycle is accepted as well: it means that no shifts are shown.
    FSchedule.Cycle = *cycle;
    lCycleInfo->setText(cycle->empty() ? QStringLiteral("Цикл не задан: смены не показываются.")
                                       : QStringLiteral("Дней в цикле: %1").arg(cycle->size()));
    return true;
}

void TShiftsForm::ShowCrews()
{
    // Without the flag, the first setValue() or setChecked() that changes something would run
    // CrewChange. That reads the rows of the crews back from the controls and would overwrite
    // crews not yet shown with what the fields held before.
    FShowing = true;
    const int crews = int(FSchedule.Crews.size());
    cbCrewCount->setCurrentIndex(crews - 1);
    for (int n = 0; n < kMaxCrews; ++n) {
        const bool present = n < crews;
        edCrewName[n]->setText(present ? FSchedule.Crews[std::size_t(n)].Name : QString());
        seCrewOffset[n]->setValue(present ? FSchedule.Crews[std::size_t(n)].Offset : 0);
        // It is checking the button of MyCrew that releases the former one; Qt ignores
        // setChecked(false) on the checked button of an exclusive group.
        rbMyCrew[n]->setChecked(n == FSchedule.MyCrew);
        edCrewName[n]->setEnabled(present);
        seCrewOffset[n]->setEnabled(present);
        rbMyCrew[n]->setEnabled(present);
    }
    // Refilling the list loses its selection. The same position is chosen again while that crew
    // exists, else the user's own crew: with position 3 chosen and two crews left, it falls back
    // to MyCrew, at most 1.
    const int chosen = cbOverrideCrew->currentIndex();
    cbOverrideCrew->clear();
    for (const ShiftCrew &crew : FSchedule.Crews)
        cbOverrideCrew->addItem(crew.Name);
    cbOverrideCrew->setCurrentIndex(
        chosen >= 0 && chosen < crews ? chosen : std::min(FSchedule.MyCrew, crews - 1));
    FShowing = false;
}

// The texts come from FSchedule, so this also puts back the old value of a cell whose edit was
// refused.
void TShiftsForm::ShowKinds()
{
    // The items are updated in place, not replaced: this runs also from the
    // table's own change signal, while the edited item is still in use.
    FShowing = true;
    // Cuts off the rows of removed kinds. Added rows have no items yet; the lambda below makes
    // them on first use.
    gridKinds->setRowCount(int(FSchedule.Kinds.size()));
    const auto cell = [this](int row, int column) {
        QTableWidgetItem *item = gridKinds->item(row, column);
        if (item == nullptr) {
            item = new QTableWidgetItem;
            gridKinds->setItem(row, column, item);
        }
        return item;
    };
    for (int row = 0; row < int(FSchedule.Kinds.size()); ++row) {
        const ShiftKind &kind = FSchedule.Kinds[std::size_t(row)];
        cell(row, kcShort)->setText(kind.ShortName);
        cell(row, kcName)->setText(kind.Name);
        cell(row, kcHours)->setText(HoursText(kind.Hours, u','));
        cell(row, kcNextDay)->setText(HoursText(kind.NextDayHours, u','));
        QTableWidgetItem *absence = cell(row, kcAbsence);
        // The cell takes a tick but no text.
        absence->setFlags((absence->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        absence->setCheckState(kind.Absence ? Qt::Checked : Qt::Unchecked);
        QTableWidgetItem *colour = cell(row, kcColour);
        colour->setFlags(colour->flags() & ~Qt::ItemIsEditable);
        colour->setText(kind.ShortName);
        colour->setBackground(TintColour(kind.Colour));
        colour->setTextAlignment(Qt::AlignCenter);
    }
    FShowing = false;
    // Can follow after the flag is lowered, since no handler is connected to the two lists it
    // refills.
    ShowKindLists();
}

void TShiftsForm::ShowKindLists()
{
    for (QComboBox *combo : {cbCycleKind, cbOverrideKind}) {
        const int chosen = combo->currentIndex();
        combo->clear();
        for (const ShiftKind &kind : FSchedule.Kinds)
            combo->addItem(KindItemText(kind));
        // Keeps the position chosen before, moved into range: position 5 in a list now four long
        // becomes 3, and no choice (-1) becomes 0. With no kinds count() - 1 is -1, and nothing is
        // chosen.
        combo->setCurrentIndex(std::min(std::max(chosen, 0), combo->count() - 1));
    }
}

// Row r shows FSchedule.Overrides[r]. The rows must stay in that order, because
// btnDeleteOverrideClick erases by row number.
void TShiftsForm::ShowOverrides()
{
    gridOverrides->setRowCount(int(FSchedule.Overrides.size()));
    for (int row = 0; row < int(FSchedule.Overrides.size()); ++row) {
        const ShiftOverride &o = FSchedule.Overrides[std::size_t(row)];
        // The days of a removed crew stay in FSchedule until the schedule is saved, so Crew may
        // lie past the end of the list; such a row shows the default name.
        const bool crewKnown = o.Crew < int(FSchedule.Crews.size());
        gridOverrides->setItem(row, ocCrew,
                               ReadOnlyItem(crewKnown ? FSchedule.Crews[std::size_t(o.Crew)].Name
                                                      : DefaultCrewName(o.Crew)));
        gridOverrides->setItem(row, ocFrom, ReadOnlyItem(platform::DateToText(DateOf(o.FirstDay))));
        gridOverrides->setItem(row, ocTo, ReadOnlyItem(platform::DateToText(DateOf(o.LastDay))));
        // Kind is used as an index without a test, so an override must name an existing kind. The
        // reader looks each one up by name, and btnDeleteKindClick refuses to remove a kind in
        // use.
        QTableWidgetItem *kind = ReadOnlyItem(KindItemText(FSchedule.Kinds[std::size_t(o.Kind)]));
        kind->setBackground(TintColour(FSchedule.Kinds[std::size_t(o.Kind)].Colour));
        gridOverrides->setItem(row, ocKind, kind);
    }
}

// Rebuilds the grid from FSchedule, with a row for each crew and a column for each day from today
// on. It does not update itself: a handler that changes crews, cycle, start, kinds or hand-set
// days has to call it.
void TShiftsForm::ShowPreview()
{
    const int crews = int(FSchedule.Crews.size());
    gridPreview->setRowCount(crews);
    QStringList days;
    for (int n = 0; n < kPreviewDays; ++n) {
        const QDate date = FToday.addDays(n);
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday, hence the minus one. The line break
        // puts the weekday under the day number.
        days << QString::number(date.day()) + u'\n' + kWeekdayNames.at(date.dayOfWeek() - 1);
    }
    gridPreview->setHorizontalHeaderLabels(days);
    QStringList names;
    for (int crew = 0; crew < crews; ++crew) {
        // A blank name gets the same default as in Schedule(), so the preview shows the name that
        // would be saved.
        const QString name = FSchedule.Crews[std::size_t(crew)].Name.trimmed();
        names << (name.isEmpty() ? DefaultCrewName(crew) : name) +
                     (crew == FSchedule.MyCrew ? QStringLiteral(" ★") : QString());
        static_assert(kPreviewDays <= 31, "the preview is one call of MonthShifts");
        // The stretch starts today, not on the first of a month: shifts[n] belongs to the day n
        // days from now.
        const auto shifts = MonthShifts(FSchedule, crew, DayOf(FToday), kPreviewDays);
        for (int n = 0; n < kPreviewDays; ++n) {
            const ShiftDay &shift = shifts[std::size_t(n)];
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            // A day whose Kind is outside the list, a negative one included, keeps a blank cell
            // without a tint.
            if (shift.Kind >= 0 && shift.Kind < int(FSchedule.Kinds.size())) {
                const ShiftKind &kind = FSchedule.Kinds[std::size_t(shift.Kind)];
                item->setText(kind.ShortName);
                item->setBackground(TintColour(kind.Colour));
                item->setToolTip(kind.Name +
                                 (shift.Overridden ? QStringLiteral(", вручную") : QString()));
                // Bold and underlined, so that a day set by hand stands out from the same kind
                // given by the cycle.
                if (shift.Overridden) {
                    QFont font = item->font();
                    font.setBold(true);
                    font.setUnderline(true);
                    item->setFont(font);
                }
            }
            gridPreview->setItem(crew, n, item);
        }
    }
    gridPreview->setVerticalHeaderLabels(names);
}

void TShiftsForm::btnApplyPresetClick()
{
    const int index = cbPreset->currentIndex();
    if (index < 0 || index >= int(ShiftPresets().size()))
        return;
    ApplyPreset(FSchedule, ShiftPresets()[std::size_t(index)]);
    // Redraws everything, so it does not matter which parts of the schedule the preset has
    // changed.
    ShowSchedule();
}

void TShiftsForm::edCycleChange()
{
    // The result is not needed here: while the text does not parse, FSchedule keeps the last good
    // cycle, and the preview goes on showing it during typing.
    ReadCycle();
    ShowPreview();
}

void TShiftsForm::btnAddToCycleClick()
{
    const int kind = cbCycleKind->currentIndex();
    // ReadCycle() has to succeed first, because ShowCycle() below rewrites the field and would
    // wipe out a half-typed text. It also stores what was typed, so the length test after it and
    // the push_back see the current cycle.
    if (kind < 0 || !ReadCycle() || int(FSchedule.Cycle.size()) >= kMaxCycleDays)
        return;
    // The list shows Kinds in order, so its index is the very number that Cycle stores.
    FSchedule.Cycle.push_back(std::uint8_t(kind));
    ShowCycle();
    ShowPreview();
}

void TShiftsForm::btnClearCycleClick()
{
    edCycle->clear();
    // clear() does not raise textEdited, so the handler is called by hand.
    edCycleChange();
}

void TShiftsForm::dtpStartChange()
{
    // ShowSchedule() blocks the picker's signals while it fills it, so the date arriving here is a
    // new choice.
    FSchedule.StartDay = DayOf(dtpStart->Date());
    ShowPreview();
}

void TShiftsForm::cbCrewCountChange()
{
    const int crews = cbCrewCount->currentIndex() + 1;
    // The size is read anew on each turn, so each crew gets the default name of its own number.
    // From 2 to 4 the loop adds the third and fourth, and resize() has nothing left to do; from 4
    // to 2 the loop is skipped and resize() cuts the last two off.
    while (int(FSchedule.Crews.size()) < crews)
        FSchedule.Crews.push_back({DefaultCrewName(int(FSchedule.Crews.size())), 0});
    FSchedule.Crews.resize(std::size_t(crews));
    // MyCrew must index an existing crew, so when the user's own crew was cut off the first one
    // takes its place.
    if (FSchedule.MyCrew >= crews)
        FSchedule.MyCrew = 0;
    ShowCrews();
    // Rows of removed crews change to default names, and rows of crews brought back get the names
    // those crews have now.
    ShowOverrides();
    ShowPreview();
}

// Serves the controls of all crew rows: it does not ask which one changed but reads back each row
// in use.
void TShiftsForm::CrewChange()
{
    if (FShowing)
        return;
    for (int n = 0; n < int(FSchedule.Crews.size()); ++n) {
        FSchedule.Crews[std::size_t(n)] = {edCrewName[n]->text(), seCrewOffset[n]->value()};
        // One click toggles two buttons and so runs this twice. MyCrew keeps its value if no
        // button in use is checked.
        if (rbMyCrew[n]->isChecked())
            FSchedule.MyCrew = n;
    }
    // The entries are renamed in place, since refilling the list would lose the crew chosen there.
    for (int n = 0; n < int(FSchedule.Crews.size()) && n < cbOverrideCrew->count(); ++n)
        cbOverrideCrew->setItemText(n, FSchedule.Crews[std::size_t(n)].Name);
    ShowPreview();
}

// Takes over one edited cell. The change goes into a copy of the kind, which is stored if no rule
// refuses it. The table is redrawn in both cases, so after a refusal the old value returns to the
// cell and the reason stands in the hint.
void TShiftsForm::gridKindsChange(int row, int column)
{
    if (FShowing || row < 0 || row >= int(FSchedule.Kinds.size()))
        return;
    ShiftKind kind = FSchedule.Kinds[std::size_t(row)];
    const QTableWidgetItem *item = gridKinds->item(row, column);
    const QString text = item != nullptr ? item->text().trimmed() : QString();
    QString refusal;
    switch (column) {
    case kcShort: {
        // The name may be found in the edited row itself: typing the same name again is no
        // duplicate.
        const int other = FindShiftKind(FSchedule.Kinds, text);
        if (!IsValidShortName(text))
            refusal = QStringLiteral("Краткое название — одна или две буквы без пробелов.");
        else if (other >= 0 && other != row)
            refusal = QStringLiteral("Краткое название «%1» уже есть.").arg(text);
        else
            kind.ShortName = text;
        break;
    }
    case kcName: {
        // Kept as typed; a name the file cannot hold is refused with why.
        const QString typed = item != nullptr ? item->text() : QString();
        const QString problem = ShiftNameProblem(typed);
        if (!problem.isEmpty())
            refusal = QStringLiteral("Название вида смены не записать: %1.").arg(problem);
        else
            kind.Name = text.isEmpty() ? kind.ShortName : typed;
        break;
    }
    case kcHours:
    case kcNextDay: {
        const std::optional<Centihours> hours = ParseHours(text);
        if (!hours) {
            refusal = QStringLiteral("Часы — число от 0 до 24, например 11,5.");
            break;
        }
        (column == kcHours ? kind.Hours : kind.NextDayHours) = *hours;
        // Tested after a change to either number. With 12 hours, 8 of them after midnight,
        // lowering the shift to 6 is refused because 8 > 6; the hours after midnight have to be
        // lowered first.
        if (kind.NextDayHours > kind.Hours)
            refusal =
                QStringLiteral("После полуночи не может быть больше часов, чем во всей смене.");
        break;
    }
    case kcAbsence:
        kind.Absence = item != nullptr && item->checkState() == Qt::Checked;
        break;
    // The colour is changed through its button, so this column has nothing to take over.
    default:
        return;
    }
    if (refusal.isEmpty())
        FSchedule.Kinds[std::size_t(row)] = kind;
    // An accepted edit clears the hint, and with it the reason of an earlier refusal.
    lKindsHint->setText(refusal.isEmpty() ? QString() : refusal);
    // The row shows what was kept; the cycle is written with the new names.
    ShowKinds();
    ShowCycle();
    ShowOverrides();
    ShowPreview();
}

void TShiftsForm::btnAddKindClick()
{
    if (int(FSchedule.Kinds.size()) >= kMaxShiftKinds)
        return;
    // The new kind needs a short name unlike the others from the start, because the cycle text is
    // parsed by these names.
    const QString name = FreeShortName(FSchedule.Kinds);
    // Added at the end, so the positions stored in the cycle and in the hand-set days still point
    // at the same kinds, and neither has to be redrawn.
    FSchedule.Kinds.push_back({name, QStringLiteral("Новый вид"), 0x00FFFFFFu, 0, 0, false});
    ShowKinds();
    const int row = int(FSchedule.Kinds.size()) - 1;
    gridKinds->setCurrentCell(row, kcName);
    // ShowKinds() has made the row by now. The name opens for typing, and the typed text comes
    // back through gridKindsChange.
    gridKinds->editItem(gridKinds->item(row, kcName));
}

void TShiftsForm::btnDeleteKindClick()
{
    const int row = gridKinds->currentRow();
    if (row < 0 || row >= int(FSchedule.Kinds.size()))
        return;
    // The cycle and the hand-set days refer to kinds by position, so a kind they still use has to
    // stay.
    if (KindInUse(FSchedule, row)) {
        lKindsHint->setText(QStringLiteral("Вид «%1» есть в цикле или в отпусках и заменах: "
                                           "удалить его нельзя.")
                                .arg(FSchedule.Kinds[std::size_t(row)].ShortName));
        return;
    }
    RemoveUnusedKind(FSchedule, row);
    // The kinds after the removed one move up by a place, so whatever shows kinds is drawn again.
    ShowKinds();
    ShowCycle();
    ShowOverrides();
    ShowPreview();
}

void TShiftsForm::btnKindColourClick()
{
    const int row = gridKinds->currentRow();
    if (row < 0 || row >= int(FSchedule.Kinds.size()))
        return;
    ShiftKind &kind = FSchedule.Kinds[std::size_t(row)];
    const QColor chosen =
        QColorDialog::getColor(TintColour(kind.Colour), this, QStringLiteral("Цвет вида смены"));
    // getColor() returns an invalid colour when the user cancels.
    if (!chosen.isValid())
        return;
    kind.Colour = ColourRef(chosen);
    // The cycle text holds names and no colours, so it is not rewritten, and an unfinished text in
    // the field survives.
    ShowKinds();
    ShowOverrides();
    ShowPreview();
}

// Merges the default kinds into the list. One whose short name is found is reset in its place, so
// the positions used by the cycle stay right. A missing one is added while there is room, and the
// user's own kinds are kept.
void TShiftsForm::btnDefaultKindsClick()
{
    for (const ShiftKind &kind : DefaultShiftKinds()) {
        const int found = FindShiftKind(FSchedule.Kinds, kind.ShortName);
        if (found >= 0)
            FSchedule.Kinds[std::size_t(found)] = kind;
        else if (int(FSchedule.Kinds.size()) < kMaxShiftKinds)
            FSchedule.Kinds.push_back(kind);
    }
    ShowSchedule();
}

// Sets the chosen days of the chosen crew to `kind`, or with a negative `kind` returns them to the
// cycle.
void TShiftsForm::SetOverrideDays(int kind)
{
    const int crew = cbOverrideCrew->currentIndex();
    if (crew < 0 || crew >= int(FSchedule.Crews.size()))
        return;
    const std::int32_t first = DayOf(dtpOverrideFrom->Date());
    const std::int32_t last = DayOf(dtpOverrideTo->Date());
    // Equal dates pass and mean a single day.
    if (last < first) {
        lOverridesHint->setText(QStringLiteral("Вторая дата раньше первой."));
        return;
    }
    SetOverride(FSchedule, crew, first, last, kind);
    lOverridesHint->setText(QString());
    ShowOverrides();
    ShowPreview();
}

void TShiftsForm::btnSetOverrideClick()
{
    // With no kind chosen the index is -1, which SetOverrideDays would take as an order to clear
    // the days, so it is stopped here.
    const int kind = cbOverrideKind->currentIndex();
    if (kind >= 0)
        SetOverrideDays(kind);
}

void TShiftsForm::btnClearOverrideClick()
{
    SetOverrideDays(-1);
}

void TShiftsForm::btnDeleteOverrideClick()
{
    const int row = gridOverrides->currentRow();
    if (row < 0 || row >= int(FSchedule.Overrides.size()))
        return;
    // The table shows Overrides in order, so the row number is the position to erase.
    FSchedule.Overrides.erase(FSchedule.Overrides.begin() + row);
    ShowOverrides();
    ShowPreview();
}

// Checks, writes and closes, in that order. A failed check returns and a failed write throws
// before accept() is reached, so the form is not closed and the edits are still there.
void TShiftsForm::bbtnSaveClick()
{
    QString error;
    // The field may hold a text that does not parse while FSchedule still has an older cycle. It
    // is read again here, or a cycle other than the one on screen would be saved.
    if (!ReadCycle(&error)) {
        pcShifts->setCurrentWidget(tsSchedule);
        platform::ShowMessage(error);
        return;
    }
    const ShiftSchedule schedule = Schedule();
    for (int n = 0; n < int(schedule.Crews.size()); ++n) {
        // Names of kinds were checked when they were edited in gridKindsChange. CrewChange takes
        // crew names as typed, so they are checked here, after blank ones have become defaults.
        const QString problem = ShiftNameProblem(schedule.Crews[std::size_t(n)].Name);
        if (!problem.isEmpty()) {
            // The page is switched first, because a field on a hidden page cannot show the focus.
            pcShifts->setCurrentWidget(tsSchedule);
            edCrewName[n]->setFocus();
            platform::ShowMessage(
                QStringLiteral("Название бригады %1 не записать: %2.").arg(n + 1).arg(problem));
            return;
        }
    }
    // Compared with the schedule as it was read: if nothing differs, the file is left untouched
    // and the form just closes.
    if (schedule != FOriginal) {
        if (!WriteShiftFile(FFileName, schedule))
            throw platform::IniWriteError(FFileName);
        // Set after the write has succeeded, so a failed one is not reported as a change.
        FChanged = true;
    }
    accept();
}

bool ShowShifts(const QString &dataDir, const QDate &today, QWidget *parent)
{
    const QString fileName = JoinPath(dataDir, kShiftsFileName);
    // Today serves as the first day of the default schedule when there is no file yet.
    const ShiftFileContent content = ReadShiftFile(fileName, std::int32_t(today.toJulianDay()));
    // The form is not opened on a damaged file, so saving cannot replace what the user may still
    // want to repair.
    if (!content.Error.isEmpty()) {
        platform::ShowMessage(content.Error);
        return false;
    }
    const auto form = std::make_unique<TShiftsForm>(content.Schedule, today, fileName, parent);
    form->exec();
    // The result of exec() would not do: saving without a difference also ends in accept(), yet
    // leaves the file as it was.
    return form->Changed();
}
