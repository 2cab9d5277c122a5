// SPDX-License-Identifier: GPL-3.0-or-later
// The printed sheets of the real window, written as PDF (the printer's own
// PDF output) and read back by an independent reader, poppler's pdfinfo,
// pdftotext and pdftoppm: the sheet count and orientation, the months, the
// title and the legend in the text, a marked day's colour on the rendered
// page, a year on one upright sheet, black and white without a colour
// pixel; and the pictures written by the PNG export.
#include "MainFormFixture.h"

#include "app/print/PrintSheets.h"

#include "app/EventNotes.h"
#include "app/PrintPages.h"
#include "dialogs/PrintOptions.h"
#include "marks/MarkFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTreeView>
#include <algorithm>

namespace {

using testsupport::On;

constexpr int kJanuary = 0;

// A poppler tool's output for `pdf`; the test is skipped where poppler is
// missing (the Windows build's tests under Wine).
QByteArray Poppler(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return QByteArray();
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << tool.toStdString();
    EXPECT_EQ(process.exitCode(), 0)
        << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

bool HavePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

#define SKIP_WITHOUT_POPPLER()                                                                     \
    if (!HavePoppler())                                                                            \
    GTEST_SKIP() << "poppler-utils (pdftoppm, pdftotext, pdfinfo) not installed"

int PageCount(const QString &pdf)
{
    const QString info = QString::fromUtf8(Poppler(QStringLiteral("pdfinfo"), {pdf}));
    for (const QString &line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QString PdfText(const QString &pdf)
{
    return QString::fromUtf8(Poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
}

// Page `page` (1-based) rendered at `dpi`.
QImage Rendered(const QString &pdf, int page, int dpi)
{
    const QByteArray png =
        Poppler(QStringLiteral("pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                 QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                 QString::number(page), QStringLiteral("-singlefile"), pdf});
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

// How many pixels of `image` lie within `tolerance` of `colour` in every channel.
int PixelsNear(const QImage &image, const QColor &colour, int tolerance = 24)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(qRed(line[x]) - colour.red()) <= tolerance &&
                std::abs(qGreen(line[x]) - colour.green()) <= tolerance &&
                std::abs(qBlue(line[x]) - colour.blue()) <= tolerance)
                ++count;
    }
    return count;
}

// The largest difference between the channels of any pixel: 0 for grey.
int LargestChroma(const QImage &image)
{
    int largest = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            largest = std::max(largest, std::max({r, g, b}) - std::min({r, g, b}));
        }
    }
    return largest;
}

// In black and white every colour a number can take from the red-date lists
// and the mark files looks different: its weight or the pattern of the line
// under it, and none looks as a plain number does.
TEST(PrintBlackAndWhite, EveryNumberColourHasItsOwnPattern)
{
    std::vector<std::uint32_t> colours = {clWindowText, clBlue};
    for (const RedDateList &list : kRedDateLists)
        colours.push_back(list.colour);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (colours[i] == colours[j])
                continue;
            const bool sameWeight =
                BoldInBlackAndWhite(colours[i]) == BoldInBlackAndWhite(colours[j]);
            const bool sameLine =
                UnderlineInBlackAndWhite(colours[i]) == UnderlineInBlackAndWhite(colours[j]);
            EXPECT_FALSE(sameWeight && sameLine) << std::hex << colours[i] << " " << colours[j];
        }
    }
}

class PrintPagesTest : public MainFormTest {
protected:
    void SetUp() override
    {
        // Days of January and February 2026 in the blue of jobdates.ini,
        // red dates of reddates.ini, and notes.
        WriteIni(QStringLiteral("jobdates.ini"),
                 {QStringLiteral("[2026]"), QStringLiteral("Январь=12,13"),
                  QStringLiteral("Февраль=10")});
        WriteIni(QStringLiteral("reddates.ini"),
                 {QStringLiteral("[Январь]"), QStringLiteral("RedDates=1,2,7")});
        WriteIni(QStringLiteral("events.ini"), {QStringLiteral("[2026]")});
        // Work days of the schedule, tinted in lime.
        WriteIni(QStringLiteral("perioday.ini"),
                 {QStringLiteral("[2026]"), QStringLiteral("Январь=19,20,21,22"),
                  QStringLiteral("Февраль=2,3,4")});
    }

    // Opens the window on January 2026 with `layoutItem`'s months.
    TMainForm &OpenJanuary(int layoutItem)
    {
        TMainForm &form = OpenWith(
            {QStringLiteral("CalendarStyle=%1").arg(layoutItem), QStringLiteral("ShowPeriod=1"),
             QStringLiteral("PeriodColor=65280"), QStringLiteral("Paschalia=1")},
            QDate(2026, 1, 20));
        EXPECT_EQ(form.ComboMonth->currentIndex(), kJanuary);
        return form;
    }

    QString Pdf(const PrintChoice &choice, const QString &name = QStringLiteral("sheets.pdf"))
    {
        const QString file = FilePath(name);
        Form().Feature<PrintSheets>()->SavePdf(file, choice);
        EXPECT_TRUE(QFileInfo::exists(file));
        return file;
    }

    // The colour the window paints day `day` of the grid showing January in.
    QColor JanuaryColour(int day)
    {
        for (const auto &column : Form().FMonths)
            for (TMonthObj *grid : column)
                if (grid && grid->MonthName == QStringLiteral("Январь")) {
                    const DayRef ref = DayOf(grid, day);
                    return grid->NumberColour(ref.cell.weekday, ref.cell.week);
                }
        ADD_FAILURE() << "no grid shows January";
        return QColor();
    }
};

TEST_F(PrintPagesTest, ThreeMonthsInColourOnOneLandscapeSheet)
{
    SKIP_WITHOUT_POPPLER();
    OpenJanuary(kLayoutThreeMonths);
    const QString pdf = Pdf({});
    EXPECT_EQ(PageCount(pdf), 1);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("2025–2026 гг. · новый стиль"))) << text.toStdString();
    for (const char *month : {"Декабрь 2025", "Январь 2026", "Февраль 2026"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(month))) << month;
    EXPECT_FALSE(text.contains(QStringLiteral("Март 2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("Условные обозначения")));
    EXPECT_TRUE(text.contains(QStringLiteral("Рабочие даты")));
    EXPECT_TRUE(text.contains(QStringLiteral("Красные даты")));

    const QImage page = Rendered(pdf, 1, 100);
    EXPECT_GT(page.width(), page.height()); // lying across
    // The blue of the marked days and the red of the red dates, as the
    // window paints them.
    EXPECT_GT(PixelsNear(page, JanuaryColour(12)), 20);
    EXPECT_GT(PixelsNear(page, JanuaryColour(7)), 20);
    EXPECT_NE(JanuaryColour(12), JanuaryColour(7));
    EXPECT_GT(LargestChroma(page), 200);
    // The schedule's tint behind its work days, as a cell on white paper.
    QPalette paper;
    paper.setColor(QPalette::Base, Qt::white);
    EXPECT_GT(PixelsNear(page, CellBackground(paper, clLime), 3), 400);
    EXPECT_TRUE(text.contains(QStringLiteral("Рабочий день графика")));
    page.save(QDir::temp().filePath(QStringLiteral("orvalen_print_three.png")));
}

TEST_F(PrintPagesTest, AWholeYearOnOneUprightSheet)
{
    SKIP_WITHOUT_POPPLER();
    OpenJanuary(kLayoutOneMonth);
    const QString pdf = Pdf({true, false, false});
    EXPECT_EQ(PageCount(pdf), 1);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("2026 год · новый стиль")));
    for (const char *month : {"Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль",
                              "Август", "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(month) + QStringLiteral(" 2026"))) << month;
    const QImage page = Rendered(pdf, 1, 100);
    EXPECT_LT(page.width(), page.height());
    page.save(QDir::temp().filePath(QStringLiteral("orvalen_print_year.png")));
    // The mark file's days of February are printed too, though the window
    // shows January alone.
    EXPECT_TRUE(text.contains(QStringLiteral("Рабочие даты")));
    EXPECT_GT(PixelsNear(page, JanuaryColour(12)), 20);
}

// The weekdays run across the printed grids when they run across the
// window's, and down when down.
// A year before 1 is printed with a minus sign in the title and in the
// month's caption ("−44", never the hyphen of "-44", which reads as a dash
// beside the year span's en dash).
TEST_F(PrintPagesTest, YearsBeforeOnePrintWithAMinusSign)
{
    SKIP_WITHOUT_POPPLER();
    OpenJanuary(kLayoutOneMonth);
    TypeYear(QStringLiteral("-44"));
    ChooseMonth(2);
    const QString text = PdfText(Pdf({}));
    EXPECT_TRUE(text.contains(QStringLiteral("−44 год · новый стиль"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Март −44"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("-44"))) << text.toStdString();
    const QString whole = PdfText(Pdf({true, false, false}, QStringLiteral("year.pdf")));
    EXPECT_TRUE(whole.contains(QStringLiteral("−44 год"))) << whole.toStdString();
}

TEST_F(PrintPagesTest, WeekdaysRunAsOnScreen)
{
    SKIP_WITHOUT_POPPLER();
    const QRegularExpression across(QStringLiteral("Пн +Вт +Ср +Чт +Пт +Сб +Вс"));
    for (int mode : {0, 1}) {
        OpenWith({QStringLiteral("modeDays=%1").arg(mode)}, QDate(2026, 1, 20));
        const QString pdf = Pdf({true, false, false});
        const QString text = QString::fromUtf8(Poppler(
            QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
        EXPECT_EQ(text.count(across), mode == 1 ? 12 : 0) << mode;
        if (mode == 1)
            Rendered(pdf, 1, 100)
                .save(QDir::temp().filePath(QStringLiteral("orvalen_print_year_across.png")));
        Close();
    }
}

TEST_F(PrintPagesTest, BlackAndWhiteHasNoColourPixel)
{
    SKIP_WITHOUT_POPPLER();
    OpenJanuary(kLayoutSixMonths);
    ASSERT_TRUE(WriteNote(FilePath(QStringLiteral("events.ini")), 2026,
                          QStringLiteral("05.01.2026"), QStringLiteral("Заметка")));
    Form().Switchboard().NotesChanged();
    // The same sheets in colour have colour: the check below sees it.
    EXPECT_GT(LargestChroma(Rendered(Pdf({false, false, false}, QStringLiteral("c.pdf")), 1, 80)),
              150);
    const QString pdf = Pdf({false, true, false});
    const QImage page = Rendered(pdf, 1, 100);
    EXPECT_LE(LargestChroma(page), 6);
    page.save(QDir::temp().filePath(QStringLiteral("orvalen_print_grey.png")));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Условные обозначения")));
    EXPECT_TRUE(text.contains(QStringLiteral("Заметка")));
    EXPECT_TRUE(text.contains(QStringLiteral("Рабочие даты")));
}

// The church year of the Orthodox Paschalia on paper: December 2025 to
// February 2026 hold the Nativity fast, its Wednesdays and Fridays, the
// feasts of Christmastide and the memorial Saturday before Lent (14 February).
// In colour its band is in the fast's colour, in black and white in black;
// the legend names both marks either way.
TEST_F(PrintPagesTest, TheChurchYearIsPrintedInColourAndInBlackAndWhite)
{
    SKIP_WITHOUT_POPPLER();
    OpenJanuary(kLayoutThreeMonths);
    QPalette paper;
    paper.setColor(QPalette::Base, Qt::white);
    const QColor fast = MarkColour(clFastMark, paper, Qt::white);
    const QColor memorial = MarkColour(clMemorialMark, paper, Qt::white);
    for (const bool blackAndWhite : {false, true}) {
        SCOPED_TRACE(blackAndWhite ? "black and white" : "colour");
        const QString pdf = Pdf({false, blackAndWhite, false},
                                blackAndWhite ? QStringLiteral("bw.pdf") : QStringLiteral("c.pdf"));
        const QString text = PdfText(pdf);
        for (const char *entry : {"Праздник Пасхалии", "Постный день", "Родительская суббота"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(entry))) << entry;
        const QImage page = Rendered(pdf, 1, 100);
        page.save(QDir::temp().filePath(blackAndWhite
                                            ? QStringLiteral("orvalen_print_church_bw.png")
                                            : QStringLiteral("orvalen_print_church.png")));
        if (blackAndWhite) {
            EXPECT_LE(LargestChroma(page), 6);
        } else {
            EXPECT_GT(PixelsNear(page, fast, 3), 300);
            EXPECT_GT(PixelsNear(page, memorial, 3), 10);
        }
    }
}

TEST_F(PrintPagesTest, NotesAreListedInFullOverFurtherSheets)
{
    SKIP_WITHOUT_POPPLER();
    OpenJanuary(kLayoutThreeMonths);
    const QString events = FilePath(QStringLiteral("events.ini"));
    // Long notes of many days: more than the first sheet holds.
    QString longNote;
    for (int k = 1; k <= 40; ++k)
        longNote += QStringLiteral("слово%1 ").arg(k);
    for (int day = 1; day <= 28; ++day)
        ASSERT_TRUE(WriteNote(events, 2026,
                              QStringLiteral("%1.01.2026").arg(day, 2, 10, QLatin1Char('0')),
                              longNote + QStringLiteral("\nвторая строка %1 конец").arg(day)));
    const QString pdf = Pdf({false, false, true});
    EXPECT_GE(PageCount(pdf), 2);
    Rendered(pdf, 1, 100).save(QDir::temp().filePath(QStringLiteral("orvalen_print_notes1.png")));
    Rendered(pdf, 2, 100).save(QDir::temp().filePath(QStringLiteral("orvalen_print_notes2.png")));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Заметки")));
    EXPECT_TRUE(text.contains(QStringLiteral("слово40")));
    for (int day = 1; day <= 28; ++day)
        EXPECT_TRUE(text.contains(QStringLiteral("вторая строка %1 конец").arg(day))) << day;
    // Without notes the same months take one sheet.
    EXPECT_EQ(PageCount(Pdf({false, false, false}, QStringLiteral("bare.pdf"))), 1);
}

// Notes over several sheets: every sheet has the title and its number
// ("лист 2 из 3"), and the pictures are numbered with leading zeros so that
// they sort in the order of the sheets.
TEST_F(PrintPagesTest, EverySheetHasTheTitleAndItsNumber)
{
    SKIP_WITHOUT_POPPLER();
    OpenJanuary(kLayoutThreeMonths);
    const QString events = FilePath(QStringLiteral("events.ini"));
    QString longNote;
    for (int k = 1; k <= 60; ++k)
        longNote += QStringLiteral("слово%1 ").arg(k);
    for (int day = 1; day <= 31; ++day)
        ASSERT_TRUE(WriteNote(events, 2026,
                              QStringLiteral("%1.01.2026").arg(day, 2, 10, QLatin1Char('0')),
                              longNote + QStringLiteral("\nвторая строка %1 конец").arg(day)));
    const PrintChoice withNotes{false, false, true};
    const QString pdf = Pdf(withNotes);
    const int sheets = PageCount(pdf);
    ASSERT_GE(sheets, 2);
    const QString text = PdfText(pdf);
    EXPECT_EQ(text.count(QStringLiteral("2025–2026 гг. · новый стиль")), sheets);
    for (int k = 1; k <= sheets; ++k)
        EXPECT_TRUE(text.contains(QStringLiteral("лист %1 из %2").arg(k).arg(sheets))) << k;
    Rendered(pdf, 2, 100).save(QStringLiteral("/tmp/shots/print_sheet_2.png"));

    const QString png = FilePath(QStringLiteral("лист.png"));
    Form().Feature<PrintSheets>()->SavePictures(png, withNotes);
    EXPECT_FALSE(QFileInfo::exists(png));
    for (int k = 1; k <= sheets; ++k)
        EXPECT_TRUE(QFileInfo::exists(
            FilePath(QStringLiteral("лист-%1.png").arg(k, 2, 10, QLatin1Char('0')))))
            << k;
    EXPECT_FALSE(QFileInfo::exists(
        FilePath(QStringLiteral("лист-%1.png").arg(sheets + 1, 2, 10, QLatin1Char('0')))));
    QImage(FilePath(QStringLiteral("лист-02.png")))
        .save(QStringLiteral("/tmp/shots/picture_sheet_2.png"));
}

// A run of characters without a blank longer than a line (an address, a
// path, a note of one long word) breaks where the line ends and goes on
// over as many sheets as it needs.
TEST_F(PrintPagesTest, ARunWithoutBlanksWrapsAndPrintsInFull)
{
    SKIP_WITHOUT_POPPLER();
    OpenJanuary(kLayoutOneMonth);
    const QString events = FilePath(QStringLiteral("events.ini"));
    // 30,000 letters, numbered so that a missing or doubled piece shows.
    QString run;
    for (int k = 0; run.size() < 30'000; ++k)
        run += QStringLiteral("ж%1").arg(k, 5, 10, QLatin1Char('0'));
    run.truncate(30'000);
    const QString address = QStringLiteral("https://example.org/") +
                            QString(300, QLatin1Char('x')) + QStringLiteral("/end");
    // The address in a line of words, on the note's second line.
    ASSERT_TRUE(WriteNote(events, 2026, QStringLiteral("05.01.2026"),
                          run + QStringLiteral("\nссылка: ") + address + QStringLiteral(" и всё")));
    const QString pdf = Pdf({false, false, true});
    Rendered(pdf, 1, 100).save(QDir::temp().filePath(QStringLiteral("orvalen_print_run.png")));
    EXPECT_GE(PageCount(pdf), 3);
    QString text = PdfText(pdf);
    // The title and number of each further sheet stand between its pieces.
    text.remove(QRegularExpression(QStringLiteral("^.*(год · новый стиль|лист \\d+ из \\d+).*$"),
                                   QRegularExpression::MultilineOption));
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(text.contains(run));
    EXPECT_TRUE(text.contains(QStringLiteral("ссылка:") + address + QStringLiteral("ивсё")));
}

TEST_F(PrintPagesTest, PicturesAreTheSameSheets)
{
    OpenJanuary(kLayoutThreeMonths);
    const QString png = FilePath(QStringLiteral("sheet.png"));
    Form().Feature<PrintSheets>()->SavePictures(png, {});
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    // A4 across at 150 dots per inch.
    EXPECT_EQ(picture.size(), QSize(1754, 1240));
    EXPECT_GT(PixelsNear(picture, JanuaryColour(12)), 20);
    EXPECT_FALSE(QFileInfo::exists(FilePath(QStringLiteral("sheet-2.png"))));

    // In black and white: grey only.
    const QString grey = FilePath(QStringLiteral("grey.png"));
    Form().Feature<PrintSheets>()->SavePictures(grey, {false, true, false});
    EXPECT_LE(LargestChroma(QImage(grey).convertToFormat(QImage::Format_RGB32)), 6);
}

// The PDF dialog proposes the name of what the sheets show, and gives the
// columns of its file list the room their texts need.
TEST_F(PrintPagesTest, SaveDialogsProposeANameAndShowTheirColumnsWhole)
{
    const struct {
        int layout;
        const char *name;
    } cases[] = {{kLayoutOneMonth, "Январь 2026.pdf"},
                 {kLayoutThreeMonths, "Календарь 2025–2026.pdf"}};
    // A file the list shows, with a size, a type and a date.
    ASSERT_TRUE(testsupport::WriteBytes(FilePath(QStringLiteral("Отчёт за прошлый год.pdf")),
                                        QByteArray(59, 'x')));
    for (const auto &c : cases) {
        TMainForm &form = OpenJanuary(c.layout);
        QString proposed;
        testsupport::AnswerModalsInTurn(
            [&] { MenuItem(form, "mnSavePdf")->trigger(); },
            {On<TPrintOptionsForm>([](TPrintOptionsForm *options) { options->btnOk->click(); }),
             On<QFileDialog>([&](QFileDialog *files) {
                 auto *box = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                 ASSERT_NE(box, nullptr);
                 proposed = box->text();
                 files->setViewMode(QFileDialog::Detail);
                 auto *model = files->findChild<QFileSystemModel *>();
                 auto *tree = files->findChild<QTreeView *>(QStringLiteral("treeView"));
                 ASSERT_TRUE(model && tree);
                 QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
                 for (int k = 0; k < 20 && tree->model()->rowCount(tree->rootIndex()) == 0; ++k)
                     loaded.wait(200);
                 EXPECT_GT(tree->model()->rowCount(tree->rootIndex()), 0);
                 QCoreApplication::processEvents();
                 // Each column at least as wide as its widest text and its heading.
                 const QAbstractItemModel *shown = tree->model();
                 for (int column = 0; column < tree->header()->count(); ++column) {
                     int widest = tree->header()->sectionSizeHint(column);
                     for (int row = 0; row < shown->rowCount(tree->rootIndex()); ++row)
                         widest = std::max(
                             widest,
                             tree->fontMetrics().horizontalAdvance(
                                 shown->index(row, column, tree->rootIndex()).data().toString()));
                     EXPECT_GE(tree->columnWidth(column), widest) << column;
                 }
                 files->grab().save(QStringLiteral("/tmp/shots/save_pdf_dialog.png"));
                 files->reject();
             })});
        EXPECT_EQ(proposed, QString::fromUtf8(c.name));
    }
}

TEST_F(PrintPagesTest, FileMenuCommandsAskAndWrite)
{
    TMainForm &form = OpenJanuary(kLayoutThreeMonths);
    const QList<QAction *> items = form.mnFile->actions();
    const qsizetype print = items.indexOf(MenuItem(form, "mnPrint"));
    ASSERT_GE(print, 0);
    EXPECT_EQ(items[print + 1], MenuItem(form, "mnSavePdf"));
    EXPECT_EQ(items[print + 2], MenuItem(form, "mnSavePicture"));
    EXPECT_LT(print, items.indexOf(form.mnExit));
    EXPECT_EQ(MenuItem(form, "mnPrint")->text(), QStringLiteral("Печать…"));
    EXPECT_EQ(MenuItem(form, "mnPrint")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(MenuItem(form, "mnSavePdf")->text(), QStringLiteral("Сохранить в PDF…"));
    EXPECT_EQ(MenuItem(form, "mnSavePicture")->text(),
              QStringLiteral("Сохранить как изображение…"));

    // The whole year in black and white, asked for in the dialog, then a
    // file name.
    const QString file = FilePath(QStringLiteral("year.png"));
    testsupport::AnswerModalsInTurn(
        [&] { MenuItem(form, "mnSavePicture")->trigger(); },
        {On<TPrintOptionsForm>([](TPrintOptionsForm *options) {
             EXPECT_EQ(options->rbShownMonths->text(), QStringLiteral("Месяцы на экране (3)"));
             EXPECT_TRUE(options->rbShownMonths->isChecked());
             EXPECT_TRUE(options->rbColour->isChecked());
             EXPECT_EQ(options->btnPreview, nullptr);
             options->grab().save(
                 QDir::temp().filePath(QStringLiteral("orvalen_print_options.png")));
             options->rbWholeYear->setChecked(true);
             options->rbBlackAndWhite->setChecked(true);
             options->btnOk->click();
         }),
         On<QFileDialog>([&](QFileDialog *files) {
             EXPECT_EQ(files->objectName(), QStringLiteral("SavePictureDialog"));
             auto *box = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
             ASSERT_NE(box, nullptr);
             // The name of what the sheets show is proposed.
             EXPECT_EQ(box->text(), QStringLiteral("Календарь 2026.png"));
             box->setText(file);
             static_cast<QDialog *>(files)->accept();
         })});
    const QImage picture(file);
    ASSERT_FALSE(picture.isNull());
    EXPECT_LT(picture.width(), picture.height()); // the year stands upright
    EXPECT_LE(LargestChroma(picture.convertToFormat(QImage::Format_RGB32)), 6);
    // The choice is kept for the next time.
    EXPECT_EQ(form.Feature<PrintSheets>()->FPrintChoice, (PrintChoice{true, true, false}));

    // Printing offers a preview; cancelling prints nothing.
    testsupport::AnswerModalsInTurn([&] { MenuItem(form, "mnPrint")->trigger(); },
                                    {On<TPrintOptionsForm>([](TPrintOptionsForm *options) {
                                        ASSERT_NE(options->btnPreview, nullptr);
                                        EXPECT_TRUE(options->rbWholeYear->isChecked());
                                        EXPECT_EQ(options->btnOk->text(),
                                                  QStringLiteral("Печать…"));
                                        options->btnCancel->click();
                                    })});
}

} // namespace
