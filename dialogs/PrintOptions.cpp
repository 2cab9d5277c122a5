// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/PrintOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Shows a PrintChoice as two pairs of radio buttons and a check box, and reads it back from them.
// In each pair the second button stands for true. The dialog ends with accept, reject or kPreview,
// and Choice() can be read after any of these, since the controls live as long as the form.
QRadioButton *Radio(const QString &text, const char *name, QWidget *parent)
{
    auto *radio = new QRadioButton(text, parent);
    radio->setObjectName(QLatin1String(name));
    return radio;
}

// A group box of two choices, the first or the second checked.
QGroupBox *Pair(const QString &caption, QRadioButton *first, QRadioButton *second, bool secondOn,
                QWidget *parent)
{
    auto *box = new QGroupBox(caption, parent);
    auto *layout = new QVBoxLayout(box);
    // The group is exclusive, so one button of the pair stays checked once the first is set. That
    // is why Choice() needs to ask only the second button. Each pair has its own group and does
    // not affect the other.
    auto *group = new QButtonGroup(box);
    for (QRadioButton *radio : {first, second}) {
        radio->setParent(box);
        layout->addWidget(radio);
        group->addButton(radio);
    }
    (secondOn ? second : first)->setChecked(true);
    return box;
}

} // namespace

TPrintOptionsForm::TPrintOptionsForm(int monthsShown, const PrintChoice &choice,
                                     const QString &okText, bool preview, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintOptionsForm"));
    setWindowTitle(QStringLiteral("Печать"));
    auto *layout = new QVBoxLayout(this);

    // One month gets the singular caption without a number; 3 gives "Месяцы на экране (3)".
    const QString shown = monthsShown == 1
                              ? QStringLiteral("Месяц на экране")
                              : QStringLiteral("Месяцы на экране (%1)").arg(monthsShown);
    rbShownMonths = Radio(shown, "rbShownMonths", this);
    rbWholeYear = Radio(QStringLiteral("Весь год на одном листе"), "rbWholeYear", this);
    layout->addWidget(
        Pair(QStringLiteral("Что печатать"), rbShownMonths, rbWholeYear, choice.wholeYear, this));

    rbColour = Radio(QStringLiteral("Цветная"), "rbColour", this);
    rbBlackAndWhite = Radio(QStringLiteral("Чёрно-белая"), "rbBlackAndWhite", this);
    layout->addWidget(
        Pair(QStringLiteral("Печать"), rbColour, rbBlackAndWhite, choice.blackAndWhite, this));

    cbNotes = new QCheckBox(QStringLiteral("Заметки месяцев под календарем"), this);
    cbNotes->setObjectName(QStringLiteral("cbNotes"));
    cbNotes->setChecked(choice.notes);
    layout->addWidget(cbNotes);

    auto *buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(okText, QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    if (preview) {
        // A button with ActionRole makes the button box emit neither accepted nor rejected, so it
        // needs its own connection. kPreview is 2, apart from QDialog's Rejected (0) and Accepted
        // (1), so the caller can tell the three endings apart.
        btnPreview = buttons->addButton(QStringLiteral("Просмотр…"), QDialogButtonBox::ActionRole);
        btnPreview->setObjectName(QStringLiteral("btnPreview"));
        connect(btnPreview, &QPushButton::clicked, this, [this] { done(kPreview); });
    }
    btnCancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Holds the dialog at the size its layout asks for, so it follows the length of the texts and
    // the font and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

PrintChoice TPrintOptionsForm::Choice() const
{
    // The values go in by position and are all bool, so their order must match the fields of
    // PrintChoice: {true, false, true} is the whole year, in colour, with notes.
    return {rbWholeYear->isChecked(), rbBlackAndWhite->isChecked(), cbNotes->isChecked()};
}
