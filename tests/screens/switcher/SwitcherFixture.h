#pragma once

#include <map>
#include <string>

#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/settings/TempFolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/switcher/UIController.h"
#include "support/TestScene.h"

namespace tuvelo::test {

/// Changes the state from its handler when it hears `from` (a nested change).
class StateRelay : public Component {
public:
    AppState from = AppState::LOAD;
    AppState to = AppState::MAIN_MENU;

protected:
    void OnEnable() override {
        _subs += GameManager::OnStateChange.Subscribe([this](AppState s) {
            if (s == from)
                GameManager::Instance()->ChangeStateTo(to);
        });
    }
    void OnDisable() override { _subs.Clear(); }

private:
    Subscriptions _subs;
};

/// A game manager, a canvas and one full-screen root per listed state, with the switcher
/// built in the order a test asks for.
class SwitcherTest : public SceneTest {
protected:
    SwitcherTest() {
        input = scene->AddSystem(std::make_unique<Input>());
        Scene::Build build(*scene);
        manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
        manager->dataFolder = folder.Path();
        canvasObject = scene->CreateObject("Canvas");
        canvasObject->AddComponent<Canvas>();
    }

    /// A full-screen root for `state`, listed in the switcher's table.
    GameObject* Screen(AppState state) {
        GameObject* o = scene->CreateObject(EnumName(state) + " Screen", canvasObject);
        o->AddComponent<RectTransform>()->Stretch();
        screens[state] = o;
        return o;
    }

    UIController* Controller(std::initializer_list<AppState> states) {
        controller = scene->CreateObject("UI Controller")->AddComponent<UIController>();
        for (AppState s : states) {
            controller->uis.push_back({s, Screen(s)->GetComponent<RectTransform>()});
        }
        return controller;
    }

    bool Shown(AppState state) const { return screens.at(state)->ActiveSelf(); }

    TempFolder folder;
    Input* input = nullptr;
    GameManager* manager = nullptr;
    GameObject* canvasObject = nullptr;
    UIController* controller = nullptr;
    std::map<AppState, GameObject*> screens;
};

}  // namespace tuvelo::test
