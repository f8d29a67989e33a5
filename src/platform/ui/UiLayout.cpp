/*
 * Turns a screen layout in JSON into live scene objects, in two stages. ElementReader walks the
 * JSON recursively and fills a tree of UiElementSpec without touching the scene, so a refused file
 * leaves nothing half built. BuildElement then walks that tree, creates one object per element and
 * records it under its path of names. Both stages handle an element's children before its slider,
 * because a slider names its parts by paths below itself. UiLayout keeps the recorded paths for
 * later lookups.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/sprites/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace tuvelo {
namespace {

// Limits the direct children of one element; the whole tree has its own limit below.
constexpr std::size_t kMaxChildren = 256;
/// Far beyond any screen; it stops a runaway file before it fills the scene.
constexpr std::size_t kMaxElements = 4096;
// The default bound, in both directions, for numbers that have no tighter range of their own.
constexpr float kMaxCoordinate = 100000;

// A named shorthand for the four anchor numbers, which are fractions of the parent's rectangle.
struct Anchors {
    std::string_view name;
    std::array<float, 4> values;  // min x, min y, max x, max y
};
// Where minimum and maximum are equal on an axis, the element is pinned to a point there; where
// they differ, it stretches. "top-stretch" {0, 1, 1, 1} runs from 0 to 1 in x and stays at the top
// edge in y. The names also go into the error message, in this order.
constexpr Anchors kAnchorPresets[] = {
    {"center", {0.5f, 0.5f, 0.5f, 0.5f}},
    {"top", {0.5f, 1, 0.5f, 1}},
    {"bottom", {0.5f, 0, 0.5f, 0}},
    {"left", {0, 0.5f, 0, 0.5f}},
    {"right", {1, 0.5f, 1, 0.5f}},
    {"top-left", {0, 1, 0, 1}},
    {"top-right", {1, 1, 1, 1}},
    {"bottom-left", {0, 0, 0, 0}},
    {"bottom-right", {1, 0, 1, 0}},
    {"stretch", {0, 0, 1, 1}},
    {"top-stretch", {0, 1, 1, 1}},
    {"middle-stretch", {0, 0.5f, 1, 0.5f}},
    {"bottom-stretch", {0, 0, 1, 0}},
    {"left-stretch", {0, 0, 0, 1}},
    {"center-stretch", {0.5f, 0, 0.5f, 1}},
    {"right-stretch", {1, 0, 1, 1}},
};

// The words a file may use for "align"; the error message for an unknown word is built from this
// table too.
constexpr std::pair<std::string_view, TextAnchor> kAlignments[] = {
    {"top-left", TextAnchor::UpperLeft},      {"top", TextAnchor::UpperCenter},
    {"top-right", TextAnchor::UpperRight},    {"left", TextAnchor::MiddleLeft},
    {"center", TextAnchor::MiddleCenter},     {"right", TextAnchor::MiddleRight},
    {"bottom-left", TextAnchor::LowerLeft},   {"bottom", TextAnchor::LowerCenter},
    {"bottom-right", TextAnchor::LowerRight},
};

// A missing key is no error and gives the fallback, which is not checked against the range. A key
// that is present has to hold a number from min to max. The helpers below treat missing keys the
// same way.
float OptFloat(const JsonReader& r, std::string_view key, float fallback,
               float min = -kMaxCoordinate, float max = kMaxCoordinate) {
    return r.Has(key) ? r.Member(key).Float(min, max) : fallback;
}
bool OptBool(const JsonReader& r, std::string_view key, bool fallback) {
    return r.Has(key) ? r.Member(key).Bool() : fallback;
}
Color OptColor(const JsonReader& r, std::string_view key, Color fallback) {
    return r.Has(key) ? r.Member(key).Color() : fallback;
}
std::string OptString(const JsonReader& r, std::string_view key) {
    return r.Has(key) ? r.Member(key).String() : std::string();
}

// Takes an array of exactly two numbers and checks both against the same range; with any other
// count the result is a zero vector.
Vector2 ReadVector2(const JsonReader& r, float min = -kMaxCoordinate, float max = kMaxCoordinate) {
    if (r.Array(2, 2) != 2)
        return {};
    return {r.Index(0).Float(min, max), r.Index(1).Float(min, max)};
}

/// Reads one element tree; the first error stays in the reader's shared state.
class ElementReader {
public:
    // The registry is borrowed and may be null, as long as the layout names no picture.
    explicit ElementReader(SpriteRegistry* sprites) : _sprites(sprites) {}

    // Reads an element and, through ReadChildren, all that lies below it. After an error the spec
    // that comes back may be half filled, so the caller has to test the reader before using it.
    UiElementSpec Read(const JsonReader& r, bool isRoot) {
        UiElementSpec e;
        // Counted before anything is read, over the whole tree and with the root included: element
        // 4096 still passes and the next one fails.
        if (++_count > kMaxElements) {
            r.Fail("expected at most " + std::to_string(kMaxElements) + " elements in a layout");
            return e;
        }
        if (!r.OnlyMembers({"name", "active", "rect", "image", "text", "button", "group", "slider",
                            "canvas", "children"})) {
            return e;
        }
        e.name = r.Member("name").String();
        // Paths join names with "/", so a slash inside a name would make a path ambiguous, and an
        // empty name would give a path such as "Panel/".
        if (r.IsValid() && (e.name.empty() || e.name.find('/') != std::string::npos)) {
            r.Member("name").Fail("expected a name, not empty and without \"/\"");
        }
        e.active = OptBool(r, "active", true);
        if (r.Has("rect"))
            ReadRect(r.Member("rect"), e);
        if (r.Has("image"))
            e.image = ReadImage(r.Member("image"));
        if (r.Has("text"))
            e.text = ReadText(r.Member("text"));
        if (r.Has("button"))
            e.button = ReadButton(r.Member("button"));
        if (r.Has("group"))
            e.group = ReadGroup(r.Member("group"));
        if (r.Has("canvas")) {
            // A nested canvas is still read after this failure, but its values go nowhere, since
            // the recorded error makes ReadUiLayout refuse the file.
            if (!isRoot)
                r.Member("canvas").Fail("expected a canvas only on the layout's root");
            e.canvas = ReadCanvas(r.Member("canvas"));
        }
        if (r.Has("children"))
            ReadChildren(r.Member("children"), e);
        // Has to come after the children: the slider's paths are checked against e.children, which
        // would still be empty earlier.
        if (r.Has("slider"))
            e.slider = ReadSlider(r.Member("slider"), e);
        return e;
    }

private:
    static void ReadRect(const JsonReader& rect, UiElementSpec& e) {
        if (!rect.OnlyMembers({"anchors", "pivot", "pos", "size", "scale", "rotation"}))
            return;
        if (rect.Has("anchors"))
            ReadAnchors(rect.Member("anchors"), e);
        // Without a pivot the middle of the anchors is taken, so the anchors must be read first.
        // "top-right" gives (1, 1), which puts the element's own top right corner at the parent's;
        // "bottom-stretch" gives (0.5, 0).
        e.pivot = rect.Has("pivot") ? ReadVector2(rect.Member("pivot"), -10, 10)
                                    : (e.anchorMin + e.anchorMax) * 0.5f;
        e.position = rect.Has("pos") ? ReadVector2(rect.Member("pos")) : Vector2{};
        // A stretched side takes its parent's length; a fixed one a default 100 units.
        const Vector2 defaultSize{e.anchorMin.x == e.anchorMax.x ? 100.0f : 0.0f,
                                  e.anchorMin.y == e.anchorMax.y ? 100.0f : 0.0f};
        // With "left-stretch" the default is 100 by 0: x is pinned at 0, while y runs from 0 to 1.
        e.size = rect.Has("size") ? ReadVector2(rect.Member("size")) : defaultSize;
        // Zero is allowed, but a negative scale is not, so a file can't mirror a widget this way.
        e.scale = OptFloat(rect, "scale", 1, 0, 100);
        e.rotation = OptFloat(rect, "rotation", 0, -3600, 3600);
    }

    static void ReadAnchors(const JsonReader& r, UiElementSpec& e) {
        std::array<float, 4> v{};
        // A string picks a preset; anything else has to be an array of four numbers. The null test
        // comes first because Node() is dereferenced right after it.
        if (r.Node() && r.Node()->is_string()) {
            const std::string name = r.String();
            const auto* preset = std::find_if(std::begin(kAnchorPresets), std::end(kAnchorPresets),
                                              [&](const Anchors& a) { return a.name == name; });
            if (preset == std::end(kAnchorPresets)) {
                std::string names;
                // Collected from the table, so a new preset shows up in the message by itself.
                for (const Anchors& a : kAnchorPresets) {
                    names += (names.empty() ? "" : ", ") + std::string(a.name);
                }
                r.Fail("expected anchors as 4 numbers or one of " + names);
                return;
            }
            v = preset->values;
        } else {
            if (r.Array(4, 4) != 4)
                return;
            for (std::size_t i = 0; i < 4; ++i)
                v[i] = r.Index(i).Float(0, 1);
            // Equal values are fine, as they pin the axis. The test waits for a valid reader, so
            // that it compares numbers that were really read.
            if (r.IsValid() && (v[0] > v[2] || v[1] > v[3])) {
                r.Fail("expected the minimum anchors (first two) not above the maximum ones");
                return;
            }
        }
        e.anchorMin = {v[0], v[1]};
        e.anchorMax = {v[2], v[3]};
    }

    // Not static like most readers here, because the picture lookup needs the registry.
    UiElementSpec::ImageSpec ReadImage(const JsonReader& r) {
        UiElementSpec::ImageSpec s;
        if (!r.OnlyMembers({"sprite", "color", "radius", "fill", "fillMethod", "fillOrigin",
                            "raycast", "preserveAspect"})) {
            return s;
        }
        if (r.Has("sprite"))
            s.sprite = ReadSprite(r.Member("sprite"));
        s.color = OptColor(r, "color", Color::White());
        s.cornerRadius = OptFloat(r, "radius", 0, 0, 10000);
        // The key's presence alone makes the image a filled one, even with the value 1. A
        // "fillMethod" or "fillOrigin" without "fill" is stored but leaves the type Simple.
        if (r.Has("fill")) {
            s.type = Image::Type::Filled;
            s.fillAmount = r.Member("fill").Float(0, 1);
        }
        if (r.Has("fillMethod")) {
            const std::string method = r.Member("fillMethod").String();
            if (method == "vertical") {
                s.fillMethod = Image::FillMethod::Vertical;
            } else if (method != "horizontal" && r.IsValid()) {
                r.Member("fillMethod").Fail("expected \"horizontal\" or \"vertical\"");
            }
        }
        s.fillOrigin = r.Has("fillOrigin") ? r.Member("fillOrigin").Int(0, 1) : 0;
        s.raycastTarget = OptBool(r, "raycast", true);
        s.preserveAspect = OptBool(r, "preserveAspect", false);
        return s;
    }

    std::shared_ptr<const Sprite> ReadSprite(const JsonReader& r) {
        // Without a registry a layout can still be read for its structure, but naming a picture is
        // an error and not a silent gap.
        if (!_sprites) {
            r.Fail("expected no picture: this layout is read without the sprite folders");
            return nullptr;
        }
        // The namespace is spelled out because inside the class the plain name would find this
        // member function.
        return tuvelo::ReadSprite(r, *_sprites);
    }

    static UiElementSpec::TextSpec ReadText(const JsonReader& r) {
        UiElementSpec::TextSpec s;
        if (!r.OnlyMembers({"string", "size", "color", "align", "bold", "wrap", "raycast"})) {
            return s;
        }
        s.text = OptString(r, "string");
        s.fontSize = OptFloat(r, "size", 32, 1, 1000);
        s.color = OptColor(r, "color", Color::White());
        if (r.Has("align")) {
            const std::string align = r.Member("align").String();
            // An absent "align" skips the search and keeps the spec's default, the middle centre.
            const auto* found = std::find_if(std::begin(kAlignments), std::end(kAlignments),
                                             [&](const auto& a) { return a.first == align; });
            if (found != std::end(kAlignments)) {
                s.alignment = found->second;
            } else if (r.IsValid()) {
                std::string names;
                for (const auto& a : kAlignments) {
                    names += (names.empty() ? "" : ", ") + std::string(a.first);
                }
                r.Member("align").Fail("expected one of " + names);
            }
        }
        s.bold = OptBool(r, "bold", false);
        s.wrap = OptBool(r, "wrap", true);
        // Off by default, unlike an image, so a label lets a tap through to the picture under it.
        s.raycastTarget = OptBool(r, "raycast", false);
        return s;
    }

    static UiElementSpec::ButtonSpec ReadButton(const JsonReader& r) {
        UiElementSpec::ButtonSpec s;
        if (!r.OnlyMembers({"interactable", "normal", "pressed", "disabled"}))
            return s;
        s.interactable = OptBool(r, "interactable", true);
        // The fallbacks are the values the spec starts with, so the default colours are kept in
        // one place, the struct itself.
        s.normal = OptColor(r, "normal", s.normal);
        s.pressed = OptColor(r, "pressed", s.pressed);
        s.disabled = OptColor(r, "disabled", s.disabled);
        return s;
    }

    static UiElementSpec::GroupSpec ReadGroup(const JsonReader& r) {
        UiElementSpec::GroupSpec s;
        if (!r.OnlyMembers({"alpha", "interactable", "blocksRaycasts"}))
            return s;
        s.alpha = OptFloat(r, "alpha", 1, 0, 1);
        s.interactable = OptBool(r, "interactable", true);
        s.blocksRaycasts = OptBool(r, "blocksRaycasts", true);
        return s;
    }

    static UiElementSpec::CanvasSpec ReadCanvas(const JsonReader& r) {
        UiElementSpec::CanvasSpec s;
        if (!r.OnlyMembers({"reference", "order"}))
            return s;
        // The lower bound of 1 keeps both sides of the reference resolution above zero.
        if (r.Has("reference"))
            s.referenceResolution = ReadVector2(r.Member("reference"), 1, 100000);
        s.sortingOrder = r.Has("order") ? r.Member("order").Int(-32768, 32767) : 0;
        return s;
    }

    // Stops at the first error, so a broken child is neither compared nor stored.
    void ReadChildren(const JsonReader& r, UiElementSpec& e) {
        const std::size_t count = r.Array(kMaxChildren);
        for (std::size_t i = 0; i < count && r.IsValid(); ++i) {
            UiElementSpec child = Read(r.Index(i), false);
            if (!r.IsValid())
                return;
            // Siblings need different names because a path must lead to one object. Two children
            // called "Row" under one parent are refused, while the same name under different
            // parents is fine.
            for (const UiElementSpec& sibling : e.children) {
                if (sibling.name == child.name) {
                    r.Index(i).Member("name").Fail("expected a name that no sibling has");
                    return;
                }
            }
            e.children.push_back(std::move(child));
        }
    }

    // Expects e.children to be complete, since the paths are looked up there.
    static UiElementSpec::SliderSpec ReadSlider(const JsonReader& r, const UiElementSpec& e) {
        UiElementSpec::SliderSpec s;
        if (!r.OnlyMembers({"value", "direction", "fill", "handle"}))
            return s;
        s.value = OptFloat(r, "value", 0, 0, 1);
        if (r.Has("direction")) {
            const std::string d = r.Member("direction").String();
            if (d == "vertical") {
                s.direction = Slider::Direction::BottomToTop;
            } else if (d != "horizontal" && r.IsValid()) {
                r.Member("direction").Fail("expected \"horizontal\" or \"vertical\"");
            }
        }
        // Both paths follow the same rule: absent or empty means the slider has no such part, and
        // any other text must lead to an element below the slider.
        for (auto [key, out] : {std::pair{"fill", &s.fill}, std::pair{"handle", &s.handle}}) {
            *out = OptString(r, key);
            if (!out->empty() && r.IsValid() && !HasPath(e, *out)) {
                r.Member(key).Fail("expected the path of an element below this one");
            }
        }
        return s;
    }

    // Follows the path one name at a time. For "Area/Fill" it finds the child "Area" and searches
    // that for "Fill". The first match decides, with no need to go back, because sibling names are
    // unique. A trailing slash leaves an empty name, which no child has.
    static bool HasPath(const UiElementSpec& e, std::string_view path) {
        const std::size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        for (const UiElementSpec& child : e.children) {
            if (child.name != head)
                continue;
            return slash == std::string_view::npos || HasPath(child, path.substr(slash + 1));
        }
        return false;
    }

    SpriteRegistry* _sprites;
    // Runs over one layout, as ReadUiLayout makes a new reader for each file.
    std::size_t _count = 0;
};

// Scale is the same in x and y, and rotation turns about z, so the widget stays flat in the canvas
// plane.
void ApplyRect(RectTransform& rect, const UiElementSpec& e) {
    rect.anchorMin = e.anchorMin;
    rect.anchorMax = e.anchorMax;
    rect.pivot = e.pivot;
    rect.anchoredPosition = e.position;
    rect.sizeDelta = e.size;
    Transform& t = rect.GetTransform();
    t.SetLocalScale({e.scale, e.scale, 1});
    t.SetLocalEulerAngles({0, 0, e.rotation});
}

// The components get their values after they are added, which relies on the scene build opened in
// BuildUiLayout to hold back their waking.
void AddWidgets(GameObject& o, const UiElementSpec& e) {
    if (e.image) {
        auto* image = o.AddComponent<Image>();
        image->sprite = e.image->sprite;
        image->color = e.image->color;
        image->cornerRadius = e.image->cornerRadius;
        image->type = e.image->type;
        image->fillMethod = e.image->fillMethod;
        image->fillOrigin = e.image->fillOrigin;
        image->SetFillAmount(e.image->fillAmount);
        image->raycastTarget = e.image->raycastTarget;
        image->preserveAspect = e.image->preserveAspect;
    }
    if (e.text) {
        auto* text = o.AddComponent<Text>();
        text->text = e.text->text;
        text->fontSize = e.text->fontSize;
        text->color = e.text->color;
        text->alignment = e.text->alignment;
        text->bold = e.text->bold;
        text->wrap = e.text->wrap;
        text->raycastTarget = e.text->raycastTarget;
    }
    if (e.button) {
        auto* button = o.AddComponent<Button>();
        button->interactable = e.button->interactable;
        button->normalColor = e.button->normal;
        button->pressedColor = e.button->pressed;
        button->disabledColor = e.button->disabled;
    }
    if (e.group) {
        auto* group = o.AddComponent<CanvasGroup>();
        group->alpha = e.group->alpha;
        group->interactable = e.group->interactable;
        group->blocksRaycasts = e.group->blocksRaycasts;
    }
}

}  // namespace

// Splits at the last slash, so folders may be nested: "Icons/Small/Star" is looked up as "Star" in
// "Icons/Small".
std::shared_ptr<const Sprite> ReadSprite(const JsonReader& reader, SpriteRegistry& sprites) {
    const std::string path = reader.String();
    if (!reader.IsValid())
        return nullptr;
    const std::size_t slash = path.rfind('/');
    // Refuses "Star", "/Star" and "Icons/", which lack a folder or a name.
    if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) {
        reader.Fail("expected a picture as \"Folder/Name\" below sprites/");
        return nullptr;
    }
    auto sprite = sprites.Find(path.substr(0, slash), path.substr(slash + 1));
    if (!sprite)
        reader.Fail("expected the picture sprites/" + path +
                    ".png, which is missing or unreadable");
    return sprite;
}

Result<UiLayoutSpec> ReadUiLayout(const ContentFile& file, SpriteRegistry* sprites) {
    if (!file.IsValid())
        return Failure{file.Error()};
    const JsonReader r = file.Reader();
    UiLayoutSpec layoutSpec;
    layoutSpec.file = file.Name();
    ElementReader reader(sprites);
    layoutSpec.root = reader.Read(r, true);
    // The nested readers share their error state with r, so this one test covers the whole tree,
    // and a half-filled root is dropped here.
    if (!r.IsValid())
        return Failure{r.Error()};
    return layoutSpec;
}

std::optional<UiLayoutSpec> LoadUiLayout(std::string_view name, SpriteRegistry* sprites,
                                         const std::filesystem::path& root) {
    return LoadContentFile("screens/" + std::string(name) + ".json", root,
                           [&](const ContentFile& file) { return ReadUiLayout(file, sprites); });
}

namespace {

// Creates the object before its children, which need it as their parent, and fills `objects` on
// the way down. The root's path is empty.
GameObject* BuildElement(Scene& scene, GameObject* parent, const UiElementSpec& e,
                         const std::string& path,
                         std::map<std::string, GameObject*, std::less<>>& objects) {
    GameObject* o = scene.CreateObject(e.name, parent);
    objects[path] = o;
    if (e.canvas) {
        auto* canvas = o->AddComponent<Canvas>();
        canvas->referenceResolution = e.canvas->referenceResolution;
        canvas->sortingOrder = e.canvas->sortingOrder;
    }
    ApplyRect(*o->AddComponent<RectTransform>(), e);
    AddWidgets(*o, e);
    for (const UiElementSpec& child : e.children) {
        // The root adds no leading slash, so its child is found as "Panel" and not as "/Panel".
        BuildElement(scene, o, child, path.empty() ? child.name : path + "/" + child.name, objects);
    }
    // Waits until the children are built, because its two parts are looked up among them in
    // `objects`.
    if (e.slider) {
        auto* slider = o->AddComponent<Slider>();
        slider->direction = e.slider->direction;
        const std::string prefix = path.empty() ? "" : path + "/";
        // Turns a path below this element into one below the root. The test for an empty path
        // matters on the root: its prefix is empty too, so the search would find the root itself
        // and make it the slider's part.
        auto rectAt = [&](const std::string& sub) -> RectTransform* {
            auto it = objects.find(prefix + sub);
            return sub.empty() || it == objects.end() ? nullptr
                                                      : it->second->GetComponent<RectTransform>();
        };
        slider->fillRect = rectAt(e.slider->fill);
        slider->handleRect = rectAt(e.slider->handle);
        // Set last, when the direction and both parts are in place.
        slider->SetValueWithoutNotify(e.slider->value);
    }
    // Switched off after the whole branch is built; the children keep the active flags of their
    // own specs.
    if (!e.active)
        o->SetActive(false);
    return o;
}

}  // namespace

UiLayout BuildUiLayout(Scene& scene, GameObject* parent, const UiLayoutSpec& layoutSpec) {
    UiLayout layout;
    layout._file = layoutSpec.file;
    // Has to live until the whole tree is built, so it is opened before the first object is
    // created.
    Scene::Build build(scene);
    layout._root = BuildElement(scene, parent, layoutSpec.root, "", layout._objects);
    return layout;
}

// Searches the paths recorded at build time, so renaming or moving a widget later doesn't change
// its path, and widgets added later are not found. A destroyed widget counts as missing.
GameObject* UiLayout::Find(std::string_view path) const {
    auto it = _objects.find(path);
    if (it != _objects.end() && !it->second->IsDestroyed())
        return it->second;
    Missing(path, "an element");
    return nullptr;
}

// Shared by Find and Get, so both name the layout file and the path in the same form.
void UiLayout::Missing(std::string_view path, std::string_view what) const {
    Log::Error(_file + ": expected " + std::string(what) + " at \"" + std::string(path) + "\"");
}

}  // namespace tuvelo
