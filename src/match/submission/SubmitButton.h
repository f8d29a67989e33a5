#pragma once

#include <string>

#include "core/Message.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class Button;
class Image;
class Player;

/// Lights up while its holder spells a dictionary word and, when tapped, hands the word to the
/// player, which scores it and removes its tiles.
class SubmitButton : public Component {
public:
    /// Raised after every accepted submission.
    static Event<> NewWordSubmitted;

    Button* button = nullptr;
    Image* buttonImage = nullptr;
    /// The image of the button's label.
    Image* persianText = nullptr;
    Color enableColor = Color::White();
    Color disableColor{1, 1, 1, 0.4f};
    std::string holderID = "player holder";
    /// Set by the assembly, or found as the scene's "Personal Player" on first use.
    Player* _player = nullptr;

    /// Bound to the button's click.
    void Submit();
    void HandleNews(const Message& message);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ChangeActivation(bool state);
    Player* FindPlayerOnTutorial();

    TweenHandle _colorTween;
    Subscriptions _subs;
};

}  // namespace tuvelo
