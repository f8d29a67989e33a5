/*
 * Sends messages to the listeners of one static event; the overloads taking text build a Message
 * and pass it to the last one, which raises Handle.
 */
#include "core/BroadCast.h"

#include "core/Callbacks.h"
#include "platform/Statics.h"

namespace tuvelo {

Event<const Message&> BroadCast::Handle;
static StaticReset gReset{[] { BroadCast::Handle.Clear(); }};

void BroadCast::BroadcastMessage(std::string title, std::string description) {
    // The Message is a temporary that ends with this call, so a listener must copy what it keeps.
    BroadcastMessage(Message(std::move(title), std::move(description)));
}

void BroadCast::BroadcastMessage(std::string title, std::string description,
                                 MessageContent content) {
    BroadcastMessage(Message(std::move(title), std::move(description), std::move(content)));
}

void BroadCast::BroadcastMessage(const Message& message) {
    ExecuteActionIfNotNull(Handle, message, DebugCode{""});
}

}  // namespace tuvelo
