#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace tuvelo {

class BuyByCoin;
class CounterUI;
class GameObject;
class Notepad;
class Text;

/// The shop screen's own behaviour: buying a heart with coins, saying why a purchase is
/// refused, and naming the heart row "full" while the hearts are.
class ShopUI : public Component {
public:
    Notepad* notepad = nullptr;
    BuyByCoin* heartBuyer = nullptr;
    Text* heartTitle = nullptr;
    /// The refusal panel and its label.
    GameObject* message = nullptr;
    Text* messageText = nullptr;
    /// Counters to show a purchase at once (a purchase is not announced).
    std::vector<CounterUI*> counters;
    float messageSeconds = 2.5f;
    /// The "+1" that pops up by the hearts whenever they grow while the shop shows (a heart
    /// bought, or one paid by an ad).
    GameObject* heartGained = nullptr;

    void BuyHeart();
    void ShowMessage(const std::string& text);

protected:
    void OnEnable() override;
    void Update() override;

private:
    Routine HideMessageAfter(float seconds);

    int _heartsSeen = 0;
};

}  // namespace tuvelo
