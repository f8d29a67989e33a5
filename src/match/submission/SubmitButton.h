#pragma once

#include <string>
#include <vector>

#include "core/Message.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class Button;
class Graphic;
class Image;
class Player;

/// Lights up while its holder spells a dictionary word and, when tapped, hands the word to the
/// player, which scores it and removes its tiles. A tap while it is dark shakes the holder's
/// tiles with the refusal sound, so the player sees that the row is no word yet.
class SubmitButton : public Component {
public:
    /// Raised after every accepted submission.
    static Event<> NewWordSubmitted;

    Button* button = nullptr;
    Image* buttonImage = nullptr;
    /// The button's label (a picture or a text).
    Graphic* persianText = nullptr;
    Color enableColor = Color::White();
    Color disableColor{1, 1, 1, 0.4f};
    /// The label's own colours: a label tinted like its plate cannot be read.
    Color labelEnableColor = Color::Black();
    Color labelDisableColor{0.5f, 0.5f, 0.5f, 1};
    std::string holderID = "player holder";
    /// Set by the assembly, or found as the scene's "Personal Player" on first use.
    Player* _player = nullptr;

    static constexpr float kShakeSeconds = 0.4f;

    /// Bound to the button's click.
    void Submit();
    /// Bound to a tap while the button is dark.
    void RefuseTap();
    void HandleNews(const Message& message);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ChangeActivation(bool state);
    Player* FindPlayerOnTutorial();

    TweenHandle _colorTween;
    std::vector<TweenHandle> _shakes;
    Subscriptions _subs;
};

}  // namespace tuvelo
