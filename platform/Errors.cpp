// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Errors.h"

namespace platform {

DateConvertError::DateConvertError(const QString &text)
    : PlatformError(QStringLiteral("'%1' is not a valid date").arg(text))
{
}

FileCreateError::FileCreateError(const QString &fileName)
    : PlatformError(QStringLiteral("Cannot create file %1").arg(fileName))
{
}

IniWriteError::IniWriteError(const QString &fileName)
    : PlatformError(QStringLiteral("Unable to write to %1").arg(fileName))
{
}

} // namespace platform
