/*
 * Implements the pieces the skin shop is assembled from: skin places, the pages that hold them,
 * list tabs and page dots. A page is refilled with a run of skins, and each filled place reports
 * its click to ChangeSkinUI::Choose with its index in the list. A tab announces itself through a
 * static event instead, so it needs no pointer to the shop. Unused places are hidden rather than
 * removed, and hidden is what counts as free.
 */
#include "screens/shop/SkinShopParts.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/shop/ChangeSkinUI.h"

namespace tuvelo {

Event<const std::string&> SkinTypeButton::OnClick;

namespace {
// The event is static and belongs to no single tab, so its subscribers do not go away with the
// tabs. This gives StaticReset the means to clear them.
StaticReset resetTabEvent{[] { SkinTypeButton::OnClick.Clear(); }};
}  // namespace

void ChangeSkinButton::Refill(std::int32_t onCallId, std::int32_t priceValue, bool haveBought,
                              bool achievableInChestRoom, std::shared_ptr<const Sprite> picture) {
    OnCallID = onCallId;
    if (icon != nullptr)
        icon->sprite = std::move(picture);
    if (price != nullptr)
        price->text = std::to_string(priceValue);
    if (button != nullptr)
        button->interactable = true;
    // A price of 500 shows on an unowned skin and hides once it is bought; a price of 0 is not
    // shown at all.
    const bool showPrice = priceValue != 0 && !haveBought;
    if (buyButton != nullptr)
        buyButton->Object().SetActive(showPrice);
    if (price != nullptr)
        price->Object().SetActive(showPrice);
    if (owned != nullptr)
        owned->SetActive(haveBought);
    if (unlockInChestRoom != nullptr)
        unlockInChestRoom->SetActive(achievableInChestRoom);
}

void ChangeSkinButton::Bought() {
    if (buyButton != nullptr)
        buyButton->Object().SetActive(false);
}

void ChangeSkinButton::ShowSelected(bool inUse) {
    if (selected != nullptr)
        selected->SetActive(inUse);
}

void ChangeSkinButton::OnClick() {
    if (ChangeSkinUI* ui = ChangeSkinUI::Instance())
        ui->Choose(OnCallID);
}

// Null also when the item is some other kind of LevelComponent.
ChangeSkinButton* ChangeSkinPanel::Place(int index) const {
    return dynamic_cast<ChangeSkinButton*>(Item(index));
}

// The listeners must go with the places: ReFill adds one per filled place, so a place filled twice
// would otherwise choose its skin twice per click.
void ChangeSkinPanel::DisableAllPlace() {
    for (LevelComponent* content : Contents()) {
        content->Object().SetActive(false);
        if (auto* place = dynamic_cast<ChangeSkinButton*>(content); place && place->button)
            place->button->onClick.RemoveAllListeners();
    }
}

// The vectors run in parallel, so the other three need at least as many entries as `sprites`.
void ChangeSkinPanel::ReFill(const std::vector<std::shared_ptr<const Sprite>>& sprites,
                             int startIndex, const std::vector<std::int32_t>& price,
                             const std::vector<bool>& haveBought,
                             const std::vector<bool>& achievableInChestRoom) {
    DisableAllPlace();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        ChangeSkinButton* place = Place(static_cast<int>(i));
        if (place == nullptr) {
            Log::Error("a shop page has " + std::to_string(Count()) + " places for a run of " +
                       std::to_string(sprites.size()) + " skins");
            return;
        }
        // A skin without a picture leaves its place hidden, but the places after it keep their
        // positions: with startIndex 9, place 4 still stands for skin 13.
        if (sprites[i] == nullptr)
            continue;
        place->Object().SetActive(true);
        place->Refill(startIndex + static_cast<int>(i), price[i], haveBought[i],
                      achievableInChestRoom[i], sprites[i]);
        if (place->button != nullptr)
            place->button->onClick.AddListener([place] { place->OnClick(); });
    }
}

bool ChangeSkinPanel::IsFree(int index) const {
    const LevelComponent* place = Item(index);
    return place != nullptr && !place->Object().ActiveSelf();
}

// Counts the places still free, not the total; a full page gives 0, which is what IsFull tests.
int ChangeSkinPanel::Capacity() const {
    int free = 0;
    for (int i = 0; i < Count(); ++i)
        free += IsFree(i) ? 1 : 0;
    return free;
}

int ChangeSkinPanel::FindFirstFreePlace() const {
    for (int i = 0; i < Count(); ++i) {
        if (IsFree(i))
            return i;
    }
    return -1;
}

// The event comes first because the shop's handler sets all tabs back to the plain colour. Raised
// after the tint, it would wipe out this tab's highlight.
void SkinTypeButton::Click() {
    OnClick.Raise(Text());
    SetOnClickColor();
}

void SkinTypeButton::SetOnClickColor() {
    SetColor(onClickColor);
}

void SkinTypeButton::SetColor(Color color) {
    if (image != nullptr)
        image->color = color;
}

// The class name is written as tuvelo::Text because inside this class plain Text means this
// method.
std::string SkinTypeButton::Text() const {
    const auto& children = Object().Children();
    const tuvelo::Text* label =
        children.empty() ? nullptr : children[0]->GetComponent<tuvelo::Text>();
    return label ? label->text : "";
}

// Puts the new dot one step after the last and moves the row back half a step, so the middle of
// the dots stays where it was. With a step of 26, the dots stand at 26, 52 and 78 while the row
// has moved 13, 26 and 39 to the left: the middle is at 13 each time.
void Pagination::Add() {
    if (!toggleTemplate)
        return;
    auto* rowRect = Object().GetComponent<RectTransform>();
    const auto& dots = Object().Children();
    Vector2 at{};
    if (!dots.empty()) {
        if (auto* last = dots.back()->GetComponent<RectTransform>())
            at = last->anchoredPosition;
    }
    GameObject* dot = toggleTemplate(Object());
    if (dot == nullptr)
        return;
    if (auto* rect = dot->GetComponent<RectTransform>())
        rect->anchoredPosition = at + Vector2{newToggleDistance.x, newToggleDistance.y};
    dot->SetName(std::to_string(Count()));
    if (rowRect != nullptr)
        rowRect->anchoredPosition.x -= 0.5f * newToggleDistance.x;
}

void Pagination::Add(int number) {
    for (int i = 0; i < number; ++i)
        Add();
}

void Pagination::Remove() {
    const auto& dots = Object().Children();
    if (dots.empty())
        return;
    // Undoes the half step that Add took, so adding and removing a dot leaves the row in its old
    // position.
    if (auto* rowRect = Object().GetComponent<RectTransform>())
        rowRect->anchoredPosition.x += 0.5f * newToggleDistance.x;
    GameObject* last = dots.back();
    last->SetParent(nullptr, false);  // gone from the count at once
    GetScene().Destroy(last);
}

// Asking for more dots than there are removes them all, after a warning. The number is fixed
// before the loop because Count() shrinks with each removal.
void Pagination::Remove(int number) {
    if (number > Count()) {
        Log::Warning("Bac Number. your number: " + std::to_string(number) +
                     " --- child count: " + std::to_string(Count()));
        number = Count();
    }
    for (int i = 0; i < number; ++i)
        Remove();
}

// `page` counts from 0; a page with no matching dot leaves the whole row dimmed.
void Pagination::Highlight(int page) {
    const auto& dots = Object().Children();
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (auto* image = dots[i]->GetComponent<Image>())
            image->color.a = static_cast<int>(i) == page ? 1.0f : 0.35f;
    }
}

}  // namespace tuvelo
