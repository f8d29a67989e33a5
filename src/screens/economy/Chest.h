#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "progression/chests/ChestContent.h"

namespace tuvelo {

class Button;
class ContinuesProgressBar;
class CounterUI;
class GameObject;
class Image;
class Note;
class NotepadContainer;
class Text;

/// A milestone chest: the level chest opens once for every 5 levels, any other once for every
/// 1000 of its counter. While closed it shows its progress; when a milestone was passed and
/// not yet claimed, its open layout and button. Opening gives the content of the current
/// level's turn, shows each item with the count given, and adds it to the counters.
class Chest : public Component {
public:
    /// A slot that shows one given item.
    struct ChestItem {
        Image* item = nullptr;
        Text* counter = nullptr;
        void Item(std::shared_ptr<const Sprite> sprite);
        void Count(int count);
    };

    std::string key;
    std::string leftedKey;
    Text* chestLabel = nullptr;
    CounterUI* period = nullptr;
    ContinuesProgressBar* progressBar = nullptr;
    Button* button = nullptr;
    /// Scene data that no operation uses.
    Image* buttonBackground = nullptr;
    GameObject* openLayout = nullptr;
    GameObject* closeLayout = nullptr;
    NotepadContainer* notepadContainer = nullptr;
    /// Scene data that no operation uses.
    int leftedChest = 0;
    std::vector<ChestItem> chestItems;
    /// The contents, pictures and names added as themselves; outlives the scene.
    const ChestsContent* content = nullptr;
    /// Counts this chest gives are drawn once and multiplied by it.
    int multiplier = 1;

    /// Runs with what an opening gave (the scene's celebration); optional.
    std::function<void(const std::vector<ChestGift>&)> onOpened;

    void OpenChest();
    void ReviewStateAndUpdate();
    void UpdateButton(const std::string& state);
    void UpdatePeriod();
    std::vector<ChestGift> FillChest();
    void HandleNews(const Note& info);
    bool IsOpen() const { return _open; }
    bool IsLevelChest() const { return key == "level"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int Counter(const std::string& id) const;

    bool _open = false;
    Subscriptions _subs;
};

}  // namespace tuvelo
