/*
 * Sets up what the score view tests share: input and silent audio systems, an audio manager with
 * loaded sounds, a canvas, a notepad and a log of the sounds played. Tests build their views from
 * Widget and Label, and give them points through Display.
 */
#pragma once

#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "audio/SoundLoader.h"
#include "core/notepad/Notepad.h"
#include "match/players/Score.h"
#include "platform/GameObject.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestScene.h"

namespace tuvelo::test {

/// A canvas to put score views on, the shipped sounds, a notepad, and widgets made to order.
class ScoreViewTest : public SceneTest {
protected:
    ScoreViewTest() {
        input = scene->AddSystem(std::make_unique<Input>());
        // Must come before the audio manager below, whose sounds are loaded through it.
        audio = scene->AddSystem(std::make_unique<SilentAudioService>());
        _soundSub = AudioManager::OnSoundPlayed.Subscribe(
            [this](const std::string& name) { sounds.push_back(name); });
        Scene::Build build(*scene);
        auto* manager = scene->CreateObject("Audio Manager")->AddComponent<AudioManager>();
        manager->sounds = LoadSounds(*audio).value();
        canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
    }

    RectTransform* Widget(const std::string& name, Vector2 at, GameObject* parent = nullptr) {
        // Without a parent the widget goes straight onto the canvas.
        GameObject* o = scene->CreateObject(name, parent ? parent : canvas);
        auto* rect = o->AddComponent<RectTransform>();
        rect->anchoredPosition = at;
        return rect;
    }
    Text* Label(const std::string& name, GameObject* parent) {
        return Widget(name, {0, 0}, parent)->Object().AddComponent<Text>();
    }
    /// A registered score display with these points.
    Score* Display(const std::string& id, int value) {
        Score* score = nullptr;
        {
            Scene::Build build(*scene);
            score = scene->CreateObject(id)->AddComponent<Score>();
            // Set before the build scope closes, so the display already has its id when it is
            // activated. The order of Display calls matters to tests with equal points.
            score->id = id;
        }
        score->Value = value;  // after its activation, which starts it at 0
        return score;
    }

    Notepad notepad{"main", {}, {}, nullptr};
    Input* input = nullptr;
    SilentAudioService* audio = nullptr;
    GameObject* canvas = nullptr;
    // Names of the sounds played, oldest first.
    std::vector<std::string> sounds;

private:
    // Declared last and so destroyed first, before the list its callback writes to.
    Subscription _soundSub;
};

}  // namespace tuvelo::test
