// SPDX-License-Identifier: GPL-3.0-or-later
// The event panel and the date tools on the real main window.
#include "app/MainForm.h"

#include "MainFormFixture.h"
#include "TestSupport.h"
#include "app/EventNotes.h"
#include "app/NoteMemo.h"
#include "app/NoteQuestion.h"
#include "app/monthnotes/MonthNotesList.h"
#include "platform/AnsiText.h"
#include "platform/DatePicker.h"
#include "platform/IniFile.h"
#include "platform/RadioGroup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>

QT_BEGIN_NAMESPACE
// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

const QDate kToday(2005, 3, 14);

// An answer to a box: a click on its button of that name.
std::function<void(QWidget *)> PressButton(const char *name)
{
    return [name](QWidget *box) {
        auto *button = box->findChild<QAbstractButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    };
}

void CloseModal(QWidget *modal)
{
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->accept();
    else
        modal->close();
}

class MainNotes : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<TMainForm> form;

    QString AppFile(const QString &name) const { return dir.filePath(name); }

    // Three grids in a row (February, March, April 2005), panel shown or not.
    void Open(bool panelShown)
    {
        TIniFile settings(AppFile(QStringLiteral("calendar.ini")));
        settings.WriteInteger(QStringLiteral("Settings"), QStringLiteral("CalendarStyle"), 1);
        settings.WriteInteger(QStringLiteral("Settings"), QStringLiteral("modeDays"), 0);
        settings.WriteBool(QStringLiteral("Settings"), QStringLiteral("ShowEventPanel"),
                           panelShown);
        form = std::make_unique<TMainForm>(dir.path() + QDir::separator(), kToday);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::qWait(20);
    }

    TMonthObj *Grid(int column) const { return form->FMonths[column][0]; }

    // Where the cell of `day` is in its grid; none when no cell shows it.
    static std::optional<QRect> DayRect(TMonthObj *grid, int day)
    {
        for (std::uint8_t weekday = 0; weekday < 7; ++weekday)
            for (std::uint8_t week = 0; week < 6; ++week)
                if (grid->GetDate(weekday, week) == QString::number(day))
                    return grid->CellRect(weekday, week);
        return std::nullopt;
    }

    // A mouse click on a day cell: the press gives it the focus, the release
    // runs the click handler.
    void ClickDay(TMonthObj *grid, int day)
    {
        const std::optional<QRect> cell = DayRect(grid, day);
        ASSERT_TRUE(cell.has_value()) << day;
        testsupport::ClickAt(grid, cell->center());
        QTest::qWait(10);
    }

    // Typed key by key (QTest::keyClicks knows only ASCII); '\n' is Enter.
    void TypeText(const QString &text)
    {
        for (QChar c : text) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(form->NoteBox(), Qt::Key_Return);
            else
                QTest::sendKeyEvent(QTest::Click, form->NoteBox(), Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
    }

    void TypeNote(const QString &text)
    {
        form->NoteBox()->clear();
        form->NoteBox()->setFocus();
        TypeText(text);
    }

    void StoreNote() { QTest::mouseClick(form->bbtnEventRecord, Qt::LeftButton); }

    // Text of a modal box that `trigger` opens (answered with OK), empty when
    // none appears. The desktop gives the activation back to the main window
    // when a box closes; the offscreen platform does not, so the test does.
    QString BoxFrom(const std::function<void()> &trigger)
    {
        const QString text = testsupport::AnswerNextModal(trigger, CloseModal);
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return text;
    }

    // Empty when no further modal box appears within a short wait.
    QString FurtherBox()
    {
        return BoxFrom([] { QTest::qWait(300); });
    }

    QString PickerText() const { return form->dtpEvent->Text(); }
};

} // namespace

TEST_F(MainNotes, StartShowsTodaysDateInThePicker)
{
    Open(true);
    EXPECT_EQ(PickerText(), QStringLiteral("14.03.2005"));
    EXPECT_EQ(form->FCurMonth, Grid(1));
}

TEST_F(MainNotes, NoteTypedStoredAndReadBackAfterClickingElsewhere)
{
    Open(true);
    ClickDay(Grid(1), 5);
    EXPECT_EQ(PickerText(), QStringLiteral("05.03.2005"));

    const QString note = QStringLiteral("Встреча\n05.03.2005=x\n[2006]");
    TypeNote(note);
    ASSERT_EQ(form->NoteBox()->toPlainText(), note);
    StoreNote();
    ASSERT_TRUE(QFile::exists(AppFile(QStringLiteral("events.ini"))));

    ClickDay(Grid(1), 6);
    EXPECT_EQ(PickerText(), QStringLiteral("06.03.2005"));
    EXPECT_EQ(form->NoteBox()->toPlainText(), QString()); // a date without a note empties the memo

    TypeNote(QStringLiteral("Отчёт"));
    StoreNote();
    ClickDay(Grid(2), 1); // another grid: April
    EXPECT_EQ(PickerText(), QStringLiteral("01.04.2005"));
    EXPECT_EQ(form->FCurMonth, Grid(2));

    ClickDay(Grid(1), 5);
    EXPECT_EQ(form->NoteBox()->toPlainText(), note);
    form->grab().save(QDir::temp().filePath(QStringLiteral("orvalen_event_panel.png")));
    ClickDay(Grid(1), 6);
    EXPECT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("Отчёт"));

    // The file holds exactly the two notes under the grid's year.
    const QString file = AppFile(QStringLiteral("events.ini"));
    EXPECT_EQ(ReadNote(file, 2005, QStringLiteral("05.03.2005")), note);
    EXPECT_EQ(ReadNote(file, 2005, QStringLiteral("06.03.2005")), QStringLiteral("Отчёт"));
    EXPECT_EQ(ReadNote(file, 2006, QStringLiteral("05.03.2005")), QString());
}

TEST_F(MainNotes, ADateTypedIntoThePickerShowsThatDaysNote)
{
    Open(true);
    ClickDay(Grid(1), 5);
    TypeNote(QStringLiteral("Встреча"));
    StoreNote();
    ClickDay(Grid(1), 6);
    ASSERT_EQ(form->NoteBox()->toPlainText(), QString());

    QWidget *box = form->dtpEvent->FocusBox();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClicks(box, QStringLiteral("05032005"));
    form->grab().save(QDir::temp().filePath(QStringLiteral("orvalen_typed_date.png")));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(PickerText(), QStringLiteral("05.03.2005"));
    EXPECT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("Встреча"));

    // Down on the day goes back to the 4th, which has no note.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(PickerText(), QStringLiteral("04.03.2005"));
    EXPECT_EQ(form->NoteBox()->toPlainText(), QString());
}

TEST_F(MainNotes, EmptyMemoRemovesOnlyThatDatesNote)
{
    const QString file = AppFile(QStringLiteral("events.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(
        file, "; notes\r\n[2005]\r\n07.03.2005=a\r\n08.03.2005=b\r\n[2006]\r\n07.03.2005=c\r\n"));
    Open(true);
    ClickDay(Grid(1), 8);
    ASSERT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("b"));
    form->NoteBox()->clear();
    StoreNote();
    EXPECT_EQ(testsupport::ReadBytes(file),
              "; notes\r\n[2005]\r\n07.03.2005=a\r\n[2006]\r\n07.03.2005=c\r\n");

    // The last note of a year goes too; its section stays, empty.
    ClickDay(Grid(1), 7);
    ASSERT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("a"));
    form->NoteBox()->clear();
    StoreNote();
    EXPECT_EQ(testsupport::ReadBytes(file), "; notes\r\n[2005]\r\n[2006]\r\n07.03.2005=c\r\n");

    // The note stays gone when the day is shown again; an empty memo for a
    // date without a note changes nothing.
    ClickDay(Grid(1), 9);
    ClickDay(Grid(1), 7);
    EXPECT_EQ(form->NoteBox()->toPlainText(), QString());
    StoreNote();
    EXPECT_EQ(testsupport::ReadBytes(file), "; notes\r\n[2005]\r\n[2006]\r\n07.03.2005=c\r\n");
}

// A note of one line of 1 MB (timings: bench/bench_note_memo.cpp): shown at
// the start in pieces, recorded back whole.
TEST_F(MainNotes, MegabyteNoteOfOneLineIsShownInPiecesAndStoredWhole)
{
    const QString file = AppFile(QStringLiteral("events.ini"));
    const QString note = QString(1024 * 1024, QChar(u'ж'));
    ASSERT_TRUE(testsupport::WriteBytes(file, "[2005]\r\n"));
    ASSERT_TRUE(WriteNote(file, 2005, QStringLiteral("14.03.2005"), note));
    Open(false); // the panel hidden, as at a usual start
    EXPECT_GT(form->NoteBox()->document()->blockCount(), 100);
    EXPECT_EQ(form->NoteBox()->Note(), note);

    form->NoteBox()->moveCursor(QTextCursor::End);
    form->NoteBox()->setFocus();
    TypeText(QStringLiteral("!"));
    StoreNote();
    EXPECT_EQ(ReadNote(file, 2005, QStringLiteral("14.03.2005")), note + QStringLiteral("!"));
    QTest::mouseClick(form->bbtnEvent, Qt::LeftButton); // the panel comes into view
    form->grab().save(QDir::temp().filePath(QStringLiteral("orvalen_long_note.png")));
}

TEST_F(MainNotes, EmptyMemoWithoutAFileCreatesNone)
{
    Open(true);
    ClickDay(Grid(1), 7);
    StoreNote();
    EXPECT_FALSE(QFile::exists(AppFile(QStringLiteral("events.ini"))));
}

TEST_F(MainNotes, NoteStartingWithABlankIsStoredLikeAnyOther)
{
    Open(true);
    const QString file = AppFile(QStringLiteral("events.ini"));
    const struct {
        int day;
        QString note;
    } cases[] = {{7, QStringLiteral(" с пробелом")},
                 {8, QStringLiteral("   ")},
                 {9, QStringLiteral("\tтаб\nи строка")}};
    for (const auto &c : cases) {
        ClickDay(Grid(1), c.day);
        TypeNote(c.note);
        StoreNote();
        EXPECT_EQ(
            ReadNote(file, 2005, QStringLiteral("%1.03.2005").arg(c.day, 2, 10, QLatin1Char('0'))),
            c.note);
    }
    for (const auto &c : cases) {
        ClickDay(Grid(1), c.day);
        EXPECT_EQ(form->NoteBox()->toPlainText(), c.note);
    }
}

TEST_F(MainNotes, NoteThatCannotBeStoredShowsTheErrorBoxAndStaysInTheMemo)
{
    SKIP_WITHOUT_POSIX();
    const QString file = AppFile(QStringLiteral("events.ini"));
    const QByteArray before("[2005]\r\n07.03.2005=old\r\n");
    ASSERT_TRUE(testsupport::WriteBytes(file, before));
    Open(true);
    ClickDay(Grid(1), 7);
    ASSERT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("old"));
    TypeNote(QStringLiteral("новый текст"));

    // A read-only file in a read-only folder.
    QString text;
    {
        const testsupport::ScopedReadOnlyFolder readOnly(dir.path());
        text = testsupport::AnswerNextModal([this] { StoreNote(); }, CloseModal);
    }
    EXPECT_EQ(text, QStringLiteral("Не удаётся записать в ") + QDir::toNativeSeparators(file));
    // The activation that follows the box keeps the typed text.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("новый текст"));
    EXPECT_EQ(testsupport::ReadBytes(file), before);
    EXPECT_EQ(FurtherBox(), QString());
    EXPECT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("новый текст"));

    // Once the folder may be written again, the same click stores it.
    StoreNote();
    EXPECT_EQ(ReadNote(file, 2005, QStringLiteral("07.03.2005")), QStringLiteral("новый текст"));

    // A note that cannot be removed is reported the same way.
    form->NoteBox()->clear();
    {
        const testsupport::ScopedReadOnlyFolder readOnly(dir.path());
        text = BoxFrom([this] { StoreNote(); });
    }
    EXPECT_EQ(text, QStringLiteral("Не удаётся записать в ") + QDir::toNativeSeparators(file));
    EXPECT_EQ(form->NoteBox()->toPlainText(), QString());
    EXPECT_EQ(ReadNote(file, 2005, QStringLiteral("07.03.2005")), QStringLiteral("новый текст"));
}

// Focus going to another program and back, as Qt reports it on the desktop:
// the application turns inactive and its active window is deactivated; on
// the way back the application turns active right before the window that
// takes the focus is activated.
static void LeaveProgramAndComeBack(QWidget *window)
{
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    QApplication::setActiveWindow(nullptr);
    QTest::qWait(20);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    QApplication::setActiveWindow(window);
    QTest::qWait(20);
}

TEST_F(MainNotes, ComingBackFromAnotherProgramKeepsWhatWasTyped)
{
    const QString file = AppFile(QStringLiteral("events.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(file, "[2005]\r\n14.03.2005=stored\r\n"));
    Open(true);
    ASSERT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("stored")); // the first show loaded it

    TypeNote(QStringLiteral("набираю"));
    LeaveProgramAndComeBack(form.get());
    EXPECT_TRUE(form->isActiveWindow());
    EXPECT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("набираю"));
    EXPECT_EQ(QApplication::focusWidget(), form->NoteBox());

    form->edYear->setFocus();
    form->edYear->selectAll();
    QTest::keyClicks(form->edYear, QStringLiteral("1999"));
    LeaveProgramAndComeBack(form.get());
    EXPECT_EQ(form->edYear->text(), QStringLiteral("1999"));
    EXPECT_EQ(QApplication::focusWidget(), form->edYear);
    EXPECT_EQ(Grid(1)->GridYear, 2005);
    EXPECT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("набираю"));
}

TEST_F(MainNotes, BoxOfTheProgramClosingStillRunsTheActivation)
{
    const QString file = AppFile(QStringLiteral("events.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(file, "[2005]\r\n14.03.2005=stored\r\n"));
    Open(true);
    LeaveProgramAndComeBack(form.get()); // a return first: it must not stick

    // The day-count box: when it closes the activation loads the day's note
    // again (another program may have changed it meanwhile).
    ASSERT_TRUE(testsupport::WriteBytes(file, "[2005]\r\n14.03.2005=changed\r\n"));
    EXPECT_FALSE(BoxFrom([this] { QTest::mouseClick(form->ldate2, Qt::LeftButton); }).isEmpty());
    EXPECT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("changed"));

    // Text typed and not recorded stays: the day was not left.
    TypeNote(QStringLiteral("набираю"));
    EXPECT_FALSE(BoxFrom([this] { QTest::mouseClick(form->ldate2, Qt::LeftButton); }).isEmpty());
    EXPECT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("набираю"));
    EXPECT_EQ(FurtherBox(), QString());

    // The user leaves the program while a box is open and comes back to the
    // box: closing the box afterwards runs the activation as usual.
    form->NoteBox()->SetNote(QStringLiteral("changed")); // as recorded: no changes
    ASSERT_TRUE(testsupport::WriteBytes(file, "[2005]\r\n14.03.2005=changed again\r\n"));
    const QString text =
        testsupport::AnswerNextModal([this] { QTest::mouseClick(form->ldate2, Qt::LeftButton); },
                                     [](QWidget *box) {
                                         LeaveProgramAndComeBack(box);
                                         CloseModal(box);
                                     });
    form->activateWindow(); // as the desktop does when a box closes
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("changed again"));
}

TEST_F(MainNotes, StoringCreatesTheMissingFileButLoadingDoesNot)
{
    Open(true);
    const QString file = AppFile(QStringLiteral("events.ini"));
    TypeNote(QStringLiteral("не тронуто"));
    // Text typed for the 14th is asked about, not offered for the day clicked.
    const QString question =
        testsupport::AnswerNextModal([this] { ClickDay(Grid(1), 9); }, PressButton("NoteNo"));
    EXPECT_EQ(question, QStringLiteral("Сохранить заметку на 14.03.2005?"));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(PickerText(), QStringLiteral("09.03.2005"));
    EXPECT_EQ(form->NoteBox()->toPlainText(), QString()); // no file: no note

    TypeNote(QStringLiteral("девятое"));
    StoreNote();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(ReadNote(file, 2005, QStringLiteral("09.03.2005")), QStringLiteral("девятое"));
    EXPECT_EQ(ReadNote(file, 2005, QStringLiteral("14.03.2005")), QString());
}

TEST_F(MainNotes, FileThatCannotBeCreatedShowsOneErrorBoxAndTheProgramGoesOn)
{
    Open(true);
    // A directory in the way of events.ini: the file cannot be created.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("events.ini")));
    ClickDay(Grid(1), 10);
    TypeNote(QStringLiteral("потеряется"));
    const QString text = BoxFrom([this] { StoreNote(); });
    EXPECT_TRUE(text.startsWith(QStringLiteral("Не удаётся создать файл "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("events.ini"))) << text.toStdString();
    EXPECT_EQ(FurtherBox(), QString());

    // The text typed is still there, and asked about when the day is left.
    EXPECT_EQ(
        testsupport::AnswerNextModal([this] { ClickDay(Grid(1), 11); }, PressButton("NoteNo")),
        QStringLiteral("Сохранить заметку на 10.03.2005?"));
    EXPECT_EQ(PickerText(), QStringLiteral("11.03.2005"));
}

TEST_F(MainNotes, GridDayThatIsNoDateShowsOneErrorBoxAndKeepsPickerAndMemo)
{
    Open(true);
    ClickDay(Grid(1), 12);
    TypeNote(QStringLiteral("набрано"));

    // A February grid that remembers day 31.
    TMonthObj *february = Grid(0);
    february->Day = 31;
    february->Selected = true;
    // Checked as the box closes: the activation that follows on the desktop
    // moves the focus to a day of that grid and loads it.
    const QString text = testsupport::AnswerNextModal(
        [this] { QTest::mouseClick(form->gbGroupYear, Qt::LeftButton, {}, QPoint(2, 2)); },
        CloseModal);
    EXPECT_EQ(text, QStringLiteral("«31.2.2005» — неверная дата"));
    EXPECT_EQ(PickerText(), QStringLiteral("12.03.2005"));
    EXPECT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("набрано"));

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(FurtherBox(), QString());

    // The typed text still belongs to the 12th.
    EXPECT_EQ(
        testsupport::AnswerNextModal([this] { ClickDay(Grid(1), 13); }, PressButton("NoteNo")),
        QStringLiteral("Сохранить заметку на 12.03.2005?"));
    EXPECT_EQ(PickerText(), QStringLiteral("13.03.2005"));
}

TEST_F(MainNotes, YearsOneToNinetyNineStayThemselves)
{
    Open(true);
    TMonthObj *march = Grid(1);
    march->GridYear = 5;
    march->Day = 14;
    march->Selected = true;
    form->gbGroupYearClick();
    EXPECT_EQ(PickerText(), QStringLiteral("14.03.0005"));

    TypeNote(QStringLiteral("пятый год"));
    StoreNote();
    EXPECT_EQ(ReadNote(AppFile(QStringLiteral("events.ini")), 5, QStringLiteral("14.03.0005")),
              QStringLiteral("пятый год"));
}

TEST_F(MainNotes, PanelToggleSwitchesWidthCaptionAndIsSavedAtClose)
{
    Open(false);
    EXPECT_EQ(form->FFormWidth, 510);
    EXPECT_EQ(form->bbtnEvent->text(), QStringLiteral(">>"));
    const int hiddenWidth = form->width();

    ClickDay(Grid(1), 3);
    QTest::mouseClick(form->bbtnEvent, Qt::LeftButton);
    EXPECT_EQ(form->FFormWidth, 640);
    EXPECT_TRUE(form->FShowEventPanel);
    EXPECT_EQ(form->bbtnEvent->text(), QStringLiteral("<<"));
    EXPECT_EQ(form->width() - hiddenWidth, 130);
    EXPECT_TRUE(form->EventPanel->isVisible());

    QTest::mouseClick(form->bbtnEvent, Qt::LeftButton);
    EXPECT_EQ(form->FFormWidth, 510);
    EXPECT_FALSE(form->FShowEventPanel);
    EXPECT_EQ(form->bbtnEvent->text(), QStringLiteral(">>"));
    EXPECT_EQ(form->width(), hiddenWidth);

    QTest::mouseClick(form->bbtnEvent, Qt::LeftButton);
    form->close();
    form.reset();
    TIniFile settings(AppFile(QStringLiteral("calendar.ini")));
    EXPECT_EQ(settings.ReadString(QStringLiteral("Settings"), QStringLiteral("ShowEventPanel"),
                                  QString()),
              QStringLiteral("1"));
}

// The names of the widgets Tab goes through, in turn; a widget without a
// name is named by its parent and class.
QStringList TabChain(QWidget &window)
{
    QStringList names;
    QWidget *widget = &window;
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            names << (widget->objectName().isEmpty()
                          ? widget->parentWidget()->objectName() + QLatin1Char('/') +
                                QLatin1String(widget->metaObject()->className())
                          : widget->objectName());
        widget = widget->nextInFocusChain();
    } while (widget != &window);
    return names;
}

QStringList ItemTexts(const QListWidget &list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

// A first start hides the note panel: its memo and the month list under it
// are made when it first shows, and then stand, look and take the Tab as they
// would from the start, and show the day framed meanwhile.
TEST_F(MainNotes, TheMemoAndTheMonthListAreMadeWhenThePanelFirstShows)
{
    ASSERT_TRUE(
        testsupport::WriteBytes(AppFile(QStringLiteral("events.ini")),
                                platform::EncodeAnsi(QStringLiteral(
                                    "[2005]\r\n14.03.2005=сегодня\r\n02.04.2005=апрель\r\n"))));
    // The design's order; the remembered-day labels, buttons for the
    // keyboard too, come where the panel shows them, before the record button.
    const QStringList designOrder = {"rgModeDays_0",
                                     "rgModeDays_1",
                                     "rgStyle_0",
                                     "rgStyle_1",
                                     "ComboMonth",
                                     "edYear",
                                     "cboxCalendarStyle",
                                     "btnDateNumber",
                                     "btnDates",
                                     "btnPeriod",
                                     "bbtnOpen",
                                     "bbtnEvent",
                                     "ldate1",
                                     "ldate2",
                                     "bbtnEventRecord",
                                     "dtpEvent/QLineEdit",
                                     "meEvent",
                                     "lbMonthNotes",
                                     "DayBox",
                                     "DayBox",
                                     "DayBox"};

    Open(true); // shown from the start: made at once
    ASSERT_NE(form->findChild<NoteMemo *>(QStringLiteral("meEvent")), nullptr);
    EXPECT_EQ(form->meEvent->toPlainText(), QStringLiteral("сегодня"));
    EXPECT_EQ(TabChain(*form), designOrder);
    const QRect memoPlace = form->meEvent->geometry();
    const QRect listPlace = form->findChild<MonthNotesList *>()->geometry();
    const QStringList monthNotes = ItemTexts(*form->findChild<MonthNotesList *>());
    EXPECT_EQ(monthNotes.size(), 2);
    form.reset();

    Open(false);
    EXPECT_EQ(form->findChild<NoteMemo *>(), nullptr);
    EXPECT_EQ(form->findChild<MonthNotesList *>(), nullptr);
    ClickDay(Grid(2), 2); // framed while there is no memo
    EXPECT_EQ(form->findChild<NoteMemo *>(), nullptr);
    QTest::mouseClick(form->bbtnEvent, Qt::LeftButton);
    ASSERT_NE(form->meEvent, nullptr);
    ASSERT_NE(form->findChild<MonthNotesList *>(), nullptr);
    EXPECT_EQ(form->meEvent->objectName(), QStringLiteral("meEvent"));
    EXPECT_TRUE(form->meEvent->isVisible());
    EXPECT_TRUE(form->findChild<MonthNotesList *>()->isVisible());
    EXPECT_EQ(form->meEvent->toPlainText(), QStringLiteral("апрель"));
    EXPECT_FALSE(form->meEvent->isReadOnly());
    EXPECT_FALSE(form->meEvent->HasUnrecordedChanges());
    EXPECT_EQ(form->meEvent->geometry(), memoPlace);
    EXPECT_EQ(form->findChild<MonthNotesList *>()->geometry(), listPlace);
    EXPECT_EQ(form->meEvent->font(), form->dtpEvent->font());
    EXPECT_EQ(TabChain(*form), designOrder);
    EXPECT_EQ(ItemTexts(*form->findChild<MonthNotesList *>()), monthNotes);
    form->grab().save(QDir::temp().filePath(QStringLiteral("orvalen_note_panel_made_late.png")));
}

// "Запомнить заметку" records the memo as its button does, also before the
// panel ever showed: the stored note stays as it is, and the panel hidden.
TEST_F(MainNotes, RecordingBeforeThePanelEverShowedKeepsTheStoredNote)
{
    const QString file = AppFile(QStringLiteral("events.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(
        file, platform::EncodeAnsi(QStringLiteral("[2005]\r\n14.03.2005=сегодня\r\n"))));
    Open(false);
    EXPECT_EQ(BoxFrom([this] { form->mnRecordNote->trigger(); }), QString());
    EXPECT_EQ(ReadNote(file, 2005, QStringLiteral("14.03.2005")), QStringLiteral("сегодня"));
    EXPECT_EQ(form->FFormWidth, 510);
    EXPECT_EQ(form->bbtnEvent->text(), QStringLiteral(">>"));
}

// The day framed and shown in the picker is the note's date, however it was
// reached: showing the panel right after a day click, or clicking the focused
// day again, takes no new selection and leaves the chosen day as it is.
TEST_F(MainNotes, RecordingAfterNoFreshDayClickStoresForTheDateShown)
{
    const struct {
        const char *name;
        bool panelShown;
        std::function<void()> afterClick;
    } ways[] = {
        {"panel shown after the click", false,
         [this] { QTest::mouseClick(form->bbtnEvent, Qt::LeftButton); }},
        {"focused day clicked again", true, [this] { ClickDay(Grid(1), 4); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        Open(way.panelShown);
        const QString file = AppFile(QStringLiteral("events.ini"));
        ClickDay(Grid(1), 4);
        way.afterClick();
        EXPECT_EQ(form->FCurMonth, Grid(1));
        EXPECT_EQ(PickerText(), QStringLiteral("04.03.2005"));

        TypeNote(QStringLiteral("четвёртое"));
        EXPECT_EQ(BoxFrom([this] { StoreNote(); }), QString()); // recorded without a word
        EXPECT_EQ(ReadNote(file, 2005, QStringLiteral("04.03.2005")), QStringLiteral("четвёртое"));
        ClickDay(Grid(1), 5);
        ClickDay(Grid(1), 4);
        EXPECT_EQ(form->NoteBox()->toPlainText(), QStringLiteral("четвёртое"));
        form.reset();
        QFile::remove(file);
    }
}

TEST_F(MainNotes, PanelShowsEvenWhenTheGridDayIsNoDate)
{
    Open(false);
    const QString picked = PickerText();
    TMonthObj *february = Grid(0);
    february->Day = 30;
    february->Selected = true;
    const QString text = testsupport::AnswerNextModal(
        [this] { QTest::mouseClick(form->bbtnEvent, Qt::LeftButton); }, CloseModal);
    EXPECT_EQ(text, QStringLiteral("«30.2.2005» — неверная дата"));
    // Width, caption and flag agree: one click showed the panel.
    EXPECT_EQ(form->FFormWidth, 640);
    EXPECT_TRUE(form->FShowEventPanel);
    EXPECT_EQ(form->bbtnEvent->text(), QStringLiteral("<<"));
    EXPECT_EQ(PickerText(), picked);

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(FurtherBox(), QString());
    QTest::mouseClick(form->bbtnEvent, Qt::LeftButton);
    EXPECT_EQ(form->FFormWidth, 510);
    EXPECT_EQ(form->bbtnEvent->text(), QStringLiteral(">>"));
}

TEST_F(MainNotes, DayNumberMessageFromButtonAndMenu)
{
    Open(true);
    const QString expected = QStringLiteral("Дата: 14.03.2005\n\rЧисло дня: 6\n\r(сумма цифр даты, "
                                            "сложенная снова, пока не останется одна цифра)");
    EXPECT_EQ(BoxFrom([this] { QTest::mouseClick(form->btnDateNumber, Qt::LeftButton); }),
              expected);
    EXPECT_EQ(FurtherBox(), QString());
    EXPECT_EQ(BoxFrom([this] { form->mnDateNumber->trigger(); }), expected);
}

TEST_F(MainNotes, DayCountBetweenTheTwoRememberedDates)
{
    Open(true);
    ClickDay(Grid(1), 1);
    QTest::mouseClick(form->ldate1, Qt::LeftButton);
    EXPECT_EQ(form->ldate1->text(), QStringLiteral("01.03.2005"));
    ClickDay(Grid(2), 1);
    EXPECT_EQ(BoxFrom([this] { QTest::mouseClick(form->ldate2, Qt::LeftButton); }),
              QStringLiteral("С 01.03.2005 по 01.04.2005: 31 день"));
    EXPECT_EQ(form->ldate2->text(), QStringLiteral("01.04.2005"));

    // The later date remembered first: the order does not matter.
    ClickDay(Grid(2), 1);
    QTest::mouseClick(form->ldate1, Qt::LeftButton);
    ClickDay(Grid(0), 1);
    EXPECT_EQ(BoxFrom([this] { QTest::mouseClick(form->ldate2, Qt::LeftButton); }),
              QStringLiteral("С 01.02.2005 по 01.04.2005: 59 дней"));
}

namespace {

// What the user sees of where they are.
struct Place {
    int month = 0;
    int year = 0;
    int style = 0;
    int layout = 0;
    int width = 0;
    bool visible = false;
    QString picker;
    QString memo;
    QString chosenGrid;
    int chosenDay = 0;
    friend bool operator==(const Place &, const Place &) = default;
    friend void PrintTo(const Place &p, std::ostream *out)
    {
        *out << p.month << ' ' << p.year << " style " << p.style << " layout " << p.layout
             << " width " << p.width << (p.visible ? " shown " : " hidden ")
             << p.picker.toStdString() << " [" << p.memo.toStdString() << "] "
             << p.chosenGrid.toStdString() << ' ' << p.chosenDay;
    }
};

// The window with three grids and the event panel shown.
class NoteOfTheDay : public MainFormTest {
protected:
    TMainForm &OpenShown(const QDate &today = QDate(2005, 3, 14))
    {
        WriteIni(QStringLiteral("calendar.ini"),
                 {QStringLiteral("[Settings]"), QStringLiteral("CalendarStyle=1"),
                  QStringLiteral("modeDays=0"), QStringLiteral("ShowEventPanel=1")});
        return Open(today);
    }
    QString Events() const { return FilePath(QStringLiteral("events.ini")); }
    QString Picker() { return Form().dtpEvent->Text(); }

    void ClickDay(TMonthObj *grid, int day)
    {
        const std::optional<DayCell> place = PlaceOfDay(grid, day);
        ASSERT_TRUE(place.has_value()) << day;
        DayRef{grid, GridCell{place->weekday, place->week}}.Click();
        QTest::qWait(10);
    }
    // A key pressed on the day that holds the frame, the focus given to it
    // by a click first (the same day: nothing is asked).
    void KeyOnDay(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        ClickDay(Form().FCurMonth, Form().FCurMonth->Day);
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QTest::qWait(10);
    }
    void AddToMemo(const QString &text)
    {
        Form().NoteBox()->setFocus();
        Form().NoteBox()->moveCursor(QTextCursor::End);
        TypeInto(Form().NoteBox(), text);
    }
    void Record() { QTest::mouseClick(Form().bbtnEventRecord, Qt::LeftButton); }

    // The box `trigger` opens, answered by its button `name`.
    QString Answered(const std::function<void()> &trigger, const char *name)
    {
        const QString text = testsupport::AnswerNextModal(trigger, PressButton(name));
        if (Form().isVisible()) { // as the desktop does when a box closes
            Form().activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&Form()));
        }
        return text;
    }
    // The box `trigger` opens, closed; the window is active again after it,
    // as on the desktop.
    QString Closed(const std::function<void()> &trigger)
    {
        const QString text = testsupport::AnswerNextModal(trigger, CloseModal);
        Form().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Form()));
        return text;
    }

    Place Where()
    {
        TMainForm &form = Form();
        return {form.ComboMonth->currentIndex(),
                form.udYear->Position(),
                form.rgStyle->ItemIndex(),
                form.cboxCalendarStyle->currentIndex(),
                form.FFormWidth,
                form.isVisible(),
                Picker(),
                form.NoteBox()->Note(),
                form.FCurMonth ? form.FCurMonth->objectName() : QString(),
                form.FCurMonth ? form.FCurMonth->Day : -1};
    }
};

} // namespace

// A date set in the picker by hand is the note's date: the frame goes to it,
// and a write that fails keeps the typed text for it through the error box
// and the activation after it.
TEST_F(NoteOfTheDay, FailedWriteKeepsTheTextAndTheDatePickedByHand)
{
    SKIP_WITHOUT_POSIX();
    const QByteArray before("[2005]\r\n07.03.2005=old\r\n");
    ASSERT_TRUE(testsupport::WriteBytes(Events(), before));
    TMainForm &form = OpenShown();
    ClickDay(Grid(1, 0), 7);
    ASSERT_EQ(form.NoteBox()->Note(), QStringLiteral("old"));

    PickDate(QDate(2005, 3, 20));
    EXPECT_EQ(Picker(), QStringLiteral("20.03.2005"));
    EXPECT_EQ(form.FCurMonth, Grid(1, 0));
    EXPECT_EQ(form.FCurMonth->Day, 20);
    EXPECT_EQ(form.NoteBox()->Note(), QString());
    AddToMemo(QStringLiteral("двадцатое"));

    QString text;
    {
        const testsupport::ScopedReadOnlyFolder readOnly(m_dir.path());
        text = Closed([this] { Record(); });
    }
    EXPECT_EQ(text, QStringLiteral("Не удаётся записать в ") + QDir::toNativeSeparators(Events()));
    EXPECT_EQ(Picker(), QStringLiteral("20.03.2005"));
    EXPECT_EQ(form.NoteBox()->Note(), QStringLiteral("двадцатое"));
    EXPECT_EQ(testsupport::ReadBytes(Events()), before);
    EXPECT_EQ(Closed([] { QTest::qWait(300); }), QString()); // no further box

    Record();
    EXPECT_EQ(ReadNote(Events(), 2005, QStringLiteral("20.03.2005")), QStringLiteral("двадцатое"));
    EXPECT_EQ(ReadNote(Events(), 2005, QStringLiteral("07.03.2005")), QStringLiteral("old"));
}

// The picker always shows the framed day, wherever the view goes, and a note
// is filed under its own date's year.
TEST_F(NoteOfTheDay, NoteIsFiledUnderItsOwnDateWhereverTheViewWent)
{
    TMainForm &form = OpenShown(QDate(2026, 12, 16));
    ASSERT_EQ(Picker(), QStringLiteral("16.12.2026"));
    TypeYear(QStringLiteral("2027"));
    EXPECT_EQ(Picker(), QStringLiteral("16.12.2027"));
    ChooseMonth(10);
    EXPECT_EQ(Picker(), QStringLiteral("16.11.2027"));
    EXPECT_EQ(form.FCurMonth, Grid(1, 0));
    EXPECT_EQ(form.FCurMonth->MonthName, QStringLiteral("Ноябрь"));

    AddToMemo(QStringLiteral("ноябрь"));
    Record();
    EXPECT_EQ(ReadNote(Events(), 2027, QStringLiteral("16.11.2027")), QStringLiteral("ноябрь"));
    EXPECT_EQ(ReadNote(Events(), 2027, QStringLiteral("16.12.2026")), QString());

    // A date picked by hand whose month no grid shows: the view goes to it.
    PickDate(QDate(2026, 12, 16));
    EXPECT_EQ(form.ComboMonth->currentIndex(), 11);
    EXPECT_EQ(form.udYear->Position(), 2026);
    EXPECT_EQ(form.FCurMonth, Grid(1, 0));
    EXPECT_EQ(form.FCurMonth->GridYear, 2026);
    EXPECT_EQ(form.FCurMonth->Day, 16);
    EXPECT_EQ(form.NoteBox()->Note(), QString());
    PickDate(QDate(2027, 11, 16));
    EXPECT_EQ(form.FCurMonth->MonthName, QStringLiteral("Ноябрь"));
    EXPECT_EQ(form.NoteBox()->Note(), QStringLiteral("ноябрь"));

    // A year the picker cannot hold: the note has no date, the memo is off,
    // and recording says why and writes nothing.
    TypeYear(QStringLiteral("12027"));
    EXPECT_FALSE(form.NoteDate().has_value());
    EXPECT_FALSE(form.dtpEvent->isEnabled());
    EXPECT_FALSE(form.NoteBox()->isEnabled());
    const QByteArray bytes = testsupport::ReadBytes(Events());
    EXPECT_EQ(testsupport::AnswerNextModal([this] { Record(); }, CloseModal),
              QStringLiteral("Заметки хранятся для лет от 1 до 9999."));
    EXPECT_EQ(testsupport::ReadBytes(Events()), bytes);
    TypeYear(QStringLiteral("2027"));
    EXPECT_EQ(Picker(), QStringLiteral("16.11.2027"));
    EXPECT_EQ(form.NoteBox()->Note(), QStringLiteral("ноябрь"));
}

// The last day the notes hold is left like any other: a key on to 01.01.10000
// asks about the memo's text first; there the picker and the memo are off
// and say why, with no box; the way back shows the note recorded.
TEST_F(NoteOfTheDay, NotesEndCalmlyWithTheYear9999)
{
    TMainForm &form = OpenShown(QDate(9999, 12, 31));
    ASSERT_EQ(Picker(), QStringLiteral("31.12.9999"));
    AddToMemo(QStringLiteral("конец"));
    EXPECT_EQ(Answered([this] { KeyOnDay(Qt::Key_Down); }, "NoteYes"),
              QStringLiteral("Сохранить заметку на 31.12.9999?"));
    EXPECT_EQ(ReadNote(Events(), 9999, QStringLiteral("31.12.9999")), QStringLiteral("конец"));
    EXPECT_EQ(form.FramedDay(), (CalendarDay{{10000, 1, 1}, false}));
    EXPECT_FALSE(form.NoteDate().has_value());
    EXPECT_FALSE(form.dtpEvent->isEnabled());
    EXPECT_EQ(Picker(), QString());
    EXPECT_EQ(form.dtpEvent->toolTip(), QStringLiteral("Заметки хранятся для лет от 1 до 9999."));
    EXPECT_FALSE(form.NoteBox()->isEnabled());
    EXPECT_EQ(form.NoteBox()->placeholderText(),
              QStringLiteral("Заметки хранятся для лет от 1 до 9999."));
    form.grab().save(QDir::temp().filePath(QStringLiteral("orvalen_notes_past_9999.png")));

    EXPECT_EQ(testsupport::AnswerNextModal([this] { KeyOnDay(Qt::Key_Up); }, CloseModal),
              QString());
    EXPECT_EQ(Picker(), QStringLiteral("31.12.9999"));
    EXPECT_EQ(form.dtpEvent->toolTip(), QStringLiteral("Дата заметки"));
    EXPECT_TRUE(form.NoteBox()->isEnabled());
    EXPECT_EQ(form.NoteBox()->Note(), QStringLiteral("конец"));
}

// A memo made when the panel first shows on a day the notes do not hold is
// off and says why, as one made before.
TEST_F(NoteOfTheDay, MemoMadeLateOnADayPastTheNotesSaysWhy)
{
    WriteIni(QStringLiteral("calendar.ini"), {QStringLiteral("[Settings]")});
    TMainForm &form = Open(QDate(2005, 3, 14));
    ASSERT_EQ(form.meEvent, nullptr);
    ASSERT_EQ(ClickOn({0, 12, 27}), QString()); // 27.12.-1
    QTest::mouseClick(form.bbtnEvent, Qt::LeftButton);
    ASSERT_NE(form.meEvent, nullptr);
    EXPECT_FALSE(form.meEvent->isEnabled());
    EXPECT_EQ(form.meEvent->placeholderText(),
              QStringLiteral("Заметки хранятся для лет от 1 до 9999."));
    EXPECT_EQ(form.dtpEvent->toolTip(), form.meEvent->placeholderText());
}

// Leaving the day of a memo with unrecorded text, in every way the window
// has, asks first: "Отмена" stays exactly where the user was, "Да" records.
TEST_F(NoteOfTheDay, LeavingUnrecordedTextAsksAndCancelStaysWhereTheUserWas)
{
    const struct {
        const char *name;
        std::function<void()> leave;
    } ways[] = {
        {"another day", [this] { ClickDay(Grid(1, 0), 20); }},
        // A key on the focused day enters the day it moves to, as a click does.
        {"a key to another day", [this] { KeyOnDay(Qt::Key_Right); }},
        {"a key past the months shown",
         [this] { KeyOnDay(Qt::Key_PageDown, Qt::ControlModifier); }},
        // One step of the lists: a helper that steps until the item is
        // chosen would step again after "Отмена".
        {"another month", [this] { QTest::keyClick(Form().ComboMonth, Qt::Key_Down); }},
        {"another year", [this] { TypeYear(QStringLiteral("2006")); }},
        {"the other style",
         [this] { QTest::mouseClick(Form().rgStyle->Button(1), Qt::LeftButton); }},
        {"another layout", [this] { QTest::keyClick(Form().cboxCalendarStyle, Qt::Key_Down); }},
        {"a date picked by hand", [this] { PickDate(QDate(2005, 3, 20)); }},
        {"the panel closed", [this] { QTest::mouseClick(Form().bbtnEvent, Qt::LeftButton); }},
        {"the window closed", [this] { Form().close(); }},
    };
    const QString question = QStringLiteral("Сохранить заметку на 14.03.2005?");
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(testsupport::WriteBytes(Events(), "[2005]\r\n14.03.2005=stored\r\n"));
        OpenShown();
        AddToMemo(QStringLiteral("\nещё"));
        const Place before = Where();
        ASSERT_EQ(before.memo, QStringLiteral("stored\nещё"));

        EXPECT_EQ(Answered(way.leave, "NoteCancel"), question);
        EXPECT_EQ(Where(), before);
        EXPECT_EQ(ReadNote(Events(), 2005, QStringLiteral("14.03.2005")), QStringLiteral("stored"));

        EXPECT_EQ(Answered(way.leave, "NoteYes"), question);
        EXPECT_EQ(ReadNote(Events(), 2005, QStringLiteral("14.03.2005")),
                  QStringLiteral("stored\nещё"));
        EXPECT_NE(Where(), before);
        Close();
    }
}

// "Нет" drops the text: the day left keeps its recorded note.
TEST_F(NoteOfTheDay, DroppedTextLeavesTheRecordedNote)
{
    ASSERT_TRUE(testsupport::WriteBytes(Events(), "[2005]\r\n14.03.2005=stored\r\n"));
    TMainForm &form = OpenShown();
    AddToMemo(QStringLiteral(" и ещё"));
    EXPECT_EQ(Answered([this] { ClickDay(Grid(2, 0), 2); }, "NoteNo"),
              QStringLiteral("Сохранить заметку на 14.03.2005?"));
    EXPECT_EQ(Picker(), QStringLiteral("02.04.2005"));
    EXPECT_EQ(ReadNote(Events(), 2005, QStringLiteral("14.03.2005")), QStringLiteral("stored"));
    ClickDay(Grid(1, 0), 14); // nothing to ask: the memo holds the 2nd's note as recorded
    EXPECT_EQ(form.NoteBox()->Note(), QStringLiteral("stored"));
}
