#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "platform/Log.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/TempFolder.h"
#include "platform/sprites/SpriteRegistry.h"
#include "progression/gallery/GalleryAssembly.h"
#include "progression/gallery/GalleryContent.h"
#include "progression/gallery/Puzzle.h"
#include "progression/gallery/PuzzleController.h"
#include "progression/gallery/PuzzlePiece.h"
#include "support/TestScene.h"

namespace tuvelo::test {

/// A gallery of pictures "p0", "p1", ... with the given piece counts, built as the game builds
/// it (without its art), over an in-memory settings store. Tests store lists first, then
/// `Build()`.
class GalleryTest : public SceneTest {
protected:
    GalleryTest() {
        CreateManager();
        MakeNotepad();
    }

    /// The game manager wakes at the end of the build, once its data folder is set.
    void CreateManager() {
        Scene::Build build(*scene);
        manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
        manager->dataFolder = folder.Path();
    }
    void MakeNotepad() {
        notepad = std::make_unique<Notepad>(
            "main",
            std::vector<std::string>{"coins", "unplaced puzzle count", "unlocked puzzle count"},
            std::vector<Notepad::Constants>{}, &store);
    }

    /// `quiet` keeps the log lines of the missing art out of the test's output.
    void Build(const std::vector<int>& pieceCounts, bool quiet = true) {
        GalleryContent content;
        content.secondPosition = {0, 0, 10};
        content.firstPosition = {100, 100, 100};
        content.destinations = {{-9, 0, 0}, {9, 0, 0}};
        content.waitDuration = 0.3f;
        for (std::size_t i = 0; i < pieceCounts.size(); ++i) {
            GalleryPictureContent picture{"p" + std::to_string(i), "Picture", {}};
            for (int k = 0; k < pieceCounts[i]; ++k)
                picture.pieces.push_back({"puzzles/none", {0, 0}, {0, 0}, {100, 100}});
            content.pictures.push_back(picture);
        }
        std::optional<LogCapture> capture;
        if (quiet)
            capture.emplace();
        parts = GalleryAssembly::Build(*scene, content, {notepad.get(), &store, &sprites});
        Frame();
    }
    PuzzleController& Gallery() { return *parts.controller; }
    Puzzle& Picture(int i) { return *parts.pictures[static_cast<std::size_t>(i)]; }
    /// Every piece of every picture in order: "c" closed, "w" waiting, "W" the one drawn for
    /// picking, "p" placed.
    std::string Conditions(int picture) {
        Puzzle& p = Picture(picture);
        std::string out;
        for (int i = 0; i < static_cast<int>(p.pieces.size()); ++i) {
            const auto has = [i](const std::vector<int>& list) {
                return std::find(list.begin(), list.end(), i) != list.end();
            };
            const PuzzlePiece& piece = *p.pieces[static_cast<std::size_t>(i)];
            if (has(p.unlockedPieces))
                out += piece.Mode() == PuzzlePiece::kInPuzzle ? 'p' : '?';
            else if (has(p.unplacedPieces))
                out += piece.Mode() == PuzzlePiece::kPicking ? 'W' : piece.IsEnable() ? '?' : 'w';
            else
                out += piece.IsEnable() ? '?' : 'c';
        }
        return out;
    }

    TempFolder folder;
    MemorySettingsStore store;
    std::unique_ptr<Notepad> notepad;
    SpriteRegistry sprites{std::filesystem::temp_directory_path() / "tuvelo-no-sprites"};
    GameManager* manager = nullptr;
    GalleryAssembly::Parts parts;
};

}  // namespace tuvelo::test
