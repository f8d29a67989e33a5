/*
 * Queues device reports and once per frame turns as many as fit into a steady picture of touches,
 * buttons and keys. BeginFrame sets the order: StartFrame clears the last frame's change marks,
 * Apply consumes reports until one has to wait, BuildTouches derives the touches from the fingers,
 * and then OnFingerDown is raised. An Apply method that answers false means "not this frame", and
 * its report is tried again on the next. _fingers is the working state; _touches is what
 * components read.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "platform/Log.h"
#include "platform/input/Gestures.h"

namespace tuvelo {

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

void Input::FeedMouseButton(int button, bool down) {
    // Refused before queueing, because ApplyMouseButton indexes its array without another check.
    if (button < 0 || button >= kMouseButtonCount)
        return;
    _queue.push_back({Fed::Kind::MouseButton, button, down, {}, 0, {}});
    OnFed.Raise(_queue.back());
}

void Input::FeedMouseMove(Vector2 position) {
    _queue.push_back({Fed::Kind::MouseMove, 0, false, {}, 0, position});
    OnFed.Raise(_queue.back());
}

void Input::FeedTouch(std::int64_t deviceId, TouchAction action, Vector2 position) {
    _queue.push_back({Fed::Kind::Touch, 0, false, action, deviceId, position});
    OnFed.Raise(_queue.back());
}

void Input::FeedKey(Key key, bool down) {
    const int code = static_cast<int>(key);
    // Valid codes run from 1 to kKeyCount - 1; Apply relies on this when it indexes _keys.
    if (code <= 0 || code >= kKeyCount)
        return;
    _queue.push_back({Fed::Kind::Key, code, down, {}, 0, {}});
    OnFed.Raise(_queue.back());
}

void Input::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("screen size must be at least 1x1 pixels, got " + std::to_string(width) + "x" +
                   std::to_string(height) + "; keeping " + std::to_string(_screenWidth) + "x" +
                   std::to_string(_screenHeight));
        return;
    }
    _screenWidth = width;
    _screenHeight = height;
}

Vector2 Input::WindowToScreen(Vector2 windowPixel) const {
    // On a screen 960 high, a window y of 0 becomes 960 and 900 becomes 60.
    return {windowPixel.x, static_cast<float>(_screenHeight) - windowPixel.y};
}

const Touch& Input::GetTouch(int index) const {
    // Where asserts are compiled out, a bad index gets the empty touch below instead of reading
    // past the vector.
    assert(index >= 0 && index < TouchCount());
    static const Touch kNone{};
    if (index < 0 || index >= TouchCount())
        return kNone;
    return _touches[static_cast<std::size_t>(index)];
}

// The pointer leads into _touches, so it holds only until the next BeginFrame rebuilds them.
const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : _touches) {
        if (t.fingerId == fingerId)
            return &t;
    }
    return nullptr;
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtonCount &&
           _mouseButtons[static_cast<std::size_t>(button)].held;
}

bool Input::GetMouseButtonDown(int button) const {
    return GetMouseButton(button) && _mouseButtons[static_cast<std::size_t>(button)].changed;
}

bool Input::GetMouseButtonUp(int button) const {
    if (button < 0 || button >= kMouseButtonCount)
        return false;
    const Switch& s = _mouseButtons[static_cast<std::size_t>(button)];
    // True for one frame only, since the next StartFrame clears the change mark.
    return !s.held && s.changed;
}

bool Input::GetKey(Key key) const {
    const int code = static_cast<int>(key);
    return code > 0 && code < kKeyCount && _keys[static_cast<std::size_t>(code)].held;
}

bool Input::GetKeyDown(Key key) const {
    // GetKey has already ruled out codes outside the array, so the index is in range here.
    return GetKey(key) && _keys[static_cast<std::size_t>(key)].changed;
}

bool Input::GetKeyUp(Key key) const {
    const int code = static_cast<int>(key);
    if (code <= 0 || code >= kKeyCount)
        return false;
    const Switch& s = _keys[static_cast<std::size_t>(code)];
    return !s.held && s.changed;
}

void Input::SetUiHitTest(std::function<bool(Vector2)> hitTest) {
    _uiHitTest = std::move(hitTest);
}

bool Input::IsOverUi(Vector2 screenPoint) const {
    // Until a hit test is installed, no point counts as over the interface.
    return _uiHitTest && _uiHitTest(screenPoint);
}

bool Input::IsTouchOverUi(int fingerId) const {
    const Touch* touch = FindTouch(fingerId);
    // Tests where the finger is now, not where it went down.
    return touch && IsOverUi(touch->position);
}

void Input::BeginFrame(Scene&) {
    StartFrame();
    std::size_t taken = 0;
    // With A down, A up and B down queued, only the first is taken this frame. A up would be a
    // second change, and B down waits behind it although B is free; both go through on the next
    // frame.
    while (taken < _queue.size() && Apply(_queue[taken]))
        ++taken;
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(taken));
    BuildTouches();

    // All fingers are gathered, with their interface tests done, before the first listener runs,
    // so a listener cannot change what is reported about the later ones.
    std::vector<GestureFinger> down;
    for (const Touch& t : _touches) {
        if (t.phase == TouchPhase::Began)
            down.push_back({t.fingerId, t.position, IsOverUi(t.position)});
    }
    for (const GestureFinger& finger : down)
        Gestures::OnFingerDown.Raise(finger);
}

void Input::StartFrame() {
    // Ended fingers stayed for one frame so that their last phase could be seen; dropping them
    // also frees their ids.
    std::erase_if(_fingers, [](const Finger& f) { return f.ended; });
    for (Finger& f : _fingers) {
        // Makes Changed() false for the remaining fingers, so each can change once in the new
        // frame.
        f.previousPosition = f.position;
        f.began = false;
    }
    for (Switch& s : _mouseButtons)
        s.changed = false;
    for (Switch& s : _keys)
        s.changed = false;
    // A mouse finger outlives the option only until the next frame.
    if (!_mouseActsAsFinger) {
        // Must follow the reset above, because EndFinger refuses a finger that still counts as
        // changed.
        if (Finger* f = LiveFinger(true, 0))
            EndFinger(*f, true, f->position);
    }
}

bool Input::Apply(const Fed& fed) {
    switch (fed.kind) {
        case Fed::Kind::MouseButton:
            return ApplyMouseButton(fed.code, fed.down);
        case Fed::Kind::MouseMove:
            return ApplyMouseMove(fed.position);
        case Fed::Kind::Touch:
            return ApplyTouch(fed.device, fed.action, fed.position);
        case Fed::Kind::Key:
            return ApplySwitch(_keys[static_cast<std::size_t>(fed.code)], fed.down);
    }
    return true;
}

bool Input::ApplySwitch(Switch& s, bool down) {
    // A report that changes nothing is consumed without using up the frame's one change.
    if (s.held == down)
        return true;
    if (s.changed)
        return false;
    s.held = down;
    s.changed = true;
    return true;
}

bool Input::ApplyMouseButton(int button, bool down) {
    Switch& s = _mouseButtons[static_cast<std::size_t>(button)];
    // The tests of ApplySwitch are made here first, so that no finger begins or ends for a button
    // report that then has to wait.
    if (s.held == down)
        return true;
    if (s.changed)
        return false;
    if (button == 0 && _mouseActsAsFinger) {
        if (down) {
            // If the finger cannot begin yet, the button waits too, so both go down on the same
            // frame.
            if (!BeginFinger(true, 0, _mousePosition))
                return false;
        } else if (Finger* f = LiveFinger(true, 0)) {
            // A move and a release fed together show the move on this frame; on the next, finger
            // and button are released together.
            if (!EndFinger(*f, false, _mousePosition))
                return false;
        }
    }
    return ApplySwitch(s, down);
}

bool Input::ApplyMouseMove(Vector2 position) {
    if (Finger* f = _mouseActsAsFinger ? LiveFinger(true, 0) : nullptr) {
        // Waits so that Began is shown where the press happened. After that frame, moves are not
        // held back: several in one frame merge, and the last position wins.
        if (f->began)
            return false;
        f->position = position;
    }
    _mousePosition = position;
    return true;
}

bool Input::ApplyTouch(std::int64_t device, TouchAction action, Vector2 position) {
    if (action == TouchAction::Down)
        return BeginFinger(false, device, position);
    Finger* f = LiveFinger(false, device);
    if (!f)
        return true;  // never seen going down: nothing to pair it with
    if (action == TouchAction::Move) {
        // The same rule as for the mouse finger: Began keeps the place of the touch, and later
        // moves merge.
        if (f->began)
            return false;
        f->position = position;
        return true;
    }
    return EndFinger(*f, action == TouchAction::Cancel, position);
}

bool Input::BeginFinger(bool mouse, std::int64_t device, Vector2 position) {
    if (Finger* live = LiveFinger(mouse, device)) {
        // Down again without an up: the old touch is canceled first.
        if (!live->Changed())
            EndFinger(*live, true, live->position);
        // False even when the cancel was just made: the canceled finger has to be shown for a
        // frame before its successor begins.
        return false;
    }
    // A live finger has returned above, so a match here has ended. Waiting keeps one device finger
    // from showing an end and a new beginning in the same frame.
    for (const Finger& f : _fingers) {
        if (f.mouse == mouse && f.device == device)
            return false;  // lifted this frame
    }
    Finger f;
    f.mouse = mouse;
    f.device = device;
    f.fingerId = LowestFreeFingerId();
    // Equal positions leave the new finger with no movement on its first frame.
    f.position = f.previousPosition = f.startPosition = position;
    f.began = true;
    _fingers.push_back(f);
    return true;
}

bool Input::EndFinger(Finger& finger, bool canceled, Vector2 position) {
    if (finger.Changed())
        return false;
    // A finger at (10, 10) lifted at (30, 10) shows Moved to (30, 10) now; the retry finds the
    // positions equal and ends it there. A cancel skips this and leaves the finger at its last
    // position.
    if (!canceled && position != finger.position) {
        // The lift is somewhere else: show that move first, the lift on the next frame.
        finger.position = position;
        return false;
    }
    finger.ended = true;
    finger.canceled = canceled;
    return true;
}

Input::Finger* Input::LiveFinger(bool mouse, std::int64_t device) {
    for (Finger& f : _fingers) {
        // Ended fingers are passed over, so a late move or lift for one finds nothing and is
        // dropped.
        if (!f.ended && f.mouse == mouse && f.device == device)
            return &f;
    }
    return nullptr;
}

// With ids 0 and 2 in use the answer is 1. An ended finger keeps its id until the next StartFrame,
// so within a frame an id stands for one finger. The search ends because the list is finite.
int Input::LowestFreeFingerId() const {
    for (int id = 0;; ++id) {
        const bool used = std::any_of(_fingers.begin(), _fingers.end(),
                                      [id](const Finger& f) { return f.fingerId == id; });
        if (!used)
            return id;
    }
}

void Input::BuildTouches() {
    _touches.clear();
    for (const Finger& f : _fingers) {
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.position;
        t.startPosition = f.startPosition;
        t.deltaPosition = f.began ? Vector2{} : f.position - f.previousPosition;
        // A finger makes one kind of change per frame, so the order of these tests hides nothing:
        // a new finger has not moved, and an ended one kept its position.
        if (f.began) {
            t.phase = TouchPhase::Began;
        } else if (f.ended) {
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        } else {
            t.phase = f.position != f.previousPosition ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        _touches.push_back(t);
    }
}

}  // namespace tuvelo
