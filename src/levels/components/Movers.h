#pragma once

#include <string>
#include <vector>

#include "core/AppState.h"
#include "levels/LevelComponent.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

/// A level component of the studio's other games that flies to `destination` over `duration`
/// seconds each time play starts. Its extra data is "duration|x,y,z" in the invariant number
/// form, for example "2.5|1,0,-3".
class MovingEnviroment : public LevelComponent, public IOtherDataContainer {
public:
    Vector3 destination;
    /// Seconds.
    float duration = 1;
    std::vector<TweenHandle> tweens;

    virtual void OnPlayStart(AppState state);
    /// An empty text leaves both values as they are; a broken one too (logged).
    void OnLoad(const std::string& otherData) override;
    std::string OnSave() override;

    /// The text form of a duration and a destination.
    static std::string Format(float seconds, Vector3 to);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Subscriptions _subs;
};

class F35 : public MovingEnviroment {};
class Carrier : public MovingEnviroment {};
/// Behaves as a mover; a class of its own for the games that tell birds apart.
class Bird : public MovingEnviroment {};

/// A mover whose propeller turns without end while it flies.
class Airplane : public MovingEnviroment {
public:
    /// The propeller; not owned.
    Transform* popellor = nullptr;
    /// Set in the editor; no operation uses them.
    int ease = 0, pathType = 0, pathMode = 0;

    void OnPlayStart(AppState state) override;
};

}  // namespace tuvelo
