#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdService.h"
#include "ads/AdsContent.h"
#include "ads/AdsScene.h"
#include "audio/AudioManager.h"
#include "audio/SoundLoader.h"
#include "core/GameManager.h"
#include "core/notepad/Note.h"
#include "core/notepad/Notepad.h"
#include "core/notepad/NotepadLoader.h"
#include "match/players/Score.h"
#include "match/scoreviews/CoverAnimation.h"
#include "platform/GameObject.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/input/Input.h"
#include "platform/services/MemoryAnalytics.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/TempFolder.h"
#include "platform/sprites/SpriteRegistry.h"
#include "platform/ui/RectTransform.h"
#include "screens/endlevel/EndLevelScreens.h"
#include "screens/menus/MenuScreens.h"
#include "screens/menus/ScoreDisplays.h"
#include "screens/switcher/SwitcherScreens.h"
#include "screens/switcher/UIController.h"
#include "support/Finger.h"
#include "support/TestScene.h"

namespace tuvelo::test {

/// An ad service whose ads are loaded or not as the test says, and which shows nothing by
/// itself: the test closes or fails the show.
class ScriptedAdService : public AdService {
public:
    bool loaded = true;
    std::vector<std::string> shown;

    bool IsShowable(const std::string&) override { return loaded; }
    void Show(const std::string& inGameID) override { shown.push_back(inGameID); }
    void FireWatch(const std::string& inGameID) { OnWatchCompleted.Raise(inGameID); }
};

/// Stands in for the level builder: from inside LOAD it changes on to MAIN_MENU, as the field
/// generator does, and counts the loads.
class LoadRelay : public Component {
public:
    int loads = 0;

protected:
    void OnEnable() override {
        _subs += GameManager::OnStateChange.Subscribe([this](AppState s) {
            if (s != AppState::LOAD)
                return;
            ++loads;
            GameManager::Instance()->ChangeStateTo(AppState::MAIN_MENU);
        });
    }
    void OnDisable() override { _subs.Clear(); }

private:
    Subscriptions _subs;
};

/// The whole screen side of the game from the shipped content: game manager, sounds, ads, the
/// switcher with every menu and end-of-level screen, the score displays, and a stand-in level
/// builder. `Launch` builds it and plays the first frame, which leaves the game in MAIN_MENU.
class MenuTest : public SceneTest {
protected:
    MenuTest() {
        input = scene->AddSystem(std::make_unique<Input>());
        audio = scene->AddSystem(std::make_unique<SilentAudioService>());
        _soundSub = AudioManager::OnSoundPlayed.Subscribe(
            [this](const std::string& name) { sounds.push_back(name); });
    }
    // The scene goes first: its components point into the content this fixture owns.
    ~MenuTest() override { scene.reset(); }

    /// The test set of ads: the virtual service, with the substitute panel for rewarded ads.
    void Launch() {
        std::unique_ptr<AdsContent> shipped =
            LoadAdsContent(DefaultAdServiceTypes(), "ads-virtual.json");
        ASSERT_NE(shipped, nullptr);
        Launch(std::move(shipped));
    }
    /// One scripted service instead.
    void LaunchWithScriptedAds() {
        auto content = std::make_unique<AdsContent>();
        content->fakeAd = false;
        auto service = std::make_shared<ScriptedAdService>();
        service->id = "scripted";
        scripted = service.get();
        content->services.Add(service);
        Launch(std::move(content));
    }

    void Launch(std::unique_ptr<AdsContent> content) {
        ads = std::move(content);
        // The consent question, over every screen on a fresh store, has been answered.
        if (!store.HasKey("gdpr accepted"))
            store.SetInt("gdpr accepted", 1);
        notepads = LoadNotepads(&store);
        ASSERT_TRUE(notepads);
        notepad = notepads->FindNotepad("main");
        auto loadedSounds = LoadSounds(*audio);
        ASSERT_TRUE(loadedSounds);
        const auto settings = LoadMenuSettings();
        ASSERT_TRUE(settings);
        {
            Scene::Build build(*scene);
            manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
            manager->dataFolder = folder.Path();
            manager->analytics = &analytics;
            auto* sound = scene->CreateObject("Audio Manager")->AddComponent<AudioManager>();
            sound->infoCenter = notepad;
            sound->sounds = std::move(*loadedSounds);
            adParts = BuildAdManager(*scene, *ads, &analytics, &sprites);
            ASSERT_TRUE(adParts);
            auto switcherBuilt = BuildSwitcherScreens(*scene, &store, &sprites);
            ASSERT_TRUE(switcherBuilt);
            switcher = std::move(*switcherBuilt);
            auto menusBuilt = BuildMenuScreens(*scene, switcher, *notepad, *settings, &sprites);
            ASSERT_TRUE(menusBuilt);
            menus = std::move(*menusBuilt);
            auto endBuilt = BuildEndLevelScreens(*scene, switcher, *notepad, *settings, &sprites);
            ASSERT_TRUE(endBuilt);
            end = std::move(*endBuilt);
            auto displays = BuildScoreDisplays(*scene, 2.0f, &sprites);
            ASSERT_TRUE(displays);
            scores = std::move(*displays);
            relay = scene->CreateObject("Level Builder")->AddComponent<LoadRelay>();
        }
        Frame();
    }

    /// Taps the middle of the widget at `path` of `layout`.
    void Tap(const UiLayout& layout, std::string_view path) {
        const UiQuad q = layout.Get<RectTransform>(path)->ScreenCorners();
        Finger finger(*scene, *input);
        finger.Tap((q[0] + q[2]) * 0.5f);
    }
    void TapAt(Vector2 screenPoint) {
        Finger finger(*scene, *input);
        finger.Tap(screenPoint);
    }
    /// A point of the open scene on the main menu: no widget that takes taps lies there.
    static constexpr Vector2 kOpenScene{270, 380};

    bool Shown(const UiLayout& layout) const { return layout.Root()->ActiveInHierarchy(); }
    int Int(const char* key) const { return notepad->GetMessageInt(key, 0); }
    int Played(const std::string& name) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    /// Brings the game from the main menu into PLAY through its start tap.
    void StartLevel() {
        TapAt(kOpenScene);
        scene->RunFor(1.0f);
    }

    TempFolder folder;
    MemorySettingsStore store;
    MemoryAnalytics analytics;
    SpriteRegistry sprites;
    Input* input = nullptr;
    SilentAudioService* audio = nullptr;
    std::optional<NotepadAssets> notepads;
    Notepad* notepad = nullptr;
    std::unique_ptr<AdsContent> ads;
    ScriptedAdService* scripted = nullptr;
    GameManager* manager = nullptr;
    std::optional<AdManagerParts> adParts;
    SwitcherScreens switcher;
    MenuScreens menus;
    EndLevelScreens end;
    ScoreDisplays scores;
    LoadRelay* relay = nullptr;
    std::vector<std::string> sounds;

private:
    Subscription _soundSub;
};

}  // namespace tuvelo::test
