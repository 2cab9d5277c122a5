// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Errors.h"

#include <QDir>

namespace platform {

// A single arg() pass, so a "%1" inside the refused text is shown as it stands.
DateConvertError::DateConvertError(const QString &text)
    : PlatformError(QStringLiteral("«%1» — неверная дата").arg(text))
{
}

// CreateEmptyFile passes a name already converted; converting it again changes nothing.
FileCreateError::FileCreateError(const QString &fileName)
    : PlatformError(
          QStringLiteral("Не удаётся создать файл %1").arg(QDir::toNativeSeparators(fileName)))
{
}

// Takes a name with '/' too: on Windows C:/a/b.ini is shown as C:\a\b.ini.
IniWriteError::IniWriteError(const QString &fileName)
    : PlatformError(
          QStringLiteral("Не удаётся записать в %1").arg(QDir::toNativeSeparators(fileName)))
{
}

} // namespace platform
