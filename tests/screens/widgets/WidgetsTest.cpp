/*
 * Tests the small display widgets by feeding them notes, timer events and frames and reading the
 * texts, slider values and colours that result. Notes reach the counter and the bars as broadcasts
 * under a key, whichever notepad sent them, while the star timer writes its star count to the
 * notepad it was given. The fixture has two notepads over one store in memory, so nothing is kept
 * on disk. Changes that take time are checked only after RunFor has passed enough frames.
 */
#include <gtest/gtest.h>

#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/timers/Timer.h"
#include "screens/widgets/Blinks.h"
#include "screens/widgets/CounterUI.h"
#include "screens/widgets/ProgressBar.h"
#include "screens/widgets/StarTimer.h"
#include "support/TestScene.h"

namespace tuvelo::test {
namespace {

class WidgetsTest : public SceneTest {
protected:
    // Both notepads keep their notes through the same store. It is declared before them, so it is
    // built first and destroyed last.
    WidgetsTest() : notepad("main", {}, {}, &store), other("other", {}, {}, &store) {}
    // The RectTransform goes on first, so the widget joins an object that already has one.
    template <typename T>
    T* Widget(const char* name, GameObject* parent = nullptr) {
        GameObject* o = scene->CreateObject(name, parent);
        o->AddComponent<RectTransform>();
        return o->AddComponent<T>();
    }
    // Counts 60 frames to a second, drops any fraction and adds two frames of margin: 0.2 s gives
    // 12 + 2 = 14 frames.
    void RunFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) + 2; ++i)
            Frame();
    }

    MemorySettingsStore store;
    Notepad notepad, other;
};

TEST_F(WidgetsTest, ACounterShowsItsNoteScaledAndFollowsNotesOfOtherNotepads) {
    auto* label = Widget<Text>("Counter");
    auto* counter = label->Object().AddComponent<CounterUI>();
    counter->counterUI = label;
    counter->infoCenter = &notepad;
    counter->key = "coins";
    counter->prefix = "x";
    counter->postfix = "/10";
    counter->UpdateCounter();
    EXPECT_EQ(label->text, "x0/10");  // a missing note shows 0
    other.Add("coins", "7", true);    // announced by another notepad
    EXPECT_EQ(label->text, "x7/10");
    // The announced value is now found in the counter's own notepad as well, not just in its
    // label.
    EXPECT_EQ(notepad.GetMessageInt("coins", 0), 7);
    counter->changeNumber = true;
    // The label shows count times coefficient plus addition: 7 * 0.5 + 1 = 4.5. The note itself
    // stays 7.
    counter->coefficient = 0.5f;
    counter->addition = 1;
    counter->UpdateCounter();
    EXPECT_EQ(label->text, "x4.5/10");
    // Works on the unscaled count, so 7 becomes 6; the 4.5 on the label plays no part.
    counter->MinusOne();
    EXPECT_EQ(counter->Count(), 6);
    EXPECT_TRUE(counter->IsActive());
    // Whole numbers lose their decimal part, and 0.35f is shown short even though a float cannot
    // hold 0.35 exactly.
    EXPECT_EQ(CounterUI::FloatText(7.0f), "7");
    EXPECT_EQ(CounterUI::FloatText(0.35f), "0.35");
}

TEST_F(WidgetsTest, ProgressBarsFollowIntegerNotesByCoefficientOrRemainder) {
    auto* slider = Widget<Slider>("Bar");
    auto* bar = slider->Object().AddComponent<ContinuesProgressBar>();
    bar->slider = slider;
    bar->key = "level";
    // The bar takes the remainder of the note divided by remider: 23 by 10 leaves 3.
    bar->approach = UpdateApproach::USE_REMINDER;
    bar->remider = 10;
    Notepad::BroadcastMessage("level", "23");
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);  // 3, and a slider stops at 1
    bar->approach = UpdateApproach::USE_COEFFICIENT;
    // 4 * 0.1 = 0.4, which fits the slider's range and so is not cut.
    bar->coefficient = 0.1f;
    Notepad::BroadcastMessage("level", "4");
    RunFor(0.2f);
    EXPECT_NEAR(bar->Value(), 0.4f, 1e-5f);
    Notepad::BroadcastMessage("level", "4x");  // not an integer: ignored
    Notepad::BroadcastMessage("other", "9");
    RunFor(0.2f);
    EXPECT_NEAR(bar->Value(), 0.4f, 1e-5f);
    bar->remider = 0;  // never divides by 0
    bar->approach = UpdateApproach::USE_REMINDER;
    // The bar drops from 0.4 to 0, which shows that the message was handled and not ignored.
    Notepad::BroadcastMessage("level", "0");
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);

    auto* row = Widget<DiscreteProgressBar>("Row");
    std::vector<Image*> images;
    for (int i = 0; i < 5; ++i) {
        auto* image = Widget<Image>("Dot", &row->Object());
        image->Object().AddComponent<OnImage>();
        images.push_back(image);
    }
    // Dots 0, 1 and 2 are on for 2.5, so a dot that is only half reached counts as on. The images
    // are read without a frame in between.
    row->SetValue(2.5f, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(images[static_cast<std::size_t>(i)]->Enabled(), i <= 2) << i;
}

TEST_F(WidgetsTest, TheStarTimerTakesAStarEachThirdAndStandsStillWhilePaused) {
    GameObject* root = scene->CreateObject("Star Timer");
    root->AddComponent<RectTransform>();
    auto* slider = Widget<Slider>("Bar", root);
    std::vector<Image*> stars;
    for (int n = 1; n <= 3; ++n) {
        auto* image = Widget<Image>("Star", root);
        auto* changer = image->Object().AddComponent<ImageColorChanger>();
        // The ids are "1 star" to "3 star", and each changer tints only its own image.
        changer->id = std::to_string(n) + " star";
        changer->images.push_back(image);
        stars.push_back(image);
    }
    auto* timer = root->AddComponent<ContinuesTimer>();
    timer->notepad = &notepad;
    timer->slider = slider;
    // Three stars over 90 s make 30 s a star, the scale of the run times below.
    timer->duration = 90;
    timer->disableColor = {0, 0, 0, 1};
    Frame();
    // The test never hands the changers to the timer; by now it has collected the three itself.
    ASSERT_EQ(timer->colorChangers.size(), 3u);
    timer->PlayTimer();
    // The default of -1 tells a missing note from a count of 0 stars.
    auto stars_ = [&] { return notepad.GetMessageInt("achieved stars count", -1); };
    EXPECT_EQ(stars_(), 3);
    // About 29.5 s, just short of the first third. The next second crosses 30 s and costs a star.
    RunFor(29.5f);
    EXPECT_EQ(stars_(), 3);
    RunFor(1.0f);
    EXPECT_EQ(stars_(), 2);
    EXPECT_NEAR(slider->Value(), 2.0f / 3.0f, 0.02f);
    // The tint takes a few frames of its own, so the colours are read a little after the count.
    RunFor(0.2f);
    EXPECT_EQ(stars[2]->color.r, 0.0f);  // the third star greyed out
    EXPECT_EQ(stars[1]->color.r, 1.0f);
    timer->Pause();
    // A running clock would lose both remaining stars in these 60 s.
    RunFor(60);
    EXPECT_EQ(stars_(), 2);
    timer->Resume();
    // Brings the time played to just over 60 s, the end of the second third; the run after it
    // passes 90 s.
    RunFor(29.8f);
    EXPECT_EQ(stars_(), 1);
    RunFor(30.5f);
    EXPECT_EQ(stars_(), 0);
    EXPECT_FALSE(timer->InRun());
}

TEST_F(WidgetsTest, TheNumericTimerShowsTwoDigitMinutesAndSeconds) {
    auto* minutes = Widget<Text>("Minutes");
    auto* seconds = Widget<Text>("Seconds");
    GameObject* o = scene->CreateObject("Countdown");
    auto* countdown = o->AddComponent<Timer>();
    auto* ui = o->AddComponent<NumericTimerUI>();
    ui->minutes = minutes;
    ui->seconds = seconds;
    // Parts of a second are cut, not rounded: 59.9 shows 00:59, and 125.7 is 2 minutes and 5
    // seconds.
    const std::vector<std::tuple<float, const char*, const char*>> cases{
        {600, "10", "00"}, {59.9f, "00", "59"}, {125.7f, "02", "05"}, {0, "00", "00"}};
    for (const auto& [left, m, s] : cases) {
        ui->HandlePassedSecond(1, left);
        EXPECT_EQ(minutes->text, m) << left;
        EXPECT_EQ(seconds->text, s) << left;
    }
    // The display sits on the countdown's object and hears the passed second without being called:
    // 61 less 1 leaves 60, shown as 01:00.
    countdown->On(61.0f);
    RunFor(1.0f);
    EXPECT_EQ(minutes->text, "01");
    EXPECT_EQ(seconds->text, "00");
}

TEST_F(WidgetsTest, ColourChangesOfAThousandthOfASecondTintAtOnce) {
    auto* image = Widget<Image>("Plate");
    auto* label = Widget<Text>("Label");
    auto* changer = image->Object().AddComponent<ImageColorChanger>();
    changer->images.push_back(image);
    changer->textBoxs.push_back(label);
    // The duration is shorter than a frame, so a single frame completes the change on images and
    // texts alike.
    changer->ChangeColor({0.2f, 0.4f, 0.6f, 1}, 0.001f);
    Frame();
    EXPECT_FLOAT_EQ(image->color.g, 0.4f);
    EXPECT_FLOAT_EQ(label->color.b, 0.6f);

    auto* blink = image->Object().AddComponent<ImageBlink>();
    blink->duration = 0.5f;
    // The duration was set after the component joined an active object. Switching off and on
    // starts the blink afresh with the new value.
    image->Object().SetActive(false);
    image->Object().SetActive(true);
    RunFor(0.5f);
    EXPECT_LT(image->color.a, 0.1f);  // blinked to transparent
    image->Object().SetActive(false);
    EXPECT_FLOAT_EQ(image->color.g, 0.4f);  // the remembered colour is back
}

}  // namespace
}  // namespace tuvelo::test
