#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

namespace tuvelo {

/// Touches, mouse and keys, read once per frame. The window (or a test) feeds what the devices
/// report at any time; the input stage of the next frame turns it into that frame's state, so
/// every component sees the same input for the whole frame.
///
/// Each key, mouse button and finger changes at most once per frame: a press and release fed
/// within one frame show as pressed on one frame and released on the next, and a finger that
/// goes down and moves shows Began, then Moved. Feeds are taken in order; the first one that
/// would be a second change waits, with everything fed after it, for the next frame.
///
/// Screen positions are pixels with the origin at the bottom-left corner, y up.
class Input final : public SceneSystem {
public:
    static constexpr int kMouseButtonCount = 3;
    static constexpr int kDefaultScreenWidth = 540;
    static constexpr int kDefaultScreenHeight = 960;

    /// Mouse button 0 is then also a finger with real phases. On by default.
    void SetMouseActsAsFinger(bool on) { _mouseActsAsFinger = on; }
    bool MouseActsAsFinger() const { return _mouseActsAsFinger; }

    /// Buttons 0 (primary), 1 (secondary), 2 (middle); others are ignored.
    void FeedMouseButton(int button, bool down);
    void FeedMouseMove(Vector2 position);
    /// `deviceId` is the touch screen's own id for the finger; fingers get small ids of ours.
    /// Moves and lifts of a finger never seen going down are ignored.
    void FeedTouch(std::int64_t deviceId, TouchAction action, Vector2 position);
    /// Repeats of a key that is already down are ignored.
    void FeedKey(Key key, bool down);
    /// Takes effect at once; sizes below 1 pixel are refused (logged).
    void SetScreenSize(int width, int height);
    /// A window pixel (origin top-left, y down) in screen space.
    Vector2 WindowToScreen(Vector2 windowPixel) const;

    int TouchCount() const { return static_cast<int>(_touches.size()); }
    /// Touches in the order their fingers went down; `index` below `TouchCount()`.
    const Touch& GetTouch(int index) const;
    /// The touch of a finger this frame, or none.
    const Touch* FindTouch(int fingerId) const;

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 MousePosition() const { return _mousePosition; }

    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;

    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }

    /// Installed by the user-interface widgets: whether a screen point lies over one of them.
    void SetUiHitTest(std::function<bool(Vector2 screenPoint)> hitTest);
    bool IsOverUi(Vector2 screenPoint) const;
    /// The mouse pointer is over a user-interface element.
    bool IsPointerOverUi() const { return IsOverUi(_mousePosition); }
    /// The finger is on the screen this frame and over a user-interface element.
    bool IsTouchOverUi(int fingerId) const;

    void BeginFrame(Scene& scene) override;

    /// One report of a device, as it was fed.
    struct Fed {
        enum class Kind { MouseButton, MouseMove, Touch, Key } kind;
        int code = 0;  // button or key
        bool down = false;
        TouchAction action = TouchAction::Down;
        std::int64_t device = 0;
        Vector2 position;
    };
    /// Every report, as it is fed and before it waits for its frame (the recorder listens).
    Event<const Fed&> OnFed;

private:
    struct Finger {
        bool mouse = false;  // the mouse acting as a finger
        std::int64_t device = 0;
        int fingerId = 0;
        Vector2 position, previousPosition, startPosition;
        bool began = false;  // this frame
        bool ended = false;  // this frame; it leaves at the start of the next
        bool canceled = false;
        bool Live() const { return !ended; }
        bool Changed() const { return began || ended || position != previousPosition; }
    };
    /// Held this frame, and whether that changed this frame.
    struct Switch {
        bool held = false;
        bool changed = false;
    };

    void StartFrame();
    bool Apply(const Fed& fed);
    bool ApplyMouseButton(int button, bool down);
    bool ApplyMouseMove(Vector2 position);
    bool ApplyTouch(std::int64_t device, TouchAction action, Vector2 position);
    static bool ApplySwitch(Switch& s, bool down);
    bool BeginFinger(bool mouse, std::int64_t device, Vector2 position);
    bool EndFinger(Finger& finger, bool canceled, Vector2 position);
    Finger* LiveFinger(bool mouse, std::int64_t device);
    int LowestFreeFingerId() const;
    void BuildTouches();

    bool _mouseActsAsFinger = true;
    std::vector<Fed> _queue;
    std::vector<Finger> _fingers;  // in the order they went down
    std::vector<Touch> _touches;
    std::array<Switch, kMouseButtonCount> _mouseButtons{};
    std::array<Switch, kKeyCount> _keys{};
    Vector2 _mousePosition;
    int _screenWidth = kDefaultScreenWidth;
    int _screenHeight = kDefaultScreenHeight;
    std::function<bool(Vector2)> _uiHitTest;
};

}  // namespace tuvelo
