/*
 * Labels that print a number from a notepad or from the game state. A broadcast note with the
 * right key is first copied into infoCenter, and UpdateCounter then reads it back from there, so
 * the label and _count share one source. Without infoCenter both stay at 0.
 */
#include "screens/widgets/CounterUI.h"

#include <charconv>

#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "platform/ui/Text.h"

namespace tuvelo {

std::string CounterUI::FloatText(float value) {
    char text[32];
    // to_chars writes no terminating zero, so the string has to end at result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

void CounterUI::OnEnable() {
    UpdateCounter();
    _subs += Notepad::Broadcast.Subscribe([this](const Note& n) { HandleNote(n); });
}

void CounterUI::OnDisable() {
    _subs.Clear();
}

void CounterUI::Update() {
    if (updateEachFrame)
        UpdateCounter();
}

void CounterUI::UpdateCounter() {
    const int x = infoCenter != nullptr ? infoCenter->GetMessageInt(key, 0) : 0;
    _count = x;
    // With coefficient 0.5 and addition 1 a note of 3 shows 2.5, while _count stays 3 for IsActive
    // and MinusOne.
    const float shown =
        changeNumber ? coefficient * static_cast<float>(x) + addition : static_cast<float>(x);
    if (counterUI != nullptr)
        counterUI->text = prefix + FloatText(shown) + postfix;
}

bool CounterUI::IsActive() {
    UpdateCounter();
    return _count > 0;
}

void CounterUI::SetNewCount(int count) {
    if (infoCenter != nullptr)
        infoCenter->Add(key, std::to_string(count), false);
    UpdateCounter();
}

void CounterUI::HandleNote(const Note& note) {
    if (note.Title() != key)
        return;
    if (infoCenter != nullptr)
        infoCenter->Add(note, false);
    UpdateCounter();
}

void LevelCounter::OnEnable() {
    GameManager* manager = GameManager::Instance();
    if (level != nullptr && manager != nullptr)
        level->text = std::to_string(manager->GetGameState().Level());
}

}  // namespace tuvelo
