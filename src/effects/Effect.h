#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "core/Message.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace tuvelo {

class GameObject;

/// A named visual effect that any part of the game plays by ID, directly or by a bus message
/// whose title is the ID and whose description is the position ("x,y,z"). Its child objects
/// are the pool of ready effect objects; each one ends (deactivates) by itself.
class Effect : public Component {
public:
    /// Unique among the scene's effects; set before the effect is created.
    std::string id;

    /// Plays the effect of `id` at `position`; with `toCamera` the point moves a tenth of the
    /// way towards the main camera, and with `playRandom` 1 to 3 pool steps are taken instead
    /// of 1. An unregistered ID does nothing.
    static void Play(const std::string& id, Vector3 position, bool toCamera, bool playRandom);
    /// Plays the effect of `id` where its next pooled object already stands.
    static void Play(const std::string& id, bool playRandom);
    /// The registered effect of `id`, or none.
    static Effect* Get(const std::string& id);
    static const std::map<std::string, Effect*>& Effects();
    /// An effect played, with its ID (the trace listens).
    static Event<const std::string&> OnPlayed;

    /// The pooled objects, next to be played first.
    const std::deque<GameObject*>& PoolQueue() const { return _pool; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleNews(const Message& message);
    void PlayAt(std::optional<Vector3> position, bool toCamera, bool playRandom);

    std::deque<GameObject*> _pool;
    Subscriptions _subs;
};

}  // namespace tuvelo
