// SPDX-License-Identifier: GPL-3.0-or-later
// The floor the program's start is measured against: a bare Qt main window of
// the program's size with a menu bar of the program's three menus, on the same
// platform and style, and nothing else. first_window.sh starts it in turn with
// the program and compares the two.
//
// With --day-cells it also shows what the six month grids' day cells cost by
// themselves: six group boxes of 42 read-only line edits, 21 pixels square,
// each with a number, the toolkit's floor for the program's six-month window.
// With --painted-cells each box holds one widget that draws its 42 cells
// (the edit box's frame and the number) instead: the floor of a grid that
// keeps no widget per day.
//
// With --program-widgets it is the program's first window made of the
// toolkit's own widgets and nothing of the program: the same controls at the
// same places in the program's face, the hidden note panel, the six grids
// with their weekday labels, painted cells and the edit box of each grid's
// focus day, and Qt's Russian texts. It
// shows what this window costs in Qt Widgets whoever builds it.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QTranslator>

namespace {

// The main window's size at the first start (six months, weekdays down),
// menu bar and client area together.
constexpr int kWidth = 504;
constexpr int kHeight = 430;

constexpr int kCell = 21;

QString DayText(int cell)
{
    return QString::number(cell % 31 + 1);
}

// One month's 42 cells drawn as the read-only edit boxes look.
class PaintedCells : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
        frame.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
        for (int cell = 0; cell < 42; ++cell) {
            frame.rect = QRect(kCell * (cell / 7), kCell * (cell % 7), kCell, kCell);
            style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
            painter.drawText(frame.rect, Qt::AlignCenter, DayText(cell));
        }
    }
};

void AddDayCells(QWidget *client, bool painted, bool weekdays = false)
{
    for (int grid = 0; grid < 6; ++grid) {
        auto *box = new QGroupBox(QStringLiteral(" Месяц "), client);
        box->setGeometry(grid % 3 * 168, 60 + grid / 3 * 175, 166, 173);
        if (weekdays) {
            for (int day = 0; day < 7; ++day)
                (new QLabel(QLocale().dayName(day + 1, QLocale::ShortFormat), box))
                    ->setGeometry(6, 15 + kCell * day, 22, kCell);
        }
        if (painted) {
            (new PaintedCells(box))->setGeometry(30, 15, 6 * kCell, 7 * kCell);
            if (weekdays) { // and the day box the grid's focus sits in
                auto *day = new QLineEdit(DayText(0), box);
                day->setReadOnly(true);
                day->setAlignment(Qt::AlignCenter);
                day->setGeometry(30, 15, kCell, kCell);
            }
            continue;
        }
        for (int cell = 0; cell < 42; ++cell) {
            auto *edit = new QLineEdit(DayText(cell), box);
            edit->setReadOnly(true);
            edit->setAlignment(Qt::AlignCenter);
            edit->setGeometry(30 + kCell * (cell / 7), 15 + kCell * (cell % 7), kCell, kCell);
        }
    }
}

template <class Widget> Widget *Placed(Widget *widget, const QRect &place)
{
    widget->setGeometry(place);
    return widget;
}

void AddRadioGroup(QWidget *parent, const QString &title, const QStringList &items,
                   const QRect &place)
{
    auto *box = Placed(new QGroupBox(title, parent), place);
    for (int i = 0; i < items.size(); ++i)
        Placed(new QRadioButton(items.at(i), box), QRect(4, 14 + 16 * i, place.width() - 8, 16))
            ->setChecked(i == 0);
}

// The program's controls above the grids and its note panel (hidden at the
// first start), in the program's face.
void AddProgramWidgets(QWidget *client)
{
    QFont face(QStringLiteral("DejaVu Sans Condensed"));
    if (!QFontDatabase::families().contains(face.family()))
        face = QFont();
    face.setPointSize(8);
    client->setFont(face);
    auto *panel = Placed(new QFrame(client), QRect(0, 0, 504, 60));
    AddRadioGroup(panel, QStringLiteral(" Дни по "),
                  {QStringLiteral("вертикали"), QStringLiteral("горизонтали")}, {0, 0, 96, 49});
    AddRadioGroup(panel, QStringLiteral(" Стиль "),
                  {QStringLiteral("Новый"), QStringLiteral("Старый")}, {98, 0, 72, 49});
    auto *months = Placed(new QComboBox(panel), QRect(172, 5, 94, 21));
    for (int month = 1; month <= 12; ++month)
        months->addItem(QLocale().standaloneMonthName(month));
    Placed(new QLineEdit(QStringLiteral("2027"), panel), QRect(270, 5, 50, 21));
    Placed(new QToolButton(panel), QRect(320, 5, 15, 11))->setArrowType(Qt::UpArrow);
    Placed(new QToolButton(panel), QRect(320, 16, 15, 10))->setArrowType(Qt::DownArrow);
    Placed(new QComboBox(panel), QRect(172, 27, 164, 21))
        ->addItems({QStringLiteral("1 месяц"), QStringLiteral("3 месяца"),
                    QStringLiteral("6 месяцев"), QStringLiteral("Год")});
    Placed(new QLabel(QStringLiteral("Дней в году: 365"), panel), QRect(340, 0, 120, 12));
    Placed(new QLabel(QStringLiteral("Помеченных дней: 0"), panel), QRect(340, 11, 120, 12));
    for (int button = 0; button < 4; ++button)
        Placed(new QToolButton(panel), QRect(340 + 24 * button, 25, 24, 24))
            ->setIcon(QIcon(QPixmap(18, 18)));
    Placed(new QToolButton(panel), QRect(474, 5, 28, 44))->setText(QStringLiteral(">>"));
    QFont bold = face;
    bold.setBold(true);
    auto *year = Placed(new QGroupBox(panel), QRect(0, 49, 504, 11));
    year->setFont(bold);
    year->setTitle(QStringLiteral("2027"));

    auto *notes = Placed(new QFrame(client), QRect(504, 0, 130, 430));
    Placed(new QLabel(QStringLiteral("дата 1"), notes), QRect(2, 1, 56, 12));
    Placed(new QLabel(QStringLiteral("дата 2"), notes), QRect(2, 13, 56, 12));
    Placed(new QToolButton(notes), QRect(63, 0, 64, 26));
    Placed(new QDateEdit(notes), QRect(0, 28, 128, 21))->setCalendarPopup(true);
    Placed(new QPlainTextEdit(notes), QRect(0, 50, 128, 200));
    Placed(new QListWidget(notes), QRect(0, 252, 128, 170));
    notes->hide();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
    const QStringList arguments = QApplication::arguments();
    const bool programWidgets = arguments.contains(QStringLiteral("--program-widgets"));
    if (programWidgets) {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        auto *translator = new QTranslator(&app);
        if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(translator);
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvalen"));
    QMenuBar *bar = window.menuBar();
    QMenu *file = bar->addMenu(QStringLiteral("&Файл"));
    file->addAction(QStringLiteral("Открыть..."));
    file->addAction(QStringLiteral("&Выход"));
    bar->addMenu(QStringLiteral("&Сервис"))->addAction(QStringLiteral("Даты..."));
    bar->addMenu(QStringLiteral("&?"))->addAction(QStringLiteral("О программе..."));
    if (programWidgets || arguments.contains(QStringLiteral("--day-cells")) ||
        arguments.contains(QStringLiteral("--painted-cells"))) {
        auto *client = new QWidget(&window);
        window.setCentralWidget(client);
        if (programWidgets)
            AddProgramWidgets(client);
        AddDayCells(client, !arguments.contains(QStringLiteral("--day-cells")), programWidgets);
    }
    window.setFixedSize(kWidth, kHeight);
    window.show();
    return app.exec();
}
