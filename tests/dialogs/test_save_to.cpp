// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SaveTo.h"

#include "DialogSurroundings.h"
#include "TestSupport.h"
#include "calendar/MonthObj.h"
#include "calendar/YearTable.h"
#include "platform/RadioGroup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using testsupport::AnswerModalsInTurn;
using testsupport::ModalStep;
using testsupport::On;

// Tests the export of a month to a text file, from the dialog's controls to the bytes on disk.
// SetUp puts March 2005 into the inherited grid, and ShowSaveTo gets that grid with the year as
// text. The user's part is scripted as a list of steps, one for each modal dialog, in the order
// the dialogs appear: the export form, the file dialog, then an error box if one is expected.
// Results are read back from the fixture's directory and compared with reference files, or the
// directory must still be empty.
class SaveToTest : public testsupport::DialogSurroundings {
protected:
    void SetUp() override
    {
        DialogSurroundings::SetUp();
        TYear year;
        MakeYearGregorian(2005, year);
        // Months counts from zero, so index 2 is March.
        const TMonth &march = year.Months[2];
        for (int d = 0; d < march.Days; ++d) {
            // Both d and FirstDay count from zero, with Monday as 0. 1 March 2005 was a Tuesday,
            // so d = 0 gives p = 1, column 1 of row 0, and d = 30 gives p = 31, column 3 of row 4.
            // SetDate is given the zero-based day as well.
            const int p = d + march.FirstDay;
            grid->SetDate(std::uint8_t(p % 7), std::uint8_t(p / 7), std::uint8_t(d));
        }
    }

    // Opens the export dialog, picks the orientation by clicking its radio
    // button, clicks "Запись..." and answers the save-file dialog with `fileName`
    // (empty: the file dialog is cancelled).
    void Export(int orientation, const QString &fileName, std::vector<ModalStep> more = {})
    {
        std::vector<ModalStep> steps;
        // The orientation has to be clicked first, since the click on Save brings up the file
        // dialog that the next step answers.
        steps.push_back(On<TSaveToForm>([orientation](TSaveToForm *form) {
            QTest::mouseClick(form->rgOrientation->Button(orientation), Qt::LeftButton);
            QTest::mouseClick(form->btnSave, Qt::LeftButton);
        }));
        steps.push_back(On<QFileDialog>([fileName](QFileDialog *files) {
            if (fileName.isEmpty()) {
                files->reject();
                return;
            }
            // Typed into the name box, as the user does (selectFile leaves a
            // focused name box alone).
            auto *box = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // The name box is a child of Qt's own file dialog; a native one would have no such
            // widget to find.
            ASSERT_NE(box, nullptr);
            box->setText(fileName);
            // accept() is protected in QFileDialog but public in QDialog, and being virtual it
            // still reaches the override through the base pointer.
            static_cast<QDialog *>(files)->accept(); // runs QFileDialog's own accept
        }));
        // Further steps go last because they answer dialogs that come up after the file dialog.
        // The list was passed by value, so moving out of it leaves the caller's steps alone.
        for (ModalStep &step : more)
            steps.push_back(std::move(step));
        AnswerModalsInTurn([this] { ShowSaveTo(QStringLiteral("2005"), grid, window.get()); },
                           std::move(steps));
    }
};

} // namespace

TEST_F(SaveToTest, FormStartsVerticalWithItsControlsInPlace)
{
    TSaveToForm form(QStringLiteral("2005"), grid);
    EXPECT_EQ(form.objectName(), QStringLiteral("SaveToForm"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Записать в файл"));
    EXPECT_EQ(form.size(), QSize(206, 60));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);

    // The layout leaves 3 pixels at the edges: the group ends at row 3 + 54 = 57 of 60, and the
    // buttons end at column 128 + 75 = 203 of 206.
    EXPECT_EQ(form.rgOrientation->geometry(), QRect(3, 3, 120, 54));
    EXPECT_EQ(form.rgOrientation->title(), QStringLiteral(" Ориентация "));
    // Stops here on a wrong count, before the buttons are used by index.
    ASSERT_EQ(form.rgOrientation->Count(), 2);
    EXPECT_EQ(form.rgOrientation->Button(0)->text(), QStringLiteral("Вертикальная"));
    EXPECT_EQ(form.rgOrientation->Button(1)->text(), QStringLiteral("Горизонтальная"));
    EXPECT_EQ(form.rgOrientation->ItemIndex(), 0);
    EXPECT_EQ(form.btnSave->geometry(), QRect(128, 7, 75, 23));
    EXPECT_EQ(form.btnSave->text(), QStringLiteral("Запись…"));
    EXPECT_EQ(form.btnCancel->geometry(), QRect(128, 34, 75, 23));
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Отмена"));

    QFileDialog *files = form.SaveToDialog;
    EXPECT_EQ(files->objectName(), QStringLiteral("SaveToDialog"));
    EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(files->defaultSuffix(), QStringLiteral("cal"));
    EXPECT_EQ(files->nameFilters(),
              (QStringList{QStringLiteral("Календарь (*.cal)"), QStringLiteral("Все файлы (*)")}));
    // Without this option, replacing a file would raise a question for which the scripts below
    // have no step.
    EXPECT_TRUE(files->testOption(QFileDialog::DontConfirmOverwrite));
    ASSERT_FALSE(files->selectedFiles().isEmpty());
    // Only the end is compared, as the directory in front depends on where the test runs. The name
    // joins the month with the year text given to the form.
    EXPECT_TRUE(files->selectedFiles().constFirst().endsWith(QStringLiteral("/Март 2005.cal")))
        << files->selectedFiles().constFirst().toStdString();

    form.show();
    form.activateWindow();
    // focusWidget() is null while no window of the application is active, so the key clicks below
    // need an active form.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The chosen orientation has the focus first, then Tab runs Cancel, Save.
    EXPECT_EQ(QApplication::focusWidget(), form.rgOrientation->Button(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.btnCancel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.btnSave);
    form.grab().save(QStringLiteral("/tmp/orvalen_save_to.png"));
}

TEST_F(SaveToTest, ExportsMarch2005InBothOrientationsByteForByte)
{
    // A name without extension gets ".cal" from the save-file dialog.
    Export(0, dir.filePath(QStringLiteral("vertical")));
    EXPECT_EQ(testsupport::ReadBytes(dir.filePath(QStringLiteral("vertical.cal"))),
              testsupport::ReadBytes(testsupport::DataPath("export_march_2005_vertical.cal")));

    // An existing file is replaced without a question.
    const QString horizontal = dir.filePath(QStringLiteral("horizontal.cal"));
    // 500 bytes are more than the twelve short lines of the export, so a file that was not emptied
    // first would keep a tail of "x" and fail the comparison.
    ASSERT_TRUE(testsupport::WriteBytes(horizontal, QByteArray(500, 'x')));
    Export(1, horizontal);
    EXPECT_EQ(testsupport::ReadBytes(horizontal),
              testsupport::ReadBytes(testsupport::DataPath("export_march_2005_horizontal.cal")));
}

TEST_F(SaveToTest, CancelledFileDialogWritesNothingAndClosesTheExport)
{
    // The empty name makes the file dialog step reject. No step follows it, so the export form has
    // to close by itself.
    Export(0, QString());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SaveToTest, CancelButtonWritesNothing)
{
    // Builds its own script, since Export would click Save.
    AnswerModalsInTurn([this] { ShowSaveTo(QStringLiteral("2005"), grid, window.get()); },
                       {On<TSaveToForm>([](TSaveToForm *form) {
                           QTest::mouseClick(form->btnCancel, Qt::LeftButton);
                       })});
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SaveToTest, UncreatableFileShowsTheErrorAndClosesTheExport)
{
    // The folder "missing" is not created, so the file can't be either.
    const QString target = dir.filePath(QStringLiteral("missing/month.cal"));
    QString shown;
    // Keeps the text before closing the box; if no box comes up, `shown` stays empty and the
    // comparison below fails.
    Export(0, target, {On<QMessageBox>([&shown](QMessageBox *box) {
               shown = box->text();
               box->accept();
           })});
    EXPECT_EQ(shown, QStringLiteral("Не удаётся создать файл ") + QDir::toNativeSeparators(target));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
