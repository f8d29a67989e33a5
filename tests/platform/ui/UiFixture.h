#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Finger.h"
#include "support/TestScene.h"

namespace tuvelo::test {

/// A scene with an input of the reference size and one canvas, and a maker of widgets.
class UiTest : public SceneTest {
protected:
    UiTest() {
        input = scene->AddSystem(std::make_unique<Input>());
        canvasObject = scene->CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>();
    }

    /// A widget with an image, `size` at `position` from the parent's centre.
    RectTransform* Widget(const std::string& name, GameObject* parent, Vector2 position,
                          Vector2 size) {
        GameObject* o = scene->CreateObject(name, parent ? parent : canvasObject);
        auto* rect = o->AddComponent<RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        o->AddComponent<Image>();
        return rect;
    }

    /// A button of 200x100 canvas units at the canvas centre, counting its clicks.
    Button* CountingButton(int& clicks, const std::string& name = "Button") {
        Button* b = Widget(name, nullptr, {0, 0}, {200, 100})->Object().AddComponent<Button>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }

    Input* input = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace tuvelo::test
