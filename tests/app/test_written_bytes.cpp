// SPDX-License-Identifier: GPL-3.0-or-later
// What the program writes is the same bytes wherever it runs, so that its
// files go between Windows and Linux unchanged: the settings of a first start,
// a note stored through the main window and a month exported through the
// export dialog, compared with the files the Linux build writes (kept in
// tests/data/written). The Windows build runs this test under Wine.
#include "MainFormFixture.h"

#include "app/NoteMemo.h"
#include "dialogs/SaveTo.h"
#include "platform/IniFile.h"
#include "platform/RadioGroup.h"

#include <QFileDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

using testsupport::AnswerModalsInTurn;
using testsupport::ModalStep;
using testsupport::On;

QByteArray Expected(const QString &name)
{
    const QByteArray bytes =
        testsupport::ReadBytes(testsupport::DataPath(QStringLiteral("written/") + name));
    EXPECT_FALSE(bytes.isEmpty()) << "no fixture " << name.toStdString();
    return bytes;
}

class WrittenBytes : public MainFormTest {
protected:
    // Typed key by key, '\n' as Enter, as the user types.
    void TypeNote(const QString &text)
    {
        NoteMemo *memo = Form().NoteBox();
        memo->setFocus();
        for (QChar c : text) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(memo, Qt::Key_Return);
            else
                QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
    }
};

TEST_F(WrittenBytes, FirstStartSettings)
{
    Open(QDate(2005, 3, 14));
    Close();
    EXPECT_EQ(testsupport::ReadBytes(FilePath(QStringLiteral("calendar.ini"))),
              Expected(QStringLiteral("calendar.ini")));
}

TEST_F(WrittenBytes, StoredNotes)
{
    // Three months in a row with the notes panel shown.
    TIniFile settings(FilePath(QStringLiteral("calendar.ini")));
    settings.WriteInteger(QStringLiteral("Settings"), QStringLiteral("CalendarStyle"), 1);
    settings.WriteBool(QStringLiteral("Settings"), QStringLiteral("ShowEventPanel"), true);
    TMainForm &form = Open(QDate(2005, 3, 14));
    TMonthObj *march = Grid(1, 0);
    ASSERT_EQ(march->MonthName, QStringLiteral("Март"));
    // A note of Cyrillic lines with a sign of the code page (€) and one
    // outside it (½), which the file keeps in its own encoding; then a
    // second date.
    for (const auto &[day, note] :
         {std::pair{5, QStringLiteral("Встреча в 10:00\nвзять отчёт за ½ года, 100 €")},
          std::pair{8, QStringLiteral("Праздник")}}) {
        DayOf(march, day).Click();
        TypeNote(note);
        QTest::mouseClick(form.bbtnEventRecord, Qt::LeftButton);
    }
    EXPECT_EQ(testsupport::ReadBytes(FilePath(QStringLiteral("events.ini"))),
              Expected(QStringLiteral("events.ini")));
}

TEST_F(WrittenBytes, ExportedMonth)
{
    TMainForm &form = Open(QDate(2005, 3, 14));
    TMonthObj *grid = nullptr;
    for (const auto &column : form.FMonths)
        for (TMonthObj *shown : column)
            if (shown && shown->MonthName == QStringLiteral("Март"))
                grid = shown;
    ASSERT_NE(grid, nullptr);
    for (const auto &[orientation, name] : {std::pair{0, QStringLiteral("vertical.cal")},
                                            std::pair{1, QStringLiteral("horizontal.cal")}}) {
        const QString path = FilePath(name);
        std::vector<ModalStep> steps;
        steps.push_back(On<TSaveToForm>([orientation](TSaveToForm *dialog) {
            QTest::mouseClick(dialog->rgOrientation->Button(orientation), Qt::LeftButton);
            QTest::mouseClick(dialog->btnSave, Qt::LeftButton);
        }));
        steps.push_back(On<QFileDialog>([path](QFileDialog *files) {
            auto *box = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(box, nullptr);
            box->setText(path);
            static_cast<QDialog *>(files)->accept();
        }));
        AnswerModalsInTurn([&] { ShowSaveTo(QStringLiteral("2005"), grid, &form, AppDir()); },
                           std::move(steps));
        EXPECT_EQ(testsupport::ReadBytes(path), Expected(name)) << name.toStdString();
    }
}

} // namespace
