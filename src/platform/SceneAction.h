#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace tuvelo {

/// A list of calls bound by the scene assembly (what a designer wires to a button or a
/// reaction), run in the order they were added.
template <typename... Args>
class SceneAction {
public:
    using Call = std::function<void(Args...)>;

    void AddListener(Call call) { _calls.push_back(std::move(call)); }
    void RemoveAllListeners() { _calls.clear(); }
    bool Empty() const { return _calls.empty(); }
    std::size_t Count() const { return _calls.size(); }

    void Invoke(Args... args) const {
        const auto calls = _calls;  // a call may rebind the action
        for (const auto& call : calls)
            call(args...);
    }

private:
    std::vector<Call> _calls;
};

}  // namespace tuvelo
