/*
 * Fills a temporary sprite folder, registers a template and lets PuzzleInstantiator make pictures
 * from them under its own object. The result is judged by the tool's lists, its log lines and the
 * children it leaves in the scene.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/settings/TempFolder.h"
#include "platform/sprites/PngBytes.h"
#include "platform/sprites/SpriteRegistry.h"
#include "progression/gallery/Puzzle.h"
#include "progression/gallery/PuzzleInstantiator.h"
#include "support/TestScene.h"

namespace tuvelo::test {
namespace {

using PuzzleInstantiatorTest = SceneTest;

TEST_F(PuzzleInstantiatorTest, OneCopyOfTheTemplatePerPieceArtNamedPuzzle) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "sprites/Puzzles");
    // Sea and farm have two numbered files each and give one copy each. The ending of moon_x is no
    // number, so it is reported as a bad ID and gives no copy.
    for (const char* name : {"sea_0", "sea_1", "farm_0", "farm_1", "moon_x"})
        folder.Write(std::string("sprites/Puzzles/") + name + ".png", PngHeader(8, 8));
    SpriteRegistry sprites{folder.Path()};
    scene->RegisterTemplate("Picture", [](Scene& s) {
        GameObject* root = s.CreateObject("Picture Template");
        root->AddComponent<Puzzle>();
        s.CreateObject("Frame", root)->AddComponent<SpriteRenderer>();
        return root;
    });
    GameObject* gallery = scene->CreateObject("Gallery");
    auto* tool = scene->CreateObject("Instantiator", gallery)->AddComponent<PuzzleInstantiator>();
    // Must be the name the template was registered under above.
    tool->instance = "Picture";
    tool->sprites = &sprites;

    // Starts after the setup, so that the counted lines come from InstantiatePuzzles alone.
    LogCapture log;
    tool->InstantiatePuzzles();
    EXPECT_EQ(tool->puzzled.size(), 2u);
    EXPECT_EQ(tool->completed.size(), 2u);
    EXPECT_TRUE(log.Contains("BAD ID: x"));
    EXPECT_EQ(log.Count("S: 0"), 2u);
    EXPECT_EQ(log.Count("Frame"), 2u);
    int copies = 0;
    for (const GameObject* child : gallery->Children()) {
        // Copies are found by their new name; the template's root has another one.
        if (child->Name() == "puzzle") {
            ++copies;
            EXPECT_TRUE(child->GetComponent<Puzzle>()->id.empty()) << "set by hand afterwards";
        }
    }
    EXPECT_EQ(copies, 2);
}

}  // namespace
}  // namespace tuvelo::test
