#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class Button;
class ImageColorChanger;
class Notepad;
class Slider;
class Text;

/// Greys out the button that offers a heart while the hearts are full (5).
class HeartItemButton : public Component {
public:
    Notepad* notepad = nullptr;
    Button* button = nullptr;
    ImageColorChanger* buttonChanger = nullptr;
    Color disableColor{0.55f, 0.55f, 0.6f, 1};
    /// A rewarded-ad button on the same object decides usability itself while hearts are
    /// not full; none here.
    Component* rewardedButton = nullptr;

protected:
    void Update() override;

private:
    int _shown = -1;  // 1 full, 0 not, -1 not yet shown
};

/// Follows one combo: its count, and a slider running from full to empty over each window.
class ComboSliderUI : public Component {
public:
    Text* comboNumber = nullptr;
    std::string relatedComboID;
    Slider* combo = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleAdd(const std::string& id, float time, int count);
    void HandleReset(const std::string& id);

    TweenHandle _tween;
    Subscriptions _subs;
};

}  // namespace tuvelo
