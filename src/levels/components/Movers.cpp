/*
 * Starts movement tweens when the game state becomes PLAY and converts a mover's two settings to
 * and from the text kept in a saved level. The tween handles gather in `tweens` and are killed on
 * destruction; disabling only ends the subscription to state changes.
 */
#include "levels/components/Movers.h"

#include "core/GameManager.h"
#include "core/utilities/InvariantNumber.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/tween/TransformTweens.h"

namespace tuvelo {

void MovingEnviroment::OnEnable() {
    _subs += GameManager::OnStateChange.Subscribe([this](AppState state) { OnPlayStart(state); });
}

void MovingEnviroment::OnDisable() {
    _subs.Clear();
}

void MovingEnviroment::OnDestroy() {
    for (TweenHandle& t : tweens)
        t.Kill();
    tweens.clear();
    LevelComponent::OnDestroy();
}

void MovingEnviroment::OnPlayStart(AppState state) {
    if (state != AppState::PLAY)
        return;
    tweens.push_back(
        TransformTweens::Move(Tweens(), GetTransform(), destination, duration).SetOwner(this));
}

// The number form must not depend on the locale, because a decimal comma would look like a
// separator to OnLoad.
std::string MovingEnviroment::Format(float seconds, Vector3 to) {
    using InvariantNumber::FormatFloat;
    return FormatFloat(seconds) + "|" + FormatFloat(to.x) + "," + FormatFloat(to.y) + "," +
           FormatFloat(to.z);
}

std::string MovingEnviroment::OnSave() {
    return Format(duration, destination);
}

void MovingEnviroment::OnLoad(const std::string& otherData) {
    if (otherData.empty())
        return;
    // In "2.5|1,0,-3" the bar is at 3, and the commas in the rest are at 1 and 3, which gives 2.5
    // seconds and (1, 0, -3). A missing separator leaves some values unset.
    const auto bar = otherData.find('|');
    const std::string_view text(otherData);
    std::optional<float> seconds, x, y, z;
    if (bar != std::string::npos) {
        seconds = InvariantNumber::ParseFloat(text.substr(0, bar));
        const std::string_view rest = text.substr(bar + 1);
        const auto c1 = rest.find(',');
        const auto c2 = c1 == std::string_view::npos ? c1 : rest.find(',', c1 + 1);
        if (c2 != std::string_view::npos) {
            x = InvariantNumber::ParseFloat(rest.substr(0, c1));
            y = InvariantNumber::ParseFloat(rest.substr(c1 + 1, c2 - c1 - 1));
            z = InvariantNumber::ParseFloat(rest.substr(c2 + 1));
        }
    }
    // The fields are written only after all four numbers parsed, so a bad text can never leave a
    // new duration with an old destination.
    if (!seconds || !x || !y || !z) {
        Log::Error(Object().Name() + ": extra data \"" + otherData +
                   "\" is not \"duration|x,y,z\"; the mover keeps its values");
        return;
    }
    duration = *seconds;
    destination = {*x, *y, *z};
}

void Airplane::OnPlayStart(AppState state) {
    MovingEnviroment::OnPlayStart(state);
    if (state != AppState::PLAY || popellor == nullptr)
        return;
    // An endless loop does not finish by itself. Keeping its handle in `tweens` lets the base
    // class's OnDestroy stop it.
    tweens.push_back(TransformTweens::RotateLocal(Tweens(), *popellor, {0, 270, 0}, 0.1f)
                         .SetLoops(-1, LoopType::Restart)
                         .SetOwner(this));
}

}  // namespace tuvelo
