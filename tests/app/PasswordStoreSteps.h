// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The password keeper's steps awaited, for the tests: each answers from the event
// loop (the keyring's jobs).
#include "app/sync/network/PasswordStore.h"

#include <QTest>
#include <gtest/gtest.h>
#include <optional>

inline std::optional<QString> ReadPassword(PasswordKeeper &store, const QString &account)
{
    std::optional<std::optional<QString>> read;
    store.Read(account, [&](std::optional<QString> password) { read = password; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return read.has_value(); }, 30000));
    return read.value_or(std::nullopt);
}

// Whether the keyring took it.
inline bool WritePassword(PasswordKeeper &store, const QString &account, const QString &password)
{
    std::optional<bool> kept;
    store.Write(account, password, [&](bool k) { kept = k; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return kept.has_value(); }, 30000));
    return kept.value_or(false);
}

inline void ForgetPassword(const QString &account)
{
    PasswordStore store;
    bool done = false;
    store.Forget(account, [&] { done = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
}
