#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

#include "core/AppState.h"
#include "platform/ui/UiLayout.h"

namespace tuvelo {

struct SwitcherScreens;

/// Helpers the screen builders share: check a layout before anything is built, put it on the
/// screens' canvas as a state's screen, and bind its buttons.
namespace ScreenWiring {

/// Whether the layout has an element at `path` ("Card/Continue"; "" is the root).
bool HasElement(const UiLayoutSpec& layoutSpec, std::string_view path);
/// False when any path is missing, each logged as "<file>: expected an element at "<path>"".
bool CheckElements(const UiLayoutSpec& layoutSpec, std::initializer_list<std::string_view> paths);
/// Builds the layout on the screens' canvas as the screen of `state`, hidden until it comes.
UiLayout AddScreen(Scene& scene, SwitcherScreens& screens, AppState state,
                   const UiLayoutSpec& layoutSpec);
/// Runs `action` on clicks of the button at `path`.
void OnClick(const UiLayout& layout, std::string_view path, std::function<void()> action);
/// The text of the label at `path`, when there is one.
void SetText(const UiLayout& layout, std::string_view path, const std::string& text);

}  // namespace ScreenWiring
}  // namespace tuvelo
