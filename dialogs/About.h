// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about box: the program's name, edition, version, dates, author and the
// licence with its no-warranty notice.
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *parent = nullptr);

    // --- controls (objectName = member name) ---
    QGroupBox *GroupBox = nullptr;
    QLabel *lProgNameEn = nullptr;
    QLabel *lProgNameRu = nullptr;
    QLabel *lProgEdition = nullptr;
    QLabel *lVersion = nullptr;
    QLabel *lAbout1 = nullptr;
    QLabel *lAbout2 = nullptr;
    QLabel *lAbout3 = nullptr;
    QLabel *lLicence = nullptr; // the licence and the no-warranty line, selectable
    QPushButton *btnClose = nullptr;

    void btnCloseClick();
};

// Shows the about box modally.
void ShowAbout(QWidget *parent = nullptr);
