// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every event handler is connected through a guard: an error raised inside it
// is caught, shown once in the general error box, and the program goes on.
// No exception ever crosses Qt's event loop.
#include <functional>
#include <utility>

namespace platform {

// Runs `action`; a platform::PlatformError or std::exception escaping it is
// shown in the error box (ShowErrorBox) and swallowed.
void RunGuarded(const std::function<void()> &action);

// Wraps a handler for connect(): the returned callable takes any signal
// arguments, passes them on when the handler accepts them, and runs it guarded.
template <class Handler> auto Guarded(Handler handler)
{
    return [handler = std::move(handler)](auto &&...args) {
        RunGuarded([&]() {
            if constexpr (std::is_invocable_v<Handler &, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    };
}

} // namespace platform
