/*
 * Runs the scene in an SDL window and hands that entry point out through a C function. Each pass
 * of the loop turns pending SDL events into scene input, steps the scene by the measured time,
 * draws the world and then the interface, saves requested pictures and presents the frame.
 * Afterwards it checks whether to change the title, stop or wait. The frame drawer borrows the
 * renderer the window object owns, so the window must be opened first and destroyed last.
 * Screenshots repeat the same drawing into an off-screen texture.
 */
#include "app/desktop/DesktopApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/SceneRenderer.h"
#include "app/desktop/UiRenderer.h"
#include "app/desktop/WindowModule.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ScreenCapture.h"
#include "platform/input/Input.h"
#include "platform/ui/UiHitTest.h"

namespace tuvelo {
namespace {

// Letters, digits and function keys are mapped by their distance from the first of their range, so
// the matching `Key` values must stay consecutive: SDLK_c is 2 past SDLK_a and gives `Key::A` + 2.
// A key without a counterpart gives `Key::None`, which `Pump` drops.
Key ToKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    }
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        default:
            return Key::None;
    }
}

/// The window, its renderer and the translation of SDL's events into the scene's input.
class Window {
public:
    // On failure it prints the reason and returns false, leaving whatever was already created to
    // the destructor.
    bool Open(const DesktopOptions& options) {
        // Without a display some video drivers wait for one for ever: say how to go on now.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
            !std::getenv("SDL_VIDEODRIVER")) {
            std::fputs(
                "tuvelo: no display to open a window on (DISPLAY is not set).\n"
                "Run it without one: tuvelo --headless --autoplay, or see --help.\n",
                stderr);
            return false;
        }
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
        // Presenting does not wait for the display, so the pace comes from the delay at the end of
        // the loop in `RunDesktop`.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr,
                         "tuvelo: cannot open a window (%s).\n"
                         "Run it without one: tuvelo --headless --autoplay, or see --help.\n",
                         SDL_GetError());
            return false;
        }
        IMG_Init(IMG_INIT_PNG);
        _window = SDL_CreateWindow("Tuvelo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        // Render target support is asked for because screenshots are drawn into a texture.
        if (_window)
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_TARGETTEXTURE);
        // A window that could not be created also leaves the renderer null, so this one check
        // covers both failures.
        if (!_renderer) {
            std::fprintf(stderr, "tuvelo: cannot draw in a window: %s\n", SDL_GetError());
            return false;
        }
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        return true;
    }

    // The renderer goes before its window, and both before SDL shuts down. The null checks matter
    // because this also runs after an `Open` that stopped halfway.
    ~Window() {
        if (_renderer)
            SDL_DestroyRenderer(_renderer);
        if (_window)
            SDL_DestroyWindow(_window);
        IMG_Quit();
        SDL_Quit();
    }

    SDL_Renderer* Renderer() const { return _renderer; }
    SDL_Window* Handle() const { return _window; }

    /// Drawable pixels (twice the window's points on a high-density screen).
    void DrawableSize(int& w, int& h) const { SDL_GetRendererOutputSize(_renderer, &w, &h); }

    /// Feeds every pending event to `input`; false once the window was closed.
    bool Pump(Input& input) {
        int dw, dh, ww, wh;
        DrawableSize(dw, dh);
        SDL_GetWindowSize(_window, &ww, &wh);
        // SDL reports the mouse in window points while the input works in drawable pixels. With
        // 540 points across 1080 pixels, `sx` is 2 and a click at x 100 becomes 200. A window of
        // zero size falls back to a factor of 1 instead of dividing by zero.
        const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
        const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
        input.SetScreenSize(std::max(dw, 1), std::max(dh, 1));
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    // Events still queued behind the quit are left unread.
                    return false;
                case SDL_MOUSEMOTION:
                    input.FeedMouseMove(
                        input.WindowToScreen({static_cast<float>(e.motion.x) * sx,
                                              static_cast<float>(e.motion.y) * sy}));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    // The position is fed before the button, so a press counts where it happened
                    // even if no motion event came first.
                    input.FeedMouseMove(
                        input.WindowToScreen({static_cast<float>(e.button.x) * sx,
                                              static_cast<float>(e.button.y) * sy}));
                    // SDL's button constants become 0 for left, 1 for right and 2 for middle;
                    // other buttons give -1 and feed only the position.
                    const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                                       : e.button.button == SDL_BUTTON_RIGHT  ? 1
                                       : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                              : -1;
                    if (button >= 0)
                        input.FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
                    break;
                }
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    // Finger positions arrive as fractions of the window, so they are multiplied
                    // by the drawable size and not by `sx` and `sy`: 0.5 on a width of 1080 is
                    // pixel 540.
                    const Vector2 pixel{e.tfinger.x * static_cast<float>(dw),
                                        e.tfinger.y * static_cast<float>(dh)};
                    const TouchAction action = e.type == SDL_FINGERDOWN ? TouchAction::Down
                                               : e.type == SDL_FINGERUP ? TouchAction::Up
                                                                        : TouchAction::Move;
                    input.FeedTouch(static_cast<std::int64_t>(e.tfinger.fingerId), action,
                                    input.WindowToScreen(pixel));
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    // Auto-repeat is ignored, so a held key is fed as a single press until it is
                    // released.
                    if (e.key.repeat == 0) {
                        const Key key = ToKey(e.key.keysym.sym);
                        if (key != Key::None)
                            input.FeedKey(key, e.type == SDL_KEYDOWN);
                    }
                    break;
                default:
                    break;
            }
        }
        return true;
    }

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

/// The 3D scene, then the user interface on top of all of it; under a full-screen panel the
/// scene is not drawn, so no tile shows through it.
struct FrameDrawer {
    SceneRenderer scene;
    UiRenderer ui;

    explicit FrameDrawer(SDL_Renderer* renderer) : scene(renderer), ui(renderer) {}
    void Draw(Scene& s, int width, int height) {
        const Input* input = s.GetSystem<Input>();
        const float screenW =
            static_cast<float>(input ? input->ScreenWidth() : Input::kDefaultScreenWidth);
        const float screenH =
            static_cast<float>(input ? input->ScreenHeight() : Input::kDefaultScreenHeight);
        // Tests against the input's screen size, not the target's, so an enlarged screenshot makes
        // the same choice as the window.
        const bool world = !UiHitTest::HidesWorld(UiHitTest::DrawList(s), screenW, screenH);
        // Called even when the world is hidden, because it also clears the target to the camera's
        // background.
        scene.Draw(s, width, height, world);
        ui.Draw(s, width, height);
    }
};

/// Writes the picture as a PNG; false when any write failed, the closing flush included (a
/// full disk is often found out only there).
bool WritePng(SDL_Surface* surface, const std::filesystem::path& file) {
    SDL_RWops* out = SDL_RWFromFile(file.string().c_str(), "wb");
    if (!out)
        return false;
    // The 0 keeps the stream open after saving, so that the close below reports its own result.
    const bool written = IMG_SavePNG_RW(surface, out, 0) == 0;
    const bool closed = SDL_RWclose(out) == 0;
    return written && closed;
}

/// Draws the frame off screen at `scale` times the window's size and saves it as a PNG.
bool SaveScreenshot(SDL_Renderer* renderer, FrameDrawer& drawer, Scene& scene, int width,
                    int height, int scale, const std::filesystem::path& file) {
    // A 540 x 960 frame at scale 2 is rendered anew at 1080 x 1920, not stretched.
    const int w = width * scale, h = height * scale;
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    bool ok = target && surface && SDL_SetRenderTarget(renderer, target) == 0;
    if (ok) {
        drawer.Draw(scene, w, h);
        // The pixels must be read while the texture is still the target; afterwards drawing goes
        // back to the window. Surface and read use the same pixel format, so rows are copied
        // straight in.
        ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels,
                                  surface->pitch) == 0;
        SDL_SetRenderTarget(renderer, nullptr);
    }
    // A folder that cannot be created is not reported here; opening the file then fails and is
    // logged below.
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    if (ok)
        ok = WritePng(surface, file);
    if (!ok)
        Log::Error("cannot save the screenshot " + file.string() + ": " + SDL_GetError());
    if (surface)
        SDL_FreeSurface(surface);
    if (target)
        SDL_DestroyTexture(target);
    return ok;
}

/// Seconds each frame took (step and draw), reported under --dev when the window closes.
class FrameTimes {
public:
    void Add(double seconds) { _times.push_back(seconds); }
    // Reporting from the destructor covers every way out of the loop. Fewer than two frames report
    // nothing.
    ~FrameTimes() {
        if (_times.size() < 2)
            return;
        std::sort(_times.begin(), _times.end());
        auto ms = [](double s) {
            char text[32];
            std::snprintf(text, sizeof text, "%.1f", s * 1000.0);
            return std::string(text);
        };
        // With 200 sorted times the median is entry 100 and the 99th percentile entry 198; both
        // indices stay below the size for any count.
        Log::InfoInEditor("frame time over " + std::to_string(_times.size()) + " frames: median " +
                          ms(_times[_times.size() / 2]) + " ms, 99th percentile " +
                          ms(_times[_times.size() * 99 / 100]) + " ms");
    }

private:
    std::vector<double> _times;
};

}  // namespace

// Returns 1 when setup or the final screenshot fails, the status from `exitCode` when it gives
// one, and 0 when the window is closed.
int RunDesktop(Scene& scene, const DesktopOptions& options) {
    Window window;
    if (!window.Open(options))
        return 1;
    Input* input = scene.GetSystem<Input>();
    if (!input) {
        Log::Error("the scene has no input system");
        return 1;
    }
    // Declared after `window` so that it is destroyed first: its textures belong to the renderer
    // that `window` destroys.
    FrameDrawer drawer(window.Renderer());
    FrameTimes frameTimes;
    // The scene takes ownership; the loop keeps only a plain pointer to collect requests.
    auto* capture = scene.AddSystem(std::make_unique<ScreenCapture>());
    capture->folder = options.dataFolder;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    float nextTitle = 0;
    while (window.Pump(*input)) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stalled frame (a dragged window) counts as a tenth of a second at most.
        const float dt =
            std::min(static_cast<float>(static_cast<double>(now - last) / frequency), 0.1f);
        // Set to the real time even when `dt` was capped, so a stall of 3 seconds advances the
        // scene by 0.1 and the rest is dropped, not caught up later.
        last = now;
        scene.Step(dt);
        int w, h;
        window.DrawableSize(w, h);
        drawer.Draw(scene, w, h);
        // Done before presenting: each save draws off screen and then restores the window as
        // target. A failed save is logged and the run goes on.
        for (const auto& request : capture->TakePending()) {
            SaveScreenshot(window.Renderer(), drawer, scene, w, h, request.superSize, request.file);
        }
        SDL_RenderPresent(window.Renderer());
        // Includes presenting but not the title update or the delay below.
        frameTimes.Add(static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency);

        const Time& time = scene.GetTime();
        // `nextTitle` starts at 0, so the first frame already sets the title; one set at 2.3
        // seconds is next renewed from 3.3.
        if (options.title && time.unscaledTime >= nextTitle) {
            SDL_SetWindowTitle(window.Handle(), options.title().c_str());
            nextTitle = time.unscaledTime + 1.0f;
        }
        // Checked before `exitCode`, so when both are due in one frame the screenshot's result
        // decides the status.
        if (options.screenshotAfter && time.unscaledTime >= *options.screenshotAfter) {
            return SaveScreenshot(window.Renderer(), drawer, scene, w, h, 1, options.screenshotFile)
                       ? 0
                       : 1;
        }
        if (options.exitCode) {
            if (const std::optional<int> code = options.exitCode())
                return *code;
        }
        // A rate of zero or less means no waiting. At 60 frames per second the budget is about
        // 16.7 ms; after 5 ms of work the wait of 11.7 is cut to 11 whole milliseconds.
        if (time.targetFrameRate > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            const double budget = 1.0 / time.targetFrameRate;
            if (spent < budget)
                SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    return 0;
}

}  // namespace tuvelo

// C linkage keeps the name unmangled, so it matches the weak declaration in the launcher when
// linked in directly. The table is static, so the returned pointer stays valid after the call; the
// caller must read it as a `WindowModule`.
extern "C" const void* tuvelo_window_module() {
    static const tuvelo::WindowModule table{.runDesktop = &tuvelo::RunDesktop};
    return &table;
}
