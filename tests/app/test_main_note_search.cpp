// SPDX-License-Identifier: GPL-3.0-or-later
// "Найти заметку..." and "Заметки месяца" on the real main window: typing in
// the search box, the results, going to a result's date (another year, the
// old style, the memo's unrecorded text asked about), and the month list
// following the notes stored and deleted.
#include "app/MainForm.h"

#include "MainFormFixture.h"

#include "TestSupport.h"
#include "app/EventNotes.h"
#include "app/NoteMemo.h"
#include "app/NoteSearchForm.h"
#include "app/monthnotes/MonthNotesList.h"
#include "app/search/FindNote.h"
#include "platform/RadioGroup.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QDate &date, std::ostream *out)
{
    *out << date.toString(Qt::ISODate).toStdString();
}
QT_END_NAMESPACE

namespace {

std::function<void(QWidget *)> PressButton(const char *name)
{
    return [name](QWidget *box) {
        auto *button = box->findChild<QAbstractButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    };
}

class NoteSearch : public MainFormTest {
protected:
    // Three grids (February to April 2007 at the start), the panel shown or not.
    TMainForm &OpenThree(bool panelShown, const QDate &today = QDate(2007, 3, 14))
    {
        return OpenWith(
            {QStringLiteral("CalendarStyle=1"), QStringLiteral("modeDays=0"),
             panelShown ? QStringLiteral("ShowEventPanel=1") : QStringLiteral("ShowEventPanel=0")},
            today);
    }
    QString Events() const { return FilePath(QStringLiteral("events.ini")); }

    // The main window made the active one again, as a click on it does.
    // (A window whose search window is active counts as active already, so
    // the wait is for the activation itself.)
    void ActivateForm()
    {
        Form().activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &Form(); }));
    }

    void WriteNotes() const
    {
        WriteIni(QStringLiteral("events.ini"),
                 {"[2007]", "20.03.2007=Позвонить Ёжикову", "05.03.2007=Купить ёлку на дачу",
                  "[2026]", "07.01.2026=Рождество: ёлка у бабушки", "[2005]", "10.05.2005=Розы"});
        // A note of two lines, as the program stores it.
        ASSERT_TRUE(WriteNote(Events(), 2010, QStringLiteral("01.01.2010"),
                              QStringLiteral("Новый год\nСнять ЕЛКУ")));
    }

    // Ctrl+F on the window, as the user opens the search.
    TNoteSearchForm *OpenSearch()
    {
        QTest::keyClick(&Form(), Qt::Key_F, Qt::ControlModifier);
        QCoreApplication::processEvents();
        TNoteSearchForm *search = Form().Feature<FindNote>()->FNoteSearch;
        EXPECT_NE(search, nullptr);
        return search;
    }

    QStringList Results(const TNoteSearchForm *search) const
    {
        QStringList dates;
        for (int row = 0; row < search->ResultCount(); ++row)
            dates << search->ResultDate(row).toString(QStringLiteral("dd.MM.yyyy"));
        return dates;
    }

    // Chooses result `row` by the keyboard in the search box and presses
    // Enter; the move runs once the key is over.
    void EnterOnResult(TNoteSearchForm *search, int row)
    {
        search->lvFound->setCurrentIndex(search->lvFound->model()->index(row, 0));
        QTest::keyClick(search->edSearch, Qt::Key_Return);
        QTest::qWait(20);
    }

    QStringList MonthList()
    {
        QStringList lines;
        for (int row = 0; row < Form().MonthNotes()->count(); ++row)
            lines << Form().MonthNotes()->item(row)->text();
        return lines;
    }

    void StoreInMemo(const QString &text)
    {
        Form().NoteBox()->setFocus();
        Form().NoteBox()->selectAll();
        QTest::keyClick(Form().NoteBox(), Qt::Key_Delete);
        TypeInto(Form().NoteBox(), text);
        QTest::mouseClick(Form().bbtnEventRecord, Qt::LeftButton);
    }
};

TEST_F(NoteSearch, TheCommandSitsBesideTheNoteCommandAndCtrlFOpensIt)
{
    TMainForm &form = OpenThree(false);
    ASSERT_NE(MenuItem(form, "mnFindNote"), nullptr);
    EXPECT_EQ(MenuItem(form, "mnFindNote")->text(), QStringLiteral("Найти заметку…"));
    EXPECT_EQ(MenuItem(form, "mnFindNote")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    const QList<QAction *> items = form.mnFile->actions();
    const qsizetype record = items.indexOf(form.mnRecordNote);
    ASSERT_GE(record, 0);
    EXPECT_EQ(items.indexOf(MenuItem(form, "mnFindNote")), record + 1);

    TNoteSearchForm *search = OpenSearch();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    EXPECT_FALSE(search->isModal());
    EXPECT_EQ(search->windowTitle(), QStringLiteral("Найти заметку"));
    EXPECT_EQ(QApplication::focusWidget(), search->edSearch);
    EXPECT_EQ(search->lFound->text(), QStringLiteral("Заметок нет"));
}

TEST_F(NoteSearch, ResultsFollowTheTextAsItIsTyped)
{
    WriteNotes();
    OpenThree(true);
    TNoteSearchForm *search = OpenSearch();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->lFound->text(), QStringLiteral("Всего 5 заметок"));

    // Letter by letter: "е" finds "ё" and the other way round, any case.
    const struct Step {
        const char *letter;
        QStringList dates;
    } steps[] = {
        {"Ё", {"05.03.2007", "20.03.2007", "01.01.2010", "07.01.2026"}},
        {"Л", {"05.03.2007", "01.01.2010", "07.01.2026"}},
        {"к", {"05.03.2007", "01.01.2010", "07.01.2026"}},
        {"у", {"05.03.2007", "01.01.2010"}},
    };
    for (const Step &step : steps) {
        TypeInto(search->edSearch, QString::fromUtf8(step.letter));
        EXPECT_EQ(Results(search), step.dates) << step.letter;
    }
    EXPECT_EQ(search->lFound->text(), QStringLiteral("Найдены 2 заметки из 5"));
    // The date with its weekday and style, and the line that holds the text.
    EXPECT_EQ(search->ResultText(0),
              QStringLiteral("5 марта 2007 г., понедельник (новый стиль)\nКупить ёлку на дачу"));
    EXPECT_EQ(search->ResultText(1),
              QStringLiteral("1 января 2010 г., пятница (новый стиль)\nСнять ЕЛКУ"));
    EXPECT_TRUE(
        search->grab().save(QDir::temp().filePath(QStringLiteral("orvalen_note_search.png"))));

    QTest::keyClick(search->edSearch, Qt::Key_Backspace);
    QTest::keyClick(search->edSearch, Qt::Key_Backspace);
    TypeInto(search->edSearch, QStringLiteral("розы"));
    EXPECT_EQ(Results(search), QStringList());
    EXPECT_EQ(search->lFound->text(), QStringLiteral("Не найдено"));
    search->lvFound->viewport()->grab(); // paints with no result
}

// The count under the box agrees with its number: 21 notes of March 2007,
// the day's number written in words into each, so that a query finds as many
// notes as the table says.
TEST_F(NoteSearch, TheCountAgreesWithItsNumber)
{
    QStringList lines = {QStringLiteral("[2007]")};
    for (int day = 1; day <= 21; ++day) {
        // "пять" in 5 notes, "два" in 2, "один" in 1, "все" in all 21.
        QStringList words = {QStringLiteral("все")};
        if (day <= 5)
            words << QStringLiteral("пять");
        if (day <= 2)
            words << QStringLiteral("два");
        if (day == 1)
            words << QStringLiteral("один");
        lines << QStringLiteral("%1.03.2007=%2")
                     .arg(day, 2, 10, QLatin1Char('0'))
                     .arg(words.join(u' '));
    }
    WriteIni(QStringLiteral("events.ini"), lines);
    OpenThree(true);
    TNoteSearchForm *search = OpenSearch();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->lFound->text(), QStringLiteral("Всего 21 заметка"));
    const struct {
        const char *query;
        const char *said;
    } cases[] = {
        {"один", "Найдена 1 заметка из 21"},
        {"два", "Найдены 2 заметки из 21"},
        {"пять", "Найдено 5 заметок из 21"},
        {"все", "Найдена 21 заметка из 21"},
    };
    for (const auto &c : cases) {
        search->edSearch->clear();
        TypeInto(search->edSearch, QString::fromUtf8(c.query));
        EXPECT_EQ(search->lFound->text(), QString::fromUtf8(c.said)) << c.query;
    }
}

// A note pasted with "ё" as "е" and the combining diaeresis (kept in a
// UTF-8 notes file) is found by "ё" and "е" typed in the box, and the other
// way round.
TEST_F(NoteSearch, YoWrittenWithACombiningMarkIsFoundEitherWay)
{
    ASSERT_TRUE(testsupport::WriteBytes(
        Events(), QStringLiteral("\uFEFF[2007]\r\n05.03.2007=Купить е\u0308лку\r\n"
                                 "06.03.2007=Убрать ёлку\r\n")
                      .toUtf8()));
    OpenThree(true);
    TNoteSearchForm *search = OpenSearch();
    ASSERT_NE(search, nullptr);
    for (const QString &query :
         {QStringLiteral("ёлку"), QStringLiteral("елку"), QStringLiteral("Е\u0308ЛКУ")}) {
        search->edSearch->clear();
        TypeInto(search->edSearch, query);
        EXPECT_EQ(Results(search), QStringList({"05.03.2007", "06.03.2007"}))
            << search->edSearch->text().toStdString();
    }
    EXPECT_TRUE(search->ResultText(0).endsWith(QStringLiteral("Купить е\u0308лку")))
        << search->ResultText(0).toStdString();
}

TEST_F(NoteSearch, EnterGoesToADateOfAnotherYearAndItsNoteLoads)
{
    WriteNotes();
    TMainForm &form = OpenThree(false);
    TNoteSearchForm *search = OpenSearch();
    ASSERT_NE(search, nullptr);
    TypeInto(search->edSearch, QStringLiteral("снять"));
    ASSERT_EQ(Results(search), QStringList{"01.01.2010"});

    EnterOnResult(search, 0);
    EXPECT_FALSE(search->isVisible());
    EXPECT_EQ(form.udYear->Position(), 2010);
    EXPECT_EQ(form.ComboMonth->currentIndex(), 0);
    const DayRef day = FocusedDay();
    ASSERT_NE(day.grid, nullptr);
    EXPECT_EQ(day.grid->MonthName, QStringLiteral("Январь"));
    EXPECT_EQ(day.grid->GridYear, 2010);
    EXPECT_EQ(day.Text(), QStringLiteral("1"));
    EXPECT_EQ(form.FCurMonth, day.grid);
    EXPECT_EQ(form.NoteDate(), QDate(2010, 1, 1));
    EXPECT_EQ(form.NoteBox()->Note(), QStringLiteral("Новый год\nСнять ЕЛКУ"));
    // The note was looked for: the panel shows it.
    EXPECT_TRUE(form.FShowEventPanel);
    EXPECT_EQ(form.FFormWidth, 640);

    // Ctrl+F again: the text and its results are still there.
    search = OpenSearch();
    EXPECT_EQ(search->edSearch->text(), QStringLiteral("снять"));
    EXPECT_EQ(search->edSearch->selectedText(), QStringLiteral("снять"));
    EXPECT_EQ(Results(search), QStringList{"01.01.2010"});
}

TEST_F(NoteSearch, ADoubleClickGoesThereToo)
{
    WriteNotes();
    TMainForm &form = OpenThree(true);
    TNoteSearchForm *search = OpenSearch();
    ASSERT_NE(search, nullptr);
    TypeInto(search->edSearch, QStringLiteral("ЁЖИК"));
    ASSERT_EQ(Results(search), QStringList{"20.03.2007"});
    const QRect row = search->lvFound->visualRect(search->lvFound->model()->index(0, 0));
    QTest::mouseClick(search->lvFound->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(search->lvFound->viewport(), Qt::LeftButton, {}, row.center());
    QTest::qWait(20);
    EXPECT_FALSE(search->isVisible());
    EXPECT_EQ(form.NoteDate(), QDate(2007, 3, 20));
    EXPECT_EQ(FocusedDay(), DayOf(Grid(1, 0), 20));
    EXPECT_EQ(form.NoteBox()->Note(), QStringLiteral("Позвонить Ёжикову"));
}

TEST_F(NoteSearch, InTheOldStyleResultsAndTheMoveAreOfTheOldStyle)
{
    WriteNotes();
    TMainForm &form = OpenThree(true);
    TNoteSearchForm *search = OpenSearch();
    ASSERT_NE(search, nullptr);
    TypeInto(search->edSearch, QStringLiteral("рождество"));
    ASSERT_EQ(Results(search), QStringList{"07.01.2026"});
    EXPECT_EQ(search->ResultText(0),
              QStringLiteral("7 января 2026 г., среда (новый стиль)\nРождество: ёлка у бабушки"));

    // The calendar switched to the old style: 7 January of the old style is
    // 20 January of the new, a Tuesday.
    ActivateForm();
    QTest::mouseClick(form.rgStyle->Button(1), Qt::LeftButton);
    ASSERT_EQ(form.rgStyle->ItemIndex(), 1);
    search = OpenSearch();
    EXPECT_EQ(
        search->ResultText(0),
        QStringLiteral("7 января 2026 г., вторник (старый стиль)\nРождество: ёлка у бабушки"));

    EnterOnResult(search, 0);
    EXPECT_EQ(form.rgStyle->ItemIndex(), 1);
    EXPECT_EQ(form.udYear->Position(), 2026);
    const DayRef day = FocusedDay();
    ASSERT_NE(day.grid, nullptr);
    EXPECT_EQ(day.grid->MonthName, QStringLiteral("Январь"));
    EXPECT_EQ(day.grid->GridYear, 2026);
    EXPECT_EQ(day.Text(), QStringLiteral("7"));
    // The old-style January 2026 begins on a Wednesday (14 January new style).
    EXPECT_EQ(day.cell.weekday, 1);
    EXPECT_EQ(form.NoteBox()->Note(), QStringLiteral("Рождество: ёлка у бабушки"));
}

TEST_F(NoteSearch, UnrecordedTextIsAskedAboutBeforeTheMove)
{
    WriteNotes();
    TMainForm &form = OpenThree(true);
    TypeInto(form.NoteBox(), QStringLiteral("черновик"));
    TNoteSearchForm *search = OpenSearch();
    ASSERT_NE(search, nullptr);
    TypeInto(search->edSearch, QStringLiteral("снять"));

    // "Отмена": nothing moves, the text and the search stay.
    EXPECT_EQ(
        testsupport::AnswerNextModal([&] { EnterOnResult(search, 0); }, PressButton("NoteCancel")),
        QStringLiteral("Сохранить заметку на 14.03.2007?"));
    EXPECT_EQ(form.NoteDate(), QDate(2007, 3, 14));
    EXPECT_EQ(form.udYear->Position(), 2007);
    EXPECT_EQ(form.NoteBox()->Note(), QStringLiteral("черновик"));
    EXPECT_TRUE(search->isVisible());

    // "Да": the text is recorded, and the move goes on; the search lists it.
    search->edSearch->selectAll();
    TypeInto(search->edSearch, QStringLiteral("о"));
    ASSERT_EQ(Results(search),
              QStringList({"10.05.2005", "20.03.2007", "01.01.2010", "07.01.2026"}));
    EXPECT_EQ(
        testsupport::AnswerNextModal([&] { EnterOnResult(search, 2); }, PressButton("NoteYes")),
        QStringLiteral("Сохранить заметку на 14.03.2007?"));
    EXPECT_EQ(ReadNote(Events(), 2007, QStringLiteral("14.03.2007")), QStringLiteral("черновик"));
    EXPECT_EQ(form.NoteDate(), QDate(2010, 1, 1));
    EXPECT_EQ(Results(search),
              QStringList({"10.05.2005", "14.03.2007", "20.03.2007", "01.01.2010", "07.01.2026"}));
}

TEST_F(NoteSearch, MonthListShowsTheNotesOfTheMonthsShownAndFollowsEveryStore)
{
    WriteNotes();
    TMainForm &form = OpenThree(true);
    ASSERT_NE(form.MonthNotes(), nullptr);
    EXPECT_TRUE(form.MonthNotes()->isVisible());
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lMonthNotes"))->text(),
              QStringLiteral("Заметки месяца"));
    // February to April 2007, in date order, each with its first line.
    EXPECT_EQ(MonthList(), QStringList({QStringLiteral("05.03 Купить ёлку на дачу"),
                                        QStringLiteral("20.03 Позвонить Ёжикову")}));

    TNoteSearchForm *search = OpenSearch();
    ASSERT_NE(search, nullptr);
    TypeInto(search->edSearch, QStringLiteral("пирог"));
    ASSERT_EQ(Results(search), QStringList());
    // The search stays open beside the window while the user goes on there.
    search->move(form.frameGeometry().topRight() + QPoint(10, 0));
    ActivateForm();

    // A note stored on 2 April shows in both lists at once.
    DayOf(Grid(2, 0), 2).Click();
    StoreInMemo(QStringLiteral("Пирог\nс вишней"));
    EXPECT_EQ(MonthList(), QStringList({QStringLiteral("05.03 Купить ёлку на дачу"),
                                        QStringLiteral("20.03 Позвонить Ёжикову"),
                                        QStringLiteral("02.04 Пирог")}));
    EXPECT_EQ(Results(search), QStringList{"02.04.2007"});
    EXPECT_TRUE(form.grab().save(QDir::temp().filePath(QStringLiteral("orvalen_month_notes.png"))));

    // Changed: the new first line; deleted: gone from both.
    StoreInMemo(QStringLiteral("Торт"));
    EXPECT_EQ(MonthList().last(), QStringLiteral("02.04 Торт"));
    EXPECT_EQ(Results(search), QStringList());
    DayOf(Grid(1, 0), 5).Click();
    StoreInMemo(QString());
    EXPECT_EQ(MonthList(), QStringList({QStringLiteral("20.03 Позвонить Ёжикову"),
                                        QStringLiteral("02.04 Торт")}));
    EXPECT_EQ(ReadNote(Events(), 2007, QStringLiteral("05.03.2007")), QString());

    // Other months shown: their notes.
    ChooseMonth(0);
    EXPECT_EQ(MonthList(), QStringList());
    TypeYear(QStringLiteral("2026"));
    EXPECT_EQ(MonthList(), QStringList{QStringLiteral("07.01 Рождество: ёлка у бабушки")});
}

TEST_F(NoteSearch, AClickInTheMonthListGoesToTheDate)
{
    WriteNotes();
    TMainForm &form = OpenThree(true);
    ASSERT_EQ(form.MonthNotes()->count(), 2);
    const QRect second = form.MonthNotes()->visualItemRect(form.MonthNotes()->item(1));
    QTest::mouseClick(form.MonthNotes()->viewport(), Qt::LeftButton, {}, second.center());
    QTest::qWait(20);
    EXPECT_EQ(form.NoteDate(), QDate(2007, 3, 20));
    EXPECT_EQ(FocusedDay(), DayOf(Grid(1, 0), 20));
    EXPECT_EQ(form.NoteBox()->Note(), QStringLiteral("Позвонить Ёжикову"));
}

TEST_F(NoteSearch, SearchingADamagedFileReadsItAndWritesNothing)
{
    ASSERT_TRUE(QFile::copy(testsupport::DataPath(QStringLiteral("events_damaged.ini")), Events()));
    const QByteArray before = testsupport::ReadBytes(Events());
    TMainForm &form = OpenThree(true, QDate(2005, 3, 14));
    TNoteSearchForm *search = OpenSearch();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->lFound->text(), QStringLiteral("Всего 4 заметки"));
    TypeInto(search->edSearch, QStringLiteral("елка"));
    EXPECT_EQ(Results(search), QStringList({"08.03.2005", "01.01.2006"}));
    EnterOnResult(search, 1);
    EXPECT_EQ(form.NoteDate(), QDate(2006, 1, 1));
    EXPECT_EQ(form.NoteBox()->Note(), QStringLiteral("Новый год: ЕЛКА"));
    Close();
    EXPECT_EQ(testsupport::ReadBytes(Events()), before);
}

TEST_F(NoteSearch, AnUnreadableFileIsSaid)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("events.ini")));
    OpenThree(false);
    TNoteSearchForm *search = OpenSearch();
    ASSERT_NE(search, nullptr);
    TypeInto(search->edSearch, QStringLiteral("ёлка"));
    EXPECT_EQ(search->ResultCount(), 0);
    EXPECT_EQ(search->lFound->text(), QStringLiteral("Не удаётся прочитать файл заметок ") +
                                          QDir::toNativeSeparators(Events()));
}

TEST_F(NoteSearch, SearchingWritesNoNewSetting)
{
    // The same start and end, once without the search and once with it.
    WriteNotes();
    const auto session = [this](bool search) {
        QFile::remove(FilePath(QStringLiteral("calendar.ini")));
        Open(QDate(2007, 3, 14));
        if (search) {
            TNoteSearchForm *form = OpenSearch();
            ASSERT_NE(form, nullptr);
            TypeInto(form->edSearch, QStringLiteral("ёжиков"));
            ASSERT_EQ(form->ResultCount(), 1);
            form->hide();
        }
        Close();
    };
    session(false);
    const QByteArray plain = testsupport::ReadBytes(FilePath(QStringLiteral("calendar.ini")));
    session(true);
    EXPECT_EQ(testsupport::ReadBytes(FilePath(QStringLiteral("calendar.ini"))), plain);
    EXPECT_FALSE(plain.isEmpty());
}

} // namespace
