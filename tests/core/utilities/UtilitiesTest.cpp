/*
 * Checks the static helpers of Utilities, from number, text and list functions that need no scene
 * to device, web and pointer functions that run inside one. The scene tests share a fixture that
 * registers a recording OS service with Utilities, so a test can prepare web answers and read back
 * vibrations in memory. Tests that draw random numbers assert what holds for each draw, or sort
 * the result first, because the order of the values is not fixed. The pointer tests feed input and
 * then run a frame before they ask, and the asynchronous web test moves time on the same way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <locale>
#include <optional>

#include "core/Utilities.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/RecordingOsServices.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

using test::SceneTest;

// Each end has its own flag, so a number equal to an end passes only if the flag for that end is
// set. With 1 to 30, the number 30 passes with orEqualHigh and 1 passes with orEqualLow, while 0
// and 31 fail even with both flags set.
TEST(UtilitiesNumbers, IsNmuberBetweenHonoursEachEnd) {
    struct Case {
        int low, number, high;
        bool orEqualLow, orEqualHigh, expected;
    };
    const Case cases[] = {
        {1, 30, 30, false, false, false}, {1, 30, 30, false, true, true},
        {1, 1, 30, false, false, false},  {1, 1, 30, true, false, true},
        {1, 15, 30, false, false, true},  {1, 0, 30, true, true, false},
        {1, 31, 30, true, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::IsNmuberBetween(c.low, c.number, c.high, c.orEqualLow, c.orEqualHigh),
                  c.expected)
            << c.low << " " << c.number << " " << c.high;
    }
}

// An empty text has no last character to drop and must come back empty, and a single character
// leaves an empty text.
TEST(UtilitiesTexts, GetWithoutLastChar) {
    EXPECT_EQ(Utilities::GetWithoutLastChar(""), "");
    EXPECT_EQ(Utilities::GetWithoutLastChar("a."), "a");
    EXPECT_EQ(Utilities::GetWithoutLastChar("x"), "");
}

// The forms without an argument answer from the type alone and are checked by static_assert, so a
// wrong answer stops the build instead of failing at run time. The std::optional counts as
// nullable although it is not a pointer.
TEST(UtilitiesTexts, IsNullableByType) {
    int value = 3;
    int* none = nullptr;
    static_assert(Utilities::IsNullable<int*>());
    static_assert(Utilities::IsNullable<std::optional<int>>());
    static_assert(!Utilities::IsNullable<int>());
    static_assert(!Utilities::IsNullable<std::string>());
    EXPECT_TRUE(Utilities::IsNullable(none));
    EXPECT_FALSE(Utilities::IsNullable(value));
}

TEST(UtilitiesLists, RemoveFromLastAndSetListSize) {
    std::vector<int> list{1, 2, 3, 4};
    // Four elements with an argument of 2 leave the first two. The later call with -1 empties what
    // remains, so a negative argument is a valid way to clear a list.
    Utilities::RemoveFromLast(list, 2);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    Utilities::RemoveFromLast(list, -1);
    EXPECT_TRUE(list.empty());

    Utilities::SetListSize(list, 3, 7);
    EXPECT_EQ(list, (std::vector<int>{7, 7, 7}));
    int next = 0;
    // The factory overload runs once for each missing element. Growing from 3 to 5 calls it twice,
    // which appends 1 and 2, and the three sevens already there stay as they are.
    Utilities::SetListSize<int>(list, 5, std::function<int()>([&next] { return ++next; }));
    EXPECT_EQ(list, (std::vector<int>{7, 7, 7, 1, 2}));

    ListPlayer<int> player(false);
    for (int i = 0; i < 4; ++i)
        player.Add(i);
    // The pointer stands on the last of four elements, which the shrink to 2 then removes.
    // Resizing has to work even when the pointer's element disappears, and the next growth must
    // append 9 after the survivors.
    player.SetPointer(3);
    Utilities::SetListSize(player, 2, 9);
    EXPECT_EQ(player.Tape(), (std::vector<int>{0, 1}));
    Utilities::SetListSize(player, 3, 9);
    EXPECT_EQ(player.Tape(), (std::vector<int>{0, 1, 9}));
}

TEST(UtilitiesRandom, GenerateRandomListHoldsEveryStepOnce) {
    Random::Seed(7);
    // Steps of 2 from 0 give 0, 2 and 4, and the end value is excluded. Sorting removes the random
    // order so that the content can be compared exactly.
    std::vector<int> list = Utilities::GenerateRandomList(0, 5, 2);
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<int>{0, 2, 4}));

    std::vector<int> ten = Utilities::GenerateRandomList(10);
    std::vector<int> sorted = ten;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // This holds for the seed above and the draws made before this point. Changing the seed or
    // adding a random call earlier changes the order, though a uniform shuffle of ten returns
    // sorted only once in 3,628,800 times.
    EXPECT_NE(ten, sorted) << "ten elements should not come back in order for this seed";
    // An empty range, where start equals end, gives an empty list even with a valid step.
    EXPECT_TRUE(Utilities::GenerateRandomList(3, 3, 1).empty());
}

TEST(UtilitiesRandom, StepOfZeroGivesNothingInsteadOfHanging) {
    // The capture has to exist before the calls, since it is asked afterwards for the message
    // about step 0. For the negative step only the empty result is checked.
    LogCapture log;
    EXPECT_TRUE(Utilities::GenerateRandomList(0, 5, 0).empty());
    EXPECT_TRUE(Utilities::GenerateRandomList(0, 5, -1).empty());
    EXPECT_TRUE(log.Contains("step 0 never reaches the end"));
}

TEST(UtilitiesRandom, VectorsStayInsideTheirBounds) {
    Random::Seed(3);
    for (int i = 0; i < 200; ++i) {
        Vector3 v = Utilities::GetRandomVector3();
        EXPECT_TRUE(v.x >= -1 && v.x <= 1 && v.y >= -1 && v.y <= 1 && v.z >= -1 && v.z <= 1);
        // The y range has equal ends, so y must come back as exactly 10, while x and z are checked
        // against both of their ends.
        Vector3 w = Utilities::GetRandom({0, 10, -5}, {1, 10, -4});
        EXPECT_TRUE(w.x >= 0 && w.x <= 1 && w.z >= -5 && w.z <= -4);
        EXPECT_EQ(w.y, 10);
    }
    std::vector<int> three{1, 2, 3};
    for (int i = 0; i < 50; ++i) {
        int index = Utilities::GetRandomIndex(three);
        EXPECT_TRUE(index >= 0 && index < 3);
    }
}

TEST(UtilitiesPositions, SerializeAndDeserializeRoundTrip) {
    EXPECT_EQ(Utilities::SerializeVector3({1.5f, 2.0f, -3.25f}), "1.5,2,-3.25");
    EXPECT_EQ(Utilities::RemoveZ({1, 2, 3}), (Vector2{1, 2}));
    // These values are hard to keep in text: 0.1 has no exact binary form, the large one needs
    // seven digits, and 1e-7 would become zero if written with six decimals.
    const Vector3 awkward{0.1f, -1234567.0f, 1e-7f};
    EXPECT_EQ(Utilities::DeserializeVector3(Utilities::SerializeVector3(awkward)), awkward);
}

TEST(UtilitiesPositions, DeserializeReadsThreePiecesOrGivesZero) {
    struct Case {
        const char* text;
        Vector3 expected;
    };
    // Spaces around a piece and a leading plus are accepted, and a fourth piece is ignored. One
    // bad piece makes the whole vector zero, so "1,x,3" gives (0, 0, 0) and not (1, 0, 3). A piece
    // must be a number to its end, which is why "1.5.1" fails.
    const Case cases[] = {
        {"1.5,2,3", {1.5f, 2, 3}}, {" 1.5 , -2 ,+3 ", {1.5f, -2, 3}},
        {"1,2,3,4", {1, 2, 3}},    {"1,2", {0, 0, 0}},
        {"1,2,", {0, 0, 0}},       {"", {0, 0, 0}},
        {"1,x,3", {0, 0, 0}},      {"1;2;3", {0, 0, 0}},
        {"1.5.1,2,3", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::DeserializeVector3(c.text), c.expected) << c.text;
    }
}

// A locale whose numbers use "," as the decimal mark and "." for grouping, as many do.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds a character of value 3, not the digit, and means groups of three digits, so
    // 1234567 would print as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// Switches number formatting to a decimal comma for as long as the object lives and restores the
// former state afterwards, so later tests are unaffected. Both locales are changed because C++
// streams follow the global std::locale, while functions such as printf and strtof follow the C
// locale.
class CommaLocale {
public:
    CommaLocale()
        : _previousGlobal(
              std::locale::global(std::locale(std::locale::classic(), new CommaDecimals))) {
        // A null name only asks for the current setting. The answer is copied into a string at
        // once, because a later setlocale call may overwrite the text behind the pointer.
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        _previousC = current ? current : "C";
        // Which locales are installed depends on the machine, so the first one that can be set
        // wins. If none can, cLocale stays empty, the C locale is unchanged and the test still
        // runs with the C++ locale switched.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr) {
                cLocale = name;
                break;
            }
        }
    }
    ~CommaLocale() {
        std::setlocale(LC_NUMERIC, _previousC.c_str());
        std::locale::global(_previousGlobal);
    }
    std::string cLocale;

private:
    std::locale _previousGlobal;
    std::string _previousC;
};

TEST(UtilitiesPositions, CommaDecimalLocaleChangesNothing) {
    CommaLocale comma;
    // The value -1234.75 would show both effects at once, because a stream using this locale
    // writes it as -1.234,75.
    EXPECT_EQ(Utilities::SerializeVector3({1.5f, 2.0f, -1234.75f}), "1.5,2,-1234.75")
        << "C locale: " << comma.cLocale;
    EXPECT_EQ(Utilities::DeserializeVector3("1.5,2,-1234.75"), (Vector3{1.5f, 2, -1234.75f}));
    // The text a comma locale would have made is not three numbers.
    EXPECT_EQ(Utilities::DeserializeVector3("1,5;2;3"), Vector3::Zero());
}

// Registers a fresh recording service for each test, so vibrations and web answers start out
// empty.
class UtilitiesDeviceTest : public SceneTest {
protected:
    UtilitiesDeviceTest() { Utilities::SetOsServices(&os); }
    RecordingOsServices os;
};

TEST_F(UtilitiesDeviceTest, RendererSwitchReachesDescendantsOnlyWhenRecursive) {
    GameObject* root = scene->CreateObject("root");
    GameObject* child = scene->CreateObject("child", root);
    // The object without a renderer sits between two that have one, so a recursion that stops at
    // the first object lacking a renderer would never reach the grandchild.
    GameObject* bare = scene->CreateObject("no renderer", child);
    GameObject* grandchild = scene->CreateObject("grandchild", bare);
    auto* rootRenderer = root->AddComponent<SpriteRenderer>();
    auto* childRenderer = child->AddComponent<SpriteRenderer>();
    auto* deepRenderer = grandchild->AddComponent<SpriteRenderer>();

    Utilities::RendererSwitch(root->GetTransform(), false);
    EXPECT_FALSE(rootRenderer->Enabled());
    EXPECT_TRUE(childRenderer->Enabled());
    Utilities::RendererSwitchRecursive(*root, false);
    EXPECT_FALSE(childRenderer->Enabled());
    EXPECT_FALSE(deepRenderer->Enabled()) << "through an object without a renderer";
    // Switching on from the child downwards must leave the root off, which shows that the
    // recursion goes to descendants and not to parents.
    Utilities::RendererSwitchRecursive(child->GetTransform(), true);
    EXPECT_FALSE(rootRenderer->Enabled());
    EXPECT_TRUE(childRenderer->Enabled());
    EXPECT_TRUE(deepRenderer->Enabled());
    Utilities::RendererSwitch(*bare, true);  // nothing to switch
}

TEST_F(UtilitiesDeviceTest, PauseSetsTheTimeScale) {
    Utilities::Pause(true);
    EXPECT_EQ(scene->GetTime().timeScale, 0.0f);
    Utilities::Pause(false);
    EXPECT_EQ(scene->GetTime().timeScale, 1.0f);
}

TEST_F(UtilitiesDeviceTest, VibrateAsksTheDeviceWithTheDuration) {
    Utilities::Vibrate(20);
    Utilities::Vibrate(40);
    EXPECT_EQ(os.vibrations, (std::vector<std::int64_t>{20, 40}));
}

TEST_F(UtilitiesDeviceTest, ConnectivityNeedsTheMarkerInThePage) {
    LogCapture log;
    EXPECT_FALSE(Utilities::CheckInternetConnection());
    EXPECT_TRUE(log.Contains("no page to test is configured"));

    Utilities::SetConnectivityCheck(ConnectivityCheck{"https://example.org/", "Example"});
    // No answer is registered for this address yet, which the recording service treats as a
    // network that stays silent.
    EXPECT_FALSE(Utilities::CheckInternetConnection());  // no answer
    os.webAnswers["https://example.org/"] = "<html>An Example page";
    EXPECT_TRUE(Utilities::CheckInternetConnection());
    // A captive portal answers requests with a page of its own, so getting some text is no proof
    // of a connection. The check passes only if the configured marker is in the page.
    os.webAnswers["https://example.org/"] = "<html>a captive portal";
    EXPECT_FALSE(Utilities::CheckInternetConnection());
    EXPECT_EQ(Utilities::GetHtmlFromUri("https://example.org/"), "<html>a captive portal");
}

/// Web answers that come when the test says, as a slow network's would.
class SlowWeb final : public OsServices {
public:
    void Vibrate(std::int64_t) override {}
    std::string OpenStorePage(const StorePage&) override { return {}; }
    std::string GetHtmlFromUri(std::string_view) override { return {}; }
    std::shared_ptr<WebAnswer> GetHtmlFromUriAsync(std::string) override {
        // The same shared object goes to the caller and stays in pending, so the test can complete
        // the request later. Each new request replaces pending.
        return pending = std::make_shared<WebAnswer>();
    }
    std::shared_ptr<WebAnswer> pending;
};

class Asker : public Component {};

TEST_F(UtilitiesDeviceTest, TheWebRequestAnswersOnALaterFrameWithoutHoldingTheFrame) {
    SlowWeb web;
    // Takes the place of the fixture's recording service, which has no way to hold an answer back.
    Utilities::SetOsServices(&web);
    Utilities::SetConnectivityCheck(ConnectivityCheck{"https://example.org/", "Example"});
    auto* owner = scene->CreateObject("asker")->AddComponent<Asker>();
    std::vector<bool> answers;
    Utilities::CheckInternetConnection(*owner, [&](bool present) { answers.push_back(present); });
    ASSERT_NE(web.pending, nullptr);
    Frame();
    Frame();
    EXPECT_TRUE(answers.empty()) << "the frames go on while the network is silent";
    // The text is stored before ready is set, so whoever sees ready finds the page complete.
    web.pending->html = "<html>An Example page";
    web.pending->ready = true;
    Frame();
    EXPECT_EQ(answers, std::vector<bool>{true});

    // This callback would append a second entry, so the size of 1 at the end proves that it never
    // ran.
    Utilities::GetHtmlFromUri(*owner, "https://example.org/",
                              [&](const std::string&) { answers.push_back(false); });
    // The owner is destroyed and a frame passes before the answer becomes ready. The request must
    // therefore notice that its owner has gone, although the answer itself arrives normally.
    scene->Destroy(&owner->Object());
    Frame();
    web.pending->ready = true;
    Frame();
    EXPECT_EQ(answers.size(), 1u) << "no answer reaches an owner that is gone";
}

TEST_F(UtilitiesDeviceTest, PointerOverSceneObjectFollowsTheUserInterface) {
    Input* input = scene->AddSystem(std::make_unique<Input>());
    // Otherwise the mouse moves below could count as touches, and the mouse and finger cases could
    // not be told apart.
    input->SetMouseActsAsFinger(false);
    input->SetUiHitTest([](Vector2 p) { return p.y > 800; });  // a bar of widgets at the top
    bool selected = false;
    Utilities::SetSelectionQuery([&selected] { return selected; });

    input->FeedMouseMove({100, 100});
    Frame();
    EXPECT_FALSE(Utilities::IsPointerOverSceneObject());
    input->FeedMouseMove({100, 900});
    Frame();
    EXPECT_TRUE(Utilities::IsPointerOverSceneObject());

    // The mouse leaves the widget bar first, so that the finger at height 900 is the one thing
    // over a widget.
    input->FeedMouseMove({100, 100});
    input->FeedTouch(1, TouchAction::Down, {50, 900});
    Frame();
    EXPECT_FALSE(Utilities::IsPointerOverSceneObject()) << "over a widget, but none selected";
    // A touch over a widget counts only while an element is selected, unlike the mouse. The
    // selection query reads this variable when asked, so no frame is needed in between.
    selected = true;
    EXPECT_TRUE(Utilities::IsPointerOverSceneObject());
    EXPECT_FALSE(Utilities::IsNoUIElementSelected());
}

}  // namespace
}  // namespace tuvelo
