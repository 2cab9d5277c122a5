// SPDX-License-Identifier: GPL-3.0-or-later
// "Найти заметку..." (Ctrl+F, in "Файл" after "Запомнить заметку") and the
// list of the notes of the months shown ("Заметки месяца", under the memo).
// Both go to a date the way a click on its day does.
#include "app/MainForm.h"
#include "app/MainLayout.h"
#include "app/MonthNotesList.h"
#include "app/NoteMemo.h"
#include "app/NoteSearchForm.h"

#include "marks/MarkFiles.h"
#include "marks/StringR.h"
#include "platform/DatePicker.h"
#include "platform/HandlerGuard.h"
#include "platform/RadioGroup.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <algorithm>
#include <initializer_list>

void TMainForm::BuildNoteSearch()
{
    // Beside the other note command.
    mnFindNote =
        AddMenuItem(MenuPlace::FileNotes, QStringLiteral("Найти заметку..."), "mnFindNote");
    mnFindNote->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(mnFindNote, &QAction::triggered, this,
            platform::Guarded([this] { mnFindNoteClick(); }));
}

NoteMemo *TMainForm::NoteBox()
{
    if (!meEvent)
        BuildNoteBox();
    return meEvent;
}

MonthNotesList *TMainForm::MonthNotes()
{
    NoteBox();
    return lbMonthNotes;
}

// The memo and the month list are the dearest part of a start, and a first
// start hides the panel they are on: they are made when it first shows.
void TMainForm::BuildNoteBox()
{
    meEvent = new NoteMemo(EventPanel);
    meEvent->setObjectName(QStringLiteral("meEvent"));
    meEvent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    meEvent->setFont(rgModeDays->font());
    lMonthNotes = new QLabel(QStringLiteral("Заметки месяца"), EventPanel);
    lMonthNotes->setObjectName(QStringLiteral("lMonthNotes"));
    lbMonthNotes = new MonthNotesList(EventPanel);
    // After the click is over: the list may change under it (the memo's text
    // recorded on the way).
    connect(lbMonthNotes, &MonthNotesList::dateClicked, this,
            platform::Guarded([this](const QDate &date) { GoToNoteDate(date); }),
            Qt::QueuedConnection);
    // Tab goes from the date picker to the memo, the list, then the grids.
    QWidget::setTabOrder(dtpEvent->FocusBox(), meEvent);
    QWidget::setTabOrder(meEvent, lbMonthNotes);
    for (QWidget *widget : std::initializer_list<QWidget *>{meEvent, lMonthNotes, lbMonthNotes})
        widget->show();
    PlacePanels();
    LoadNote();
    ShowMonthNotes();
}

void TMainForm::PlaceNoteBox(int top, int height)
{
    if (!meEvent)
        return; // not made yet: placed when it is
    // The memo keeps the larger part; the month list takes two fifths.
    const int caption = lMonthNotes->sizeHint().height();
    const int list = std::max(height * 2 / 5, 0);
    const int memo = std::max(height - caption - list, 0);
    meEvent->setGeometry(0, top, kEventPanelWidth, memo);
    lMonthNotes->setGeometry(2, top + memo, kEventPanelWidth - 2, caption);
    lbMonthNotes->setGeometry(0, top + memo + caption, kEventPanelWidth, list);
}

void TMainForm::mnFindNoteClick()
{
    if (!FNoteSearch) {
        FNoteSearch = new TNoteSearchForm(JoinPath(FAppDir, kEventsFileName), this);
        // After the key or the double click is over: the results may change
        // under it (the memo's text recorded on the way).
        connect(FNoteSearch, &TNoteSearchForm::dateChosen, this,
                platform::Guarded([this](const QDate &date) {
                    if (!GoToNoteDate(date))
                        return; // "Отмена": the search stays open
                    FNoteSearch->hide();
                    activateWindow();
                }),
                Qt::QueuedConnection);
    }
    FNoteSearch->SetOldStyle(rgStyle && OldStyle());
    FNoteSearch->Open();
}

bool TMainForm::GoToNoteDate(const QDate &date)
{
    if (date != FNoteDate) {
        // The picker's road: the memo asked about, the view moved when no
        // grid shows the month.
        dtpEventChange(date);
        if (FNoteDate != date)
            return false;
    }
    TMonthObj *grid = GridShowing(date.year(), date.month() - 1);
    const TMonth *shown = MonthOfGrid(grid);
    if (!grid || !shown)
        return false;
    // Then the day is entered and clicked, as with the mouse.
    for (const auto &column : FMonths)
        for (TMonthObj *other : column)
            if (other)
                other->Selected = false;
    const DayCell cell = CellOfDay(date.day() - 1, shown->FirstDay);
    grid->DaySetFocus(cell.weekday, cell.week);
    GridClick();
    if (FFormWidth == kFormWidthPanelHidden) {
        // The note is what was looked for: the panel shows it.
        bbtnEventClick();
        ApplyFormSize();
        ShowDayMarks();
    }
    return true;
}

void TMainForm::ShowMonthNotes()
{
    if (!lbMonthNotes)
        return; // still being built
    if (FNoteSearch)
        FNoteSearch->SetOldStyle(OldStyle());
    std::vector<MonthNotesList::Month> months;
    for (const auto &column : FMonths)
        for (TMonthObj *grid : column) {
            const std::optional<GridPlacement> placed = PlacementOf(grid);
            if (placed && MonthOfGrid(grid))
                months.push_back({grid->GridYear, placed->month + 1});
        }
    lbMonthNotes->ShowMonths(JoinPath(FAppDir, kEventsFileName), months);
}
