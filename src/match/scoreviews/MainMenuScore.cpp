/*
 * Shows the stored coin total and fades its plate in whenever the view is enabled. The text is
 * read from the notepad once on enabling and again at each broadcast note titled "coins", until
 * disabling drops the subscription. The character editing methods change only the displayed text,
 * so the next refresh overwrites their result.
 */
#include "match/scoreviews/MainMenuScore.h"

#include "audio/AudioManager.h"
#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {
namespace {
void PlayType() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("type");
}
}  // namespace

void MainMenuScore::OnEnable() {
    if (_text == nullptr)
        _text = Object().GetComponentInChildren<Text>(true);
    if (_image == nullptr)
        _image = Object().GetComponent<Image>();
    if (_image != nullptr) {
        // A fade left from an earlier activation would go on writing the colour that is reset
        // here.
        _tween.Kill();
        // Set directly because the tween waits 1 second before it starts; the plate stays
        // invisible until then and is white after 3 seconds.
        _image->color = Color::Clear();
        _tween = UiTweens::Color(Tweens(), *_image, Color::White(), kFadeDuration)
                     .SetEase(Ease::OutBack)
                     .SetDelay(kFadeDelay)
                     .SetOwner(this);
    }
    ShowCoins();
    _subs += Notepad::Broadcast.Subscribe(this, &MainMenuScore::HandleNote);
}

void MainMenuScore::OnDisable() {
    _subs.Clear();
}

void MainMenuScore::ShowCoins() {
    // "0" stands in both for a missing notepad and as the default passed for the message.
    if (_text != nullptr)
        _text->text = note != nullptr ? note->GetMessage("coins", "0") : "0";
}

void MainMenuScore::HandleNote(const Note& changed) {
    if (changed.Title() == "coins")
        ShowCoins();
}

void MainMenuScore::AddChar(char ch) {
    if (_text != nullptr)
        _text->text.push_back(ch);
    PlayType();
}

void MainMenuScore::Backspace() {
    // pop_back on an empty string is undefined, so an empty text stays as it is; the key sound
    // plays either way.
    if (_text != nullptr && !_text->text.empty())
        _text->text.pop_back();
    PlayType();
}

int MainMenuScore::CountLen(int number) {
    int digits = 0;
    // 305 goes to 30, 3 and 0, which makes three digits.
    for (; number > 0; number /= 10)
        ++digits;
    return digits;
}

}  // namespace tuvelo
