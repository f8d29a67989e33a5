#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "GameDriver.h"
#include "app/GameScene.h"
#include "app/HeadlessRun.h"
#include "app/Script.h"
#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "effects/rewards/GetCoinEffect.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "progression/gallery/PieceMoveHandler.h"
#include "progression/gallery/Puzzle.h"
#include "progression/gallery/PuzzleController.h"
#include "progression/gallery/PuzzlePiece.h"
#include "support/ReturningPlayer.h"

namespace tuvelo {
namespace {

/// The assembled game on a data folder of its own, its tutorial done, entering the gallery
/// from the main menu's button as a finger does.
class GalleryFlowTest : public ::testing::Test {
protected:
    ~GalleryFlowTest() override {
        game.reset();
        Statics::ResetAll();
    }

    /// `settings` are written before the game starts, as a player's earlier runs left them.
    void Launch(const std::vector<std::pair<std::string, std::string>>& settings = {}) {
        game.reset();
        Statics::ResetAll();
        Random::Seed(3);
        GameServices services = CreateDesktopServices(folder.Path(), true);
        test::SetReturningPlayer(*services.settings);
        // Ads from the test network in memory that loads nothing: no server is reached.
        ChooseAdNetwork(std::string("none"), services);
        for (const auto& [key, value] : settings)
            services.settings->SetString(key, value);
        game = Game::Create(std::move(services));
        ASSERT_NE(game, nullptr);
        Frame();
    }
    void Frame() { test::Frame(*game); }
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += kHeadlessFrame)
            Frame();
    }
    AppState State() { return game->Parts().gameManager->State; }
    Notepad& Notes() { return *game->Parts().mainNotepad; }
    SettingsStore& Store() { return *game->Services().settings; }
    PuzzleController& Gallery() { return *game->Parts().gallery->world.controller; }
    Puzzle& Picture(int index) {
        return *game->Parts().gallery->world.pictures[static_cast<std::size_t>(index)];
    }

    void Touch(TouchAction action, Vector2 at) {
        game->Parts().input->FeedTouch(4, action, at);
        Frame();
    }
    void TapButton(const std::string& name) { test::TapButton(*game, name); }
    void OpenGallery() {
        Frames(2);
        ASSERT_EQ(State(), AppState::MAIN_MENU);
        TapButton("Gallery");
        ASSERT_EQ(State(), AppState::GALLERY);
        Frames(0.5f);
    }
    /// The piece waiting to be dragged on the picture in view, or none.
    PuzzlePiece* Picking() {
        for (PuzzlePiece* piece : Gallery().Shown()->pieces) {
            if (piece->Mode() == PuzzlePiece::kPicking)
                return piece;
        }
        return nullptr;
    }
    /// Where the piece's finger target appears on the screen.
    Vector2 OnScreen(const PuzzlePiece& piece) {
        const auto* box = piece.Object().Child(0)->GetComponent<BoxCollider>();
        const Vector3 world = box->GetTransform().TransformPoint(box->center);
        const Vector3 s = Camera::Main(game->GetScene())->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    /// Picks the waiting piece up, drags it to `to` and lets it go there.
    void DragPicking(Vector2 to) {
        PuzzlePiece* piece = Picking();
        ASSERT_NE(piece, nullptr);
        const Vector2 from = OnScreen(*piece);
        Touch(TouchAction::Down, from);
        for (int i = 1; i <= 10; ++i)
            Touch(TouchAction::Move, from + (to - from) * (static_cast<float>(i) / 10));
        Touch(TouchAction::Up, to);
        Frames(1);
    }

    TempFolder folder;
    std::unique_ptr<Game> game;
};

TEST_F(GalleryFlowTest, TwoCreditsOpenTheLastClosedPieceAndOneOfTheNextPicture) {
    // The first picture has 9 pieces: 7 placed, one waiting, one closed.
    Launch({{"meadow", "0.1.2.3.4.5.6"},
            {"meadow-unplaced", "7"},
            {"unplaced puzzle count", "2"},
            {"unlocked puzzle count", "1"}});
    OpenGallery();
    EXPECT_EQ(Gallery().Pointer(), 0);
    EXPECT_EQ(Picture(0).unplacedPieces.size(), 2u);
    EXPECT_TRUE(Picture(0).IsCompletedWithUnplacedNumeration());
    EXPECT_EQ(Picture(1).unplacedPieces.size(), 1u);
    EXPECT_EQ(Notes().GetMessageInt("unplaced puzzle count", -1), 0);
    EXPECT_EQ(Notes().GetMessageInt("unlocked puzzle count", -1), 3);
    EXPECT_EQ(Store().GetString("meadow-unplaced"), "7.8");
}

TEST_F(GalleryFlowTest, AWaitingPieceReleasedAnywhereSlidesHomeAndIsPlaced) {
    Launch({{"unplaced puzzle count", "2"}});
    OpenGallery();
    ASSERT_EQ(Picture(0).unplacedPieces.size(), 2u);
    const int first = Picture(0).unplacedPieces.back();
    DragPicking({60, 900});  // far from the picture, near the screen's corner
    EXPECT_EQ(Picture(0).unlockedPieces, std::vector<int>{first});
    EXPECT_EQ(Store().GetString("meadow"), std::to_string(first));
    EXPECT_EQ(Notes().GetMessageInt("unlocked puzzle count", -1), 1);
    PuzzlePiece* placed = Picture(0).pieces[static_cast<std::size_t>(first)];
    EXPECT_EQ(placed->Mode(), PuzzlePiece::kInPuzzle);
    EXPECT_EQ(placed->Object().Child(0)->GetTransform().LocalPosition(), Vector3::Zero());
    ASSERT_NE(Picking(), nullptr) << "the piece opened before it comes up";
}

TEST_F(GalleryFlowTest, TheLastPiecePaysTenCoinsOnceAfterTheMessageIsClosed) {
    Launch({{"meadow", "0.1.2.3.4.5.6.7"},
            {"meadow-unplaced", "8"},
            {"unlocked puzzle count", "1"},
            {"coins", "5"}});
    OpenGallery();
    std::vector<std::string> sounds;
    Subscription heard = AudioManager::OnSoundPlayed.Subscribe(
        [&](const std::string& name) { sounds.push_back(name); });
    DragPicking({270, 400});
    EXPECT_TRUE(Picture(0).IsCompleted());
    Frames(3.5f);
    ASSERT_EQ(State(), AppState::ERROR);
    EXPECT_EQ(Notes().GetMessageInt("coins", -1), 5) << "paid only when the message closes";
    int arrivals = 0;
    Subscription arrived = GetCoinEffect::OnCoinsDisapear.Subscribe([&] { ++arrivals; });
    TapButton("Close");
    EXPECT_EQ(State(), AppState::GALLERY);
    EXPECT_EQ(Notes().GetMessageInt("coins", -1), 15);
    // The coins fly from the finished picture to the gallery's own counter, once.
    GetCoinEffect& flight = *GetCoinEffect::Instance();
    EXPECT_TRUE(flight.IsRunning());
    const Vector3 picture =
        Camera::Main(game->GetScene())->WorldToScreenPoint(Gallery().secondPosition);
    for (GameObject* coin : flight.Object().Children()) {
        const Vector2 at = coin->GetComponent<RectTransform>()->ScreenPosition();
        EXPECT_LT(std::hypot(at.x - picture.x, at.y - picture.y), 100.0f) << "from the picture";
    }
    Frames(2);
    EXPECT_EQ(Gallery().Pointer(), 1) << "the next picture slid in";
    EXPECT_FALSE(flight.IsRunning());
    EXPECT_EQ(arrivals, 1);
    const Vector2 counter =
        game->Parts().gallery->layout.Get<RectTransform>("Header/Coins")->ScreenCenter();
    for (GameObject* coin : flight.Object().Children()) {
        EXPECT_FALSE(coin->ActiveSelf());
        const Vector2 at = coin->GetComponent<RectTransform>()->ScreenPosition();
        EXPECT_LT(std::hypot(at.x - counter.x, at.y - counter.y), 20.0f) << "at the counter";
    }
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Get Coins"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Coin Pickup"), 1);
    TapButton("Back");
    TapButton("Gallery");
    Frames(4);
    EXPECT_EQ(Notes().GetMessageInt("coins", -1), 15) << "a finished picture pays once";
    EXPECT_EQ(arrivals, 1) << "and its coins fly once";
}

TEST_F(GalleryFlowTest, ADamagedStoredListIsLoggedAndTheGalleryStillOpens) {
    LogCapture log;
    Launch({{"meadow", "3..5.x.3.99.-1"}, {"meadow-unplaced", "5.6"}});
    OpenGallery();
    EXPECT_EQ(Picture(0).unlockedPieces, (std::vector<int>{3, 5}));
    EXPECT_EQ(Picture(0).unplacedPieces, std::vector<int>{6}) << "5 is placed: opened once";
    EXPECT_TRUE(
        log.Contains("gallery: the stored piece list 'meadow' is damaged "
                     "(\"3..5.x.3.99.-1\"); read as \"3.5\""));
    EXPECT_TRUE(log.Contains("gallery: the stored waiting list of 'meadow' holds placed pieces"));
    EXPECT_EQ(Store().GetString("meadow"), "3..5.x.3.99.-1") << "nothing stored is lost";
}

/// The script of a player with two piece credits and one closed piece left in the first
/// picture: it opens that piece and one of the second picture, drags the waiting piece into
/// place, closes the message of the finished picture and is paid once.
TEST_F(GalleryFlowTest, ScriptedCompletionOfTheFirstPicture) {
    Launch({{"meadow", "0.1.2.3.4.5.6.8"}, {"unplaced puzzle count", "2"}});
    const ScriptRead read =
        ReadScript(std::filesystem::path(TUVELO_APP_SCRIPTS_DIR) / "gallery-complete.script");
    ASSERT_TRUE(read.script) << read.error;
    LogCapture log;
    EXPECT_EQ(RunScript(*game, *read.script), 0) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(Store().GetString("meadow"), "0.1.2.3.4.5.6.8.7");
    EXPECT_EQ(Picture(1).unplacedPieces.size(), 1u);
}

/// The screen box of a sprite of `size` world units drawn by `t`, in canvas pixels (y down).
struct Box {
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    void Add(const Camera& camera, const Transform& t, Vector2 size) {
        for (float sx : {-0.5f, 0.5f}) {
            for (float sy : {-0.5f, 0.5f}) {
                const Vector3 s =
                    camera.WorldToScreenPoint(t.TransformPoint({sx * size.x, sy * size.y, 0}));
                left = std::min(left, s.x), right = std::max(right, s.x);
                top = std::min(top, 960 - s.y), bottom = std::max(bottom, 960 - s.y);
            }
        }
    }
};

TEST_F(GalleryFlowTest, EveryPictureAndEveryWaitingPieceIsOnScreenClearOfTheBars) {
    Launch();
    OpenGallery();
    Frames(1);  // the camera's glide to the gallery's pose ends
    const Camera& camera = *Camera::Main(game->GetScene());
    for (int p = 0; p < static_cast<int>(game->Parts().gallery->world.pictures.size()); ++p) {
        Picture(p).GetTransform().SetPosition(Gallery().secondPosition);
        Box picture, pieces;
        picture.Add(camera, Picture(p).frame->GetTransform(),
                    Picture(p).frame->sprite->WorldSize());
        for (PuzzlePiece* piece : Picture(p).pieces) {
            piece->Enable(PuzzlePiece::kPicking);
            pieces.Add(camera, piece->inPuzzleMask->GetTransform(),
                       piece->inPuzzleMask->sprite->WorldSize());
            piece->Disable();
        }
        // The caption ends 152 pixels down the canvas; the footer of tabs starts 104 from its
        // bottom, and 75 higher while a banner lies under it.
        EXPECT_GE(picture.top, 152) << Picture(p).ID();
        EXPECT_GE(pieces.left, 0) << Picture(p).ID();
        EXPECT_LE(pieces.right, 540) << Picture(p).ID();
        EXPECT_LE(pieces.bottom, 960 - 104 - 75) << Picture(p).ID();
    }
}

}  // namespace
}  // namespace tuvelo
