#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/GameScene.h"
#include "app/HeadlessRun.h"
#include "core/GameManager.h"
#include "match/field/Ground.h"
#include "platform/Statics.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/settings/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/economy/EconomyScreens.h"
#include "screens/menus/ScoreDisplays.h"

namespace tuvelo {
namespace {

struct Pixel {
    Uint8 r, g, b;
};

/// The real binary in a window under Xvfb: it must open, play and save a picture that shows
/// the scene as its camera sees it.
class WindowSmokeTest : public ::testing::Test {
protected:
    /// Runs the game windowed with `arguments`; the exit code.
    int RunGame(const std::string& arguments, const std::string& environment = "") {
        // The window's system libraries (D-Bus, Mesa) leak a little at exit; that is not ours
        // to report when the suite runs under the sanitizers.
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + environment +
                                    " xvfb-run -a -s '-screen 0 1024x1200x24' " +
                                    std::string(TUVELO_BINARY) + " --data-dir '" +
                                    folder.Path().string() + "' " + arguments + " 2>/dev/null";
        return std::system(command.c_str());
    }

    /// The screen rectangle (pixels, y down) of the play box as the headless game's camera
    /// sees it: the same content, the same screen size.
    SDL_Rect BoxOnScreen(int width = 540, int height = 960) {
        Statics::ResetAll();
        auto game = Game::Create(CreateDesktopServices(folder / "headless", true));
        EXPECT_NE(game, nullptr);
        if (!game)
            return {};
        game->Parts().input->SetScreenSize(width, height);
        const Camera& camera = *game->Parts().match.camera;
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (auto* r : game->Parts().match.box->Object().GetComponentsInChildren<MeshRenderer>()) {
            const Bounds b = r->WorldBounds();
            for (int i = 0; i < 8; ++i) {
                const Vector3 lo = b.Min(), hi = b.Max();
                const Vector3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
                const Vector3 s = camera.WorldToScreenPoint(corner);
                minX = std::min(minX, s.x);
                maxX = std::max(maxX, s.x);
                minY = std::min(minY, camera.PixelHeight() - s.y);
                maxY = std::max(maxY, camera.PixelHeight() - s.y);
            }
        }
        game.reset();
        Statics::ResetAll();
        return {static_cast<int>(minX), static_cast<int>(minY), static_cast<int>(maxX - minX),
                static_cast<int>(maxY - minY)};
    }

    static Pixel At(SDL_Surface* s, int x, int y) {
        Uint32 value = 0;
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
        Pixel p{};
        SDL_GetRGB(value, s->format, &p.r, &p.g, &p.b);
        return p;
    }

    TempFolder folder;
};

TEST_F(WindowSmokeTest, TheWindowShowsTheBoxAndItsTilesWhereTheCameraSaysThem) {
    {
        auto settings = SqliteSettingsStore::Open(folder.Path());
        ASSERT_NE(settings, nullptr);
        settings->SetString("tutorial completed", "yes");
        settings->SetInt("gdpr accepted", 1);
        settings->SetString("guide seen main menu", "yes");
        // A level of many long words: its match is still on when the picture is taken.
        settings->SetString("level", "30");
    }
    const std::filesystem::path shot = folder / "shot.png";
    ASSERT_EQ(RunGame("--autoplay --screenshot-after 4.5 '" + shot.string() + "'"), 0)
        << "is xvfb-run installed? (scripts/install-deps installs xvfb and xauth)";
    SDL_Surface* picture = IMG_Load(shot.string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);

    std::set<Uint32> colours;
    for (int y = 0; y < picture->h; y += 4) {
        for (int x = 0; x < picture->w; x += 4) {
            const Pixel p = At(picture, x, y);
            colours.insert((p.r << 16) | (p.g << 8) | p.b);
        }
    }
    EXPECT_GT(colours.size(), 100u) << "not one flat colour";

    // Inside the box as the camera projects it: the box's own colour and pale tiles (ivory, lit).
    const SDL_Rect box = BoxOnScreen();
    ASSERT_GT(box.w, 100);
    int light = 0, boxColoured = 0;
    for (int y = box.y + box.h / 4; y < box.y + box.h * 3 / 4; ++y) {
        for (int x = box.x + box.w / 4; x < box.x + box.w * 3 / 4; ++x) {
            const Pixel p = At(picture, x, y);
            if (p.r > 190 && p.g > 190 && p.b > 180)
                ++light;
            if (p.r > p.b + 20)
                ++boxColoured;  // the brown floor, not the blue background
        }
    }
    // Kept beside the test binary when the picture is wrong, to look at.
    if (boxColoured <= box.w * box.h / 16 || light <= 200) {
        std::filesystem::copy_file(shot, "window-smoke-failed.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    EXPECT_GT(boxColoured, box.w * box.h / 16) << "the box floor is where the camera puts it";
    EXPECT_GT(light, 200) << "pale letter tiles lie in the box";
    SDL_FreeSurface(picture);
}

/// The loudest sample of a raw file of signed 16-bit samples, and how many samples it holds.
std::pair<int, std::size_t> Loudest(const std::filesystem::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int peak = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t sample = 0;
        std::memcpy(&sample, bytes.data() + i, 2);
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return {peak, bytes.size() / 2};
}

TEST_F(WindowSmokeTest, SDLsDiskDriverHearsTheMatchAndNothingWhenMuted) {
    for (const bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "sound on");
        TempFolder run;
        {
            auto settings = SqliteSettingsStore::Open(run.Path());
            ASSERT_NE(settings, nullptr);
            settings->SetString("tutorial completed", "yes");
            settings->SetString("level", "3");
            settings->SetString("sound state", muted ? "False" : "True");
        }
        const std::filesystem::path raw = run / "mix.raw", trace = run / "trace.jsonl";
        const std::string command =
            "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() +
            "' xvfb-run -a -s '-screen 0 1024x1200x24' " + TUVELO_BINARY + " --data-dir '" +
            run.Path().string() + "' --autoplay --trace '" + trace.string() +
            "' --screenshot-after 4 '" + (run / "shot.png").string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream events(trace);
        const std::string text((std::istreambuf_iterator<char>(events)),
                               std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("tile appear"), std::string::npos)
            << "the tiles' sounds were asked for";
        const auto [peak, samples] = Loudest(raw);
        EXPECT_GT(samples, 44100u) << "the mixer wrote a second of sound at least";
        if (muted)
            EXPECT_EQ(peak, 0) << "a muted game is silent";
        else
            EXPECT_GT(peak, 1000) << "the sounds played are in the mix";
    }
}

/// Every button of every screen, shown or not, as the headless twin lays them out on a screen
/// of that size: the name and its smaller side in pixels.
std::vector<std::pair<std::string, float>> ButtonSides(const std::filesystem::path& folder,
                                                       int width, int height) {
    Statics::ResetAll();
    auto game = Game::Create(CreateDesktopServices(folder, true));
    EXPECT_NE(game, nullptr);
    std::vector<std::pair<std::string, float>> sides;
    if (!game)
        return sides;
    GameSceneParts& parts = game->Parts();
    parts.input->SetScreenSize(width, height);
    game->GetScene().Step(kHeadlessFrame);
    const UiLayout* layouts[] = {&parts.menus->mainMenu,        &parts.menus->play,
                                 &parts.menus->pause,           &parts.endLevel->win,
                                 &parts.endLevel->endMenu,      &parts.endLevel->failed,
                                 &parts.endLevel->beyondLimits, &parts.screens->message,
                                 &parts.screens->settings,      &parts.ads->panel};
    for (const UiLayout* layout : layouts) {
        if (!layout->IsValid())
            continue;
        for (Button* b : layout->Root()->GetComponentsInChildren<Button>(true)) {
            const UiQuad c = b->Object().GetComponent<RectTransform>()->ScreenCorners();
            const float w = Vector2::Distance(c[0], c[3]);
            const float h = Vector2::Distance(c[0], c[1]);
            sides.emplace_back(layout->Root()->Name() + "/" + b->Object().Name(), std::min(w, h));
        }
    }
    game.reset();
    Statics::ResetAll();
    return sides;
}

/// The screen rectangle (pixels, y up) that a widget's corners span.
struct ScreenBox {
    float left, bottom, right, top;
    bool Overlaps(const ScreenBox& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

ScreenBox BoxOf(const RectTransform& rect) {
    const UiQuad c = rect.ScreenCorners();
    ScreenBox box{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Vector2 p : c) {
        box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x),
               std::max(box.top, p.y)};
    }
    return box;
}

/// Pairs of what a match shows over the field (the play screen's widgets, the score panels,
/// the star timer) where a button lies on another widget, as the headless twin lays them out.
std::vector<std::string> OverlapsDuringPlay(const std::filesystem::path& folder, int width,
                                            int height) {
    Statics::ResetAll();
    GameServices services = CreateDesktopServices(folder, true);
    services.settings->SetString("tutorial completed", "yes");
    services.settings->SetInt("gdpr accepted", 1);
    services.settings->SetString("guide seen main menu", "yes");
    auto game = Game::Create(std::move(services));
    EXPECT_NE(game, nullptr);
    std::vector<std::string> overlaps;
    if (!game)
        return overlaps;
    GameSceneParts& parts = game->Parts();
    parts.input->SetScreenSize(width, height);
    AddAutoPlayer(*game);
    for (int i = 0; i < 600 && parts.gameManager->State != AppState::PLAY; ++i)
        game->GetScene().Step(kHeadlessFrame);
    EXPECT_EQ(parts.gameManager->State, AppState::PLAY);
    std::vector<std::pair<std::string, const GameObject*>> widgets;
    for (const UiLayout* layout : {&parts.menus->play, &parts.scores->layout}) {
        for (const GameObject* child : layout->Root()->Children()) {
            // A child with a canvas of its own is a layer (the tutorial's help), not a widget.
            if (child->ActiveInHierarchy() && child->GetComponent<Canvas>() == nullptr)
                widgets.emplace_back(child->Name(), child);
        }
    }
    widgets.emplace_back("Star Timer", parts.economy->starTimerLayout.Root());
    for (const auto& [name, widget] : widgets) {
        if (widget->GetComponent<Button>() == nullptr)
            continue;
        const ScreenBox button = BoxOf(*widget->GetComponent<RectTransform>());
        for (const auto& [otherName, other] : widgets) {
            if (other != widget && other->GetComponent<RectTransform>() != nullptr &&
                button.Overlaps(BoxOf(*other->GetComponent<RectTransform>())))
                overlaps.push_back(name + " on " + otherName);
        }
    }
    game.reset();
    Statics::ResetAll();
    return overlaps;
}

TEST_F(WindowSmokeTest, AtPhoneSizesEveryButtonTakesAFingerAndTheBoxSpansTheWindow) {
    {
        auto settings = SqliteSettingsStore::Open(folder.Path());
        ASSERT_NE(settings, nullptr);
        settings->SetString("tutorial completed", "yes");
        settings->SetString("level", "30");
    }
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{360, 640}, Size{540, 960}}) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        const std::filesystem::path shot = folder / (name + ".png");
        ASSERT_EQ(RunGame("--autoplay --size " + name + " --screenshot-after 2.5 '" +
                          shot.string() + "'"),
                  0);
        SDL_Surface* picture = IMG_Load(shot.string().c_str());
        ASSERT_NE(picture, nullptr) << IMG_GetError();
        EXPECT_EQ(picture->w, size.width);
        EXPECT_EQ(picture->h, size.height);
        SDL_FreeSurface(picture);

        // 48 px for a fingertip on the small phone; the same layout scaled on larger ones.
        const float least = 48.0f * static_cast<float>(size.width) / 360.0f - 0.5f;
        const auto sides = ButtonSides(folder / ("headless-" + name), size.width, size.height);
        EXPECT_GT(sides.size(), 20u);
        for (const auto& [button, side] : sides)
            EXPECT_GE(side, least) << button;
        const SDL_Rect box = BoxOnScreen(size.width, size.height);
        EXPECT_GE(box.w, size.width * 85 / 100) << "the box spans the window's width";
        for (const std::string& overlap :
             OverlapsDuringPlay(folder / ("play-" + name), size.width, size.height))
            ADD_FAILURE() << overlap;
    }
}

TEST_F(WindowSmokeTest, WithoutADisplayItSaysHowToRunHeadless) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(TUVELO_BINARY) +
                                " --data-dir '" + folder.Path().string() + "' 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out))
        text += buffer;
    const int status = pclose(out);
    EXPECT_NE(status, 0);
    EXPECT_NE(text.find("--headless"), std::string::npos) << text;
}

TEST_F(WindowSmokeTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // A full disk is found out only when the picture's last bytes are flushed.
    EXPECT_NE(RunGame("--screenshot-after 0.5 /dev/full"), 0);
}

}  // namespace
}  // namespace tuvelo
