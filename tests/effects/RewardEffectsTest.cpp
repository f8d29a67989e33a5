/*
 * Runs the reward animations frame by frame and checks what they show at chosen moments: confetti,
 * interface particles, flying coins, pop-ups and pooled effects in the world. Effects are started
 * by a bus message, a note, a direct call or the activation of their object. They report back
 * through the application state, an event or a note, which the tests subscribe to or read. Times
 * are picked a little before and after each expected change, so changing a duration also means
 * changing the waits around it.
 */
#include <gtest/gtest.h>

#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "effects/rewards/Confetti.h"
#include "effects/rewards/GetCoinEffect.h"
#include "effects/rewards/PickUpEffect.h"
#include "effects/rewards/SmallEffects.h"
#include "platform/GameObject.h"
#include "platform/settings/TempFolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiParticles.h"
#include "support/TestScene.h"

namespace tuvelo::test {
namespace {

// Sets up a game manager that uses a temporary data folder, and a canvas under which the tests
// place their widgets.
class RewardEffectsTest : public SceneTest {
protected:
    RewardEffectsTest() {
        Scene::Build build(*scene);
        manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
        manager->dataFolder = folder.Path();
        canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }
    // Gives the object the RectTransform that a widget needs, and the caller adds the rest.
    GameObject* Widget(const char* name, GameObject* parent) {
        GameObject* o = scene->CreateObject(name, parent);
        o->AddComponent<RectTransform>();
        return o;
    }
    void RunFor(float seconds) {
        // Counts 60 frames to the second and adds two, so that rounding down cannot end a wait
        // early. A wait of 0.5 seconds is 32 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60) + 2; ++i)
            Frame();
    }

    TempFolder folder;
    GameManager* manager = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(RewardEffectsTest, ConfettiBurstsItsParticlesAndMayLeadToTheEndMenu) {
    GameObject* root = Widget("Confetti", canvas);
    GameObject* burstObject = Widget("Burst", root);
    burstObject->GetComponent<RectTransform>()->sizeDelta = {100, 20};
    auto* burst = burstObject->AddComponent<UiParticles>();
    burst->burstCount = 40;
    // Inactive, so that the particles do not burst before the confetti turns them on.
    burstObject->SetActive(false);
    auto* confetti = root->AddComponent<Confetti>();
    confetti->beforeConfettiDuration = 0.5f;
    confetti->afterConfettiDuration = 1.0f;
    Frame();
    EXPECT_EQ(root->GetComponent<RectTransform>()->anchoredPosition.x, 100000);  // parked
    BroadCast::BroadcastMessage("play confetti", "true");
    // Still inside the 0.5 seconds of waiting before the burst. The next wait crosses that limit,
    // and the root then moves from its parking place to 0.
    RunFor(0.4f);
    EXPECT_FALSE(burst->IsAlive());
    RunFor(0.2f);
    EXPECT_EQ(root->GetComponent<RectTransform>()->anchoredPosition.x, 0);
    EXPECT_EQ(burst->Particles().size(), 40u);
    // The end menu comes after afterConfettiDuration and not with the burst, and only for a
    // message whose text is "true".
    EXPECT_NE(manager->State, AppState::END_MENU);
    RunFor(1.0f);
    EXPECT_EQ(manager->State, AppState::END_MENU);
    RunFor(3.0f);
    EXPECT_FALSE(burst->IsAlive());  // every piece faded and went
    // A note whose text is "play confetti" runs it too, without the end menu.
    manager->ChangeStateTo(AppState::MAIN_MENU);
    Notepad::BroadcastMessage("pick up effect", "play confetti");
    RunFor(0.6f);
    EXPECT_TRUE(burst->IsAlive());
    EXPECT_EQ(confetti->Runs(), 2);
    RunFor(1.0f);
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
}

TEST_F(RewardEffectsTest, ParticlesFallFadeAndGo) {
    GameObject* o = Widget("Burst", canvas);
    auto* p = o->AddComponent<UiParticles>();
    p->Clear();  // the burst of its activation
    p->Emit(10);
    p->direction = 90;
    ASSERT_EQ(p->Particles().size(), 10u);
    // A copy, because Simulate changes the stored particles and the velocity from before is needed
    // for the comparison.
    const UiParticles::Particle first = p->Particles()[0];
    p->Simulate(0.5f);
    EXPECT_LT(p->Particles()[0].velocity.y, first.velocity.y);  // gravity pulls it down
    UiParticles::Particle late = first;
    late.lifetime = 1;
    late.age = 0.9f;
    // The particle fades over the last 0.35 seconds of its life. At age 0.9 of 1 there is 0.1
    // left, which gives 0.1 / 0.35, about 0.29. At age 0.2 there is 0.8 left, more than the fade
    // time, so it is fully opaque.
    EXPECT_NEAR(late.Alpha(0.35f), 0.1f / 0.35f, 1e-4f);
    late.age = 0.2f;
    EXPECT_EQ(late.Alpha(0.35f), 1.0f);
    p->Simulate(10.0f);
    EXPECT_FALSE(p->IsAlive());
}

TEST_F(RewardEffectsTest, CoinsBurstOutFlyToTheCounterAndAnnounceTheirEndOnce) {
    // With a radius of zero the random offset vanishes, which leaves the centre itself with a z of
    // 10.
    EXPECT_EQ(GetCoinEffect::CreateRandomPosition({3, 4, 0}, 0), (Vector3{3, 4, 10}));
    for (int i = 0; i < 50; ++i) {
        const Vector3 p = GetCoinEffect::CreateRandomPosition({0, 0, 0}, 5);
        // The distance from the centre may reach the radius, and the small margin allows for
        // rounding.
        EXPECT_LE(std::hypot(p.x, p.y), 5.0001f);
    }
    GameObject* root = Widget("Coins", canvas);
    auto* effect = root->AddComponent<GetCoinEffect>();
    std::vector<GameObject*> coins;
    for (int i = 0; i < 4; ++i) {
        GameObject* coin = Widget("Coin", root);
        coin->AddComponent<Image>();
        coin->SetActive(false);
        coins.push_back(coin);
    }
    int ends = 0;
    const Subscription sub = GetCoinEffect::OnCoinsDisapear.Subscribe([&] { ++ends; });
    Frame();
    effect->TrunOn({270, 300, 0}, {60, 900, 0});
    for (GameObject* coin : coins)
        EXPECT_TRUE(coin->ActiveSelf());
    // The coins are still on their way here. The end is announced after the last one has gone,
    // once for the run and not once for each of the four coins.
    RunFor(0.5f);
    EXPECT_EQ(ends, 0);
    RunFor(2.0f);
    EXPECT_EQ(ends, 1);
    for (GameObject* coin : coins)
        EXPECT_FALSE(coin->ActiveSelf());
    // Waits on to catch a late second announcement.
    RunFor(1.0f);
    EXPECT_EQ(ends, 1);
}

TEST_F(RewardEffectsTest, ARunNobodyHeardEndIsNotAnnouncedToWhoeverListensLater) {
    GameObject* root = Widget("Coins", canvas);
    auto* effect = root->AddComponent<GetCoinEffect>();
    GameObject* coin = Widget("Coin", root);
    coin->AddComponent<Image>();
    coin->SetActive(false);
    Frame();
    effect->TrunOn({270, 300, 0}, {60, 900, 0});  // a chest's coins: no screen waits for them
    RunFor(3.0f);
    ASSERT_FALSE(coin->ActiveSelf());
    // The daily reward's screen opens later and closes when its own coins have gone.
    int ends = 0;
    const Subscription sub = GetCoinEffect::OnCoinsDisapear.Subscribe([&] { ++ends; });
    // Gives a stored announcement time to come through. The count must stay at 0 until the new
    // listener's own run ends.
    RunFor(1.0f);
    EXPECT_EQ(ends, 0);
    effect->TrunOn({270, 300, 0}, {60, 900, 0});
    RunFor(3.0f);
    EXPECT_EQ(ends, 1);
}

TEST_F(RewardEffectsTest, AWidgetsPlusOnePopsWhereItWasLaidOutDriftsShrinksAndHides) {
    GameObject* o = Widget("Plus One", canvas);
    o->GetComponent<RectTransform>()->anchoredPosition = {100, 50};
    o->SetActive(false);
    auto* pop = o->AddComponent<OnePlusEffect>();
    pop->duration = 0.6f;
    pop->displacement = {0, 40, 0};
    // The first showing is cut off midway and the second runs to its end. The position and scale
    // checks at the top of the loop then prove that the second one starts from the laid-out place
    // and not from where the first stopped.
    for (int shown = 0; shown < 2; ++shown) {
        o->SetActive(true);
        EXPECT_EQ(o->GetComponent<RectTransform>()->anchoredPosition, (Vector2{100, 50}));
        EXPECT_EQ(o->GetTransform().LocalScale(), Vector3::One());
        RunFor(0.3f);
        const Vector2 at = o->GetComponent<RectTransform>()->anchoredPosition;
        // The drift goes from y 50 towards 90. About halfway it must have clearly left the start
        // without having arrived.
        EXPECT_GT(at.y, 55.0f);
        EXPECT_LT(at.y, 90.0f);
        EXPECT_LT(o->GetTransform().LocalScale().x, 0.75f);
        if (shown == 0) {
            o->SetActive(false);  // shown again mid-way: it starts afresh
            continue;
        }
        // Together with the 0.3 seconds before, this passes the duration of 0.6, after which the
        // object hides itself.
        RunFor(0.4f);
        EXPECT_FALSE(o->ActiveSelf());
    }
}

TEST_F(RewardEffectsTest, APickUpPopsSwingsDyingDownAndIgnoresASecondStart) {
    GameObject* root = Widget("Pick Up", canvas);
    auto* image = Widget("Image", root)->AddComponent<Image>();
    auto* pop = root->AddComponent<PickUpEffect>();
    pop->pickUpImage = image;
    // One entry named "coins", so starting "gems" finds nothing and leaves the effect idle.
    pop->pickUpEffectDatas = {{"coins", false, nullptr}};
    pop->rotateAngle = {0, 0, 20};
    pop->periodicRepeateCount = 3;
    pop->rotateDuration = 0.1f;
    std::vector<std::string> notes;
    const Subscription sub = Notepad::Broadcast.Subscribe(
        [&](const Note& n) { notes.push_back(n.Title() + ": " + n.Message()); });
    Frame();
    pop->StartEffect("gems");  // no such entry
    EXPECT_FALSE(pop->InExecution());
    pop->StartEffect("coins");
    EXPECT_TRUE(pop->InExecution());
    // Starting posts one note, the text of which is what sets off confetti. The second start comes
    // while the effect is running and must not post another.
    EXPECT_EQ(notes, std::vector<std::string>{"pick up effect: play confetti"});
    pop->StartEffect("coins");
    EXPECT_EQ(notes.size(), 1u);
    std::vector<float> turns;
    // Records the turn of the image after each frame, and the limit of 60 frames keeps an effect
    // that never ends from hanging the test.
    for (int i = 0; i < 60 && pop->InExecution(); ++i) {
        Frame();
        turns.push_back(image->GetTransform().LocalEulerAngles().z);
    }
    EXPECT_FALSE(pop->InExecution());
    auto reached = [&](float angle) {
        return std::any_of(turns.begin(), turns.end(), [&](float z) {
            // Brings the difference into the range from -180 to 180, because an angle of -16 may
            // be read as 344: 344 + 16 + 540 = 900, the remainder by 360 is 180, and minus 180
            // that is 0. The tolerance of 0.6 degrees is there because frames may miss the exact
            // peak.
            const float d = std::fmod(z - angle + 540.0f, 360.0f) - 180.0f;
            return std::fabs(d) < 0.6f;
        });
    };
    // Each of the three swings turns the other way with 0.8 times the size: 20, then -16, then
    // 12.8.
    EXPECT_TRUE(reached(20));
    EXPECT_TRUE(reached(-16));
    EXPECT_TRUE(reached(12.8f));
    // After the swings the whole widget shrinks away to a scale of zero.
    RunFor(0.5f);
    EXPECT_NEAR(root->GetTransform().LocalScale().x, 0, 1e-4f);
}

TEST_F(RewardEffectsTest, ANotePlacesThePooledEffectsInTurn) {
    GameObject* root = scene->CreateObject("Sparks");
    std::vector<GameObject*> pool;
    for (int i = 0; i < 2; ++i) {
        GameObject* child = scene->CreateObject("Spark", root);
        child->SetActive(false);
        pool.push_back(child);
    }
    auto* effect = root->AddComponent<InGameEffect>();
    effect->id = "spark";
    effect->delay = 0.2f;
    Frame();
    Notepad::BroadcastMessage("spark", "1,2,3");
    Frame();
    // One frame after the note the delay of 0.2 seconds has not passed, so nothing is shown yet.
    EXPECT_FALSE(pool[0]->ActiveSelf());
    RunFor(0.25f);
    EXPECT_TRUE(pool[0]->ActiveSelf());
    EXPECT_EQ(pool[0]->GetTransform().Position(), (Vector3{1, 2, 3}));
    // Two calls within one delay must each keep their own position. The note already used the
    // first object, so these take the second and then the first again.
    effect->On({4, 5, 6});
    effect->On({7, 8, 9});
    RunFor(0.25f);
    EXPECT_EQ(pool[1]->GetTransform().Position(), (Vector3{4, 5, 6}));
    EXPECT_EQ(pool[0]->GetTransform().Position(), (Vector3{7, 8, 9}));  // wrapped around
}

}  // namespace
}  // namespace tuvelo::test
