#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/Event.h"
#include "platform/Log.h"

namespace tuvelo {

/// How the game raises its events and runs optional callbacks: nothing happens when nobody
/// listens. Works for `std::function` (or any callable testable as bool) and for `Event`.
namespace callbacks {

template <typename F>
bool IsSet(const F& action) {
    return static_cast<bool>(action);
}
template <typename... A>
bool IsSet(const Event<A...>& event) {
    return event.HasSubscribers();
}

template <typename F, typename... P>
void Run(const F& action, P&&... parameters) {
    action(parameters...);
}
template <typename... A, typename... P>
void Run(const Event<A...>& event, P&&... parameters) {
    event.Raise(parameters...);
}

}  // namespace callbacks

template <typename F>
void ExecuteActionIfNotNull(const F& action) {
    if (callbacks::IsSet(action))
        callbacks::Run(action);
}

/// A debug code for the one-parameter form; the game always passes an empty one.
struct DebugCode {
    std::string_view code;
};

/// With a non-empty debug code, first logs "Debug Code: <code> --- action: <action type>".
template <typename F, typename P>
void ExecuteActionIfNotNull(const F& action, const P& parameter, DebugCode debugCode) {
    if (!debugCode.code.empty()) {
        Log::Info("Debug Code: " + std::string(debugCode.code) +
                  " --- action: " + typeid(F).name());
    }
    if (callbacks::IsSet(action))
        callbacks::Run(action, parameter);
}

template <typename F, typename P1, typename P2>
void ExecuteActionIfNotNull(const F& action, const P1& parameter1, const P2& parameter2) {
    if (callbacks::IsSet(action))
        callbacks::Run(action, parameter1, parameter2);
}

}  // namespace tuvelo
