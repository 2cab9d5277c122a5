// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ShiftsDialog.h"

#include "TestSupport.h"
#include "marks/ShiftFile.h"
#include "platform/AnsiText.h"
#include "platform/DatePicker.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using testsupport::AnswerDialog;
using testsupport::AnswerNextModal;
using testsupport::ChooseItem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {

// Drives the shift schedule dialog through its controls and checks the preview, the schedule it
// builds and the file it saves. The helpers below act as a user would, with clicks and keys, so
// the dialog's own signal handling is exercised. Open reads shifts.ini from a temporary folder and
// shows a form over it; the last two tests go through ShowShifts instead, to cover loading, the
// returned flag and damaged files. Preview rows are compared as strings that begin on this fixed
// day, so expected texts do not depend on the real date.
const QDate kToday(2026, 12, 16); // a Wednesday

// Turns a date into the Julian day number that the schedule stores and ReadShiftFile takes.
std::int32_t Day(const QDate &date)
{
    return std::int32_t(date.toJulianDay());
}

// Chooses a date in a picker as the user does: the drop-down calendar, the
// arrow keys, Enter.
void PickDate(platform::DatePicker *picker, const QDate &date)
{
    // The drop-down has to be open before its view can take keys.
    picker->ShowCalendar();
    // This is the name Qt itself gives the view inside QCalendarWidget. The assertion after it
    // catches a Qt that names it otherwise; like other fatal assertions it leaves only this
    // helper, not the test that called it.
    auto *view = picker->Calendar()->findChild<QAbstractItemView *>(
        QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(view, nullptr);
    // The sign picks the arrow key and the size the number of presses: two days ahead is two
    // presses of Right. For the date already shown there are none, and Enter just confirms it.
    const qint64 steps = picker->Date().daysTo(date);
    for (qint64 n = 0; n < std::abs(steps); ++n)
        QTest::keyClick(view, steps > 0 ? Qt::Key_Right : Qt::Key_Left);
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_EQ(picker->Date(), date);
}

// Types key by key into a box (QTest::keyClicks knows only ASCII).
void TypeKeys(QWidget *box, const QString &text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Types into a line edit as the user does, replacing what it held.
void TypeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    // Select and Backspace empty the box first, so an empty text clears it and a new one never
    // lands beside the old.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    TypeKeys(edit, text);
}

// Edits a cell of a table as the user does: the editor, the text, Enter.
void EditCell(QTableWidget *table, int row, int column, const QString &text)
{
    table->setCurrentCell(row, column);
    table->editItem(table->item(row, column));
    // The editor just opened: the view deletes closed ones only later.
    QLineEdit *editor = nullptr;
    // An editor closed by an earlier edit may still be a child of the viewport, so only a visible
    // one is taken.
    for (QLineEdit *open : table->viewport()->findChildren<QLineEdit *>())
        if (open->isVisible())
            editor = open;
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    TypeKeys(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the editor's text from a queued call.
    QCoreApplication::processEvents();
    // processEvents does not carry out deferred deletions here, so they are sent explicitly. That
    // way the closed editor is gone before the next cell is edited.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The short names a preview row shows over its 28 days.
QString PreviewRow(const TShiftsForm &form, int crew)
{
    // Joins the cells without separators and puts "-" for a day with no shift. A two-letter name
    // takes two characters, so a position in the string equals a day number only while the names
    // before it have one letter.
    QString row;
    for (int n = 0; n < TShiftsForm::kPreviewDays; ++n) {
        const QTableWidgetItem *item = form.gridPreview->item(crew, n);
        row += item == nullptr || item->text().isEmpty() ? QStringLiteral("-") : item->text();
    }
    return row;
}

class ShiftsDialog : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString FilePath() const { return QDir(m_dir.path()).filePath(QStringLiteral("shifts.ini")); }

    // The dialog over what the file holds now, shown and active.
    std::unique_ptr<TShiftsForm> Open()
    {
        // The day matters only when there is no file yet: the default schedule then starts on
        // kToday.
        const ShiftFileContent content = ReadShiftFile(FilePath(), Day(kToday));
        EXPECT_TRUE(content.Error.isEmpty());
        auto form = std::make_unique<TShiftsForm>(content.Schedule, kToday, FilePath());
        form->show();
        form->activateWindow();
        // Key presses and focus need an active window, so the form is not handed out before it is
        // one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }

    // Saves the picture of each page when ORVALEN_SHOTS names a folder.
    static void Shoot(TShiftsForm &form, const QString &name)
    {
        // Without the variable nothing is saved, so an ordinary run leaves no pictures behind.
        const QString folder = qEnvironmentVariable("ORVALEN_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        form.grab().save(QDir(folder).filePath(QStringLiteral("shifts-%1.png").arg(name)));
    }

    QTemporaryDir m_dir;
};

} // namespace

// Looks the controls up by object name, then opens a form with no file behind it to see the
// defaults: one crew, the standard kinds and an empty cycle.
TEST_F(ShiftsDialog, EveryControlIsNamedAndANewScheduleStartsToday)
{
    const auto form = Open();
    EXPECT_EQ(form->objectName(), QStringLiteral("ShiftsForm"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("График смен"));
    for (const char *name :
         {"pcShifts",          "tsSchedule",     "tsKinds",        "tsOverrides",
          "cbPreset",          "btnApplyPreset", "edCycle",        "lCycleInfo",
          "cbCycleKind",       "btnAddToCycle",  "btnClearCycle",  "dtpStart",
          "gbCrews",           "cbCrewCount",    "edCrewName1",    "seCrewOffset8",
          "rbMyCrew8",         "gbPreview",      "gridPreview",    "gridKinds",
          "btnAddKind",        "btnDeleteKind",  "btnKindColour",  "btnDefaultKinds",
          "lKindsHint",        "gridOverrides",  "cbOverrideCrew", "dtpOverrideFrom",
          "dtpOverrideTo",     "cbOverrideKind", "btnSetOverride", "btnClearOverride",
          "btnDeleteOverride", "bbtnSave",       "bbtnCancel"})
        EXPECT_NE(form->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    // Every widget of the dialog's own making carries a name.
    for (QWidget *child : form->findChildren<QWidget *>()) {
        const QByteArray kind = child->metaObject()->className();
        for (const char *own : {"QLabel", "QPushButton", "QComboBox", "QRadioButton", "QGroupBox",
                                "QSpinBox", "QTableWidget", "platform::DatePicker"}) {
            // Compares the exact class name, so helper widgets that Qt creates inside its own
            // controls are passed over unless they are of one of these very classes.
            if (kind == own) {
                EXPECT_FALSE(child->objectName().isEmpty())
                    << kind.constData() << " " << child->property("text").toString().toStdString();
            }
        }
    }
    EXPECT_EQ(form->dtpStart->Date(), kToday);
    EXPECT_EQ(form->edCycle->text(), QString());
    EXPECT_EQ(form->gridKinds->rowCount(), int(DefaultShiftKinds().size()));
    EXPECT_EQ(form->gridKinds->item(1, TShiftsForm::kcNextDay)->text(), QStringLiteral("8"));
    EXPECT_EQ(form->gridPreview->rowCount(), 1);
    // With no cycle there is no shift on the 28 days shown, hence a row of dashes.
    EXPECT_EQ(PreviewRow(*form, 0), QString(28, u'-'));
    EXPECT_TRUE(form->rbMyCrew[0]->isChecked());
    EXPECT_FALSE(form->edCrewName[1]->isEnabled());
}

TEST_F(ShiftsDialog, FourCrewPresetFillsTheCycleCrewsAndPreviewAndSaves)
{
    const auto form = Open();
    // Picking a preset does not apply it; the button does.
    ChooseItem(form->cbPreset, 4);
    QTest::mouseClick(form->btnApplyPreset, Qt::LeftButton);
    EXPECT_EQ(form->edCycle->text(), QStringLiteral("ДДННВВВВ"));
    EXPECT_EQ(form->cbCrewCount->currentText(), QStringLiteral("4"));
    // Crews are two days apart, so the fourth, at index 3, has the offset 3 × 2 = 6.
    EXPECT_EQ(form->seCrewOffset[3]->value(), 6);
    EXPECT_TRUE(form->edCrewName[3]->isEnabled());
    ASSERT_EQ(form->gridPreview->rowCount(), 4);
    // Crew k is 2k days behind: today it is at day 8 - 2k of the cycle.
    const QString cycles = QStringLiteral("ДДННВВВВ").repeated(5);
    EXPECT_EQ(PreviewRow(*form, 0), cycles.left(28));
    // The offset delays a crew: with offset 2 today falls on position 0 - 2, which wraps to 6 in a
    // cycle of 8. The row therefore starts with the last two В and goes on with ДДНН.
    EXPECT_EQ(PreviewRow(*form, 1), cycles.mid(6, 28));
    EXPECT_EQ(PreviewRow(*form, 2), cycles.mid(4, 28));
    EXPECT_EQ(PreviewRow(*form, 3), cycles.mid(2, 28));
    Shoot(*form, QStringLiteral("preset"));

    QTest::mouseClick(form->bbtnSave, Qt::LeftButton);
    EXPECT_TRUE(form->Changed());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Reads with day 0 as today, so the start day checked below can only have come from the file.
    const ShiftFileContent saved = ReadShiftFile(FilePath(), 0);
    EXPECT_EQ(saved.Schedule, form->Schedule());
    EXPECT_EQ(CycleText(saved.Schedule.Cycle, saved.Schedule.Kinds), QStringLiteral("ДДННВВВВ"));
    EXPECT_EQ(saved.Schedule.Crews.size(), 4u);
    EXPECT_EQ(saved.Schedule.StartDay, Day(kToday));
}

TEST_F(ShiftsDialog, CycleTypedPickedAndStartedOnAChosenDay)
{
    const auto form = Open();
    TypeInto(form->edCycle, QStringLiteral("ДНО"));
    EXPECT_EQ(form->lCycleInfo->text(), QStringLiteral("Дней в цикле: 3"));
    ChooseItem(form->cbCycleKind, 3); // "В — Выходной"
    QTest::mouseClick(form->btnAddToCycle, Qt::LeftButton);
    EXPECT_EQ(form->edCycle->text(), QStringLiteral("ДНОВ"));
    EXPECT_EQ(PreviewRow(*form, 0), QStringLiteral("ДНОВ").repeated(7));

    // Two days later the cycle starts: nothing before it.
    PickDate(form->dtpStart, kToday.addDays(2));
    EXPECT_EQ(PreviewRow(*form, 0),
              (QStringLiteral("--") + QStringLiteral("ДНОВ").repeated(7)).left(28));

    // A name no kind has: said under the cycle, and Save refuses.
    TypeInto(form->edCycle, QStringLiteral("ДНЖ"));
    EXPECT_TRUE(form->lCycleInfo->text().contains(QStringLiteral("нет вида смены «Ж»")));
    const QString message =
        AnswerNextModal([&] { QTest::mouseClick(form->bbtnSave, Qt::LeftButton); },
                        [](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_TRUE(message.contains(QStringLiteral("«Ж»"))) << message.toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(QFileInfo::exists(FilePath()));

    QTest::mouseClick(form->btnClearCycle, Qt::LeftButton);
    EXPECT_EQ(form->edCycle->text(), QString());
    EXPECT_EQ(PreviewRow(*form, 0), QString(28, u'-'));
}

TEST_F(ShiftsDialog, CrewsAreNamedShiftedAndOneIsMine)
{
    const auto form = Open();
    TypeInto(form->edCycle, QStringLiteral("ДДВВ"));
    // Item 1 stands for two crews, since the list starts at one.
    ChooseItem(form->cbCrewCount, 1);
    EXPECT_TRUE(form->edCrewName[1]->isEnabled());
    EXPECT_EQ(form->edCrewName[1]->text(), QStringLiteral("Бригада 2"));
    TypeInto(form->edCrewName[1], QStringLiteral("Смена Б"));
    form->seCrewOffset[1]->setFocus();
    QTest::keyClick(form->seCrewOffset[1], Qt::Key_Up); // offset 1
    QTest::mouseClick(form->rbMyCrew[1], Qt::LeftButton);

    // Offset 1 puts the second crew at position -1, which wraps to 3, the last В of ДДВВ. Its row
    // is thus В, Д, Д, В, seven times over.
    EXPECT_EQ(PreviewRow(*form, 1), QStringLiteral("ВДДВ").repeated(7));
    // The star in the row header marks the crew chosen as mine.
    EXPECT_EQ(form->gridPreview->verticalHeaderItem(1)->text(), QStringLiteral("Смена Б ★"));
    const ShiftSchedule s = form->Schedule();
    EXPECT_EQ(s.Crews[1], (ShiftCrew{QStringLiteral("Смена Б"), 1}));
    EXPECT_EQ(s.MyCrew, 1);
    EXPECT_EQ(form->cbOverrideCrew->itemText(1), QStringLiteral("Смена Б"));
    Shoot(*form, QStringLiteral("crews"));

    // Back to one crew: my crew becomes the first.
    ChooseItem(form->cbCrewCount, 0);
    // The crew that was mine no longer exists, so its index 1 must not stay in the schedule. It
    // falls back to 0, and the radio button follows.
    EXPECT_EQ(form->Schedule().Crews.size(), 1u);
    EXPECT_EQ(form->Schedule().MyCrew, 0);
    EXPECT_TRUE(form->rbMyCrew[0]->isChecked());
}

TEST_F(ShiftsDialog, KindsAreEditedInTheirTable)
{
    const auto form = Open();
    TypeInto(form->edCycle, QStringLiteral("ДДННВВ"));
    form->pcShifts->setCurrentWidget(form->tsKinds);
    QTableWidget *kinds = form->gridKinds;

    // A new short name renames the kind in the cycle too.
    EditCell(kinds, 0, TShiftsForm::kcShort, QStringLiteral("Р"));
    // The cycle refers to kinds and not to letters, so renaming Д to Р changes what the cycle
    // shows but not which shifts it has.
    EXPECT_EQ(form->edCycle->text(), QStringLiteral("РРННВВ"));
    // Refused: too long, taken; the cell shows the kept name and says why.
    EditCell(kinds, 0, TShiftsForm::kcShort, QStringLiteral("РАБ"));
    EXPECT_EQ(kinds->item(0, TShiftsForm::kcShort)->text(), QStringLiteral("Р"));
    EXPECT_TRUE(form->lKindsHint->text().contains(QStringLiteral("одна или две буквы")));
    EditCell(kinds, 0, TShiftsForm::kcShort, QStringLiteral("Н"));
    EXPECT_TRUE(form->lKindsHint->text().contains(QStringLiteral("«Н» уже есть")));
    // Hours with a decimal comma; after midnight no more than the shift.
    EditCell(kinds, 1, TShiftsForm::kcHours, QStringLiteral("11,5"));
    // The comma is read as a decimal point, and the value is kept in hundredths of an hour: 11,5
    // becomes 1150.
    EXPECT_EQ(form->Schedule().Kinds[1].Hours, 1150);
    EditCell(kinds, 1, TShiftsForm::kcNextDay, QStringLiteral("12"));
    // 12 hours after midnight would be more than the 11.5 of the shift, so the edit is refused and
    // the former 800 remains. The next edit, 7.5, fits and is taken.
    EXPECT_EQ(form->Schedule().Kinds[1].NextDayHours, 800);
    EXPECT_TRUE(form->lKindsHint->text().contains(QStringLiteral("После полуночи")));
    EditCell(kinds, 1, TShiftsForm::kcNextDay, QStringLiteral("7.5"));
    EXPECT_EQ(form->Schedule().Kinds[1].NextDayHours, 750);

    // A kind in use stays; an unused one goes.
    kinds->setCurrentCell(1, 0);
    QTest::mouseClick(form->btnDeleteKind, Qt::LeftButton);
    EXPECT_EQ(kinds->rowCount(), int(DefaultShiftKinds().size()));
    kinds->setCurrentCell(2, 0); // "О", not in the cycle
    QTest::mouseClick(form->btnDeleteKind, Qt::LeftButton);
    EXPECT_EQ(kinds->rowCount(), int(DefaultShiftKinds().size()) - 1);
    // Removing О at row 2 moves В from index 3 to 2. The cycle must still read В at its end, so
    // what refers to later kinds has to follow the move.
    EXPECT_EQ(form->edCycle->text(), QStringLiteral("РРННВВ"));

    QTest::mouseClick(form->btnAddKind, Qt::LeftButton);
    EXPECT_EQ(kinds->rowCount(), int(DefaultShiftKinds().size()));
    // The list for adding to the cycle has to grow along with the table, or the new kind could not
    // be picked.
    EXPECT_EQ(form->cbCycleKind->count(), kinds->rowCount());
    Shoot(*form, QStringLiteral("kinds"));

    // The defaults come back for their names; the renamed day kind stays.
    QTest::mouseClick(form->btnDefaultKinds, Qt::LeftButton);
    // The night kind, edited to 11.5 and 7.5 hours above, is found by its name Н and gets its
    // default values back. Р matches no default name, so it is left as a kind of its own.
    EXPECT_EQ(form->Schedule().Kinds[1], DefaultShiftKinds()[1]);
    EXPECT_GE(FindShiftKind(form->Schedule().Kinds, QStringLiteral("Р")), 0);
}

TEST_F(ShiftsDialog, VacationOverARangeShowsInThePreviewAndCanBeCut)
{
    const auto form = Open();
    TypeInto(form->edCycle, QStringLiteral("ДДННВВВВ"));
    form->pcShifts->setCurrentWidget(form->tsOverrides);
    ChooseItem(form->cbOverrideKind, 4); // "ОТ — Отпуск"
    // Day 3 is 19 December and day 30 is 15 January, so the range runs on past the last preview
    // day, 27.
    PickDate(form->dtpOverrideFrom, kToday.addDays(3));
    PickDate(form->dtpOverrideTo, kToday.addDays(30));
    QTest::mouseClick(form->btnSetOverride, Qt::LeftButton);
    ASSERT_EQ(form->gridOverrides->rowCount(), 1);
    EXPECT_EQ(form->gridOverrides->item(0, TShiftsForm::ocFrom)->text(),
              QStringLiteral("19.12.2026"));
    EXPECT_EQ(form->gridOverrides->item(0, TShiftsForm::ocTo)->text(),
              QStringLiteral("15.01.2027"));
    // Days 0 to 2 keep the cycle, ДДН, and the remaining 25 of the 28 days show the vacation.
    EXPECT_EQ(PreviewRow(*form, 0), QStringLiteral("ДДН") + QStringLiteral("ОТ").repeated(25));
    // Underlining marks a day set by hand. Cell 3 is the first day of the range and cell 2 the
    // last one before it.
    EXPECT_TRUE(form->gridPreview->item(0, 3)->font().underline());
    EXPECT_FALSE(form->gridPreview->item(0, 2)->font().underline());

    // Back to the cycle for three days in the middle: the range is cut in two.
    PickDate(form->dtpOverrideFrom, kToday.addDays(10));
    PickDate(form->dtpOverrideTo, kToday.addDays(12));
    QTest::mouseClick(form->btnClearOverride, Qt::LeftButton);
    // What is left of days 3 to 30 is the range 3 to 9 and the range 13 to 30.
    ASSERT_EQ(form->gridOverrides->rowCount(), 2);
    // Days 10 to 12 follow the cycle again; in the row they come after "ДДН"
    // and seven "ОТ".
    EXPECT_EQ(PreviewRow(*form, 0).mid(3 + 7 * 2, 5), QStringLiteral("ННВОТ"));
    Shoot(*form, QStringLiteral("overrides"));

    // A second date before the first is refused.
    PickDate(form->dtpOverrideTo, kToday.addDays(5));
    // The first date still stands at day 10 from the step before, while the second is now day 5.
    // The table keeps its two rows and the hint says why.
    QTest::mouseClick(form->btnSetOverride, Qt::LeftButton);
    EXPECT_EQ(form->gridOverrides->rowCount(), 2);
    EXPECT_FALSE(form->lOverridesHint->text().isEmpty());

    form->gridOverrides->setCurrentCell(0, 0);
    QTest::mouseClick(form->btnDeleteOverride, Qt::LeftButton);
    EXPECT_EQ(form->Schedule().Overrides.size(), 1u);
    // Row 0 was the earlier range, days 3 to 9, so the one left begins on day 13.
    EXPECT_EQ(form->Schedule().Overrides[0].FirstDay, Day(kToday.addDays(13)));
}

TEST_F(ShiftsDialog, ShowShiftsReportsWhetherItWrote)
{
    const QString dir = m_dir.path();
    // Cancel: nothing written, nothing created.
    bool changed = true;
    AnswerDialog<TShiftsForm>([&] { changed = ShowShifts(dir, kToday); },
                              [](TShiftsForm *form) {
                                  TypeInto(form->edCycle, QStringLiteral("ДН"));
                                  QTest::mouseClick(form->bbtnCancel, Qt::LeftButton);
                              });
    EXPECT_FALSE(changed);
    EXPECT_FALSE(QFileInfo::exists(FilePath()));

    // Save with a cycle: written.
    AnswerDialog<TShiftsForm>([&] { changed = ShowShifts(dir, kToday); },
                              [](TShiftsForm *form) {
                                  TypeInto(form->edCycle, QStringLiteral("ДН"));
                                  QTest::mouseClick(form->bbtnSave, Qt::LeftButton);
                              });
    EXPECT_TRUE(changed);
    const QByteArray written = ReadBytes(FilePath());
    ASSERT_FALSE(written.isEmpty());

    // Save with nothing changed: the file is not rewritten.
    AnswerDialog<TShiftsForm>([&] { changed = ShowShifts(dir, kToday.addDays(40)); },
                              [](TShiftsForm *form) {
                                  EXPECT_EQ(form->edCycle->text(), QStringLiteral("ДН"));
                                  EXPECT_EQ(form->dtpStart->Date(), kToday);
                                  QTest::mouseClick(form->bbtnSave, Qt::LeftButton);
                              });
    // Here Save is clicked and yet the flag is false: it tells whether the file was written, not
    // which button closed the dialog.
    EXPECT_FALSE(changed);
    EXPECT_EQ(ReadBytes(FilePath()), written);
}

TEST_F(ShiftsDialog, DamagedFileIsReportedAndNeitherOpenedNorRewritten)
{
    ShiftSchedule s = DefaultShiftSchedule(Day(kToday));
    s.Cycle = ParseCycle(QStringLiteral("ДНОВ"), s.Kinds).value();
    QByteArray bytes = ShiftFileBytes(s);
    // Swaps a number of hours for a word. The cycle and the rest of the file stay valid, so the
    // refusal can only be about this value, which the message quotes.
    bytes.replace("Hours=12\r\n", platform::EncodeAnsi(QStringLiteral("Hours=двенадцать\r\n")));
    ASSERT_TRUE(WriteBytes(FilePath(), bytes));

    bool changed = true;
    const QString message =
        AnswerNextModal([&] { changed = ShowShifts(m_dir.path(), kToday); },
                        [](QWidget *box) {
                            // The first modal window to appear must be the message box. Were the
                            // schedule form opened over the damaged file, the cast would give null
                            // and the check would fail.
                            EXPECT_NE(qobject_cast<QMessageBox *>(box), nullptr);
                            QTest::keyClick(box, Qt::Key_Return);
                        });
    EXPECT_FALSE(changed);
    EXPECT_TRUE(message.contains(QStringLiteral("повреждён"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("«двенадцать»"))) << message.toStdString();
    // The damaged file keeps its bytes, so what the user wrote in it can still be mended by hand.
    EXPECT_EQ(ReadBytes(FilePath()), bytes);
}

// Names are kept as typed or pasted: blanks at their ends, quotes, letters
// outside Windows-1251 (the file is then written in UTF-8 with its mark);
// a name pasted with a line break, which no line of the file can hold, is
// refused at Save with the reason and nothing is written.
TEST_F(ShiftsDialog, NamesAreSavedAsTypedAndALineBreakIsRefused)
{
    const QString crew = QStringLiteral("  \"Бригада Қайрата ✓\" ");
    const QString kind = QStringLiteral(" 'День' ");
    {
        const auto form = Open();
        TypeInto(form->edCycle, QStringLiteral("ДН"));
        TypeInto(form->edCrewName[0], crew);
        form->pcShifts->setCurrentWidget(form->tsKinds);
        EditCell(form->gridKinds, 0, TShiftsForm::kcName, kind);
        EXPECT_TRUE(form->lKindsHint->text().isEmpty()) << form->lKindsHint->text().toStdString();
        QTest::mouseClick(form->bbtnSave, Qt::LeftButton);
        EXPECT_TRUE(form->Changed());
    }
    const ShiftFileContent read = ReadShiftFile(FilePath(), 0);
    ASSERT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
    EXPECT_EQ(read.Schedule.Crews.at(0).Name, crew);
    EXPECT_EQ(read.Schedule.Kinds.at(0).Name, kind);
    EXPECT_TRUE(ReadBytes(FilePath()).startsWith("\xEF\xBB\xBF"));

    // A name pasted with a line break.
    const QByteArray before = ReadBytes(FilePath());
    const auto form = Open();
    form->edCrewName[0]->setFocus();
    form->edCrewName[0]->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("Бригада\nвторая строка"));
    QTest::keySequence(form->edCrewName[0], QKeySequence::Paste);
    if (!form->edCrewName[0]->text().contains(QLatin1Char('\n')))
        GTEST_SKIP() << "this line edit takes no line break from a paste";
    form->pcShifts->setCurrentWidget(form->tsKinds);
    const QString message =
        AnswerNextModal([&] { QTest::mouseClick(form->bbtnSave, Qt::LeftButton); },
                        [](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_TRUE(message.contains(QStringLiteral("перевода строки"))) << message.toStdString();
    EXPECT_EQ(form->pcShifts->currentWidget(), form->tsSchedule);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->Changed());
    EXPECT_EQ(ReadBytes(FilePath()), before);
}
