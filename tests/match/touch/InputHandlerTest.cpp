/*
 * Checks that an InputHandler plays a click sound for taps outside of play and relays each
 * finger-down by whether it lands on the interface. Simulated fingers feed the Input system, the
 * game manager supplies the app state, and the silent audio service records what was played. The
 * handler's two static events show which way a touch was relayed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/AudioManager.h"
#include "audio/SoundLoader.h"
#include "core/GameManager.h"
#include "match/touch/InputHandler.h"
#include "platform/GameObject.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/input/Input.h"
#include "platform/settings/TempFolder.h"
#include "support/Finger.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

class InputHandlerTest : public test::SceneTest {
protected:
    InputHandlerTest() {
        input = scene->AddSystem(std::make_unique<Input>());
        audio = scene->AddSystem(std::make_unique<SilentAudioService>());
        finger = std::make_unique<test::Finger>(*scene, *input);
        {
            Scene::Build build(*scene);
            manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
            manager->dataFolder = folder.Path();
            sounds = scene->CreateObject("Audio Manager")->AddComponent<AudioManager>();
            // value() throws if the sounds fail to load, so a test cannot go on with an empty
            // list.
            sounds->sounds = LoadSounds(*audio).value();
            scene->CreateObject("Input Handler")->AddComponent<InputHandler>();
        }
        Frame();
    }
    // Plays are matched by clip, because that is what the service's records are compared on. The
    // total covers all plays so far, so the tests compare running sums: 2 after two taps, 3 after
    // the mouse.
    std::size_t Clicks() const {
        std::size_t count = 0;
        for (const Sound& s : sounds->Sounds()) {
            if (s.Name != "Click")
                continue;
            for (const auto& play : audio->Plays())
                count += play.settings.clip == s.Clip ? 1 : 0;
        }
        return count;
    }

    TempFolder folder;
    Input* input = nullptr;
    SilentAudioService* audio = nullptr;
    GameManager* manager = nullptr;
    AudioManager* sounds = nullptr;
    std::unique_ptr<test::Finger> finger;
};

TEST_F(InputHandlerTest, EveryTapOutsideOfPlayClicksOnceAndTapsInPlayDoNot) {
    manager->ChangeStateTo(AppState::MAIN_MENU);
    finger->Tap({100, 100}, 5);
    finger->Tap({200, 100});
    EXPECT_EQ(Clicks(), 2u);
    // A second pointer on the same Input, to show that a mouse click counts like a touch.
    test::Finger mouse(*scene, *input, test::Finger::Source::Mouse);
    mouse.Tap({100, 100});
    EXPECT_EQ(Clicks(), 3u);
    manager->ChangeStateTo(AppState::PLAY);
    finger->Tap({100, 100});
    EXPECT_EQ(Clicks(), 3u);
}

TEST_F(InputHandlerTest, FingerDownIsRelayedByWhetherItIsOverTheInterface) {
    std::vector<bool> overUi;
    auto a = InputHandler::OnClickOrTouch.Subscribe(
        [&](const GestureFinger&) { overUi.push_back(false); });
    auto b = InputHandler::OnClickOrTouchOverGUI.Subscribe(
        [&](const GestureFinger&) { overUi.push_back(true); });
    // Makes everything below y = 100 interface: the tap at (50, 50) is over it and the one at (50,
    // 500) is not, hence true and then false.
    input->SetUiHitTest([](Vector2 p) { return p.y < 100; });
    finger->Tap({50, 50});
    finger->Tap({50, 500});
    EXPECT_EQ(overUi, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace tuvelo
