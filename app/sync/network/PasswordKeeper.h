// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the sync's password is kept, as the sync's feature asks for it: the
// interface that PasswordStore (the system's keyring through QtKeychain)
// implements. Every answer comes from the event loop.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class PasswordKeeper : public QObject {
public:
    using QObject::QObject;
    ~PasswordKeeper() override = default;

    // The password of `account` ("user@host"); none when it is not kept.
    virtual void Read(const QString &account, std::function<void(std::optional<QString>)> done) = 0;
    // Kept; `done` says whether the keyring took it.
    virtual void Write(const QString &account, const QString &password,
                       std::function<void(bool)> done = {}) = 0;
    // Gone; `done` runs once it is.
    virtual void Forget(const QString &account, std::function<void()> done = {}) = 0;
    // Why no keyring holds it (empty while one does): said to the user once.
    virtual QString NoKeyringReason() const = 0;
};
