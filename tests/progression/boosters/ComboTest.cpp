/*
 * Runs a Combo through simulated frames and follows how its time window shrinks, pauses and runs
 * out, reading both its state and its events. The last test covers booster buttons that open at a
 * level, and reading booster counts from the notepad. Make has to come first in each combo test,
 * and Listen before the hits whose events matter.
 */
#include <gtest/gtest.h>

#include "progression/EconomyFixture.h"
#include "progression/boosters/Boosters.h"
#include "progression/boosters/Combo.h"
#include "progression/timers/Timer.h"

namespace tuvelo::test {
namespace {

class ComboTest : public EconomyTest {
protected:
    void Make(float base, float coefficient) {
        // Stays in scope to the end of Make, so the fields are filled in within the same build as
        // the components.
        Scene::Build build(*scene);
        GameObject* o = scene->CreateObject("Combo");
        o->AddComponent<Timer>();
        combo = o->AddComponent<Combo>();
        combo->id = "words";
        combo->baseComboTime = base;
        combo->comboTimeCoefficient = coefficient;
    }
    // The events are static, so they are subscribed on the class and would report any Combo in the
    // scene.
    void Listen() {
        subs += Combo::OnAdd.Subscribe([this](const std::string& id, float t, int n) {
            log.push_back("add " + id + " " + std::to_string(n) + " " + std::to_string(t));
        });
        subs += Combo::OnReset.Subscribe([this](const std::string&) { log.push_back("reset"); });
        subs += Combo::OnFinish.Subscribe([this](const std::string&) { log.push_back("finish"); });
    }
    // Counts 60 frames to the second and adds 6 as a margin: 3.5 seconds become 216 frames, about
    // 3.6 seconds, still inside a window of 4.
    void RunFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) + 6; ++i)
            Frame();
    }

    Combo* combo = nullptr;
    std::vector<std::string> log;
    // Declared after `log`, so it is destroyed first; the listeners write into `log`.
    Subscriptions subs;
};

TEST_F(ComboTest, EachHitShrinksTheWindowAndAMissedWindowEndsTheRun) {
    Make(4, 0.5f);
    Listen();
    EXPECT_EQ(combo->Add(), 1);
    EXPECT_FLOAT_EQ(combo->CurrentComboTime(), 4);
    RunFor(3.5f);
    EXPECT_EQ(combo->Add(), 2);
    // The coefficient of 0.5 halves the window with each further hit: 4, then 2, then 1.
    EXPECT_FLOAT_EQ(combo->CurrentComboTime(), 2);
    RunFor(1.5f);
    EXPECT_EQ(combo->Add(), 3);
    EXPECT_FLOAT_EQ(combo->CurrentComboTime(), 1);
    EXPECT_TRUE(combo->InOpportunity());
    // Drops the entries of the three hits, so the final check sees just the end of the run and its
    // order, reset before finish.
    log.clear();
    RunFor(1.0f);
    EXPECT_EQ(combo->CurrentCombo(), 0);
    EXPECT_FALSE(combo->InOpportunity());
    EXPECT_EQ(log, (std::vector<std::string>{"reset", "finish"}));
}

TEST_F(ComboTest, ACoefficientOfOneKeepsTheBaseWindow) {
    Make(2, 1);
    for (int i = 0; i < 4; ++i) {
        combo->Add();
        EXPECT_FLOAT_EQ(combo->CurrentComboTime(), 2);
    }
}

TEST_F(ComboTest, APausedWindowDoesNotRunOut) {
    Make(1, 1);
    combo->Add();
    EXPECT_EQ(combo->Pause(), 1);
    // Three times the window passes while paused, and the hit still counts.
    RunFor(3);
    EXPECT_EQ(combo->CurrentCombo(), 1);
    combo->Resume();
    RunFor(1.1f);
    EXPECT_EQ(combo->CurrentCombo(), 0);
}

TEST_F(ComboTest, AZeroCoefficientSetByHandDividesByNothing) {
    Make(2, 0);
    // A zero coefficient leaves the base window in force, both before a hit and after the first
    // one.
    EXPECT_FLOAT_EQ(combo->CurrentComboTime(), 2);
    combo->Add();
    EXPECT_FLOAT_EQ(combo->CurrentComboTime(), 2);
}

TEST_F(ComboTest, BoosterLocksOpenAtTheirLevelAndRangesIncludeBothEnds) {
    GameObject* open = scene->CreateObject("Open");
    GameObject* lock = scene->CreateObject("Lock");
    GameObject* holder = scene->CreateObject("Booster");
    // Kept inactive while the fields are set, so the first activation in the loop already sees the
    // level and both buttons.
    holder->SetActive(false);
    auto* limit = holder->AddComponent<BoosterLevelLimitationUI>();
    limit->infoCenter = &notepad;
    limit->levelLimitation = 5;
    limit->openButton = open;
    limit->lockButton = lock;
    for (const auto& [level, locked] : {std::pair{4, true}, std::pair{5, false}}) {
        SetNote("level", level);
        holder->SetActive(true);
        EXPECT_EQ(lock->ActiveSelf(), locked) << level;
        EXPECT_EQ(open->ActiveSelf(), !locked) << level;
        // Switched off again so that the next round activates it anew and the lock is judged by
        // the new level.
        holder->SetActive(false);
    }
    BoosterLevelLimitationUI::LevelRangeButton range;
    range.levelRange = Range(3, 6);
    range.button = open;
    EXPECT_FALSE(range.IsInRange(2));
    EXPECT_TRUE(range.IsInRange(3));
    EXPECT_TRUE(range.IsInRange(6));
    EXPECT_FALSE(range.IsInRange(7));
    range.Deactivate();
    EXPECT_FALSE(open->ActiveSelf());
    CurrentBoostersList list;
    list.boosterNotepad = &notepad;
    SetNote("stars", 7);
    EXPECT_EQ(list.GetMessageInt("stars"), 7);
    // An id the notepad doesn't know counts as 0.
    EXPECT_EQ(list.GetMessageInt("no such booster"), 0);
}

}  // namespace
}  // namespace tuvelo::test
