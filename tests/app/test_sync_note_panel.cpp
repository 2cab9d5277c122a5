// SPDX-License-Identifier: GPL-3.0-or-later
// The server's other events of a date in the real window's note panel: a data
// folder synced with a real Radicale on 127.0.0.1 where python3-caldav put two
// events beside the note; the window shows them as read-only lines under the
// memo, the memo holds the note alone, and another day's memo takes the room
// back.
#include "MainFormFixture.h"
#include "tests/app/SyncServers.h"

#include "app/sync/ForeignEventsList.h"

#include <QLabel>
#include <QListWidget>

namespace {

const QString kUidPart = QStringLiteral("0123456789abcdef0123456789abcdef");

class SyncNotePanel : public MainFormTest {};

TEST_F(SyncNotePanel, ForeignEventsShowAsReadOnlyLinesUnderTheMemo)
{
    DavServer server(ServerKind::Radicale);
    ASSERT_TRUE(server.Ready()) << server.Log().toStdString();
    const QUrl calendar = MakeOrvalenCalendar(server.Address());
    WriteIni(QStringLiteral("events.ini"),
             {QStringLiteral("[2026]"), QStringLiteral("14.05.2026=Врач")});
    RunPeer(calendar,
            {QStringLiteral("put"), QStringLiteral("phone-1"), QStringLiteral("2026-05-14"),
             QStringLiteral("Совещание"), QStringLiteral("Совещание\nв переговорной")});
    RunPeer(calendar, {QStringLiteral("put"), QStringLiteral("phone-2"),
                       QStringLiteral("2026-05-14"), QStringLiteral("День рождения")});
    {
        // The data folder syncs once, as the window's sync would.
        CalDavClient client;
        client.SetAccount(kSyncUser, kSyncPassword);
        SyncRun run(client, calendar, FilePath(QStringLiteral("events.ini")),
                    FilePath(QStringLiteral("sync.ini")), kUidPart);
        std::optional<SyncOutcome> outcome;
        QObject::connect(&run, &SyncRun::finished, &run,
                         [&](const SyncOutcome &o) { outcome = o; });
        run.Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 60000));
        ASSERT_TRUE(outcome->ok) << outcome->error.toStdString();
    }

    TMainForm &form =
        OpenWith({QStringLiteral("ShowEventPanel=1")}, QDate(2026, 5, 14)); // today framed
    auto *lines = form.findChild<ForeignEventsList *>(QStringLiteral("ForeignEvents"));
    ASSERT_NE(lines, nullptr);
    auto *list = lines->findChild<QListWidget *>(QStringLiteral("lbForeignEvents"));
    const auto *caption = form.findChild<QLabel *>(QStringLiteral("lMonthNotes"));
    const QWidget *memo = form.meEvent;
    ASSERT_NE(memo, nullptr);
    ASSERT_TRUE(lines->isVisible());
    ASSERT_EQ(list->count(), 2);
    QStringList shown{list->item(0)->text(), list->item(1)->text()};
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("День рождения"), QStringLiteral("Совещание")}));
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == QStringLiteral("Совещание"))
            EXPECT_EQ(list->item(i)->toolTip(), QStringLiteral("Совещание\nв переговорной"));
    EXPECT_EQ(form.meEvent->Note(), QStringLiteral("Врач")); // never merged into the note
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::NoSelection);
    // Under the memo, above the month's notes, every line in sight.
    EXPECT_EQ(lines->geometry().top(), memo->geometry().bottom() + 1);
    EXPECT_EQ(caption->geometry().top(), lines->geometry().bottom() + 1);
    EXPECT_GE(list->viewport()->height(), 2 * list->sizeHintForRow(0));
    EXPECT_GT(memo->height(), lines->height());

    // Another day: no lines, the memo takes the room back.
    const int memoWithLines = memo->height();
    const int linesHeight = lines->height();
    ClickOn({2026, 5, 15});
    EXPECT_FALSE(lines->isVisible());
    EXPECT_EQ(memo->geometry().bottom() + 1, caption->geometry().top());
    EXPECT_EQ(memo->height(), memoWithLines + linesHeight);
    ClickOn({2026, 5, 14});
    EXPECT_TRUE(lines->isVisible());
    EXPECT_EQ(memo->height(), memoWithLines);
}

} // namespace
