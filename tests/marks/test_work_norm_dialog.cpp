// SPDX-License-Identifier: GPL-3.0-or-later
// The norm dialog on the real widget: its rows and figures for a decree year
// and for a year without one, a table that shows every cell without
// scrolling, and the modal routine that reads the production file.
#include "marks/WorkNormDialog.h"

#include "marks/ProductionCalendar.h"
#include "platform/AnsiText.h"
#include "platform/ProfileDocument.h"

#include "TestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

ProductionMarks ShippedMarks()
{
    return ReadProductionMarks(platform::ProfileDocument::Parse(testsupport::ReadBytes(
        testsupport::DataPath(QStringLiteral("../../data/production.ini")))));
}

ProductionCalendar Shipped()
{
    return ProductionCalendar(ShippedMarks());
}

// The shipped years up to 2026: 2027 is then the year after the data.
ProductionCalendar ShippedUntil2026()
{
    ProductionMarks marks = ShippedMarks();
    marks.erase(marks.upper_bound(2026), marks.end());
    return ProductionCalendar(marks);
}

// Puts the row's header in front of its cells, so one comparison covers the label and the figures.
// The header item and every cell must exist, since their pointers are used unchecked.
QStringList Row(const QTableWidget &table, int row)
{
    QStringList texts{table.verticalHeaderItem(row)->text()};
    for (int column = 0; column < table.columnCount(); ++column)
        texts.append(table.item(row, column)->text());
    return texts;
}

QStringList Texts(std::initializer_list<const char *> utf8)
{
    QStringList texts;
    for (const char *text : utf8)
        texts.append(QString::fromUtf8(text));
    return texts;
}

TEST(WorkNormDialog, DecreeYearShowsThePublishedFigures)
{
    const ProductionCalendar calendar = Shipped();
    TFormWorkNorm form(calendar, 2026, 1);
    EXPECT_EQ(form.objectName(), QStringLiteral("WorkNormForm"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Норма рабочего времени"));
    EXPECT_EQ(form.lPeriod->text(), QStringLiteral("Январь 2026 г."));
    // These two are assertions that stop the test, because Row would otherwise follow null items
    // in a smaller table.
    ASSERT_EQ(form.tblNorm->rowCount(), 4);
    ASSERT_EQ(form.tblNorm->columnCount(), 6);
    // After the label come calendar days, working days, days off and three hour norms. January: 15
    // + 16 = 31 days, and 15 working days at 8, 7.2 and 4.8 hours give 120, 108 and 72. The year's
    // 247 days would give 1976, 1778.4 and 1185.6; each expected figure is 4 hours less.
    EXPECT_EQ(Row(*form.tblNorm, 0), Texts({"Январь", "31", "15", "16", "120", "108", "72"}));
    EXPECT_EQ(Row(*form.tblNorm, 3),
              Texts({"2026 год", "365", "247", "118", "1972", "1774,4", "1181,6"}));
    // The quarter and the half-year are the sums of their months.
    for (int row : {1, 2}) {
        // Row 1 is the quarter and row 2 the half-year. The sum can start at month 1 because the
        // form was opened for January.
        const int months = row == 1 ? 3 : 6;
        int working = 0;
        for (int month = 1; month <= months; ++month)
            working += calendar.Norms(2026, month).month.workingDays;
        EXPECT_EQ(form.tblNorm->item(row, int(WorkNormColumn::WorkingDays))->text(),
                  QString::number(working));
    }
    EXPECT_EQ(form.tblNorm->verticalHeaderItem(1)->text(), QStringLiteral("I квартал"));
    EXPECT_EQ(form.tblNorm->verticalHeaderItem(2)->text(), QStringLiteral("I полугодие"));
    // The form has not been shown yet, so isVisible would be false for the label in either case;
    // isHidden tells whether the label itself was hidden.
    EXPECT_TRUE(form.lEstimate->isHidden());
}

// 2027 without its decree: May by the Labour Code has 21 weekdays, less 3
// May and 10 May (1 and 9 May fall on a weekend): 19 working days, 152 hours.
TEST(WorkNormDialog, YearWithoutDecreeIsMarkedAsTheLawsEstimate)
{
    const ProductionCalendar calendar = ShippedUntil2026();
    TFormWorkNorm form(calendar, 2027, 5);
    EXPECT_EQ(Row(*form.tblNorm, 0), Texts({"Май", "31", "19", "12", "152", "136,8", "91,2"}));
    EXPECT_EQ(form.tblNorm->verticalHeaderItem(1)->text(), QStringLiteral("II квартал"));
    EXPECT_EQ(form.tblNorm->verticalHeaderItem(2)->text(), QStringLiteral("I полугодие"));
    EXPECT_EQ(form.tblNorm->verticalHeaderItem(3)->text(), QStringLiteral("2027 год"));
    form.show();
    EXPECT_TRUE(form.lEstimate->isVisible());
    EXPECT_EQ(form.lEstimate->text(), QStringLiteral("по закону, без постановления"));
    TFormWorkNorm other(calendar, 2027, 11);
    EXPECT_EQ(other.tblNorm->verticalHeaderItem(1)->text(), QStringLiteral("IV квартал"));
    EXPECT_EQ(other.tblNorm->verticalHeaderItem(2)->text(), QStringLiteral("II полугодие"));
}

TEST(WorkNormDialog, EveryCellIsSeenWithoutScrolling)
{
    const ProductionCalendar calendar = Shipped();
    TFormWorkNorm form(calendar, 2026, 12);
    form.show();
    // Header and viewport sizes are measured only after the window is exposed, when the layout has
    // been applied.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QTableWidget &table = *form.tblNorm;
    // The header's length is the sum of its sections, so when it fits in the viewport there is
    // nothing to scroll to.
    EXPECT_LE(table.horizontalHeader()->length(), table.viewport()->width());
    EXPECT_LE(table.verticalHeader()->length(), table.viewport()->height());
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            const QTableWidgetItem *item = table.item(row, column);
            EXPECT_GE(table.columnWidth(column),
                      table.fontMetrics().horizontalAdvance(item->text()));
            EXPECT_FALSE(item->flags() & Qt::ItemIsEditable);
        }
    }
    EXPECT_TRUE(form.rect().contains(form.btnClose->geometry()));
    // The picture goes to the temporary directory to be looked at; no check depends on it.
    form.grab().save(QDir::temp().filePath(QStringLiteral("work_norm_dialog.png")));
}

TEST(WorkNormDialog, ShowReadsTheFileAndCloses)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("production.ini"));
    // A decree of 2031 that makes 5 and 6 May days off.
    ASSERT_TRUE(testsupport::WriteBytes(
        file, platform::EncodeAnsi(QStringLiteral("[2031]\r\nМай=1,5,6,9\r\n"))));
    // Both start with values the checks at the end reject, so the test fails if the timer's code
    // never reaches the dialog.
    QString seenWorking;
    bool estimateShown = true;
    // ShowWorkNorm does not return until the dialog closes, so the look inside is queued
    // beforehand and runs in the dialog's own event loop. It copies what it needs into the locals,
    // because the form is out of reach once the call returns, and then clicks the button that ends
    // the loop.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TFormWorkNorm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        seenWorking = form->tblNorm->item(0, int(WorkNormColumn::WorkingDays))->text();
        estimateShown = form->lEstimate->isVisible();
        QTest::mouseClick(form->btnClose, Qt::LeftButton);
    });
    ShowWorkNorm(file, 2031, 5);
    // May 2031: 22 weekdays, of them 1, 5, 6 and 9 May off.
    EXPECT_EQ(seenWorking, QStringLiteral("18"));
    // A section for 2031 in the file is enough to make it a decree year, so the estimate label
    // stays hidden.
    EXPECT_FALSE(estimateShown);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
