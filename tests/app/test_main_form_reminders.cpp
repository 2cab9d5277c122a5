// SPDX-License-Identifier: GPL-3.0-or-later
// On the real window: a day with a reminder in reminders.ini shows the
// reminder's mark, its tooltip line, its word for a screen reader and its
// legend entry; "Напоминание..." stands in "Файл" after the note commands;
// deleting a note with a reminder asks whether the reminder goes too.
#include "MainFormFixture.h"

#include "calendar/DayLayers.h"
#include "marks/ReminderFile.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class MainFormRemindersTest : public MainFormTest {};

TEST_F(MainFormRemindersTest, ADayWithAReminderShowsItsMarkLineAndWord)
{
    WriteIni(QStringLiteral("events.ini"), {"[2007]", "20.03.2007=Встреча"});
    WriteIni(QStringLiteral("reminders.ini"), {"[20.03.2007]", "Time=08:30", "Before=7", "Yearly=1",
                                               "Snoozed=", "Shown=21.03.2007 00:00"});
    TMainForm &form = OpenWith({"ShowEventPanel=1"}, QDate(2007, 3, 14));
    const QList<QAction *> file = form.mnFile->actions();
    const qsizetype find = file.indexOf(MenuItem(form, "mnFindNote"));
    ASSERT_GE(find, 0);
    EXPECT_EQ(file.value(find - 1), form.mnRecordNote);
    EXPECT_EQ(file.value(find + 1)->objectName(), QStringLiteral("mnReminder"));

    TMonthObj *march = GridOf(2007, 3);
    ASSERT_NE(march, nullptr);
    const DayRef reminded = DayOf(march, 20);
    EXPECT_TRUE(march->Content().reminders[reminded.cell.weekday][reminded.cell.week]);
    EXPECT_FALSE(
        march->Content().reminders[DayOf(march, 21).cell.weekday][DayOf(march, 21).cell.week]);
    EXPECT_TRUE(
        reminded.ToolTip().contains(QStringLiteral("Напоминание: 08:30, за неделю, каждый год")))
        << reminded.ToolTip().toStdString();

    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(march);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->child(reminded.cell.week * 7 + reminded.cell.weekday)
                    ->text(QAccessible::Name)
                    .contains(QStringLiteral("напоминание")));

    // The bar along the cell's right edge, in the reminder's colour.
    DayOf(march, 1).Click(); // the edit box away from the day looked at
    const QRect bar = ReminderMarkRect(reminded.Rect()).translated(-reminded.Rect().topLeft());
    const QColor colour =
        MarkColour(clReminderMark, march->palette(),
                   march->BackgroundColour(reminded.cell.weekday, reminded.cell.week));
    const QImage picture = reminded.Picture();
    EXPECT_EQ(picture.pixelColor(bar.center()), colour);
    EXPECT_NE(picture.pixelColor(bar.center() - QPoint(bar.width() + 1, 0)), colour);

    // The legend names it while it is shown.
    bool listed = false;
    for (const LegendEntry &entry : form.Switchboard().ShownLegend())
        listed = listed || (entry.sample.reminder && entry.text == QStringLiteral("Напоминание"));
    EXPECT_TRUE(listed);
}

TEST_F(MainFormRemindersTest, DeletingANoteAsksAboutItsReminder)
{
    WriteIni(QStringLiteral("events.ini"), {"[2007]", "20.03.2007=Встреча"});
    WriteIni(QStringLiteral("reminders.ini"), {"[20.03.2007]", "Time=09:00", "Before=0", "Yearly=0",
                                               "Snoozed=", "Shown=21.03.2007 00:00"});
    TMainForm &form = OpenWith({"ShowEventPanel=1"}, QDate(2007, 3, 14));
    TMonthObj *march = GridOf(2007, 3);
    const DayRef reminded = DayOf(march, 20);
    reminded.Click();
    form.NoteBox()->SetNote(QString());
    const QString asked = testsupport::AnswerNextModal(
        [&] { QTest::mouseClick(form.bbtnEventRecord, Qt::LeftButton); },
        [](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            box->button(QMessageBox::Yes)->click();
        });
    EXPECT_TRUE(asked.contains(QStringLiteral("Убрать и её напоминание"))) << asked.toStdString();
    EXPECT_TRUE(ReadReminders(FilePath(QStringLiteral("reminders.ini"))).reminders.empty());
    EXPECT_FALSE(march->Content().reminders[reminded.cell.weekday][reminded.cell.week]);
    EXPECT_FALSE(march->Content().notes[reminded.cell.weekday][reminded.cell.week]);
}

} // namespace
