// SPDX-License-Identifier: GPL-3.0-or-later
// The sync as a feature of the window, against a small fake of it and a real
// Radicale on loopback: its menu item, its keys written only once set, the
// password asked once per start where no keyring answers, and once in all
// where one does (the Credential Manager of Windows and Wine), never written
// to a file of the folder; a sync at the start and one shortly after a note
// is stored.
#include "FakeCalendarWindow.h"
#include "TestSupport.h"
#include "tests/app/PasswordStoreSteps.h"
#include "tests/app/SyncServers.h"

#include "app/sync/ForeignEventsList.h"
#include "app/sync/SyncFeature.h"
#include "app/sync/SyncPlan.h"
#include "marks/ICalendarExport.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <iostream>

namespace {

const QString kSection = QStringLiteral("Settings");

TEST(SyncFeature, TheDialogShowsTheAccountAndTheState)
{
    SyncDialog dialog({QStringLiteral("https://dav.example.org"),
                       QStringLiteral("anna"),
                       QStringLiteral("https://dav.example.org/anna/orvalen/"),
                       false,
                       {}},
                      QString(), nullptr);
    dialog.ShowState(QStringLiteral("Последняя синхронизация: 04.01.2027 10:00.\n"
                                    "Изменений ждут отправки: 2."));
    dialog.show();
    EXPECT_EQ(dialog.Account().calendar, QStringLiteral("https://dav.example.org/anna/orvalen/"));
    auto *password = dialog.findChild<QLineEdit *>(QStringLiteral("edSyncPassword"));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // An http address of another machine is not asked without the warning.
    dialog.findChild<QLineEdit *>(QStringLiteral("edSyncAddress"))
        ->setText(QStringLiteral("http://dav.example.org"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btSyncCheck")),
                      Qt::LeftButton);
    EXPECT_TRUE(dialog.findChild<QLabel *>(QStringLiteral("lbSyncCheck"))
                    ->text()
                    .contains(QStringLiteral("без шифрования")));
}

TEST(SyncFeature, ItsKeysAreWrittenOnlyOnceSet)
{
    QTemporaryDir dir;
    FakeCalendarWindow window(dir.path() + QLatin1Char('/'));
    QObject owner;
    const QString file = dir.filePath(QStringLiteral("calendar.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(file, "[Settings]\r\nmodeDays=0\r\n"));
    SyncFeature sync(window, &owner);
    EXPECT_EQ(window.ItemNames(MenuPlace::ServiceSync), QStringList{"mnSync"});
    EXPECT_EQ(sync.mnSync->text(), QStringLiteral("Синхронизация..."));
    sync.ReadSettings(TIniFile(file), kSection);
    {
        TIniFile ini(file);
        sync.WriteSettings(ini, kSection);
    }
    EXPECT_EQ(testsupport::ReadBytes(file), QByteArray("[Settings]\r\nmodeDays=0\r\n"));
    EXPECT_FALSE(sync.Running());
}

TEST(SyncFeature, SyncsAtTheStartAndAfterANoteAskingThePasswordOnce)
{
    qunsetenv("DBUS_SESSION_BUS_ADDRESS"); // no keyring answers on Linux
    const QString account = kSyncUser + QStringLiteral("@127.0.0.1");
    ForgetPassword(account); // one that answers holds none from an earlier run
    DavServer server(ServerKind::Radicale);
    ASSERT_TRUE(server.Ready());
    const QUrl calendar = MakeOrvalenCalendar(server.Address());
    QTemporaryDir dir;
    FakeCalendarWindow window(dir.path() + QLatin1Char('/'));
    const QString settings = dir.filePath(QStringLiteral("calendar.ini"));
    const QString events = dir.filePath(QStringLiteral("events.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(events, "[2026]\r\n14.05.2026=Врач\r\n"));
    {
        TIniFile ini(settings);
        ini.WriteString(kSection, QStringLiteral("SyncAddress"), server.Address().toString());
        ini.WriteString(kSection, QStringLiteral("SyncUser"), kSyncUser);
        ini.WriteString(kSection, QStringLiteral("SyncCalendar"), calendar.toString());
    }
    const QByteArray settingsBefore = testsupport::ReadBytes(settings);

    int asked = 0;
    bool toldWhy = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
        if (auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
            ++asked;
            toldWhy = dialog->labelText().contains(QStringLiteral("хранилище паролей"));
            dialog->setTextValue(kSyncPassword);
            dialog->accept();
        }
    });
    answer.start(20);

    QObject owner;
    SyncFeature sync(window, &owner);
    sync.SetDelays(50, 15 * 60 * 1000);
    std::vector<SyncOutcome> outcomes;
    QObject::connect(&sync, &SyncFeature::syncFinished, &sync,
                     [&](const SyncOutcome &o) { outcomes.push_back(o); });
    sync.ReadSettings(TIniFile(settings), kSection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 1; }, 60000));
    EXPECT_TRUE(outcomes[0].ok) << outcomes[0].error.toStdString();
    EXPECT_EQ(outcomes[0].sent, 1);

    ASSERT_TRUE(WriteNote(events, 2026, QStringLiteral("15.05.2026"), QStringLiteral("ещё")));
    sync.NotesChanged();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 2; }, 60000));
    EXPECT_TRUE(outcomes[1].ok) << outcomes[1].error.toStdString();
    EXPECT_EQ(outcomes[1].sent, 1);
    EXPECT_EQ(asked, 1);
    // Why it asks is said exactly where no keyring keeps the password for the
    // next start.
    {
        PasswordStore nextStart;
        const bool keyringKept = ReadPassword(nextStart, account) == kSyncPassword;
        std::cout << (keyringKept ? "[ keyring ] the next start reads the password from it\n"
                                  : "[ no keyring ] the next start asks again\n");
        EXPECT_EQ(toldWhy, !keyringKept);
    }
    EXPECT_EQ(PeerList(calendar).size(), 2u);
    EXPECT_TRUE(window.framedDates.empty());

    // The framed day's note changed on the server: the day is framed anew,
    // so that the memo shows the server's text; an event of a phone beside
    // it shows under the memo.
    window.framed = QDate(2026, 5, 14);
    sync.NoteDateShown(QDate(2026, 5, 14));
    auto *lines = qobject_cast<ForeignEventsList *>(window.underNote);
    ASSERT_NE(lines, nullptr);
    EXPECT_TRUE(lines->isHidden());
    RunPeer(calendar, {QStringLiteral("set-description"),
                       NoteUid(ExportUidPart(settings), QStringLiteral("14.05.2026")),
                       QStringLiteral("Врач в 12:00")});
    RunPeer(calendar, {QStringLiteral("put"), QStringLiteral("phone-1"),
                       QStringLiteral("2026-05-14"), QStringLiteral("Совещание")});
    const int fitsBefore = window.fits;
    const int fillsBefore = window.fills;
    sync.SyncNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 3; }, 60000));
    EXPECT_EQ(ReadNote(events, 2026, QStringLiteral("14.05.2026")), QStringLiteral("Врач в 12:00"));
    EXPECT_EQ(window.framedDates, std::vector<QDate>{QDate(2026, 5, 14)});
    EXPECT_GT(window.fills, fillsBefore);
    EXPECT_FALSE(lines->isHidden());
    EXPECT_EQ(lines->Events(), QStringList{QStringLiteral("Совещание")});
    EXPECT_EQ(window.fits, fitsBefore + 1); // the memo made room
    sync.NoteDateShown(QDate(2026, 5, 15));
    EXPECT_TRUE(lines->isHidden());
    sync.NoteDateShown(std::nullopt);
    EXPECT_TRUE(lines->isHidden());
    EXPECT_TRUE(sync.StateText().contains(QStringLiteral("Изменений ждут отправки: 0.")));

    {
        TIniFile ini(settings);
        sync.WriteSettings(ini, kSection);
    }
    // The UIDs' random part of the data folder joined them (the export's key).
    QString after = QString::fromLatin1(testsupport::ReadBytes(settings));
    after.remove(QRegularExpression(QStringLiteral("ICalendarUid=[0-9a-f]{32}\r\n")));
    EXPECT_EQ(after.toLatin1(), settingsBefore);
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
        EXPECT_FALSE(testsupport::ReadBytes(dir.filePath(name)).contains(kSyncPassword.toUtf8()))
            << name.toStdString();
    ForgetPassword(account);
}

TEST(SyncFeature, EndsWhileASyncWaitsForASilentServer)
{
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QTcpServer silent; // takes the connection and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    std::vector<QTcpSocket *> held;
    QObject::connect(&silent, &QTcpServer::newConnection, &silent,
                     [&] { held.push_back(silent.nextPendingConnection()); });
    QTemporaryDir dir;
    FakeCalendarWindow window(dir.path() + QLatin1Char('/'));
    const QString settings = dir.filePath(QStringLiteral("calendar.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(dir.filePath(QStringLiteral("events.ini")),
                                        "[2026]\r\n14.05.2026=Врач\r\n"));
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort());
    {
        TIniFile ini(settings);
        ini.WriteString(kSection, QStringLiteral("SyncAddress"), address);
        ini.WriteString(kSection, QStringLiteral("SyncUser"), kSyncUser);
        ini.WriteString(kSection, QStringLiteral("SyncCalendar"), address + QStringLiteral("cal/"));
    }
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
        if (auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
            dialog->setTextValue(kSyncPassword);
            dialog->accept();
        }
    });
    answer.start(20);
    auto sync = std::make_unique<SyncFeature>(window, nullptr);
    bool finished = false;
    QObject::connect(sync.get(), &SyncFeature::syncFinished, sync.get(),
                     [&](const SyncOutcome &) { finished = true; });
    sync->ReadSettings(TIniFile(settings), kSection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sync->Running() && !held.empty(); }, 20000));
    sync.reset();
    // Whatever the aborted calls posted: nothing answers them.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(finished);
    ForgetPassword(kSyncUser + QStringLiteral("@127.0.0.1"));
}

} // namespace
