// SPDX-License-Identifier: GPL-3.0-or-later
// The floor the program's start is measured against: a bare Qt main window of
// the program's size with a menu bar of the program's three menus, on the same
// platform and style, and nothing else. first_window.sh starts it in turn with
// the program and compares the two.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

namespace {

// The main window's size at the first start (six months, weekdays down),
// menu bar and client area together.
constexpr int kWidth = 504;
constexpr int kHeight = 430;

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
    window.setFixedSize(kWidth, kHeight);
    window.show();
    return app.exec();
}
