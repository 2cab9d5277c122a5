// SPDX-License-Identifier: GPL-3.0-or-later
// The modules as the Linux program loads them (modules/): this test is built
// as the program is, with the calls into the modules instead of their code,
// and runs beside them in the build folder. A module's libraries are mapped
// only once one of its functions is first called; the calls then do what the
// linked-in code does; a module that is not there is named in the error.
#include "TestSupport.h"
#include "app/print/PrintDevices.h"
#include "marks/ICalendarFormat.h"
#include "modules/ModuleLoader.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#ifdef ORVALEN_SYNC
#include "app/sync/network/SyncNetwork.h"
#include "tests/app/PasswordStoreSteps.h"
#endif
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Whether a file whose name holds `part` is mapped into this process.
bool Mapped(const QString &part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    EXPECT_TRUE(maps.open(QIODevice::ReadOnly));
    return QString::fromLocal8Bit(maps.readAll()).contains(part);
}

} // namespace

TEST(LoadedModules, AreLookedForBesideTheProgramThenWhereTheInstallPutsThem)
{
    EXPECT_EQ(ModuleFiles(QStringLiteral("/opt/o/bin"), QStringLiteral("../lib/orvalen"),
                          QStringLiteral("print")),
              (QStringList{QStringLiteral("/opt/o/bin/orvalen-print.so"),
                           QStringLiteral("/opt/o/lib/orvalen/orvalen-print.so")}));
    EXPECT_EQ(ModuleFiles(QStringLiteral("/b"), QStringLiteral("."), QStringLiteral("icalendar")),
              QStringList{QStringLiteral("/b/orvalen-icalendar.so")});
}

TEST(LoadedModules, TheICalendarModuleIsLoadedAtItsFirstCall)
{
    ASSERT_FALSE(Mapped(QStringLiteral("libical"))) << "linked in, not loaded";
    CalendarEvent event;
    event.uid = QStringLiteral("a@orvalen");
    event.day = QDate(2027, 3, 8);
    event.yearly = true;
    event.summary = QStringLiteral("Праздник");
    const QByteArray written =
        FormatICalendar({event}, QDateTime(QDate(2027, 1, 1), QTime(9, 0), Qt::UTC));
    EXPECT_TRUE(Mapped(QStringLiteral("orvalen-icalendar.so")));
    EXPECT_TRUE(Mapped(QStringLiteral("libical")));
    const auto read = ParseCalendarEvents(written);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->front().summary, event.summary);
    EXPECT_EQ(read->front().day, event.day);
    QString error;
    const auto days = ParseICalendarDays(written, &error);
    ASSERT_TRUE(days.has_value()) << error.toStdString();
    EXPECT_EQ(days->days.front(), event.day);
}

TEST(LoadedModules, ThePrintModuleIsLoadedAtItsFirstCall)
{
    ASSERT_FALSE(Mapped(QStringLiteral("libQt6PrintSupport"))) << "linked in, not loaded";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sheets.pdf"));
    const int sheets =
        PrintToPdf({QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
                    QStringLiteral("Январь 2027"), false},
                   file, [](QPagedPaintDevice &device) {
                       QPainter painter(&device);
                       painter.drawText(100, 100, QStringLiteral("1"));
                       return 1;
                   });
    EXPECT_EQ(sheets, 1);
    EXPECT_TRUE(Mapped(QStringLiteral("orvalen-print.so")));
    EXPECT_TRUE(testsupport::ReadBytes(file).startsWith("%PDF"));
}

#ifdef ORVALEN_SYNC
// A loopback port held by a socket that does not listen: a connection to it
// is refused, and no other program can take it meanwhile.
class RefusingPort {
public:
    RefusingPort() : FSocket(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        EXPECT_EQ(bind(FSocket, reinterpret_cast<sockaddr *>(&address), length), 0);
        EXPECT_EQ(getsockname(FSocket, reinterpret_cast<sockaddr *>(&address), &length), 0);
        FPort = ntohs(address.sin_port);
    }
    ~RefusingPort() { close(FSocket); }
    RefusingPort(const RefusingPort &) = delete;
    RefusingPort &operator=(const RefusingPort &) = delete;
    int Port() const { return FPort; }

private:
    int FSocket;
    int FPort = 0;
};

TEST(LoadedModules, TheSyncModuleIsLoadedWhenItsNetworkSideIsFirstMade)
{
    for (const char *library : {"orvalen-sync.so", "libQt6Network", "libqt6keychain"})
        ASSERT_FALSE(Mapped(QString::fromLatin1(library))) << library << ": linked in, not loaded";
    QObject owner;
    DavClient *client = NewDavClient(&owner);
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(Mapped(QStringLiteral("orvalen-sync.so")));
    EXPECT_TRUE(Mapped(QStringLiteral("libQt6Network")));
    EXPECT_TRUE(Mapped(QStringLiteral("libqt6keychain")));
    EXPECT_TRUE(client->MayConnect(QUrl(QStringLiteral("https://dav.example.org/"))));
    EXPECT_FALSE(client->MayConnect(QUrl(QStringLiteral("http://dav.example.org/"))));
    // A request really goes out, and its failure comes back as such.
    const RefusingPort port;
    std::optional<DavReply> reply;
    client->Send("PROPFIND", QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port.Port())),
                 QByteArray(), {}, [&](const DavReply &answer) { reply = answer; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 30000));
    EXPECT_EQ(reply->outcome, DavOutcome::Network);

    PasswordKeeper *passwords = NewPasswordKeeper(&owner);
    ASSERT_NE(passwords, nullptr);
    const QString account = QStringLiteral("loaded-modules@127.0.0.1");
    WritePassword(*passwords, account, QStringLiteral("секрет"));
    EXPECT_EQ(ReadPassword(*passwords, account), QStringLiteral("секрет"));
    bool forgotten = false;
    passwords->Forget(account, [&] { forgotten = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return forgotten; }, 30000));
}
#endif

TEST(LoadedModules, AModuleThatIsNotThereIsNamed)
{
    try {
        ModuleTable(QStringLiteral("absent"), 8);
        FAIL() << "no error";
    } catch (const platform::PlatformError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("«absent»")))
            << error.Message().toStdString();
    }
}
