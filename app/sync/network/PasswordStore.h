// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sync's password in the system's keyring (QtKeychain: the Secret
// Service on Linux, the Credential Manager on Windows), never in a file, a
// log or a message. Where no keyring
// answers, the password lives in memory for this start only, and the reason
// is kept to be told once.
#include "app/sync/network/PasswordKeeper.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class PasswordStore : public PasswordKeeper {
    Q_OBJECT
public:
    explicit PasswordStore(QObject *parent = nullptr);

    // The password of `account` ("user@host"): from memory, else the
    // keyring; none when neither has it. Answers from the event loop.
    void Read(const QString &account, std::function<void(std::optional<QString>)> done) override;
    // Kept in memory, and in the keyring when one answers; `done` says
    // whether the keyring took it.
    void Write(const QString &account, const QString &password,
               std::function<void(bool)> done = {}) override;
    // Gone from memory and from the keyring; `done` runs once it is.
    void Forget(const QString &account, std::function<void()> done = {}) override;

    // Why no keyring holds it (empty while one does): said to the user once.
    QString NoKeyringReason() const override { return FNoKeyring; }

private:
    std::optional<QString> FRemembered;
    QString FAccount;
    QString FNoKeyring;
};
