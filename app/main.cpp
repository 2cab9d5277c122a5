#include "app/MainForm.h"
#include "platform/Application.h"
#include "platform/Files.h"

#include <QApplication>
#include <QDate>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::PrepareApplication(app);
    TMainForm form(platform::ApplicationDirectory(), QDate::currentDate());
    form.show();
    return app.exec();
}
