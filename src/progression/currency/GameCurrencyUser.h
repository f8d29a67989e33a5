#pragma once

#include <string>

#include "core/notepad/InfoUpdater.h"
#include "platform/Component.h"

namespace tuvelo {

class Notepad;

/// A buy button that pays `price` from one note, optionally adds `amount` to another, and
/// reports the purchase on the bus ("using game currency report", `onSuccessMessage`).
class GameCurrencyUser : public Component {
public:
    Notepad* currencyNotepad = nullptr;
    std::string currencyID = "coins";
    int price = 0;
    Notepad* boughtNotepad = nullptr;
    std::string boughtID;
    int amount = 0;
    bool bought = false;
    std::string onSuccessMessage;
    /// Writing the new balance announces it.
    bool messageByNotepad = false;

    /// True when paid; too few coins plays "Faild" and changes nothing.
    bool UseBudget();
};

/// A buy button paying `buyPrice` from the note `key` of `infoCenter` for `buyCount` of the
/// note `buyItemKey`: "Get Coins" when bought, "Obstacle" when the balance is short.
class BuyByCoin : public InfoUser {
public:
    Notepad* itemNotepad = nullptr;
    std::string buyItemKey;
    int buyPrice = 0;
    int buyCount = 0;

    /// True when bought.
    bool Buy();
};

}  // namespace tuvelo
