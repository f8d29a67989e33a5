/*
 * Tests how raw touch, mouse and key feeds become the state that a frame shows. A feed does
 * nothing by itself: the next Frame or Step reads it, and changes that cannot be shown together
 * are spread over later frames, with the feeds behind them waiting in order. Most tests therefore
 * feed, run one frame and check, and extra frames without feeds let waiting changes come out. The
 * rest covers key names, the screen size and whether a finger or the pointer is over the
 * interface, which is decided by a function the test installs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/input/Gestures.h"
#include "platform/input/Input.h"
#include "support/TestScene.h"

namespace tuvelo::test {
namespace {

class InputTest : public SceneTest {
protected:
    InputTest() { input = scene->AddSystem(std::make_unique<Input>()); }

    /// The phase of the only touch this frame, or "-" without one.
    std::string OnlyPhase() const {
        if (input->TouchCount() == 0)
            return "-";
        // A second touch marks the test as failed but does not stop it; the first touch's phase is
        // still returned.
        EXPECT_EQ(input->TouchCount(), 1);
        return TouchPhaseName(input->GetTouch(0).phase);
    }

    Input* input = nullptr;
};

// One finger's feeds per frame, given once for a touch screen and once for the mouse acting
// as a finger; each frame must show the phase written beside it.
struct Op {
    // The order matters: FeedAsTouch uses the value as an index into its list of actions.
    enum Kind { Down, Move, Up, Cancel } kind;
    Vector2 at;
};
struct PhaseCase {
    const char* name;
    std::vector<std::vector<Op>> frames;
    // One entry per frame, "-" meaning no touch. The test asserts that both lists are equally long
    // before it indexes them.
    std::vector<std::string> phases;
    bool touchOnly = false;  // the mouse cannot report it
};

// Three different points, so going from one to another is a real movement, while b and back to a
// within a frame is none.
const Vector2 a{100, 200}, b{140, 260}, c{90, 300};

// Each inner list holds the feeds of one frame, and an empty one is a frame in which only waiting
// changes can appear. In "down, up, down within one frame" everything is fed in frame 0, yet
// Began, Ended and Began take three frames. In "lift somewhere else" the Up at b first shows as
// Moved and ends the touch a frame later. A second Down without an Up cancels the old touch before
// the new one begins.
const std::vector<PhaseCase> kPhaseCases = {
    {"tap within one frame", {{{Op::Down, a}, {Op::Up, a}}, {}, {}}, {"Began", "Ended", "-"}},
    {"held still",
     {{{Op::Down, a}}, {}, {}, {{Op::Up, a}}, {}},
     {"Began", "Stationary", "Stationary", "Ended", "-"}},
    {"drag",
     {{{Op::Down, a}}, {{Op::Move, b}}, {}, {{Op::Move, c}, {Op::Move, a}}, {{Op::Up, a}}},
     {"Began", "Moved", "Stationary", "Moved", "Ended"}},
    {"moves that come back within a frame",
     {{{Op::Down, a}}, {{Op::Move, b}, {Op::Move, a}}, {}},
     {"Began", "Stationary", "Stationary"}},
    {"move in the frame it went down",
     {{{Op::Down, a}, {Op::Move, b}}, {}, {{Op::Up, b}}},
     {"Began", "Moved", "Ended"}},
    {"move and lift in one frame",
     {{{Op::Down, a}}, {{Op::Move, b}, {Op::Up, b}}, {}},
     {"Began", "Moved", "Ended"}},
    {"lift somewhere else",
     {{{Op::Down, a}}, {{Op::Up, b}}, {}, {}},
     {"Began", "Moved", "Ended", "-"}},
    {"down, up, down within one frame",
     {{{Op::Down, a}, {Op::Up, a}, {Op::Down, a}}, {}, {}},
     {"Began", "Ended", "Began"}},
    {"move and lift without going down", {{{Op::Move, a}, {Op::Up, a}}, {}}, {"-", "-"}},
    {"canceled",
     {{{Op::Down, a}}, {}, {{Op::Cancel, a}}, {}},
     {"Began", "Stationary", "Canceled", "-"},
     true},
    {"down again without an up",
     {{{Op::Down, a}}, {{Op::Down, b}}, {}, {{Op::Up, b}}},
     {"Began", "Canceled", "Began", "Ended"},
     true},
};

void FeedAsTouch(Input& input, const Op& op) {
    constexpr std::int64_t kDevice = 77;
    // Must list the actions in the order of Op::Kind.
    const TouchAction actions[] = {TouchAction::Down, TouchAction::Move, TouchAction::Up,
                                   TouchAction::Cancel};
    input.FeedTouch(kDevice, actions[op.kind], op.at);
}

void FeedAsMouse(Input& input, const Op& op) {
    // A button feed carries no position, so the pointer is moved first. A press or lift then
    // happens at op.at, just as it does for a touch.
    input.FeedMouseMove(op.at);
    // Move needs no button feed. Cancel would pass as a mere move, which is why the cases that
    // need it are marked touchOnly.
    if (op.kind == Op::Down)
        input.FeedMouseButton(0, true);
    if (op.kind == Op::Up)
        input.FeedMouseButton(0, false);
}

TEST_F(InputTest, EveryFingerShowsPairedPhasesFrameByFrame) {
    for (bool mouse : {false, true}) {
        for (const PhaseCase& pc : kPhaseCases) {
            if (mouse && pc.touchOnly)
                continue;
            SCOPED_TRACE(std::string(pc.name) + (mouse ? " (mouse)" : " (touch)"));
            // A fresh input per case, so no state leaks between them.
            Scene local;
            Input* in = local.AddSystem(std::make_unique<Input>());
            ASSERT_EQ(pc.frames.size(), pc.phases.size());
            // All feeds of a frame go in before its Step, so the phase read afterwards is what
            // they add up to, and whatever had to wait is left for the next round.
            for (std::size_t f = 0; f < pc.frames.size(); ++f) {
                for (const Op& op : pc.frames[f])
                    mouse ? FeedAsMouse(*in, op) : FeedAsTouch(*in, op);
                local.Step(1.0f / 60.0f);
                // OnlyPhase cannot be used here, as it reads the fixture's input and not the one
                // made for this case.
                const std::string phase =
                    in->TouchCount() == 0 ? "-" : TouchPhaseName(in->GetTouch(0).phase);
                EXPECT_EQ(phase, pc.phases[f]) << "frame " << f;
                EXPECT_LE(in->TouchCount(), 1) << "frame " << f;
                // Holds the mouse button to the same timing, so waiting changes delay the button
                // together with the finger.
                if (mouse) {
                    // The button and the finger change on the same frames.
                    EXPECT_EQ(in->GetMouseButtonDown(0), phase == "Began") << "frame " << f;
                    EXPECT_EQ(in->GetMouseButtonUp(0), phase == "Ended") << "frame " << f;
                }
            }
        }
    }
}

TEST_F(InputTest, TouchCarriesPositionsDeltasAndStart) {
    // The 5 is the device's number for the finger; the touch itself is read by its place in the
    // list.
    input->FeedTouch(5, TouchAction::Down, {10, 20});
    Frame();
    EXPECT_EQ(input->GetTouch(0).position, (Vector2{10, 20}));
    EXPECT_EQ(input->GetTouch(0).deltaPosition, (Vector2{0, 0}));

    input->FeedTouch(5, TouchAction::Move, {13, 24});
    input->FeedTouch(5, TouchAction::Move, {15, 30});
    Frame();
    const Touch& moved = input->GetTouch(0);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_EQ(moved.position, (Vector2{15, 30}));
    EXPECT_EQ(moved.deltaPosition, (Vector2{5, 10}));  // the whole frame's movement
    EXPECT_EQ(moved.startPosition, (Vector2{10, 20}));

    Frame();
    // A frame without feeds brings the delta back to zero instead of repeating the last one.
    EXPECT_EQ(input->GetTouch(0).deltaPosition, (Vector2{0, 0}));

    // Lifting elsewhere shows the move first, so the end lies where the finger left.
    input->FeedTouch(5, TouchAction::Up, {40, 30});
    Frame();
    // From (15, 30) to (40, 30). The touch has moved in this frame and has not ended yet.
    EXPECT_EQ(input->GetTouch(0).deltaPosition, (Vector2{25, 0}));
    Frame();
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input->GetTouch(0).position, (Vector2{40, 30}));
}

TEST_F(InputTest, FingersGetTheLowestFreeIdsInTheOrderTheyWentDown) {
    // The device numbers fall while the expected ids rise, so ids taken from the sorted device
    // numbers would come out swapped.
    input->FeedTouch(900, TouchAction::Down, {1, 1});
    input->FeedTouch(42, TouchAction::Down, {2, 2});
    Frame();
    ASSERT_EQ(input->TouchCount(), 2);
    EXPECT_EQ(input->GetTouch(0).fingerId, 0);
    EXPECT_EQ(input->GetTouch(1).fingerId, 1);

    input->FeedTouch(900, TouchAction::Up, {1, 1});
    Frame();
    // FindTouch looks up by finger id, whereas GetTouch takes a place in the list; the two part
    // ways below.
    EXPECT_EQ(input->FindTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(input->FindTouch(1)->phase, TouchPhase::Stationary);

    // The lifted finger's id is free again once its Ended frame is over.
    input->FeedTouch(7, TouchAction::Down, {3, 3});
    Frame();
    ASSERT_EQ(input->TouchCount(), 2);
    // The list keeps the order in which fingers went down, not the order of ids. Finger 1 has
    // moved up to the front, and the newcomer stands behind it with the freed id 0.
    EXPECT_EQ(input->GetTouch(0).fingerId, 1);
    EXPECT_EQ(input->GetTouch(1).fingerId, 0);
    EXPECT_EQ(input->GetTouch(1).position, (Vector2{3, 3}));
    EXPECT_EQ(input->FindTouch(5), nullptr);

    // The mouse acting as a finger takes the next free id beside the touches.
    input->FeedMouseButton(0, true);
    Frame();
    ASSERT_EQ(input->TouchCount(), 3);
    EXPECT_EQ(input->GetTouch(2).fingerId, 2);
}

TEST_F(InputTest, MouseActsAsFingerOnlyWhileTheOptionIsOn) {
    // With the option off the button still reports its press, but no touch appears.
    input->SetMouseActsAsFinger(false);
    input->FeedMouseMove({50, 60});
    input->FeedMouseButton(0, true);
    Frame();
    EXPECT_TRUE(input->GetMouseButtonDown(0));
    EXPECT_EQ(input->TouchCount(), 0);

    // Let go first, so that the press after switching the option on is a new one.
    input->FeedMouseButton(0, false);
    Frame();
    input->SetMouseActsAsFinger(true);
    input->FeedMouseButton(0, true);
    Frame();
    EXPECT_EQ(OnlyPhase(), "Began");
    // The place comes from the move fed while the option was off: the pointer is followed either
    // way.
    EXPECT_EQ(input->GetTouch(0).position, (Vector2{50, 60}));

    // Switched off while held: the finger is canceled on the next frame, the button stays held.
    input->SetMouseActsAsFinger(false);
    Frame();
    EXPECT_EQ(OnlyPhase(), "Canceled");
    EXPECT_TRUE(input->GetMouseButton(0));
    // The canceled finger is gone a frame later and does not begin again, although the button is
    // still held.
    Frame();
    EXPECT_EQ(OnlyPhase(), "-");
}

TEST_F(InputTest, MouseButtonsReportHeldPressedAndReleased) {
    input->FeedMouseButton(1, true);
    // Pressed and released before the same frame. The press shows first and the release waits, so
    // button 2 reports up only in the second frame.
    input->FeedMouseButton(2, true);
    input->FeedMouseButton(2, false);
    input->FeedMouseButton(3, true);  // no such button: ignored
    input->FeedMouseButton(-1, true);
    Frame();
    EXPECT_TRUE(input->GetMouseButton(1) && input->GetMouseButtonDown(1));
    EXPECT_TRUE(input->GetMouseButtonDown(2));
    // Asking for a button outside the range gives false, just as feeding one has no effect.
    EXPECT_FALSE(input->GetMouseButton(0) || input->GetMouseButton(3) || input->GetMouseButton(-1));
    EXPECT_EQ(input->TouchCount(), 0);  // only button 0 is a finger

    Frame();
    EXPECT_TRUE(input->GetMouseButton(1));
    EXPECT_FALSE(input->GetMouseButtonDown(1));
    EXPECT_TRUE(input->GetMouseButtonUp(2));
    Frame();
    EXPECT_FALSE(input->GetMouseButtonUp(2));
}

TEST_F(InputTest, KeysGoDownAreHeldAndGoUpOnSeparateFrames) {
    // The underscore keeps the type from hiding the fixture's Frame(), which the loop below calls.
    struct Frame_ {
        std::vector<std::pair<Key, bool>> feeds;
        bool down, held, up;
    };
    // Each row gives the feeds before a frame and the down, held and up states expected after it.
    // The fourth row feeds up, down, up at once: its own frame shows only the first up, and the
    // two rows without feeds after it show the waiting press and then the waiting release. The
    // last row checks that nothing is left over.
    const std::vector<Frame_> frames = {
        {{{Key::S, true}}, true, true, false},
        {{{Key::S, true}}, false, true, false},  // a repeat is no new press
        {{}, false, true, false},
        {{{Key::S, false}, {Key::S, true}, {Key::S, false}}, false, false, true},
        {{}, true, true, false},
        {{}, false, false, true},
        {{}, false, false, false},
    };
    for (std::size_t f = 0; f < frames.size(); ++f) {
        for (auto [key, isDown] : frames[f].feeds)
            input->FeedKey(key, isDown);
        Frame();
        EXPECT_EQ(input->GetKeyDown(Key::S), frames[f].down) << "frame " << f;
        EXPECT_EQ(input->GetKey(Key::S), frames[f].held) << "frame " << f;
        EXPECT_EQ(input->GetKeyUp(Key::S), frames[f].up) << "frame " << f;
        // A key that was never fed must stay untouched by the traffic of another.
        EXPECT_FALSE(input->GetKey(Key::A)) << "frame " << f;
    }
}

TEST_F(InputTest, FeedsAfterAWaitingOneWaitTooSoOrderIsKept) {
    input->FeedKey(Key::A, true);
    // Cannot share a frame with its own press, so it waits, and everything fed after it waits too.
    input->FeedKey(Key::A, false);
    input->FeedKey(Key::B, true);
    input->FeedTouch(1, TouchAction::Down, {5, 5});
    Frame();
    EXPECT_TRUE(input->GetKeyDown(Key::A));
    // B and the touch could have been shown at once, but that would put them before A's release,
    // which was fed earlier.
    EXPECT_FALSE(input->GetKey(Key::B));
    EXPECT_EQ(input->TouchCount(), 0);
    Frame();
    // Once A's release is through, B and the touch follow in the same frame, as nothing between
    // them conflicts.
    EXPECT_TRUE(input->GetKeyUp(Key::A));
    EXPECT_TRUE(input->GetKeyDown(Key::B));
    EXPECT_EQ(OnlyPhase(), "Began");
}

TEST(KeyNames, EveryKeyRoundTripsThroughItsName) {
    // Starts at 1, leaving out the value 0. Since kKeyCount bounds the loop, a key added without a
    // name, or with a name that reads back as another key, fails here.
    for (int i = 1; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        const std::string_view name = KeyName(key);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(KeyFromName(name), key) << name;
    }
    // Reading a name ignores case, shown once in lower and once in upper case. Unknown names,
    // "None" and the empty string give no key.
    EXPECT_EQ(KeyFromName("s"), Key::S);
    EXPECT_EQ(KeyFromName("SPACE"), Key::Space);
    EXPECT_EQ(KeyFromName("Alpha1"), Key::Alpha1);
    EXPECT_EQ(KeyFromName("Banana"), std::nullopt);
    EXPECT_EQ(KeyFromName("None"), std::nullopt);
    EXPECT_EQ(KeyFromName(""), std::nullopt);
}

// A component that feeds input in its Update, and one after it that reads it.
struct Feeder : Component {
    Input* input = nullptr;
    // Feeds a press in every Update without ever releasing it, so from the second frame on these
    // are repeats of a held key.
    void Update() override { input->FeedKey(Key::Space, true); }
};
struct Reader : Component {
    Input* input = nullptr;
    std::vector<bool> seen;
    void Update() override { seen.push_back(input->GetKeyDown(Key::Space)); }
};

TEST_F(InputTest, InputFedDuringAFrameIsSeenOnlyFromTheNextFrame) {
    GameObject* o = scene->CreateObject("o");
    o->AddComponent<Feeder>()->input = input;
    // Added after the Feeder, so in the first frame it reads after the feed was made and must
    // still see nothing.
    Reader* reader = o->AddComponent<Reader>();
    reader->input = input;
    Frame();
    Frame();
    Frame();
    // The first feed shows in the second frame. In the third the key is still held, so it no
    // longer counts as going down.
    EXPECT_EQ(reader->seen, (std::vector<bool>{false, true, false}));
}

TEST_F(InputTest, ScreenSizeRefusesEmptySizesAndFlipsWindowPixels) {
    // The size a new input has before anything sets it.
    EXPECT_EQ(input->ScreenWidth(), 540);
    EXPECT_EQ(input->ScreenHeight(), 960);
    input->SetScreenSize(800, 600);
    {
        LogCapture log;
        // One side below 1 is enough to refuse the whole call: the height of 600 is fine, yet both
        // old values stay.
        input->SetScreenSize(0, 600);
        EXPECT_TRUE(
            log.Contains("[Tuvelo -- ERROR] screen size must be at least 1x1 pixels, got 0x600; "
                         "keeping 800x600"));
    }
    EXPECT_EQ(input->ScreenWidth(), 800);
    // Window y counts down from the top and screen y up from the bottom, so y becomes 600 - y: 0
    // turns into 600, and 600 into 0.
    EXPECT_EQ(input->WindowToScreen({10, 0}), (Vector2{10, 600}));
    EXPECT_EQ(input->WindowToScreen({10, 600}), (Vector2{10, 0}));
}

TEST_F(InputTest, FingerDownIsRaisedOnceWithWhetherItIsOverTheUi) {
    std::vector<GestureFinger> downs;
    std::vector<TouchPhase> phaseSeen;
    // The handler looks the finger up while the event is being raised, so the touch must already
    // be in the list by then. The event belongs to Gestures and not to this scene, and the handler
    // captures locals, so the subscription is kept in a local as well.
    Subscription sub = Gestures::OnFingerDown.Subscribe([&](const GestureFinger& f) {
        downs.push_back(f);
        phaseSeen.push_back(input->FindTouch(f.fingerId)->phase);
    });

    // No user interface installed yet: nothing is over it.
    input->FeedTouch(1, TouchAction::Down, {10, 900});
    Frame();
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_FALSE(downs[0].isOverUi);
    EXPECT_FALSE(input->IsTouchOverUi(0));

    // Widgets cover the top 100 pixels.
    input->SetUiHitTest([](Vector2 p) { return p.y > 860; });
    input->FeedTouch(1, TouchAction::Move, {12, 905});
    input->FeedTouch(2, TouchAction::Down, {20, 100});
    input->FeedTouch(3, TouchAction::Down, {30, 950});
    Frame();
    ASSERT_EQ(downs.size(), 3u);  // a move raises nothing
    EXPECT_EQ(downs[1].fingerId, 1);
    EXPECT_EQ(downs[1].screenPosition, (Vector2{20, 100}));
    EXPECT_FALSE(downs[1].isOverUi);
    EXPECT_EQ(downs[2].fingerId, 2);
    EXPECT_TRUE(downs[2].isOverUi);
    // All three events came while their touch was in its Began frame.
    EXPECT_EQ(phaseSeen, (std::vector<TouchPhase>(3, TouchPhase::Began)));

    // Finger 0 moved from (10, 900) to (12, 905) and counts as over the interface now, although
    // its down event said otherwise: the event keeps the answer of its moment, while this asks
    // about the current place.
    EXPECT_TRUE(input->IsTouchOverUi(0));
    EXPECT_FALSE(input->IsTouchOverUi(1));
    EXPECT_FALSE(input->IsTouchOverUi(9));  // no such finger

    Frame();
    EXPECT_EQ(downs.size(), 3u);  // held fingers are not down again
}

TEST_F(InputTest, PointerOverUiFollowsTheMouse) {
    EXPECT_FALSE(input->IsPointerOverUi());  // no widgets yet
    input->SetUiHitTest([](Vector2 p) { return p.x < 100; });
    input->FeedMouseMove({150, 50});
    Frame();
    EXPECT_FALSE(input->IsPointerOverUi());
    input->FeedMouseMove({50, 50});
    EXPECT_FALSE(input->IsPointerOverUi());  // not before the frame reads it
    Frame();
    EXPECT_TRUE(input->IsPointerOverUi());
    // Removing the function counts at once, without a frame, though the pointer still rests at x =
    // 50.
    input->SetUiHitTest(nullptr);
    EXPECT_FALSE(input->IsPointerOverUi());
}

}  // namespace
}  // namespace tuvelo::test
