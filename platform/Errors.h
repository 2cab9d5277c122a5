// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Errors raised by the platform layer. Handlers never let them reach Qt's event
// loop: they are caught by the handler guard (HandlerGuard.h) and shown in the
// general error box with their message, in Russian like every text the user sees.
#include <QString>
#include <stdexcept>

namespace platform {

class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &Message() const { return m_message; }

private:
    QString m_message;
};

// "«%s» — неверная дата"
class DateConvertError : public PlatformError {
public:
    explicit DateConvertError(const QString &text);
};

// "Не удаётся создать файл %s", the name with the platform's own separators.
class FileCreateError : public PlatformError {
public:
    explicit FileCreateError(const QString &fileName);
};

// "Не удаётся записать в %s", the name with the platform's own separators.
class IniWriteError : public PlatformError {
public:
    explicit IniWriteError(const QString &fileName);
};

} // namespace platform
