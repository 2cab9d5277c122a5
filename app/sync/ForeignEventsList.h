// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "На сервере:": the server's other events of the memo's date (foreign:
// made beside the note on a phone or another program), one read-only line
// each (its first line; the whole text as the line's tooltip), under the
// memo. Hidden while the date has none; never part of the note.
#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;

class ForeignEventsList : public QWidget {
    Q_OBJECT
public:
    explicit ForeignEventsList(QWidget *parent = nullptr);

    // Shows `texts` (hidden when there are none); false when they are the
    // ones shown already.
    bool ShowEvents(const QStringList &texts);
    const QStringList &Events() const { return FTexts; }

    // The caption and up to three lines; more scroll.
    QSize sizeHint() const override;

private:
    QLabel *FCaption;
    QListWidget *FList;
    QStringList FTexts;
};
