/*
 * Ties scene components to the message bus. The listening ones subscribe in OnEnable and drop the
 * subscription in OnDisable, so a disabled component hears nothing. An incoming message either
 * selects scene actions by pattern or, under the title "action report", grows, shrinks or empties
 * an undo list, which answers an undo with an "undo report" on the same bus. Instructions and
 * GameEvent stay off the bus and run stored callbacks when called directly.
 */
#include "core/BroadcastComponents.h"

#include "core/BroadCast.h"
#include "core/Constants.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Statics.h"

namespace tuvelo {

int ActionMemory::Count = 0;
static StaticReset gReset{[] { ActionMemory::Count = 0; }};

bool MessageEvent::ContainSame(const Message& message) const {
    for (const auto& pattern : messages) {
        if (pattern.Equals(message))
            return true;
    }
    return false;
}

void MessageEvent::Execute() const {
    for (const auto& action : instructions)
        action.Invoke();
}

void BroadcastInstructions::OnEnable() {
    _subs += BroadCast::Handle.Subscribe(this, &BroadcastInstructions::HandleNews);
}
void BroadcastInstructions::OnDisable() {
    _subs.Clear();
}

void BroadcastInstructions::HandleNews(const Message& message) {
    for (const auto& entry : instuctionsList) {
        if (entry.ContainSame(message)) {
            // Leaving right after the first match also skips the warning below, which is meant for
            // messages no entry took.
            entry.Execute();
            return;
        }
    }
    if (log) {
        Log::Warning("Unable To Find Title: '" + message.Title() + "'Description: '" +
                     message.Description() + "' in '" + Object().Name() + "'");
    }
}

void BroadcastSender::Send() const {
    for (const auto& m : messages)
        BroadCast::BroadcastMessage(m);
}

void ActionMemory::OnEnable() {
    _subs += BroadCast::Handle.Subscribe(this, &ActionMemory::HandleNews);
}
void ActionMemory::OnDisable() {
    _subs.Clear();
}

void ActionMemory::HandleNews(const Message& message) {
    if (message.Title() != "action report")
        return;
    if (message.Description() == "CLEAR MEMORY") {
        memory.clear();
        Count = 0;
    } else if (message.Description() == "UNDO") {
        if (memory.empty())
            return;
        // Copied out first because pop_back destroys the element. The report goes out
        // synchronously, so its handlers already find the memory without this action.
        Message undone = memory.back();
        memory.pop_back();
        BroadCast::BroadcastMessage("undo report", "", MessageContent::Own(std::move(undone)));
        --Count;
    } else {
        memory.push_back(message);
        ++Count;
    }
}

void Instructions::Add(const std::string& id, std::function<void()> action) {
    instructions[id] = std::move(action);
}

void Instructions::Execute(const std::string& id, bool logError) const {
    auto it = instructions.find(id);
    if (it != instructions.end()) {
        // A known ID with an empty action does nothing and logs nothing; the error is for unknown
        // IDs.
        if (it->second)
            it->second();
    } else if (logError) {
        Log::Raw(LogLevel::Error, Constants::GenerateError(id + " Didn't Found!"));
    }
}

const std::function<void()>& Instructions::operator[](const std::string& id) const {
    // Static, because the caller receives a reference that has to outlive this call.
    static const std::function<void()> kNone;
    auto it = instructions.find(id);
    return it != instructions.end() ? it->second : kNone;
}

void GameEvent::Happend(const std::string& message) const {
    if (OnOccure)
        OnOccure(message);
}

}  // namespace tuvelo
