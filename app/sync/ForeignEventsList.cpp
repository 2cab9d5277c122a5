// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sync/ForeignEventsList.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
// Shows a day's server events as a captioned list that takes no more height than it needs.
// ShowEvents replaces the rows, hides or shows the widget and tells the caller whether anything
// changed. FTexts holds the full texts last shown, against which the next call is compared and
// from which sizeHint counts its rows.
constexpr int kRowsShown = 3;
}

ForeignEventsList::ForeignEventsList(QWidget *parent)
    : QWidget(parent), FCaption(new QLabel(QStringLiteral("На сервере:"), this)),
      FList(new QListWidget(this))
{
    setObjectName(QStringLiteral("ForeignEvents"));
    FCaption->setObjectName(QStringLiteral("lForeignEvents"));
    FList->setObjectName(QStringLiteral("lbForeignEvents"));
    FList->setSelectionMode(QAbstractItemView::NoSelection);
    FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FList->setTextElideMode(Qt::ElideRight);
    // Long lines end in an ellipsis instead of scrolling sideways; the tooltip has the rest.
    FList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lines to read beside the note: Tab keeps the window's own order.
    FList->setFocusPolicy(Qt::NoFocus);
    FList->setAccessibleName(QStringLiteral("Другие события сервера в этот день"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FCaption);
    layout->addWidget(FList, 1);
    // Agrees with the empty FTexts: a first ShowEvents with no texts returns false and leaves the
    // widget hidden.
    hide();
}

bool ForeignEventsList::ShowEvents(const QStringList &texts)
{
    // The order counts too: the same texts in another order are shown anew.
    if (texts == FTexts)
        return false;
    FTexts = texts;
    FList->clear();
    for (const QString &text : texts) {
        // The item adds itself to FList, which then owns it. "Call\nat ten" gives the row "Call".
        auto *line = new QListWidgetItem(text.section(QLatin1Char('\n'), 0, 0), FList);
        line->setToolTip(text);
    }
    setVisible(!texts.isEmpty());
    // The height hint depends on the number of rows, so the layout has to ask for it again.
    updateGeometry();
    return true;
}

QSize ForeignEventsList::sizeHint() const
{
    // No texts count as 1 row, two as 2, seven as 3. The row height is that of the first item, or
    // the font's while the list is empty.
    const int rows = std::clamp(int(FTexts.size()), 1, kRowsShown);
    const int row = FList->count() > 0 ? FList->sizeHintForRow(0) : fontMetrics().height();
    return {FList->sizeHint().width(),
            FCaption->sizeHint().height() + rows * row + 2 * FList->frameWidth()};
}
