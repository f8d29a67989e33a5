#pragma once

#include <deque>
#include <optional>
#include <string>

#include "core/lists/ListPlayer.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class GameObject;
class Note;

/// A pooled effect placed by a note: a note whose title is `id` carries a position ("x,y,z");
/// `delay` seconds later the next child stands there, activated with its own children.
class InGameEffect : public Component {
public:
    std::string id;
    float delay = 0;

    void On(Vector3 destination);
    const ListPlayer<GameObject*>& ChildsPlayer() const { return _childsPlayer; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleNote(const Note& note);
    Routine PlaceAfterDelay(Vector3 destination);

    ListPlayer<GameObject*> _childsPlayer{true};
    Subscriptions _subs;
};

/// A shrinking pop-up ("+1"): each activation shows it at `displacement` at full size, then it
/// shrinks away while it drifts, and hides itself after `duration`. A widget pops up where it
/// was laid out instead and drifts by `displacement` canvas units.
class OnePlusEffect : public Component {
public:
    float duration = 0.6f;
    Vector3 displacement{0, 1, 0};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine HideAfter(float seconds);

    std::optional<Vector2> _rest;  ///< A widget's laid-out place, taken at its first pop.
};

/// Smoke that comes forward 3 units and goes back (nothing in the game starts it).
class SmokeController : public Component {
public:
    GameObject* smokeEffect = nullptr;

    void StartEffect();
    void DoneEffect();

protected:
    void Awake() override;

private:
    Vector3 _start{};
    TweenHandle _tween;
};

/// Tire marks: a pool of copies of a template under a parent of its own, refilled on each
/// loaded level; placing a mark does nothing.
class TireEffect : public Component {
public:
    static constexpr int kPoolSize = 2000;
    /// The registered template the pool copies.
    std::string templateName;
    float disablerDelay = 0;

    void HandleLevelLoaded(int levelNumber);
    void EffectOn(Vector3 /*position*/, Vector3 /*rotation*/) {}
    const std::deque<GameObject*>& Pool() const { return _pool; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    GameObject* _parent = nullptr;
    std::deque<GameObject*> _pool;
    Subscriptions _subs;
};

}  // namespace tuvelo
