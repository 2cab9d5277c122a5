// SPDX-License-Identifier: GPL-3.0-or-later
// On the real window: what a day cell shows besides its number (the
// schedule's tint under a coloured number, the note's mark and first line,
// the feast's mark), the legend of what is shown, the keys that move the
// day, and the names a screen reader gives the days.
#include "MainFormFixture.h"

#include "calendar/DayLayers.h"
#include "calendar/DayLegend.h"
#include "calendar/Paschalia.h"
#include "platform/DatePicker.h"
#include "platform/IniFile.h"

#include <QAccessible>
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QToolTip>

#include <cstdlib>
#include <vector>

namespace {

class DayLayersTest : public MainFormTest {
protected:
    // The date of the focused day, as the grids show it.
    QDate FocusedDate()
    {
        const DayRef day = FocusedDay();
        if (!day.grid)
            return {};
        return QDate(day.grid->GridYear, Form().ComboMonth->findText(day.grid->MonthName) + 1,
                     day.Text().toInt());
    }

    void StoreNote(const DayRef &day, const QString &note)
    {
        day.Click();
        Form().NoteBox()->SetNote(note);
        QTest::mouseClick(Form().bbtnEventRecord, Qt::LeftButton);
    }

    static bool HasNote(const DayRef &day)
    {
        return day.grid->Content().notes[day.cell.weekday][day.cell.week];
    }

    QStringList LegendTexts()
    {
        QStringList texts;
        for (const LegendEntry &entry : LegendOf(Form())->Entries())
            texts << entry.text;
        return texts;
    }

    void PressOnFocusedDay(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};

// A red holiday that is a work day of the schedule shows both: the red
// number on the schedule's tint; a job date keeps its blue there too.
TEST_F(DayLayersTest, RedHolidayOnAWorkDayShowsBoth)
{
    WriteIni(QStringLiteral("reddates.ini"), {"[Март]", "RedDates=8"});
    WriteIni(QStringLiteral("jobdates.ini"), {"[2007]", "Март=9"});
    WriteIni(QStringLiteral("perioday.ini"), {"[2007]", "Март=8,9,10"});
    OpenWith({"ShowPeriod=1", "PeriodColor=65280"}, QDate(2007, 3, 14));
    TMonthObj *march = Grid(1, 0);
    const DayRef eighth = DayOf(march, 8);
    EXPECT_EQ(eighth.Colour(), clRed);
    EXPECT_EQ(march->Content().tints[eighth.cell.weekday][eighth.cell.week], clLime);
    const DayRef ninth = DayOf(march, 9);
    EXPECT_EQ(ninth.Colour(), clBlue);
    EXPECT_EQ(march->Content().tints[ninth.cell.weekday][ninth.cell.week], clLime);
    const DayRef eleventh = DayOf(march, 11);
    EXPECT_EQ(march->Content().tints[eleventh.cell.weekday][eleventh.cell.week], kNoMark);

    // On screen: the tint round the number, the number in red (its smoothed
    // pixels nearer the red than the tint).
    const QImage picture = eighth.Picture();
    const QColor tint = march->BackgroundColour(eighth.cell.weekday, eighth.cell.week);
    const QColor number = march->NumberColour(eighth.cell.weekday, eighth.cell.week);
    EXPECT_EQ(picture.pixelColor(4, 4), tint);
    const auto distance = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    int red = 0;
    for (int y = 3; y < picture.height() - 3; ++y)
        for (int x = 3; x < picture.width() - 3; ++x)
            red += distance(picture.pixelColor(x, y), number) <
                   distance(picture.pixelColor(x, y), tint) / 2;
    EXPECT_GT(red, 5);
}

// A note shows as a mark on its day at once when stored, goes when deleted,
// and its first line ends the day's tooltip; events.ini as it is at start
// shows too.
TEST_F(DayLayersTest, NoteMarkFollowsTheNotesFile)
{
    WriteIni(QStringLiteral("events.ini"), {"[2007]", "05.03.2007=Встреча"});
    OpenWith({"ShowEventPanel=1"}, QDate(2007, 3, 14));
    TMonthObj *march = Grid(1, 0);
    EXPECT_TRUE(HasNote(DayOf(march, 5)));
    EXPECT_FALSE(HasNote(DayOf(march, 20)));
    EXPECT_TRUE(DayOf(march, 5).ToolTip().endsWith(QStringLiteral("\nВстреча")));

    StoreNote(DayOf(march, 20), QStringLiteral("Первая строка\nвторая строка"));
    EXPECT_TRUE(HasNote(DayOf(march, 20)));
    const QString tip = DayOf(march, 20).ToolTip();
    EXPECT_TRUE(tip.startsWith(QStringLiteral("20 марта 2007 г.")));
    EXPECT_TRUE(tip.endsWith(QStringLiteral("\nПервая строка"))) << tip.toStdString();
    QToolTip::hideText();

    // Deleted (an empty note): the mark goes at once.
    StoreNote(DayOf(march, 5), QString());
    EXPECT_FALSE(HasNote(DayOf(march, 5)));
    EXPECT_TRUE(HasNote(DayOf(march, 20)));

    // The mark is drawn in its corner.
    const DayRef noted = DayOf(march, 20);
    const QRect mark = NoteMarkRect(noted.Rect()).translated(-noted.Rect().topLeft());
    const QColor colour = NoteMarkColour(
        march->palette(), march->BackgroundColour(noted.cell.weekday, noted.cell.week));
    DayOf(march, 1).Click(); // the edit box away from the day looked at
    EXPECT_EQ(noted.Picture().pixelColor(mark.topRight() + QPoint(-1, 1)), colour);
}

TEST_F(DayLayersTest, LegendListsOnlyWhatIsShownAndItsKeyIsWrittenOnlyWhenShown)
{
    const QByteArray panelShown(
        "[Settings]\r\nCalendarStyle=2\r\nmodeDays=0\r\nShowEventPanel=1\r\n");
    WriteIni(QStringLiteral("reddates.ini"), {"[Март]", "RedDates=8"});
    TMainForm &form = Open(QDate(2007, 3, 14));
    const QList<QAction *> service = form.mnService->actions();
    const qsizetype legend = service.indexOf(MenuItem(form, "mnLegend"));
    ASSERT_GE(legend, 0);
    EXPECT_EQ(service.value(legend + 1), SubmenuOf(form, "mnChurchYear")->menuAction());
    EXPECT_EQ(service.value(legend + 2), PaschaliaMenu(form)->menuAction());
    EXPECT_EQ(MenuItem(form, "mnLegend")->text(), QStringLiteral("Условные обозначения"));
    EXPECT_FALSE(MenuItem(form, "mnLegend")->isChecked());
    EXPECT_FALSE(LegendOf(form)->isVisible());
    const int height = form.height();

    MenuItem(form, "mnLegend")->trigger();
    EXPECT_TRUE(LegendOf(form)->isVisible());
    EXPECT_EQ(form.height(), height + TDayLegend::kHeight);
    // Under the grids, across the main panel.
    EXPECT_GE(LegendOf(form)->mapTo(&form, QPoint(0, 0)).y(),
              form.gbGroupYear->mapTo(&form, QPoint(0, form.gbGroupYear->height())).y());
    EXPECT_EQ(LegendTexts(), (QStringList{"Красные даты", "Сегодня", "Выбранный день"}));

    // A feast and a note come into the list as they come on the grids.
    MenuItem(form, "mnPaschaliaOrthodox")->trigger();
    ChooseMonth(3); // April 2007: Easter on the 8th
    EXPECT_TRUE(LegendTexts().contains(QStringLiteral("Праздник Пасхалии")));
    EXPECT_FALSE(LegendTexts().contains(QStringLiteral("Заметка")));
    form.bbtnEvent->click();
    StoreNote(DayOf(GridOf(2007, 4), 3), QStringLiteral("Заметка дня"));
    EXPECT_TRUE(LegendTexts().contains(QStringLiteral("Заметка")));
    EXPECT_FALSE(LegendTexts().contains(QStringLiteral("Рабочий день графика")));
    // Each sample shows its own layer.
    for (const LegendEntry &entry : LegendOf(form)->Entries()) {
        if (entry.text == QStringLiteral("Заметка")) {
            EXPECT_TRUE(entry.sample.note);
        }
        if (entry.text == QStringLiteral("Праздник Пасхалии")) {
            EXPECT_EQ(entry.sample.feast, clPaschalia);
        }
    }
    form.grab().save(QStringLiteral("/tmp/orvalen_legend.png"));
    Close();
    EXPECT_EQ(testsupport::ReadBytes(FilePath(QStringLiteral("calendar.ini"))),
              panelShown + "Paschalia=1\r\nShowLegend=1\r\n");

    TMainForm &again = Open(QDate(2007, 3, 14));
    EXPECT_TRUE(MenuItem(again, "mnLegend")->isChecked());
    EXPECT_TRUE(LegendOf(again)->isVisible());
    MenuItem(again, "mnLegend")->trigger();
    EXPECT_FALSE(LegendOf(again)->isVisible());
    EXPECT_EQ(again.height(), height);
    Close();
    EXPECT_EQ(testsupport::ReadBytes(FilePath(QStringLiteral("calendar.ini"))),
              panelShown + "Paschalia=1\r\nShowLegend=0\r\n");
}

struct KeyCase {
    const char *name;
    int mode; // modeDays
    QDate from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QDate to;
    const char *firstShown; // "month/year" of the first grid afterwards
};

// Arrows by a day and a week (as the weekdays run), across grids and past
// the months shown; Page Up/Down by a month, with Ctrl a year; Home and End.
// Every move is an entry of the new day: the picker follows it.
TEST_F(DayLayersTest, KeysMoveTheDayAcrossGridsAndMonths)
{
    const KeyCase cases[] = {
        {"right, across: next day", 1, {2007, 3, 14}, Qt::Key_Right, {}, {2007, 3, 15}, "2/2007"},
        {"down, across: next week", 1, {2007, 3, 14}, Qt::Key_Down, {}, {2007, 3, 21}, "2/2007"},
        {"down, weekdays down: next day",
         0,
         {2007, 3, 14},
         Qt::Key_Down,
         {},
         {2007, 3, 15},
         "2/2007"},
        {"right, weekdays down: next week",
         0,
         {2007, 3, 14},
         Qt::Key_Right,
         {},
         {2007, 3, 21},
         "2/2007"},
        {"left from the 1st into the grid before",
         1,
         {2007, 3, 1},
         Qt::Key_Left,
         {},
         {2007, 2, 28},
         "2/2007"},
        {"up out of the first grid moves the months",
         1,
         {2007, 2, 3},
         Qt::Key_Up,
         {},
         {2007, 1, 27},
         "1/2007"},
        {"down out of the last grid moves the months",
         1,
         {2007, 7, 30},
         Qt::Key_Down,
         {},
         {2007, 8, 6},
         "3/2007"},
        {"page down: a month on, the day kept",
         1,
         {2007, 3, 14},
         Qt::Key_PageDown,
         {},
         {2007, 4, 14},
         "2/2007"},
        {"page up: the month's last day when shorter",
         1,
         {2007, 3, 31},
         Qt::Key_PageUp,
         {},
         {2007, 2, 28},
         "2/2007"},
        {"ctrl+page down: a year on",
         1,
         {2007, 3, 14},
         Qt::Key_PageDown,
         Qt::ControlModifier,
         {2008, 3, 14},
         "10/2007"},
        {"ctrl+page up: a year back",
         1,
         {2007, 3, 14},
         Qt::Key_PageUp,
         Qt::ControlModifier,
         {2006, 3, 14},
         "3/2006"},
        {"home", 1, {2007, 3, 14}, Qt::Key_Home, {}, {2007, 3, 1}, "2/2007"},
        {"end", 0, {2007, 3, 14}, Qt::Key_End, {}, {2007, 3, 31}, "2/2007"},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        TMainForm &form = OpenWith({QStringLiteral("modeDays=%1").arg(c.mode)}, QDate(2007, 3, 14));
        TMonthObj *grid = GridOf(c.from.year(), c.from.month());
        ASSERT_NE(grid, nullptr);
        DayOf(grid, c.from.day()).Click();
        ASSERT_EQ(FocusedDate(), c.from);
        PressOnFocusedDay(c.key, c.modifiers);
        EXPECT_EQ(FocusedDate(), c.to);
        EXPECT_EQ(form.dtpEvent->Date(), c.to);
        EXPECT_EQ(form.FCurMonth, FocusedDay().grid);
        EXPECT_EQ(FocusedDay().SelectedText(), QString::number(c.to.day()));
        EXPECT_TRUE(FocusedDay().grid->IsChosen(FocusedDay().cell.weekday, FocusedDay().cell.week));
        EXPECT_EQ(QStringLiteral("%1/%2")
                      .arg(form.ComboMonth->findText(Grid(0, 0)->MonthName) + 1)
                      .arg(Grid(0, 0)->GridYear),
                  QLatin1String(c.firstShown));
        Close();
    }
}

// At either end of the calendar's range a move onto a day of no counted year
// (its grid shown empty and dimmed, or not shown at all) leaves the day.
TEST_F(DayLayersTest, KeysStopAtTheEndsOfTheRange)
{
    const struct {
        const char *name;
        const char *year; // typed into the year box
        int month;        // 1..12, chosen in the month list
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QDate from;
    } cases[] = {
        {"page down into the dimmed January", "32767", 12, Qt::Key_PageDown, {}, {32767, 12, 31}},
        {"ctrl+page down past the last year",
         "32767",
         12,
         Qt::Key_PageDown,
         Qt::ControlModifier,
         {32767, 12, 5}},
        {"page up into the dimmed December", "-32768", 1, Qt::Key_PageUp, {}, {-32768, 1, 31}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TMainForm &form = OpenWith({QStringLiteral("modeDays=1")}, QDate(2007, 12, 5));
        ChooseMonth(c.month - 1);
        TypeYear(QLatin1String(c.year));
        // The stored year of a year before 1 is one higher (no year 0).
        const std::int32_t stored = c.from.year() < 0 ? c.from.year() + 1 : c.from.year();
        TMonthObj *grid = GridOf(stored, c.month);
        ASSERT_NE(grid, nullptr);
        const DayRef from = DayOf(grid, c.from.day());
        from.Click();
        const DayRef before = FocusedDay();
        ASSERT_EQ(before, from);
        const QString shown = form.gbGroupYear->title();
        bool boxShown = false;
        testsupport::AnswerNextModal([&] { PressOnFocusedDay(c.key, c.modifiers); },
                                     [&](QWidget *) { boxShown = true; });
        EXPECT_FALSE(boxShown);
        EXPECT_EQ(FocusedDay(), before);
        EXPECT_EQ(form.gbGroupYear->title(), shown);
        Close();
    }
}

// A move loads the new day's note, as a click does; Enter goes to the note
// box (showing the panel when hidden); Tab keeps walking the days.
TEST_F(DayLayersTest, MovesLoadTheNoteAndEnterGoesToTheNoteBox)
{
    WriteIni(QStringLiteral("events.ini"), {"[2007]", "15.03.2007=Завтра"});
    TMainForm &form = OpenWith({"modeDays=1"}, QDate(2007, 3, 14));
    EXPECT_TRUE(form.NoteBox()->Note().isEmpty());
    PressOnFocusedDay(Qt::Key_Right);
    EXPECT_EQ(form.NoteBox()->Note(), QStringLiteral("Завтра"));
    PressOnFocusedDay(Qt::Key_Right);
    EXPECT_TRUE(form.NoteBox()->Note().isEmpty());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusedDate(), QDate(2007, 3, 17));

    PressOnFocusedDay(Qt::Key_Return);
    EXPECT_TRUE(form.NoteBox()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form.NoteBox());
    EXPECT_EQ(form.dtpEvent->Date(), QDate(2007, 3, 17));
}

// Each day is named for a screen reader by its full date, its weekday and
// what is marked on it.
TEST_F(DayLayersTest, DaysAreNamedWithWhatIsMarkedOnThem)
{
    WriteIni(QStringLiteral("events.ini"), {"[2026]", "16.12.2026=Встреча"});
    WriteIni(QStringLiteral("reddates.ini"), {"[Декабрь]", "RedDates=17"});
    TMainForm &form = OpenWith({"ShowEventPanel=1"}, QDate(2026, 12, 15));
    TMonthObj *december = GridOf(2026, 12);
    ASSERT_NE(december, nullptr);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(december);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    const auto nameOf = [&](int day) {
        const DayRef ref = DayOf(december, day);
        return table->child(ref.cell.week * 7 + ref.cell.weekday)->text(QAccessible::Name);
    };
    EXPECT_EQ(nameOf(16), QStringLiteral("16 декабря 2026 г., среда, заметка"));
    EXPECT_EQ(nameOf(15), QStringLiteral("15 декабря 2026 г., вторник, сегодня, выбран"));
    EXPECT_EQ(nameOf(17), QStringLiteral("17 декабря 2026 г., четверг, красная дата"));
    EXPECT_EQ(nameOf(18), QStringLiteral("18 декабря 2026 г., пятница"));
    // A note stored since shows in the name at once; the framed day is the
    // one clicked, and so is the name of the box that has the focus.
    StoreNote(DayOf(december, 18), QStringLiteral("Отчёт"));
    const QString stored = QStringLiteral("18 декабря 2026 г., пятница, заметка, выбран");
    EXPECT_EQ(nameOf(18), stored);
    EXPECT_EQ(nameOf(15), QStringLiteral("15 декабря 2026 г., вторник, сегодня"));
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(december->DayBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(QAccessible::Name), stored);
    static_cast<void>(form);
}

} // namespace

// The blue dates are named by what they are, in the legend and in a day's
// name for a screen reader: the job dates, or the dates of an opened file;
// never by a file's name.
TEST_F(DayLayersTest, BlueDatesAreNamedByWhatTheyAre)
{
    WriteIni(QStringLiteral("jobdates.ini"), {"[2007]", "Март=9"});
    WriteIni(QStringLiteral("otpusk.ini"), {"[2007]", "Март=12"});
    OpenWith({"ShowLegend=1"}, QDate(2007, 3, 14));
    TMonthObj *march = Grid(1, 0);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(march);
    ASSERT_NE(table, nullptr);
    const auto nameOf = [&](int day) {
        const DayRef ref = DayOf(march, day);
        return table->child(ref.cell.week * 7 + ref.cell.weekday)->text(QAccessible::Name);
    };
    EXPECT_TRUE(LegendTexts().contains(QStringLiteral("Рабочие даты")))
        << LegendTexts().join(u'|').toStdString();
    EXPECT_EQ(nameOf(9), QStringLiteral("9 марта 2007 г., пятница, рабочая дата"));

    Form().PaintMarkFile(FilePath(QStringLiteral("otpusk.ini")));
    march = Grid(1, 0);
    table = QAccessible::queryAccessibleInterface(march);
    EXPECT_TRUE(LegendTexts().contains(QStringLiteral("Даты открытого файла")));
    EXPECT_EQ(nameOf(12), QStringLiteral("12 марта 2007 г., понедельник, дата открытого файла"));
    for (const QString &text : LegendTexts())
        EXPECT_FALSE(text.contains(QStringLiteral(".ini"))) << text.toStdString();
}

// On paper the large number and the shift's name lie apart, also with two
// digits, and the black-and-white underline of a marked day runs under the
// number, never through the name.
TEST(DayCellOnPaper, NumberAndShiftNameLieApart)
{
    std::uint32_t underlined = clWindowText;
    for (const std::uint32_t colour : {clRed, clBlue, clLime, clAqua, clFuchsia})
        if (UnderlineInBlackAndWhite(colour) != Qt::NoPen)
            underlined = colour;
    ASSERT_NE(UnderlineInBlackAndWhite(underlined), Qt::NoPen);
    for (const bool blackAndWhite : {false, true}) {
        DaySurface surface;
        surface.palette.setColor(QPalette::Base, Qt::white);
        surface.palette.setColor(QPalette::Window, Qt::white);
        surface.palette.setColor(QPalette::WindowText, Qt::black);
        surface.palette.setColor(QPalette::Text, Qt::black);
        surface.blackAndWhite = blackAndWhite;
        surface.font.setPixelSize(10);
        const auto paint = [&](const QString &number) {
            constexpr int kScale = 8;
            QImage image(kDayCellSide * kScale, kDayCellSide * kScale, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(kScale, kScale);
            CellLook look;
            look.rect = QRect(0, 0, kDayCellSide, kDayCellSide);
            look.text = number;
            look.colour = underlined;
            look.shift.tint = clLime;
            look.shift.name = QStringLiteral("Д");
            PaintDayCell(painter, look, surface);
            painter.end();
            return image;
        };
        const QImage letter = paint(QString());
        QRect letterBox;
        for (int y = 0; y < letter.height(); ++y)
            for (int x = 0; x < letter.width(); ++x)
                // The name's ink, not the cell's edge.
                if (qGray(letter.pixel(x, y)) < 80 && x > letter.width() / 2 &&
                    y > letter.height() / 2 && x < letter.width() - 12 && y < letter.height() - 12)
                    letterBox |= QRect(x, y, 1, 1);
        ASSERT_FALSE(letterBox.isEmpty());
        const QImage both = paint(QStringLiteral("28"));
        both.save(
            QStringLiteral("/tmp/shots/paper_cell_%1.png").arg(blackAndWhite ? "bw" : "colour"));
        int numberPixels = 0;
        int onTheName = 0;
        for (int y = 0; y < both.height(); ++y)
            for (int x = 0; x < both.width(); ++x) {
                const bool added = both.pixel(x, y) != letter.pixel(x, y);
                numberPixels += added;
                onTheName += added && letterBox.adjusted(-2, -2, 2, 2).contains(x, y);
            }
        EXPECT_GT(numberPixels, 100) << blackAndWhite;
        EXPECT_EQ(onTheName, 0) << blackAndWhite << " " << letterBox.x() << "," << letterBox.y()
                                << " " << letterBox.width() << "x" << letterBox.height();
    }
}
