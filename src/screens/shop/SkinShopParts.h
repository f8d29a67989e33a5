#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/Container.h"
#include "levels/LevelComponent.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace tuvelo {

class Button;
class GameObject;
class Image;
class Text;
struct Sprite;

/// One skin place of a shop page: its picture, its price badge and its markers.
class ChangeSkinButton : public LevelComponent {
public:
    /// The skin's index in its list.
    std::int32_t OnCallID = 0;
    Image* buyButton = nullptr;  ///< the price badge
    Image* icon = nullptr;
    Text* price = nullptr;
    GameObject* unlockInChestRoom = nullptr;
    /// Shown on owned skins, and the frame of the skin in use (our own markers).
    GameObject* owned = nullptr;
    GameObject* selected = nullptr;
    Button* button = nullptr;

    void Refill(std::int32_t onCallId, std::int32_t priceValue, bool haveBought,
                bool achievableInChestRoom, std::shared_ptr<const Sprite> picture);
    void Bought();
    void ShowSelected(bool inUse);
    /// The place's click: choose this skin on the shop screen.
    void OnClick();
};

/// A shop page: a container whose contents are its skin places.
class ChangeSkinPanel : public Container {
public:
    /// Hides every place and drops the click listeners added at run time, then fills one place
    /// per skin of the run that has a picture.
    void ReFill(const std::vector<std::shared_ptr<const Sprite>>& sprites, int startIndex,
                const std::vector<std::int32_t>& price, const std::vector<bool>& haveBought,
                const std::vector<bool>& achievableInChestRoom);
    void DisableAllPlace();
    bool IsFree(int index) const;
    int Capacity() const;
    bool IsFull() const { return Capacity() == 0; }
    /// The first free place, or -1.
    int FindFirstFreePlace() const;
    ChangeSkinButton* Place(int index) const;
};

/// One tab of the shop: a skin list's name.
class SkinTypeButton : public Component {
public:
    /// Raised with the tab's label when a tab is touched.
    static Event<const std::string&> OnClick;

    Color onClickColor{1.0f, 0.81f, 0.29f, 1};
    Image* image = nullptr;

    void Click();
    void SetOnClickColor();
    void SetColor(Color color);
    /// The text of the label on its first child.
    std::string Text() const;
    Color OnClickColor() const { return onClickColor; }
};

/// The row of page dots, kept centred as dots come and go.
class Pagination : public Component {
public:
    /// Canvas units from one dot to the next.
    Vector3 newToggleDistance{26, 0, 0};
    /// Builds one dot under the row.
    std::function<GameObject*(GameObject& parent)> toggleTemplate;

    int Count() const { return static_cast<int>(Object().ChildCount()); }
    void Add();
    void Add(int number);
    void Remove();
    void Remove(int number);
    void RemoveAll() { Remove(Count()); }
    /// Lights the dot of the page in view (our own addition: the dots say where you are).
    void Highlight(int page);
};

}  // namespace tuvelo
