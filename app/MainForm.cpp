#include "app/MainForm.h"

#include "platform/HandlerGuard.h"
#include "platform/MessageBoxes.h"

#include <QMenuBar>

TMainForm::TMainForm(const QString &appDir, const QDate &, QWidget *parent)
    : QMainWindow(parent), FAppDir(appDir)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(platform::kApplicationTitle);
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->setObjectName(QStringLiteral("mnFile"));
    QAction *exit = file->addAction(QStringLiteral("&Выход"));
    exit->setObjectName(QStringLiteral("mnExit"));
    connect(exit, &QAction::triggered, this, platform::Guarded([this] { mnExitClick(); }));
}

TMainForm::~TMainForm() = default;

void TMainForm::mnExitClick()
{
    close();
}
