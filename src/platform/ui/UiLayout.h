#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/content/ContentFile.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace tuvelo {

class Scene;
class SpriteRegistry;

/// One widget of a screen layout as the content file describes it (`content/screens/`; the
/// format is in its README). Parts left out of the file are absent here.
struct UiElementSpec {
    struct ImageSpec {
        std::shared_ptr<const Sprite> sprite;
        Color color = Color::White();
        float cornerRadius = 0;
        Image::Type type = Image::Type::Simple;
        Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
        int fillOrigin = 0;
        float fillAmount = 1;
        bool raycastTarget = true;
        bool preserveAspect = false;
    };
    struct TextSpec {
        std::string text;
        float fontSize = 32;
        Color color = Color::White();
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool bold = false;
        bool wrap = true;
        bool raycastTarget = false;
    };
    struct ButtonSpec {
        bool interactable = true;
        Color normal = Color::White();
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };
    struct GroupSpec {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    struct SliderSpec {
        float value = 0;
        Slider::Direction direction = Slider::Direction::LeftToRight;
        std::string fill;    // path below this element, or ""
        std::string handle;  // path below this element, or ""
    };
    struct CanvasSpec {
        Vector2 referenceResolution{540, 960};
        int sortingOrder = 0;
    };

    std::string name;
    bool active = true;
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vector2 position{}, size{100, 100};
    float scale = 1;
    /// Degrees, counter-clockwise.
    float rotation = 0;
    std::optional<ImageSpec> image;
    std::optional<TextSpec> text;
    std::optional<ButtonSpec> button;
    std::optional<GroupSpec> group;
    std::optional<SliderSpec> slider;
    /// The root only: it becomes a canvas of its own.
    std::optional<CanvasSpec> canvas;
    std::vector<UiElementSpec> children;
};

/// A whole layout file, read and checked.
struct UiLayoutSpec {
    /// The file's name as messages give it.
    std::string file;
    UiElementSpec root;
};

/// The picture named at `reader` as "Folder/Name" below `sprites/`; null with the error recorded
/// (naming the file that is missing) when there is none.
std::shared_ptr<const Sprite> ReadSprite(const JsonReader& reader, SpriteRegistry& sprites);

/// Reads a layout; a refusal names the file, the key path and what was expected. Sprites are looked
/// up in `sprites` ("Folder/Name" below `sprites/`); a layout that names one needs it.
Result<UiLayoutSpec> ReadUiLayout(const ContentFile& file, SpriteRegistry* sprites);
/// Loads `screens/<name>.json` below the content folder; a broken file is logged once and
/// gives none.
std::optional<UiLayoutSpec> LoadUiLayout(std::string_view name, SpriteRegistry* sprites,
                                         const std::filesystem::path& root = DefaultContentDir());

/// The widgets built from a layout, found by their path of names below the root
/// ("Panel/Close"; "" is the root).
class UiLayout {
public:
    GameObject* Root() const { return _root; }
    bool IsValid() const { return _root != nullptr; }
    /// The object at `path`, or none (logged with the file's name).
    GameObject* Find(std::string_view path) const;
    /// The component of type T on the object at `path`, or none (logged).
    template <typename T>
    T* Get(std::string_view path) const {
        GameObject* o = Find(path);
        T* t = o ? o->GetComponent<T>() : nullptr;
        if (o && !t)
            Missing(path, "the component asked for");
        return t;
    }
    const std::string& File() const { return _file; }

private:
    friend UiLayout BuildUiLayout(Scene&, GameObject*, const UiLayoutSpec&);
    void Missing(std::string_view path, std::string_view what) const;

    std::string _file;
    GameObject* _root = nullptr;
    std::map<std::string, GameObject*, std::less<>> _objects;
};

/// Builds the layout's widgets under `parent` (a canvas or a widget; none for a layout that
/// is a canvas itself). Inside one scene build, so every widget wakes with its values set.
UiLayout BuildUiLayout(Scene& scene, GameObject* parent, const UiLayoutSpec& layoutSpec);

}  // namespace tuvelo
