// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small dialog before printing or saving the sheets: what is printed
// (the months shown or the whole year on one sheet), colour or black and
// white, and whether the months' notes are listed under the calendar.
#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

struct PrintChoice {
    bool wholeYear = false;
    bool blackAndWhite = false;
    bool notes = false;
    friend bool operator==(const PrintChoice &, const PrintChoice &) = default;
};

class TPrintOptionsForm : public QDialog {
    Q_OBJECT
public:
    // `monthsShown` (1, 3 or 6) names the first choice; `okText` is the
    // button that goes on ("Печать...", "Сохранить..."); with `preview` a
    // "Просмотр..." button shows the sheets first (the dialog ends with
    // kPreview).
    TPrintOptionsForm(int monthsShown, const PrintChoice &choice, const QString &okText,
                      bool preview, QWidget *parent = nullptr);

    static constexpr int kPreview = 2;

    PrintChoice Choice() const;

    // --- controls (objectName = member name) ---
    QRadioButton *rbShownMonths = nullptr;
    QRadioButton *rbWholeYear = nullptr;
    QRadioButton *rbColour = nullptr;
    QRadioButton *rbBlackAndWhite = nullptr;
    QCheckBox *cbNotes = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnPreview = nullptr; // null without a preview
    QPushButton *btnCancel = nullptr;
};
