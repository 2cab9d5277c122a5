// SPDX-License-Identifier: GPL-3.0-or-later
// The sync's password store on this system: where the keyring answers (the
// Secret Service on Linux, the Credential Manager on Windows, Wine's under
// Wine) the next start reads the password from it; where none answers the
// password lives for this start only and the reason is said, so that each
// start asks once. The test says which of the two ran.
#include "tests/app/PasswordStoreSteps.h"

#include <iostream>

#ifdef Q_OS_WIN
#include <windows.h>
// (after windows.h, whose types it uses)
#include <wincred.h>
#endif

namespace {

// An account of this test alone: other tests' passwords stay as they are.
const QString kAccount = QStringLiteral("password-store-test@127.0.0.1");
const QString kPassword = QStringLiteral("Пароль-хранилища-5521");

TEST(SyncPassword, TheNextStartReadsItFromTheKeyringOrIsToldWhyNot)
{
#ifndef Q_OS_WIN
    // Never the keyring of the user who runs the tests.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
#endif
    ForgetPassword(kAccount);
    bool kept = false;
    {
        PasswordStore start;
        kept = WritePassword(start, kAccount, kPassword);
        EXPECT_EQ(ReadPassword(start, kAccount), kPassword); // this start always has it
    }
    PasswordStore nextStart;
    const std::optional<QString> read = ReadPassword(nextStart, kAccount);
    if (kept) {
        std::cout << "[ keyring ] the system's keyring kept the password for the next start\n";
        EXPECT_EQ(read, kPassword);
        EXPECT_TRUE(nextStart.NoKeyringReason().isEmpty());
#ifdef Q_OS_WIN
        // The Credential Manager's entry says whose it is; the bare account
        // is another program's name.
        for (const auto &[target, ours] :
             {std::pair{QStringLiteral("Orvalen CalDAV: ") + kAccount, true},
              std::pair{kAccount, false}}) {
            PCREDENTIALW entry = nullptr;
            EXPECT_EQ(bool(CredReadW(reinterpret_cast<LPCWSTR>(target.utf16()), CRED_TYPE_GENERIC,
                                     0, &entry)),
                      ours)
                << target.toStdString();
            if (entry)
                CredFree(entry);
        }
#endif
        ForgetPassword(kAccount);
        PasswordStore afterForget;
        EXPECT_EQ(ReadPassword(afterForget, kAccount), std::nullopt);
    } else {
        std::cout << "[ no keyring ] each start asks once: "
                  << nextStart.NoKeyringReason().toStdString() << '\n';
        EXPECT_EQ(read, std::nullopt);
        EXPECT_TRUE(nextStart.NoKeyringReason().contains(QStringLiteral("хранилище паролей")));
    }
}

} // namespace
