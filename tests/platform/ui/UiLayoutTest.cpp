/*
 * Checks the path from a JSON screen description to live widgets: the text is parsed into a
 * UiLayoutSpec, and BuildUiLayout turns that spec into objects under a parent or under a canvas of
 * its own. Built elements are then looked up by slash-separated paths of names. Other tests feed
 * in broken descriptions and compare the messages, and the last one runs every JSON file of the
 * content folder through the same two steps.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "UiFixture.h"
#include "platform/Log.h"
#include "platform/sprites/SpriteRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiLayout.h"

namespace tuvelo::test {
namespace {

class UiLayoutTest : public UiTest {
protected:
    // Parses the text as if it came from screens/test.json, which is why the expected messages
    // carry that name. A failed read gives an empty optional and leaves its reason in `error`,
    // which each call overwrites.
    std::optional<UiLayoutSpec> Read(std::string_view json) {
        Result<UiLayoutSpec> read =
            ReadUiLayout(ContentFile::Parse("screens/test.json", json), &sprites);
        // The message is taken before the next line moves the value out of the result.
        error = read.Error();
        return std::move(read).TakeValue();
    }

    // Used to resolve the sprite names in the layouts, both for the inline texts and for the
    // shipped screens.
    SpriteRegistry sprites;
    std::string error;
};

// One dialog that touches each kind of element the builder test looks at: named and numeric
// anchors, colours as hex text and as an array, a nested slider fill, and an inactive element.
constexpr std::string_view kDialog = R"({
  "name": "Dialog",
  "rect": {"anchors": "stretch"},
  "image": {"color": "#10182080"},
  "group": {"alpha": 0.5, "interactable": false},
  "children": [
    {"name": "Panel", "rect": {"anchors": "top", "pos": [0, -40], "size": [400, 300]},
     "image": {"color": [0.2, 0.3, 0.4], "radius": 24},
     "children": [
       {"name": "Title", "rect": {"anchors": "top-stretch", "size": [-40, 60]},
        "text": {"string": "Oops", "size": 40, "align": "top-left", "bold": true}},
       {"name": "Close", "rect": {"anchors": [1, 1, 1, 1], "pivot": [1, 1], "size": [60, 60]},
        "image": {"sprite": "Tiles/Letters/x"},
        "button": {"pressed": "#808080", "interactable": false}},
       {"name": "Bar", "rect": {"anchors": "bottom-stretch", "size": [0, 20]},
        "slider": {"value": 0.25, "fill": "Fill"},
        "children": [{"name": "Fill", "rect": {"anchors": "stretch"}, "image": {}}]},
       {"name": "Hidden", "active": false}
     ]}
  ]
})";

TEST_F(UiLayoutTest, BuildsTheWidgetsTheFileDescribes) {
    auto layoutSpec = Read(kDialog);
    // The spec is dereferenced on the next line, so a failed read has to end the test here and
    // print its reason.
    ASSERT_TRUE(layoutSpec) << error;
    UiLayout layout = BuildUiLayout(*scene, canvasObject, *layoutSpec);
    ASSERT_TRUE(layout.IsValid());
    EXPECT_EQ(layout.Root()->Parent(), canvasObject);

    auto* panel = layout.Get<RectTransform>("Panel");
    ASSERT_TRUE(panel);
    // The JSON gives no pivot for Panel; "top" anchors alone yield one at the middle of the top
    // edge.
    EXPECT_EQ(panel->pivot, (Vector2{0.5f, 1})) << "the pivot follows the anchors";
    const UiQuad q = panel->ScreenCorners();
    // Measured from that top pivot, a position of -40 puts the upper edge at 960 - 40 = 920.
    EXPECT_FLOAT_EQ(q[2].y, 920);
    // Half of the 400 width to the left of the centre: 270 - 200 = 70.
    EXPECT_FLOAT_EQ(q[0].x, 70);
    EXPECT_FLOAT_EQ(layout.Get<Image>("Panel")->cornerRadius, 24);
    // The array holds three numbers, so alpha comes out as 1.
    EXPECT_EQ(layout.Get<Image>("Panel")->color, (Color{0.2f, 0.3f, 0.4f, 1}));

    auto* title = layout.Get<Text>("Panel/Title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "Oops");
    EXPECT_EQ(title->alignment, TextAnchor::UpperLeft);
    EXPECT_TRUE(title->bold);
    // On a stretched axis the size is added to the parent's width: 400 - 40 = 360.
    EXPECT_FLOAT_EQ(title->Rect()->ScreenCorners()[2].x - title->Rect()->ScreenCorners()[0].x, 360);

    auto* close = layout.Get<Button>("Panel/Close");
    ASSERT_TRUE(close);
    EXPECT_FALSE(close->interactable);
    // Hex 80 is 128 of 255, and a colour of six digits is fully opaque.
    EXPECT_EQ(close->pressedColor, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    ASSERT_TRUE(layout.Get<Image>("Panel/Close")->sprite);
    // The sprite's own name is only the last part of the path "Tiles/Letters/x".
    EXPECT_EQ(layout.Get<Image>("Panel/Close")->sprite->name, "x");

    EXPECT_FLOAT_EQ(layout.Get<CanvasGroup>("")->alpha, 0.5f);
    EXPECT_FALSE(layout.Get<CanvasGroup>("")->interactable);
    auto* bar = layout.Get<Slider>("Panel/Bar");
    ASSERT_TRUE(bar);
    // The fill path in the JSON is relative to the slider's element: "Fill" there is
    // "Panel/Bar/Fill" from the root.
    EXPECT_EQ(bar->fillRect, layout.Get<RectTransform>("Panel/Bar/Fill"));
    // The JSON stretches Fill across the whole bar; the slider then pulls the right anchor back to
    // its value of 0.25.
    EXPECT_FLOAT_EQ(bar->fillRect->anchorMax.x, 0.25f);
    // Inactive elements are still built and can still be found by path.
    EXPECT_FALSE(layout.Find("Panel/Hidden")->ActiveSelf());

    LogCapture log;
    // A wrong path gives null and also logs the layout's file and the path asked for, so a
    // mistyped name can be traced.
    EXPECT_EQ(layout.Find("Panel/Nope"), nullptr);
    EXPECT_TRUE(log.Contains("screens/test.json: expected an element at \"Panel/Nope\""));
}

TEST_F(UiLayoutTest, ARootCanvasLaysItsTreeOutOnItsOwn) {
    auto layoutSpec = Read(R"({"name": "Overlay", "canvas": {"reference": [540, 960], "order": 100},
                         "children": [{"name": "Cover", "rect": {"anchors": "stretch"},
                                       "image": {"color": "#000000"}}]})");
    ASSERT_TRUE(layoutSpec) << error;
    // No parent is passed, because the root brings its own canvas.
    UiLayout layout = BuildUiLayout(*scene, nullptr, *layoutSpec);
    auto* overlay = layout.Get<Canvas>("");
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->sortingOrder, 100);
    // {5, 5} lies in a corner of the screen, so it is hit only if Cover really stretches over the
    // new canvas. The fixture's canvas holds no widgets in this test.
    EXPECT_TRUE(input->IsOverUi({5, 5}));
    EXPECT_EQ(UiHitTest::Raycast(*scene, {5, 5}), layout.Get<Image>("Cover"));
}

TEST_F(UiLayoutTest, BrokenLayoutsNameTheFileTheKeyAndTheExpectation) {
    struct Case {
        const char* json;
        // A part of the expected message, not all of it; the check below searches for it.
        const char* error;
    };
    // Each text has one fault. Positions in the messages are paths into the JSON with indexes from
    // 0, so the second of two children named "B" is reported at /children/1/name. The last text is
    // cut off, and its message gives a line instead of a key.
    const Case cases[] = {
        {R"({"rect": {}})", "screens/test.json: expected a member \"name\""},
        {R"({"name": ""})", "screens/test.json: /name: expected a name, not empty"},
        {R"({"name": "A", "colour": "#fff"})",
         ": unexpected member \"colour\" (expected \"name\", \"active\""},
        {R"({"name": "A", "rect": {"anchors": "middle"}})", "/rect/anchors: expected anchors as 4"},
        {R"({"name": "A", "rect": {"anchors": [1, 0, 0, 1]}})",
         "/rect/anchors: expected the minimum anchors"},
        {R"({"name": "A", "rect": {"size": [10]}})", "/rect/size: expected an array of 2 items"},
        {R"({"name": "A", "image": {"color": "red"}})", "/image/color: expected a colour"},
        {R"({"name": "A", "image": {"sprite": "Tiles/Letters/none"}})",
         "/image/sprite: expected the picture sprites/Tiles/Letters/none.png, which is "
         "missing or unreadable"},
        {R"({"name": "A", "image": {"sprite": "letter"}})", "/image/sprite: expected a picture as"},
        {R"({"name": "A", "text": {"align": "middle"}})", "/text/align: expected one of top-left"},
        {R"({"name": "A", "group": {"alpha": 2}})", "/group/alpha: expected a number from 0 to 1"},
        {R"({"name": "A", "children": [{"name": "B"}, {"name": "B"}]})",
         "/children/1/name: expected a name that no sibling has"},
        {R"({"name": "A", "children": [{"name": "B", "canvas": {}}]})",
         "/children/0/canvas: expected a canvas only on the layout's root"},
        {R"({"name": "A", "slider": {"fill": "Fill"}})",
         "/slider/fill: expected the path of an element below this one"},
        {R"({"name": "A", "children": [)", "screens/test.json: line"},
    };
    for (const Case& c : cases) {
        // Prints the JSON of the failing case, since all cases share the same two checks.
        SCOPED_TRACE(c.json);
        EXPECT_FALSE(Read(c.json));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(UiLayoutTest, ABrokenFileIsLoggedOnceAndBuildsNothing) {
    LogCapture log;
    // Counted beforehand to show that a failed load leaves the scene as it was.
    const std::size_t before = scene->ObjectCount();
    EXPECT_FALSE(LoadUiLayout("no-such-screen", &sprites));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("screens/no-such-screen.json"));
    EXPECT_EQ(scene->ObjectCount(), before);
}

// A new screen file is covered as soon as it is in the folder, with no list to keep up to date.
// The built screens pile up in one scene until the test ends.
TEST_F(UiLayoutTest, EveryShippedScreenLoadsAndBuilds) {
    const std::filesystem::path folder = DefaultContentDir() / "screens";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++count;
        // A fresh capture for each file, made before loading, so that any line found belongs to
        // this file.
        LogCapture log;
        auto layoutSpec = LoadUiLayout(entry.path().stem().string(), &sprites);
        // The first log line usually holds the reason; the check for an empty log keeps the index
        // valid if nothing was logged.
        ASSERT_TRUE(layoutSpec) << (log.Lines().empty() ? "" : log.Lines()[0]);
        // A screen whose root has a canvas is built without a parent, since a canvas may only
        // stand at the root; the others go under the fixture's canvas.
        UiLayout layout =
            BuildUiLayout(*scene, layoutSpec->root.canvas ? nullptr : canvasObject, *layoutSpec);
        EXPECT_TRUE(layout.IsValid());
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
    }
    // Without this an empty folder would pass, as the loop would check nothing.
    EXPECT_GT(count, 0) << "no layouts in " << folder;
}

}  // namespace
}  // namespace tuvelo::test
