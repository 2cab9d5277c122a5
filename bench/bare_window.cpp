// SPDX-License-Identifier: GPL-3.0-or-later
// The floor the program's start is measured against: a bare Qt main window of
// the program's size with a menu bar of the program's three menus, on the same
// platform and style, and nothing else. first_window.sh starts it in turn with
// the program and compares the two.
//
// With --day-cells it also shows what the six month grids' day cells cost by
// themselves: six group boxes of 42 read-only line edits, 21 pixels square,
// each with a number, the toolkit's floor for the program's six-month window.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

namespace {

// The main window's size at the first start (six months, weekdays down),
// menu bar and client area together.
constexpr int kWidth = 504;
constexpr int kHeight = 430;

void AddDayCells(QMainWindow &window)
{
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);
    for (int grid = 0; grid < 6; ++grid) {
        auto *box = new QGroupBox(QStringLiteral(" Месяц "), client);
        box->setGeometry(grid % 3 * 168, 60 + grid / 3 * 175, 166, 173);
        for (int cell = 0; cell < 42; ++cell) {
            auto *edit = new QLineEdit(QString::number(cell % 31 + 1), box);
            edit->setReadOnly(true);
            edit->setAlignment(Qt::AlignCenter);
            edit->setGeometry(30 + 21 * (cell / 7), 15 + 21 * (cell % 7), 21, 21);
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
    if (QApplication::arguments().contains(QStringLiteral("--day-cells")))
        AddDayCells(window);
    window.setFixedSize(kWidth, kHeight);
    window.show();
    return app.exec();
}
