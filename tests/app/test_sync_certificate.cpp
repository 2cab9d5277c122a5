// SPDX-License-Identifier: GPL-3.0-or-later
// A server whose certificate does not verify, against a real Radicale serving
// https on 127.0.0.1 with a throwaway self-signed certificate made by openssl:
// nothing goes there until the user accepts that certificate's fingerprint,
// an accepted one syncs, and another certificate on the same server is asked
// about again. The question is answered on its real dialog, from the feature
// and from "Проверить"; the accepted fingerprint is kept in the settings.
#include "FakeCalendarWindow.h"
#include "TestSupport.h"
#include "tests/app/SyncServers.h"

#include "app/sync/CertificateQuestion.h"
#include "app/sync/SyncDialog.h"
#include "app/sync/SyncFeature.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Follows a server's certificate from refusal to acceptance on three levels. SyncFolder syncs with
// a list of accepted fingerprints given by the test, SyncFeature asks the user and keeps the
// answer in calendar.ini, and SyncDialog asks during its check and hands the answer back in its
// account. The TlsServer fixture gives each test a running server and two certificates; restarting
// it with the second one plays a server whose certificate has changed. An acceptance is tied to
// host and port, so the same hostPort string serves as the key throughout.
const QString kSection = QStringLiteral("Settings");
const QString kUidPart = QStringLiteral("0123456789abcdef0123456789abcdef");

TEST(CertificateTrust, TheSettingsValueReadsBackAndSkipsWhatIsNoFingerprint)
{
    // 64 hexadecimal digits make the 32 bytes of a SHA-256 fingerprint.
    const QByteArray a = QByteArray::fromHex(QByteArray(64, 'a'));
    const QByteArray b =
        QByteArray::fromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
    const TrustedCertificates trusted{{QStringLiteral("dav.example.org:443"), a},
                                      {QStringLiteral("127.0.0.1:8443"), b}};
    const QString text = TrustedCertificatesText(trusted);
    EXPECT_EQ(text, QStringLiteral("127.0.0.1:8443=00112233445566778899aabbccddeeff00112233445566"
                                   "778899aabbccddeeff;dav.example.org:443=") +
                        QString(64, QLatin1Char('a')));
    EXPECT_EQ(ParseTrustedCertificates(text), trusted);
    // A short or broken fingerprint is no acceptance.
    EXPECT_TRUE(ParseTrustedCertificates(QStringLiteral("a:1=00ff;b:2=zz;=") +
                                         QString(64, QLatin1Char('a')))
                    .empty());
    EXPECT_EQ(FingerprintText(QByteArray::fromHex("0a1bff")), QStringLiteral("0A:1B:FF"));
    // The host is put in lower case and the https port 443 is filled in, so different spellings of
    // an address find the same acceptance.
    EXPECT_EQ(ServerOf(QUrl(QStringLiteral("https://DAV.example.org/x/"))),
              QStringLiteral("dav.example.org:443"));
}

// Starts Radicale with the first certificate and makes a calendar on it before each test. The
// second certificate only lies ready for Restart().
class TlsServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        first = MakeCertificate(dir.HostPath(), QStringLiteral("first"));
        second = MakeCertificate(dir.HostPath(), QStringLiteral("second"));
        // With equal fingerprints the tests of a changed certificate would prove nothing.
        ASSERT_NE(first.fingerprint, second.fingerprint);
        server = std::make_unique<DavServer>(ServerKind::Radicale, first);
        ASSERT_TRUE(server->Ready()) << server->Log().toStdString();
        // The port is known only once the server runs, so the key is built after Ready().
        hostPort = QStringLiteral("127.0.0.1:%1").arg(server->Port());
        // Making the calendar goes over the same https connection, so the set-up has to accept the
        // first certificate itself. This acceptance is not passed on: each test begins with none.
        calendar = MakeOrvalenCalendar(server->Address(), {{hostPort, first.fingerprint}});
        ASSERT_TRUE(calendar.isValid());
    }

    // Members are destroyed in reverse order, so the server goes before the folder that holds its
    // certificates.
    HostTemporaryDir dir; // openssl and Radicale are the host's
    TestCertificate first;
    TestCertificate second;
    std::unique_ptr<DavServer> server;
    QString hostPort;
    QUrl calendar;
};

TEST_F(TlsServer, RefusedUntilAcceptedAndAskedAgainWhenTheCertificateChanges)
{
    SyncFolder folder(kUidPart);
    folder.Note(QDate(2026, 5, 14), QStringLiteral("Врач"));

    // No accepted certificates are passed, so the sync stops at the certificate and the note stays
    // waiting.
    const SyncOutcome refused = folder.Sync(calendar);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.failure, DavOutcome::Untrusted);
    ASSERT_TRUE(refused.certificate.has_value());
    EXPECT_EQ(refused.certificate->server, hostPort);
    EXPECT_EQ(refused.certificate->fingerprint, first.fingerprint);
    // `changed` tells a certificate that replaced an accepted one from one on a server with no
    // acceptance yet, which is the case here.
    EXPECT_FALSE(refused.certificate->changed);
    // The reason looked for says that the certificate was issued by itself, that is, self-signed.
    EXPECT_TRUE(refused.certificate->reasons.join(u' ').contains(QStringLiteral("им самим")))
        << refused.certificate->reasons.join(u' ').toStdString();
    EXPECT_TRUE(refused.error.contains(hostPort)) << refused.error.toStdString();
    EXPECT_EQ(refused.waiting, 1);
    // Another server's acceptance is none for this one.
    EXPECT_EQ(folder
                  .Sync(calendar, kSyncPassword, 30000,
                        {{QStringLiteral("127.0.0.1:1"), first.fingerprint}})
                  .failure,
              DavOutcome::Untrusted);

    const SyncOutcome accepted =
        folder.Sync(calendar, kSyncPassword, 30000, {{hostPort, first.fingerprint}});
    ASSERT_TRUE(accepted.ok) << accepted.error.toStdString();
    EXPECT_EQ(accepted.sent, 1); // If-None-Match: nothing had gone there before

    // hostPort and the calendar's address are used on unchanged, so the restarted server has to
    // answer on the same port.
    server->Restart(second);
    ASSERT_TRUE(server->Ready()) << server->Log().toStdString();
    // The first text has already been sent; a new one is needed for something to be waiting when
    // the sync is refused.
    folder.Note(QDate(2026, 5, 14), QStringLiteral("Врач в 10:00"));
    const SyncOutcome changed =
        folder.Sync(calendar, kSyncPassword, 30000, {{hostPort, first.fingerprint}});
    EXPECT_EQ(changed.failure, DavOutcome::Untrusted);
    ASSERT_TRUE(changed.certificate.has_value());
    EXPECT_EQ(changed.certificate->fingerprint, second.fingerprint);
    EXPECT_TRUE(changed.certificate->changed);
    EXPECT_EQ(changed.waiting, 1);

    // Accepting the second fingerprint in place of the first lets the waiting edit through, which
    // shows that the refusal lost nothing.
    const SyncOutcome again =
        folder.Sync(calendar, kSyncPassword, 30000, {{hostPort, second.fingerprint}});
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    EXPECT_EQ(again.sent, 1);
    EXPECT_EQ(again.waiting, 0);
}

// The question on the screen, once it shows.
CertificateQuestion *ShownQuestion()
{
    // Gives a null pointer if no question shows within a minute, so callers must check it. The
    // wait runs the event loop that the sync needs. A question shown with exec() would hold that
    // loop until it was closed, and this function could not return while it was open.
    CertificateQuestion *shown = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            // Hidden questions are passed over, so one that was answered but not yet deleted is
            // not taken for a new one.
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *question = qobject_cast<CertificateQuestion *>(widget);
                    question && question->isVisible())
                    shown = question;
            return shown != nullptr;
        },
        60000);
    return shown;
}

QString LabelText(const QWidget *dialog, const char *name)
{
    // A missing label and a hidden one both give an empty string, so an empty result can stand for
    // "no warning shown". isHidden() looks at the label's own state, not at whether its dialog is
    // on the screen.
    const auto *label = dialog->findChild<QLabel *>(QLatin1String(name));
    return label && !label->isHidden() ? label->text() : QString();
}

void Click(QWidget *dialog, const char *button)
{
    auto *found = dialog->findChild<QPushButton *>(QLatin1String(button));
    // A failed ASSERT leaves only this helper; the calling test goes on and fails at its next
    // check.
    ASSERT_NE(found, nullptr) << button;
    QTest::mouseClick(found, Qt::LeftButton);
}

// The outcomes are counted through the whole test: 0 is the first refusal, 1 the sync after
// acceptance, 2 the refusal of the changed certificate and 3 the sync after the user said no.
TEST_F(TlsServer, TheFeatureAsksOnceKeepsTheFingerprintAndAsksAgainWhenItChanges)
{
    qunsetenv("DBUS_SESSION_BUS_ADDRESS"); // no keyring: the password is asked
    QTemporaryDir data;
    FakeCalendarWindow window(data.path() + QLatin1Char('/'));
    const QString settings = data.filePath(QStringLiteral("calendar.ini"));
    const QString events = data.filePath(QStringLiteral("events.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(events, "[2026]\r\n14.05.2026=Врач\r\n"));
    {
        // Address, user and calendar are stored as if set up earlier, without a password or any
        // accepted certificate.
        TIniFile ini(settings);
        ini.WriteString(kSection, QStringLiteral("SyncAddress"), server->Address().toString());
        ini.WriteString(kSection, QStringLiteral("SyncUser"), kSyncUser);
        ini.WriteString(kSection, QStringLiteral("SyncCalendar"), calendar.toString());
    }
    // The password dialog is modal and would stop the test's own code, but timers still fire in
    // its event loop. This one looks every 20 ms and fills in the password. It acts only on a
    // QInputDialog, so the certificate question is left for the test to answer.
    QTimer password;
    QObject::connect(&password, &QTimer::timeout, &password, [] {
        if (auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
            dialog->setTextValue(kSyncPassword);
            dialog->accept();
        }
    });
    password.start(20);

    QObject owner;
    SyncFeature sync(window, &owner);
    std::vector<SyncOutcome> outcomes;
    QObject::connect(&sync, &SyncFeature::syncFinished, &sync,
                     [&](const SyncOutcome &o) { outcomes.push_back(o); });
    // Reading the settings of a complete account is enough to start the first sync; SyncNow() is
    // not called before the question.
    sync.ReadSettings(TIniFile(settings), kSection);

    // The first sync meets the certificate and asks.
    CertificateQuestion *question = ShownQuestion();
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].failure, DavOutcome::Untrusted);
    EXPECT_TRUE(LabelText(question, "lbCertificateServer").contains(hostPort));
    const QString pairs = FingerprintText(first.fingerprint);
    // 32 bytes give 64 digits and 31 colons, 95 characters. The label breaks them in the middle:
    // 16 pairs take 47 characters, the colon at index 47 gives way to the line break, and the
    // other 16 pairs follow from index 48.
    EXPECT_EQ(LabelText(question, "lbCertificateFingerprint"),
              pairs.left(47) + QLatin1Char('\n') + pairs.mid(48));
    EXPECT_TRUE(LabelText(question, "lbCertificateReasons").contains(QStringLiteral("им самим")));
    EXPECT_TRUE(LabelText(question, "lbCertificateChanged").isEmpty());
    // Refusing is the default button, so pressing Enter without reading accepts nothing.
    EXPECT_TRUE(
        question->findChild<QPushButton *>(QStringLiteral("btCertificateRefuse"))->isDefault());
    Click(question, "btCertificateTrust");
    // Accepting starts the next sync by itself, and the one note of events.ini goes with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 2; }, 60000));
    EXPECT_TRUE(outcomes[1].ok) << outcomes[1].error.toStdString();
    EXPECT_EQ(outcomes[1].sent, 1);
    {
        TIniFile ini(settings);
        sync.WriteSettings(ini, kSection);
    }
    // In the settings the fingerprint is plain lower-case hexadecimal; the colons and capitals are
    // only for the screen.
    EXPECT_EQ(TIniFile(settings).ReadString(kSection, QStringLiteral("SyncCertificates"), {}),
              hostPort + QLatin1Char('=') + QString::fromLatin1(first.fingerprint.toHex()));

    // Another certificate: asked again, with the warning; refused, nothing
    // goes and the first acceptance stays.
    server->Restart(second);
    ASSERT_TRUE(server->Ready()) << server->Log().toStdString();
    sync.SyncNow();
    question = ShownQuestion();
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_FALSE(LabelText(question, "lbCertificateChanged").isEmpty());
    // The first 47 characters are the label's first line, so this comparison does not meet the
    // line break.
    EXPECT_TRUE(LabelText(question, "lbCertificateFingerprint")
                    .startsWith(FingerprintText(second.fingerprint).left(47)));
    Click(question, "btCertificateRefuse");
    // A sync of its own after the refusal asks no more.
    sync.SyncNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 4; }, 60000));
    EXPECT_EQ(outcomes[3].failure, DavOutcome::Untrusted);
    EXPECT_TRUE(sync.StateText().contains(QStringLiteral("не принят")))
        << sync.StateText().toStdString();
    // A question still queued gets its chance to show, otherwise finding none would prove little.
    QCoreApplication::processEvents();
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<CertificateQuestion *>(widget) && widget->isVisible());
    {
        TIniFile ini(settings);
        sync.WriteSettings(ini, kSection);
    }
    // Refusing the second certificate must neither store it nor erase the first.
    EXPECT_EQ(TIniFile(settings).ReadString(kSection, QStringLiteral("SyncCertificates"), {}),
              hostPort + QLatin1Char('=') + QString::fromLatin1(first.fingerprint.toHex()));
    // The password was typed in during the test; none of the files in the data folder may contain
    // it.
    for (const QString &name : QDir(data.path()).entryList(QDir::Files))
        EXPECT_FALSE(testsupport::ReadBytes(data.filePath(name)).contains(kSyncPassword.toUtf8()))
            << name.toStdString();
}

// The account starts with no calendar and no accepted certificates, so the calendar listed at the
// end can only come from the server, and the fingerprint only from the answer given here.
TEST_F(TlsServer, CheckAsksAboutTheCertificateAndListsTheCalendarsOnceAccepted)
{
    SyncDialog dialog({server->Address().toString(), kSyncUser, QString(), false, {}},
                      kSyncPassword, nullptr);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btSyncCheck")),
                      Qt::LeftButton);
    CertificateQuestion *question = ShownQuestion();
    ASSERT_NE(question, nullptr);
    // The result of the check is already on the dialog while the question is still open, so
    // closing the question with a refusal would leave a true message.
    EXPECT_TRUE(dialog.findChild<QLabel *>(QStringLiteral("lbSyncCheck"))
                    ->text()
                    .contains(QStringLiteral("не принят")));
    Click(question, "btCertificateTrust");
    auto *calendars = dialog.findChild<QComboBox *>(QStringLiteral("cbSyncCalendar"));
    // The check is not clicked again: accepting repeats it. The one entry is the calendar made in
    // SetUp().
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendars->count() == 1; }, 60000))
        << dialog.findChild<QLabel *>(QStringLiteral("lbSyncCheck"))->text().toStdString();
    EXPECT_EQ(calendars->itemData(0).toString(), calendar.toString());
    // The dialog hands the acceptance back as part of the account, together with the address and
    // user it belongs to.
    EXPECT_EQ(dialog.Account().certificates, (TrustedCertificates{{hostPort, first.fingerprint}}));
}

} // namespace
