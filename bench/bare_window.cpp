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
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionFrame>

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

void AddDayCells(QMainWindow &window, bool painted)
{
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);
    for (int grid = 0; grid < 6; ++grid) {
        auto *box = new QGroupBox(QStringLiteral(" Месяц "), client);
        box->setGeometry(grid % 3 * 168, 60 + grid / 3 * 175, 166, 173);
        if (painted) {
            (new PaintedCells(box))->setGeometry(30, 15, 6 * kCell, 7 * kCell);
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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvalen"));
    QMenuBar *bar = window.menuBar();
    QMenu *file = bar->addMenu(QStringLiteral("&Файл"));
    file->addAction(QStringLiteral("Открыть..."));
    file->addAction(QStringLiteral("&Выход"));
    bar->addMenu(QStringLiteral("&Сервис"))->addAction(QStringLiteral("Даты..."));
    bar->addMenu(QStringLiteral("&?"))->addAction(QStringLiteral("О программе..."));
    const QStringList arguments = QApplication::arguments();
    if (arguments.contains(QStringLiteral("--day-cells")) ||
        arguments.contains(QStringLiteral("--painted-cells")))
        AddDayCells(window, arguments.contains(QStringLiteral("--painted-cells")));
    window.setFixedSize(kWidth, kHeight);
    window.show();
    return app.exec();
}
