#pragma once

#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/lists/SpriteString.h"
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class Image;
class Text;

/// A picked-up item that pops in, swings to rest and shrinks away, starting the confetti
/// (the note "pick up effect" / "play confetti").
class PickUpEffect : public MonoSingleton<PickUpEffect> {
public:
    std::vector<SpriteString> pickUpEffectDatas;
    Image* pickUpImage = nullptr;
    Text* pickUpText = nullptr;
    /// Degrees of the first swing; each next one is -0.8 times the last.
    Vector3 rotateAngle{0, 0, 20};
    int periodicRepeateCount = 3;
    float growDuratoin = 0.5f;
    float rotateDuration = 0.15f;
    float shrinkDuration = 0.3f;

    bool InExecution() const { return _inExecution; }
    /// Ignored during a pop and for a name no entry has.
    void StartEffect(const std::string& name);

private:
    void Swing(int step, Vector3 angles);

    bool _inExecution = false;
    TweenHandle _grow, _swing, _shrink;
};

}  // namespace tuvelo
