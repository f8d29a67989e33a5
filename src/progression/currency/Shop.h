#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

class Notepad;

/// Pays the rewarded ads "get more heart" (+1 "hearts"), "get more coin" (+10 "coins") and
/// "get more star" (+100 "stars"), announced, while it is active.
class Shop : public Component {
public:
    Notepad* notepad = nullptr;

    void HandleWatchComplete(const std::string& placement);
    /// A development aid: acts as a watched "get more heart".
    void Test() { HandleWatchComplete("get more heart"); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine RefreshHearts();

    Subscriptions _subs;
};

}  // namespace tuvelo
