/*
 * Runs components that react to something outside themselves: the app state, their own
 * deactivation, a note in a `Notepad`, or a getter and setter. A test builds a small scene, lets
 * `Frame` run where a component needs its start, triggers the change and looks at the objects or
 * images it should affect. The tests that change the app state, and the one on vibration, go
 * through the `GameManager` from `MakeManager`, which works in a temporary folder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/GameManager.h"
#include "core/Utilities.h"
#include "core/notepad/Notepad.h"
#include "core/save/GameState.h"
#include "core/switches/BinaryStates.h"
#include "core/switches/StateSwitches.h"
#include "core/switches/Visibler.h"
#include "platform/render/Sprite.h"
#include "platform/services/RecordingOsServices.h"
#include "platform/settings/TempFolder.h"
#include "platform/ui/Image.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

class ReactiveSwitchesTest : public test::SceneTest {
protected:
    // The data folder is set while `build` is still in scope, so the manager knows its folder
    // before the build ends and its data stays inside the temporary folder.
    GameManager* MakeManager() {
        Scene::Build build(*scene);
        manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
        manager->dataFolder = folder.Path();
        return manager;
    }
    GameObject* Object(const char* name) { return scene->CreateObject(name); }

    TempFolder folder;
    GameManager* manager = nullptr;
};

TEST_F(ReactiveSwitchesTest, ActivationChangerAppliesOnlyTheFirstEntryOfAState) {
    MakeManager();
    GameObject* a = Object("a");
    GameObject* b = Object("b");
    auto* changer = Object("changer")->AddComponent<ActivationChanger>();
    // Both first entries are for PLAY, and only the one for `a` takes effect. `b` therefore stays
    // active, which tells this apart from applying each matching entry.
    changer->list = {
        {AppState::PLAY, false, {a}}, {AppState::PLAY, false, {b}}, {AppState::WIN, true, {a, b}}};
    Frame();
    manager->ChangeStateTo(AppState::PLAY);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
    // `Contain` looks at the entry's own objects, whether or not that entry was ever applied.
    EXPECT_TRUE(changer->list[1].Contain(b));
    EXPECT_FALSE(changer->list[1].Contain(a));
    manager->ChangeStateTo(AppState::PAUSE);  // no entry: nothing changes
    EXPECT_FALSE(a->ActiveSelf());
    manager->ChangeStateTo(AppState::WIN);
    EXPECT_TRUE(a->ActiveSelf());

    // PLAY switched `a` off the first time. That it now stays on shows the inactive changer no
    // longer hears the state.
    changer->Object().SetActive(false);  // no longer listening
    manager->ChangeStateTo(AppState::PLAY);
    EXPECT_TRUE(a->ActiveSelf());
}

TEST_F(ReactiveSwitchesTest, OnStateDestroyGoesInItsStateOnly) {
    MakeManager();
    GameObject* doomed = Object("doomed");
    doomed->AddComponent<OnStateDestroy>()->state = AppState::WIN;
    Frame();
    manager->ChangeStateTo(AppState::PLAY);
    Frame();
    // Looked up by name, since the pointer may not be followed once the object is gone. Each check
    // comes after a frame, which gives the removal time to take effect.
    EXPECT_EQ(scene->FindByName("doomed"), doomed);
    manager->ChangeStateTo(AppState::WIN);
    Frame();
    EXPECT_EQ(scene->FindByName("doomed"), nullptr);
}

TEST_F(ReactiveSwitchesTest, OnDisableCallBackRunsOnEachDeactivation) {
    GameObject* o = Object("o");
    int calls = 0;
    o->AddComponent<OnDisableCallBack>()->OnObjectDisable = [&calls] { ++calls; };
    o->SetActive(false);
    o->SetActive(true);
    o->SetActive(false);
    EXPECT_EQ(calls, 2);
    Object("unset")->AddComponent<OnDisableCallBack>()->Object().SetActive(false);  // no action
}

TEST_F(ReactiveSwitchesTest, VisiblerFollowsItsCounterNote) {
    Notepad notepad;
    notepad.Add("keys", "0", false);
    GameObject* o = Object("badge");
    auto* image = o->AddComponent<Image>();
    auto* visibler = o->AddComponent<Visibler>();
    visibler->infoCenter = &notepad;
    visibler->id = "keys";
    // No frame has run yet, so the image is already hidden by the time the component has its
    // notepad and id: the count is "0".
    EXPECT_FALSE(image->Enabled());
    notepad.Add("keys", "2", true);
    EXPECT_TRUE(image->Enabled());
    // A change to another note is ignored, although its count would also show the image.
    notepad.Add("other", "5", true);
    EXPECT_TRUE(image->Enabled());

    // From here a changed note no longer reaches the image. Activation still reads the note
    // afresh, which is why switching the object off and on hides it.
    visibler->listenToBroadcast = false;
    notepad.Add("keys", "0", true);
    EXPECT_TRUE(image->Enabled()) << "keeps its look until it is activated again";
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FALSE(image->Enabled());

    // Several activations leave one subscription: one more than before the component came.
    const std::size_t before = Notepad::Broadcast.SubscriberCount();
    for (int i = 0; i < 3; ++i) {
        o->SetActive(false);
        o->SetActive(true);
    }
    EXPECT_EQ(Notepad::Broadcast.SubscriberCount(), before);
}

TEST_F(ReactiveSwitchesTest, VisiblerWithAMissingNoteHidesItsImage) {
    Notepad notepad;
    GameObject* o = Object("badge");
    auto* image = o->AddComponent<Image>();
    // The id is left as it is and the notepad holds no notes, so the lookup finds nothing, and
    // that counts as hidden.
    o->AddComponent<Visibler>()->infoCenter = &notepad;
    EXPECT_FALSE(image->Enabled());
}

TEST_F(ReactiveSwitchesTest, BinaryStatesAppliesItsGetterAtStartAndFlipsOnClicks) {
    GameObject* o = Object("switch");
    auto* picture = o->AddComponent<Image>();
    auto on = std::make_shared<Sprite>();
    auto off = std::make_shared<Sprite>();
    std::vector<bool> written;
    auto* control = o->AddComponent<BinaryStates>();
    control->enableSprite = on;
    control->disableSprite = off;
    control->buttonSprite = picture;
    control->GetState = [] { return true; };
    control->SetState = [&written](bool s) { written.push_back(s); };
    // The getter is asked during this frame, not when it is assigned, so sprites and callbacks can
    // be set in any order before it.
    Frame();
    EXPECT_EQ(picture->sprite, on);
    EXPECT_EQ(written, std::vector<bool>{true}) << "writes once at start";
    // Each click flips the state, swaps the sprite and calls the setter: true from the start, then
    // false, then true again.
    control->ChangeState();
    EXPECT_EQ(picture->sprite, off);
    control->ChangeState();
    EXPECT_EQ(picture->sprite, on);
    EXPECT_TRUE(control->state);
    EXPECT_EQ(written, (std::vector<bool>{true, false, true}));
}

TEST_F(ReactiveSwitchesTest, BinaryStatesWithoutGetterKeepsItsValueAndWritesNothing) {
    auto* control = Object("switch")->AddComponent<BinaryStates>();
    // Without a getter there is nothing to apply at start, so the value set here stays and the
    // setter isn't called.
    control->state = true;
    int writes = 0;
    control->SetState = [&writes](bool) { ++writes; };
    Frame();
    EXPECT_TRUE(control->state);
    EXPECT_EQ(writes, 0);
}

TEST_F(ReactiveSwitchesTest, VibrationSwitchIsTheSavedFlagThatEveryVibrationAsks) {
    RecordingOsServices os;
    // `Utilities` is given the address of a local, so `os` has to outlive the calls to `Vibrate`
    // below.
    Utilities::SetOsServices(&os);
    std::vector<bool> answers;
    Subscription sub = Utilities::OnVibrationRequest.Subscribe(
        [&answers](std::int64_t, bool allowed) { answers.push_back(allowed); });
    MakeManager();
    Notepad notepad;
    GameObject* row = Object("Vibration");
    GameObject* onLook = Object("On");
    GameObject* offLook = Object("Off");
    auto* vibration = row->AddComponent<Vibration>();
    vibration->infoCenter = &notepad;
    vibration->enableObject = onLook;
    vibration->disableObject = offLook;
    Frame();
    EXPECT_TRUE(vibration->state) << "a new game vibrates";
    EXPECT_TRUE(onLook->ActiveSelf());
    EXPECT_FALSE(offLook->ActiveSelf());

    vibration->ChangeState();
    EXPECT_TRUE(offLook->ActiveSelf());
    EXPECT_EQ(notepad.GetMessage("vibration state", ""), "False");
    // The request is still announced, with `allowed` false, but nothing reaches the device. That
    // is why `answers` ends with two entries and `os.vibrations` with one.
    Utilities::Vibrate(20);
    EXPECT_TRUE(os.vibrations.empty());
    // Loads the state again from the folder, so this checks what is on disk and not the copy in
    // memory.
    EXPECT_FALSE(GameState::LoadOrCreate(folder.Path()).VibrationOn) << "saved";

    vibration->ChangeState();
    Utilities::Vibrate(40);
    EXPECT_EQ(os.vibrations, std::vector<std::int64_t>{40});
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_TRUE(GameState::LoadOrCreate(folder.Path()).VibrationOn);
}

}  // namespace
}  // namespace tuvelo
