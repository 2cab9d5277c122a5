#pragma once
// The main window.
#include <QDate>
#include <QMainWindow>

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // appDir ends in the platform's separator; today is the system date
    // (tests pass their own).
    TMainForm(const QString &appDir, const QDate &today, QWidget *parent = nullptr);
    ~TMainForm() override;

private:
    void mnExitClick();

    QString FAppDir;
};
