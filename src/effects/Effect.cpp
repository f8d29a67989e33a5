/*
 * Plays pooled visual effects looked up by ID in a shared registry. Effects register on Awake and
 * leave on destruction; static calls find them there, while bus messages reach each enabled effect
 * directly. Both ways end in one method that rotates the pool, places the object, activates it and
 * announces the play.
 */
#include "effects/Effect.h"

#include "core/BroadCast.h"
#include "core/Utilities.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"

namespace tuvelo {
namespace {

std::map<std::string, Effect*>& Registry() {
    // Being local to the function, the map is built on first use, whatever the order in which
    // other statics are initialized.
    static std::map<std::string, Effect*> effects;
    return effects;
}

const StaticReset registryReset{[] {
    Registry().clear();
    Effect::OnPlayed.Clear();
}};

}  // namespace

Event<const std::string&> Effect::OnPlayed;

void Effect::Play(const std::string& id, Vector3 position, bool toCamera, bool playRandom) {
    if (Effect* effect = Get(id))
        effect->PlayAt(position, toCamera, playRandom);
}

void Effect::Play(const std::string& id, bool playRandom) {
    if (Effect* effect = Get(id))
        effect->PlayAt(std::nullopt, false, playRandom);
}

Effect* Effect::Get(const std::string& id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : it->second;
}

const std::map<std::string, Effect*>& Effect::Effects() {
    return Registry();
}

void Effect::Awake() {
    // try_emplace keeps the earlier holder of the ID. The later effect still fills its pool and
    // still answers bus messages; only lookups miss it.
    auto [it, added] = Registry().try_emplace(id, this);
    if (!added) {
        Log::Error("Effect '" + id + "' on '" + Object().Name() + "': the ID is already used by '" +
                   it->second->Object().Name() + "'; this one is not registered");
    }
    _pool.assign(Object().Children().begin(), Object().Children().end());
}

void Effect::OnEnable() {
    _subs += BroadCast::Handle.Subscribe(this, &Effect::HandleNews);
}

void Effect::OnDisable() {
    _subs.Clear();
}

void Effect::OnDestroy() {
    // The registry must never point at a destroyed effect.
    auto it = Registry().find(id);
    // An effect refused as a duplicate must not remove the entry of the one that holds the ID.
    if (it != Registry().end() && it->second == this)
        Registry().erase(it);
}

void Effect::HandleNews(const Message& message) {
    if (message.Title() != id)
        return;
    PlayAt(Utilities::DeserializeVector3(message.Description()), false, false);
}

void Effect::PlayAt(std::optional<Vector3> position, bool toCamera, bool playRandom) {
    if (_pool.empty())
        return;
    // A play without a position has no point to shift, so the camera is ignored.
    if (position && toCamera) {
        if (const Camera* main = Camera::Main(GetScene())) {
            *position = Vector3::LerpUnclamped(*position, main->GetTransform().Position(), 0.1f);
        }
    }
    const int steps = playRandom ? Random::Range(1, 4) : 1;
    GameObject* taken = nullptr;
    // Taken objects go to the back, so the pool never shrinks. With A, B, C and two steps, B is
    // played and the queue becomes C, A, B.
    for (int i = 0; i < steps; ++i) {
        taken = _pool.front();
        _pool.pop_front();
        _pool.push_back(taken);
    }
    // The object is placed before it is activated, so it does not appear at its old spot first.
    if (position)
        taken->GetTransform().SetPosition(*position);
    taken->SetActive(true);
    OnPlayed.Raise(id);
}

}  // namespace tuvelo
