#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class Image;
class Note;
class Notepad;
class Text;

/// The coin total on the main menu: the number as stored, its plate fading in to white. While
/// shown it follows announced changes of "coins" (a coin ad watched from the menu).
class MainMenuScore : public Component {
public:
    /// Where "coins" lives; not owned.
    Notepad* note = nullptr;
    /// Found among the children when not set.
    Text* _text = nullptr;
    /// The image on its own object, found when not set.
    Image* _image = nullptr;

    static constexpr float kFadeDelay = 1.0f;
    static constexpr float kFadeDuration = 2.0f;

    /// Edits the number as if it were an input field (nothing in the game calls these).
    void AddChar(char ch);
    void Backspace();
    /// Decimal digits of a positive number; 0 for 0 or less.
    static int CountLen(int number);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCoins();
    void HandleNote(const Note& note);

    TweenHandle _tween;
    Subscriptions _subs;
};

}  // namespace tuvelo
