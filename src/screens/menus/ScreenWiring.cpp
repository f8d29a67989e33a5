/*
 * Looks up elements by path in a layout description and, after building, hands the screen to the
 * switcher and binds its buttons and labels. HasElement and CheckElements read only the
 * UiLayoutSpec tree, so a builder can run them before any object exists. OnClick and SetText do
 * nothing when the built layout has no such component at the path.
 */
#include "screens/menus/ScreenWiring.h"

#include <string>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/switcher/SwitcherScreens.h"
#include "screens/switcher/UIController.h"

namespace tuvelo::ScreenWiring {
namespace {
// Takes one path segment per level: for "Card/Continue" it finds the child "Card" and calls itself
// on that child with "Continue". The first child with a matching name decides; a later sibling of
// the same name is not tried.
bool Has(const UiElementSpec& e, std::string_view path) {
    if (path.empty())
        return true;
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const UiElementSpec& child : e.children) {
        if (child.name == head)
            return slash == std::string_view::npos || Has(child, path.substr(slash + 1));
    }
    return false;
}
}  // namespace

bool HasElement(const UiLayoutSpec& layoutSpec, std::string_view path) {
    return Has(layoutSpec.root, path);
}

bool CheckElements(const UiLayoutSpec& layoutSpec, std::initializer_list<std::string_view> paths) {
    // A miss does not end the loop, so one run logs all the missing paths.
    bool ok = true;
    for (std::string_view path : paths) {
        if (!HasElement(layoutSpec, path)) {
            Log::Error(layoutSpec.file + ": expected an element at \"" + std::string(path) + "\"");
            ok = false;
        }
    }
    return ok;
}

UiLayout AddScreen(Scene& scene, SwitcherScreens& screens, AppState state,
                   const UiLayoutSpec& layoutSpec) {
    UiLayout layout = BuildUiLayout(scene, screens.canvas, layoutSpec);
    if (screens.controller != nullptr)
        screens.controller->uis.push_back({state, layout.Root()->GetComponent<RectTransform>()});
    layout.Root()->SetActive(false);
    return layout;
}

void OnClick(const UiLayout& layout, std::string_view path, std::function<void()> action) {
    if (auto* button = layout.Get<Button>(path))
        button->onClick.AddListener(std::move(action));
}

void SetText(const UiLayout& layout, std::string_view path, const std::string& text) {
    if (auto* label = layout.Get<Text>(path))
        label->text = text;
}

}  // namespace tuvelo::ScreenWiring
