#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {

void ShowBox(QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, kApplicationTitle, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(icon == QMessageBox::Critical ? QStringLiteral("ErrorBox")
                                                    : QStringLiteral("MessageBox"));
    box.exec();
}

} // namespace

void ShowMessage(const QString &text)
{
    ShowBox(QMessageBox::NoIcon, text);
}

void ShowErrorBox(const QString &message)
{
    ShowBox(QMessageBox::Critical, message);
}

} // namespace platform
