// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every event handler is connected through a guard: an error raised inside it
// is caught, shown once in the general error box, and the program goes on.
// No exception ever crosses Qt's event loop.
#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

// Runs `action`; a platform::PlatformError or std::exception escaping it is
// shown in the error box (ShowErrorBox) and swallowed.
void RunGuarded(const std::function<void()> &action);

// Calls `handler` with `args` when it takes them, else with none.
template <class Handler, class... Args>
void CallWithWhatItTakes(const Handler &handler, Args &&...args)
{
    if constexpr (std::is_invocable_v<const Handler &, Args...>)
        handler(std::forward<Args>(args)...);
    else
        handler();
}

// Wraps a handler for connect(): the returned callable takes any signal
// arguments, passes them on when the handler accepts them, and runs it guarded.
// The choice is made in a template of its own: a call that names no signal
// argument inside this lambda would be checked by clang for every handler.
template <class Handler> auto Guarded(Handler handler)
{
    return [handler = std::move(handler)](auto &&...args) {
        RunGuarded([&]() { CallWithWhatItTakes(handler, std::forward<decltype(args)>(args)...); });
    };
}

} // namespace platform
