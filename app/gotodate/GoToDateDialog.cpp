// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gotodate/GoToDateDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Builds the date dialog and, on OK, turns the typed text into a day. The style is taken once from
// the framed day, so the caption, the offered text and the later reading in accept() all follow
// the same one. The Ok button leads to the overridden accept(), which closes the dialog only when
// m_chosen holds a day.
GoToDateDialog::GoToDateDialog(const CalendarDay &shown, QWidget *parent)
    : QDialog(parent), m_oldStyle(shown.oldStyle)
{
    setObjectName(QStringLiteral("GoToDateDialog"));
    setWindowTitle(QStringLiteral("Перейти к дате"));
    auto *layout = new QVBoxLayout(this);
    auto *caption = new QLabel(
        QStringLiteral("Дата (дд.мм.гггг, %1 стиль; до нашей эры — с минусом: 15.03.-44):")
            .arg(shown.oldStyle ? QStringLiteral("старый") : QStringLiteral("новый")),
        this);
    caption->setWordWrap(true);
    edDate = new QLineEdit(DayText(shown.date), this);
    edDate->setObjectName(QStringLiteral("edDate"));
    // With the whole text selected, the first key typed replaces the offered date.
    edDate->selectAll();
    caption->setBuddy(edDate);
    lReason = new QLabel(this);
    lReason->setObjectName(QStringLiteral("lReason"));
    lReason->setWordWrap(true);
    lReason->hide();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &GoToDateDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GoToDateDialog::reject);
    layout->addWidget(caption);
    layout->addWidget(edDate);
    layout->addWidget(lReason);
    layout->addWidget(buttons);
    // Room for the caption in two lines and a reason in one or two.
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 46);
}

void GoToDateDialog::accept()
{
    QString refusal;
    // Set anew at every try, so a refused text also clears the day.
    m_chosen = ReadDayText(edDate->text(), m_oldStyle, refusal);
    if (!m_chosen) {
        // The dialog stays: the reason under the field, the text to mend.
        lReason->setText(refusal);
        lReason->show();
        adjustSize(); // the reason is read whole
        edDate->setFocus();
        return;
    }
    // Reached only with a day in m_chosen; the base call closes the dialog and makes exec() return
    // Accepted.
    QDialog::accept();
}
