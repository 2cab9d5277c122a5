// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about box: the program's name, edition, version, dates, author and the
// maker's e-mail and web links.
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
    QLabel *le_mail = nullptr;
    QLabel *lkelvor = nullptr;
    QLabel *lsite = nullptr;
    QLabel *lwwwkelvor = nullptr;
    QPushButton *btnClose = nullptr;

    void lkelvorClick();    // opens "mailto:" + the maker's e-mail address
    void lwwwkelvorClick(); // opens the web address the label shows
    void btnCloseClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override; // clicks on the link labels
};

// Shows the about box modally.
void ShowAbout(QWidget *parent = nullptr);
