/*
 * Checks when and where the earned stars of the end menu fly, on a small menu built by hand.
 * Activating the menu starts the flights: EndMenuStarFlights reads the achieved count from the
 * notepad and sends the StarsEffect's stars from the take-off point to the slots. Every landing is
 * counted in the "level star" note, which the tests poll through Landed. Deactivating the menu has
 * to cancel what is still in the air or still waiting.
 */
#include <gtest/gtest.h>

#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/endlevel/EndMenuStarFlights.h"
#include "screens/endlevel/StarsEffect.h"
#include "support/TestScene.h"

namespace tuvelo::test {
namespace {

/// An end menu of three slots and a take-off point on a canvas, with the flying stars.
class EndMenuStarFlightsTest : public SceneTest {
protected:
    EndMenuStarFlightsTest() {
        Scene::Build build(*scene);
        GameObject* canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        menu = scene->CreateObject("End Menu", canvas);
        menu->AddComponent<RectTransform>()->Stretch();
        // Built inactive, so that the test decides when the menu opens, after the fields are wired
        // and the star count is written.
        menu->SetActive(false);
        GameObject* flyers = Widget("Star Flights", menu, {0, 0});
        flyers->GetComponent<RectTransform>()->Stretch();
        // The flying stars are the effect's children and start hidden, so an active child is one
        // in flight.
        for (int i = 0; i < 3; ++i)
            Widget("Flying Star", flyers, {0, 0})->SetActive(false);
        effect = flyers->AddComponent<StarsEffect>();
        effect->infoCenter = &notepad;
        effect->duration = 0.3f;
        flights = menu->AddComponent<EndMenuStarFlights>();
        flights->effect = effect;
        flights->notepad = &notepad;
        flights->from = Widget("From", menu, {200, -400})->GetComponent<RectTransform>();
        for (int i = 0; i < 3; ++i) {
            // The slots stand in a row at x = -120, 0 and 120, so a star landing on the wrong one
            // is 120 units or more off.
            flights->slots[static_cast<std::size_t>(i)] =
                Widget("Slot", menu, {-120.0f + 120.0f * static_cast<float>(i), 100})
                    ->GetComponent<RectTransform>();
        }
        flights->sound.clear();
    }
    GameObject* Widget(const char* name, GameObject* parent, Vector2 position) {
        GameObject* o = scene->CreateObject(name, parent);
        o->AddComponent<RectTransform>()->anchoredPosition = position;
        return o;
    }
    void RunFor(float seconds) {
        // Steps whole frames at 60 a second, rounded to the nearest: 0.25 s gives 15 frames and
        // 0.34 s gives 20.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            Frame();
    }
    int Landed() const { return notepad.GetMessageInt("level star", 0); }

    // The effect and the flights share this one notepad, so the count read and the landings
    // written meet in the same place.
    Notepad notepad{"main", {}, {}, nullptr};
    GameObject* menu = nullptr;
    StarsEffect* effect = nullptr;
    EndMenuStarFlights* flights = nullptr;
};

TEST_F(EndMenuStarFlightsTest, EachEarnedStarLandsOnItsSlotAtItsRankInThirdsOfASecond) {
    notepad.Add("achieved stars count", "2", false);
    menu->SetActive(true);
    // With a flight of 0.3 s star 1 leaves at about 0.33 - 0.3 = 0.03 s, so it is in the air at
    // 0.1 s.
    RunFor(0.1f);
    const auto& stars = effect->Object().Children();
    EXPECT_TRUE(stars[0]->ActiveSelf());  // star 1 leaves 1/3 s less its flight after opening
    EXPECT_EQ(Landed(), 0);

    // 6 + 15 frames make 0.35 s, just past the first third of a second.
    RunFor(0.25f);
    EXPECT_EQ(Landed(), 1);
    EXPECT_FALSE(stars[0]->ActiveSelf());
    // Star and slot have different parents, so they are compared in screen coordinates. The landed
    // star is hidden but keeps its last position.
    const Vector2 slot1 = flights->slots[0]->ScreenPosition();
    const Vector2 landed = stars[0]->GetComponent<RectTransform>()->ScreenPosition();
    EXPECT_NEAR(landed.x, slot1.x, 0.5f);
    EXPECT_NEAR(landed.y, slot1.y, 0.5f);

    // 41 frames in all, about 0.68 s, is just past the second third.
    RunFor(0.34f);
    EXPECT_EQ(Landed(), 2);
    RunFor(1.0f);
    EXPECT_EQ(Landed(), 2) << "the third star was not earned";
    EXPECT_FALSE(stars[2]->ActiveSelf());
}

TEST_F(EndMenuStarFlightsTest, NoStarFliesWithoutStarsAndAFlightCutShortIsHiddenUncounted) {
    notepad.Add("achieved stars count", "0", false);
    menu->SetActive(true);
    // Long enough for the ranks of three stars, the last at one second, so a wrongly started
    // flight would be counted.
    RunFor(1.5f);
    EXPECT_EQ(Landed(), 0);
    menu->SetActive(false);

    notepad.Add("achieved stars count", "3", false);
    menu->SetActive(true);
    RunFor(0.2f);  // star 1 in the air
    ASSERT_TRUE(effect->Object().Children()[0]->ActiveSelf());
    menu->SetActive(false);  // the player went on
    EXPECT_FALSE(effect->Object().Children()[0]->ActiveSelf());
    // Star 1 was due at a third of a second. Running on shows that closing the menu cancelled its
    // landing and those of the stars behind it.
    RunFor(1.5f);
    EXPECT_EQ(Landed(), 0);
}

}  // namespace
}  // namespace tuvelo::test
