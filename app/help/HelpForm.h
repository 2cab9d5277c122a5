// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The guide: a short Russian help text, an HTML page built into the program,
// shown in a window of its own beside the calendar.
#include <QDialog>

class QTextBrowser;

// The address of the built-in guide page.
inline constexpr const char *kHelpPage = "qrc:/help/guide.html";

class THelpForm : public QDialog {
    Q_OBJECT
public:
    explicit THelpForm(QWidget *parent = nullptr);

    QTextBrowser *tbHelp = nullptr; // objectName "tbHelp"
};

// Shows the guide next to `parent` without blocking it: the one window is
// created on the first call and brought to the front on the next.
THelpForm *ShowHelp(QWidget *parent);
