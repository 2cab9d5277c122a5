// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HandlerGuard.h"

#include "platform/Errors.h"
#include "platform/MessageBoxes.h"

namespace platform {

void RunGuarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const PlatformError &error) {
        ShowErrorBox(error.Message());
    } catch (const std::exception &error) {
        // The bytes of what() are decoded in the system's local encoding; a PlatformError has
        // already been caught above with its own text.
        ShowErrorBox(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace platform
