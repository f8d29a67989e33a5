#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Message.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/SceneAction.h"

namespace tuvelo {

/// One reaction of `BroadcastInstructions`: message patterns and the actions they run.
struct MessageEvent {
    std::string id;  // a label for designers
    std::vector<Message> messages;
    std::vector<SceneAction<>> instructions;

    const Message& operator[](std::size_t index) const { return messages.at(index); }
    std::size_t Count() const { return messages.size(); }
    /// Whether any pattern, as the receiver of `Equals`, matches `message`.
    bool ContainSame(const Message& message) const;
    void Execute() const;
};

/// Maps bus messages to actions bound in the scene; only the first matching entry runs.
class BroadcastInstructions : public Component {
public:
    std::vector<MessageEvent> instuctionsList;
    /// Report messages that match no entry as a warning.
    bool log = false;

    void HandleNews(const Message& message);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscriptions _subs;
};

/// Sends a scene-configured list of messages.
class BroadcastSender : public Component {
public:
    std::vector<Message> messages;
    void Send() const;
};

/// Keeps the reported actions ("action report") for undo.
class ActionMemory : public Component {
public:
    std::vector<Message> memory;
    /// Shared by every instance.
    static int Count;

    void HandleNews(const Message& message);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscriptions _subs;
};

/// Named parameterless actions.
class Instructions : public Component {
public:
    std::map<std::string, std::function<void()>> instructions;

    void Add(const std::string& id, std::function<void()> action);
    /// Runs the action if the ID is known; otherwise logs "<ID> Didn't Found!" when asked to.
    void Execute(const std::string& id, bool logError) const;
    /// The stored action; an ID never added answers an empty action (`Execute` is the safe form).
    const std::function<void()>& operator[](const std::string& id) const;
};

/// A named event that takes one text.
struct GameEvent {
    std::string id;
    std::function<void(const std::string&)> OnOccure;

    const std::string& ID() const { return id; }
    void Happend(const std::string& message) const;
};

}  // namespace tuvelo
