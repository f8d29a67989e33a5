#pragma once

#include <string>

#include "core/Message.h"
#include "platform/Event.h"

namespace tuvelo {

/// The message bus. Every subscriber hears every message, synchronously, in subscription
/// order; a send made inside a handler is delivered completely before the outer one goes on.
class BroadCast {
public:
    static Event<const Message&> Handle;

    static void BroadcastMessage(std::string title, std::string description);
    static void BroadcastMessage(std::string title, std::string description,
                                 MessageContent content);
    static void BroadcastMessage(const Message& message);
};

}  // namespace tuvelo
