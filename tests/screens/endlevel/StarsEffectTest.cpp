/*
 * Plays two of three queued stars and follows their take-off, landing and return to the queue.
 * Play shows a star at the starting point, the effect moves it as the scene runs, and a landing
 * hides it and raises the "level star" note. The checkpoints are placed between those moments, so
 * they depend on the duration and delay set in the constructor.
 */
#include <gtest/gtest.h>

#include "core/notepad/Notepad.h"
#include "screens/endlevel/StarsEffect.h"
#include "support/TestScene.h"

namespace tuvelo::test {
namespace {

class StarsEffectTest : public SceneTest {
protected:
    StarsEffectTest() {
        Scene::Build build(*scene);
        GameObject* o = scene->CreateObject("Stars");
        for (int i = 0; i < 3; ++i) {
            GameObject* star = scene->CreateObject("Star " + std::to_string(i), o);
            star->SetActive(false);
            stars.push_back(star);
        }
        effect = o->AddComponent<StarsEffect>();
        effect->infoCenter = &notepad;
        // Shared among the stars played: with two stars each flies 1.0 / 2 = 0.5 s.
        effect->duration = 1.0f;
        effect->delayBetweenStars = 0.15f;
        effect->ease = Ease::Linear;
    }

    Notepad notepad{"main", {}, {}, nullptr};
    std::vector<GameObject*> stars;
    StarsEffect* effect = nullptr;
};

TEST_F(StarsEffectTest, EachStarFliesItsShareOfTheTimeAndCountsItsArrival) {
    // Counts the broadcasts apart from the stored number, so two landings merged into a single
    // note of 2 would be noticed.
    int announced = 0;
    Subscription sub = Notepad::Broadcast.Subscribe([&](const Note& note) {
        if (note.Title() == "level star")
            ++announced;
    });
    ASSERT_EQ(effect->starsQueue.size(), 3u);
    // Two stars, their two targets and the common starting point. The first star is up before any
    // frame has run.
    effect->Play(2, {{1, 0, 0}, {2, 0, 0}}, {0, 0, 0});
    EXPECT_TRUE(stars[0]->ActiveSelf());
    EXPECT_EQ(stars[0]->GetTransform().Position(), Vector3(0, 0, 0));
    EXPECT_FALSE(stars[1]->ActiveSelf());

    scene->RunFor(0.2f);  // the second leaves after 0.15 s
    EXPECT_TRUE(stars[1]->ActiveSelf());
    EXPECT_GT(stars[0]->GetTransform().Position().x, 0.0f);

    scene->RunFor(0.35f);  // the first lands after its 0.5 s
    EXPECT_FALSE(stars[0]->ActiveSelf());
    EXPECT_EQ(notepad.GetMessageInt("level star", 0), 1);
    // At 0.75 s the second star is down as well: it left at 0.15 s and flew 0.5 s, landing at 0.65
    // s.
    scene->RunFor(0.2f);
    EXPECT_FALSE(stars[1]->ActiveSelf());
    EXPECT_EQ(notepad.GetMessageInt("level star", 0), 2);
    EXPECT_EQ(announced, 2);
    // Landed stars queue up again behind the one that never flew.
    ASSERT_EQ(effect->starsQueue.size(), 3u);
    // Stars 0 and 1 were taken from the front and put back at the end, which leaves star 2 first
    // in line.
    EXPECT_EQ(effect->starsQueue.front(), stars[2]);
}

}  // namespace
}  // namespace tuvelo::test
