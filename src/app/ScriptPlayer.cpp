/*
 * Plays a parsed script into the running game by feeding touches and keys to the input and
 * comparing the game with what the steps expect. Play takes the script, and each Update runs steps
 * until one answers Waiting, so instant steps share a frame while waits and touches span several.
 * The Do overloads, one per step form, share the start time and frame of the current step and the
 * state of the one finger, which must go down and later up. The exit code ends the run: 0 after
 * the last step, 3 at the first failure.
 */
#include "app/ScriptPlayer.h"

#include <cstdio>

#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "match/holder/Holder.h"
#include "match/motion/TileAppearanceController.h"
#include "match/tiles/Tile.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/sprites/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"

namespace tuvelo {
namespace {

/// The touch screen's id of the script's one finger.
constexpr std::int64_t kFinger = 1;
/// A quick tap rests on the screen this many frames, as a person's does.
constexpr int kTapFrames = 2;
/// Times in scripts are written to 4 decimals: a step is due this much before its time.
constexpr float kTimeSlack = 0.0005f;

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Whole canvas units are enough for a message: (269.6, 480.2) is shown as "(270, 480)".
std::string PointText(Vector2 canvas) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(canvas.x),
                  static_cast<double>(canvas.y));
    return text;
}

// Before there is a game manager the state counts as LOAD, so an `until` at the very start just
// keeps waiting.
AppState CurrentState() {
    const GameManager* game = GameManager::Instance();
    return game ? game->State : AppState::LOAD;
}

bool InField(const Tile& tile) {
    return tile.IsActiveAndEnabled() && !tile.InList() && tile.HolderID().empty();
}

// The walk begins at the object itself, so the root counts as inside. A null object is inside
// nothing.
bool IsInside(const GameObject* object, const GameObject& root) {
    for (; object; object = object->Parent()) {
        if (object == &root)
            return true;
    }
    return false;
}

/// Whether the object is called `path`, ignoring case: a name ("Submit"), or names of widgets
/// above it and its own, joined by "/" ("Player Score/Value"); the ones above may skip levels.
bool IsCalled(const GameObject& object, const std::string& path) {
    // The path is cut at its slashes and matched from the end. "Player Score/Value" first needs an
    // object called "value", then a "player score" somewhere above it, with other levels allowed
    // in between.
    std::vector<std::string> names;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        // For the last name `slash` is npos and the length comes out huge; substr cuts it at the
        // end of the text.
        names.push_back(ToLowerAscii(path.substr(start, slash - start)));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    if (ToLowerAscii(object.Name()) != names.back())
        return false;
    names.pop_back();
    // Taking the nearest match for each name is enough, as it leaves the most ancestors for the
    // names still to be found.
    for (const GameObject* above = object.Parent(); above && !names.empty();
         above = above->Parent()) {
        if (ToLowerAscii(above->Name()) == names.back())
            names.pop_back();
    }
    // Names left over mean the walk reached the top without meeting them.
    return names.empty();
}

/// Widgets of that layout name or path, in scene order.
std::vector<RectTransform*> WidgetsNamed(const Scene& scene, const std::string& name) {
    std::vector<RectTransform*> found;
    for (RectTransform* rect : scene.FindObjectsOfType<RectTransform>(true)) {
        // Inactive widgets stay in the result, so that WidgetMismatch can tell an inactive widget
        // from one that doesn't exist.
        if (!rect->Object().IsDestroyed() && IsCalled(rect->Object(), name))
            found.push_back(rect);
    }
    return found;
}

// Several widgets can share a name. The first active one in scene order is taken, and null means
// that none is active.
RectTransform* ActiveWidget(const Scene& scene, const std::string& name) {
    for (RectTransform* rect : WidgetsNamed(scene, name)) {
        if (rect->Object().ActiveInHierarchy())
            return rect;
    }
    return nullptr;
}

/// The names of the buttons on screen now, for messages.
std::string ButtonsOnScreen(const Scene& scene) {
    std::vector<std::string> names;
    for (Button* button : scene.FindObjectsOfType<Button>()) {
        const std::string& name = button->Object().Name();
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + Quoted(name);
    return text.empty() ? "none" : text;
}

std::string TileIDs(const std::vector<Tile*>& tiles) {
    std::string text;
    for (const Tile* tile : tiles)
        text += (text.empty() ? "" : " ") + tile->ID();
    return text.empty() ? "none" : text;
}

// The widget's own text goes first, then one below it, so a check that names a button can read the
// label inside.
const Text* TextOf(const GameObject& object) {
    if (const Text* own = object.GetComponent<Text>())
        return own;
    return object.GetComponentInChildren<Text>();
}

}  // namespace

// Clears the progress and the result of an earlier script so that Update begins at the first step.
// The starting values in the script are not applied here.
void ScriptPlayer::Play(Script script) {
    _script = std::move(script);
    _next = 0;
    _stepBegun = false;
    _exitCode.reset();
}

// Unscaled time, so a paused or slowed game doesn't stretch the waits and timeouts of a script.
float ScriptPlayer::Clock() const {
    return GetScene().GetTime().unscaledTime;
}

void ScriptPlayer::Update() {
    // Once there is an exit code, later frames do nothing until Play clears it. A script without
    // steps passes this test, skips the loop and ends with 0.
    if (!_script || _exitCode || !input)
        return;
    while (_next < _script->steps.size() && !_exitCode) {
        const ScriptStep& step = _script->steps[_next];
        // Time and frame are noted on the first try alone. A step that waits is tried again each
        // frame and has to measure from where it began.
        if (!_stepBegun) {
            _stepBegun = true;
            _stepStart = Clock();
            _stepFrame = GetScene().GetTime().frameCount;
        }
        // The type held by the variant selects the overload, so a new step form doesn't compile
        // until it has a Do.
        const Progress progress =
            std::visit([this](const auto& action) { return Do(action); }, step.action);
        // Fail answers Done, so the exit code has to be looked at as well before moving on to the
        // next step.
        if (progress == Progress::Waiting || _exitCode)
            return;
        ++_next;
        _stepBegun = false;
    }
    if (!_exitCode)
        _exitCode = 0;
}

// Answers Done so that a step can end with `return Fail(...)`. It takes the line number from the
// current step, so it must be called while that step is being played.
ScriptPlayer::Progress ScriptPlayer::Fail(const std::string& what) {
    const ScriptStep& step = _script->steps[_next];
    Log::Error(_script->Where(step.line) + ": " + what);
    // A finger left down would go on as a held touch in the game after the script has stopped.
    if (_fingerDown) {
        input->FeedTouch(kFinger, TouchAction::Up, _fingerAt);
        _fingerDown = false;
    }
    _exitCode = 3;
    return Progress::Done;
}

ScriptPlayer::Progress ScriptPlayer::Do(const ScriptSteps::Wait& step) {
    // With the slack a wait of 0.5 is over from 0.4995 seconds on, so a rounded time doesn't cost
    // an extra frame. A wait of 0 is done at once.
    return StepSeconds() + kTimeSlack >= step.seconds ? Progress::Done : Progress::Waiting;
}

ScriptPlayer::Progress ScriptPlayer::Do(const ScriptSteps::At& step) {
    // Compared with the clock itself, not with the start of the step, so delays don't add up over
    // a long script. A time already past is done at once.
    return Clock() + kTimeSlack >= step.time ? Progress::Done : Progress::Waiting;
}

ScriptPlayer::Progress ScriptPlayer::Do(const ScriptSteps::Until& step) {
    const std::string waited = "waited " + std::to_string(static_cast<int>(step.timeout)) + " s";
    // The hint and the widget must be looked at before the state, because `state` holds its
    // default LOAD even when the line asked for one of the others.
    if (step.hint) {
        const std::string blinking = BlinkingTiles();
        // Done when the two differ: if the hint should show (true), the list must not be empty
        // (false); if it should be gone (false), the list must be empty (true).
        if (blinking.empty() != *step.hint)
            return Progress::Done;
        if (StepSeconds() < step.timeout)
            return Progress::Waiting;
        return Fail(waited + (*step.hint ? " for the hint; no tile blinks"
                                         : " for the hint to go; blinking: " + Quoted(blinking)));
    }
    if (step.widget) {
        // The mismatch text serves twice: empty means the condition is met, and otherwise it
        // becomes the end of the timeout message.
        const std::string mismatch = WidgetMismatch(*step.widget);
        if (mismatch.empty())
            return Progress::Done;
        return StepSeconds() >= step.timeout ? Fail(waited + "; " + mismatch) : Progress::Waiting;
    }
    // The condition is tested before the timeout, so a timeout of 0 still gets one look and a
    // state reached on the last frame counts.
    if (CurrentState() == step.state)
        return Progress::Done;
    if (StepSeconds() >= step.timeout) {
        return Fail(waited + " for the state " + EnumName(step.state) + "; the state is " +
                    EnumName(CurrentState()));
    }
    return Progress::Waiting;
}

// Called once per frame until it answers Done. The first call puts the finger down; later ones
// ignore `screenPoint` and lift it where it went down.
ScriptPlayer::Progress ScriptPlayer::Tap(Vector2 screenPoint, std::optional<float> hold) {
    const int frame = GetScene().GetTime().frameCount;
    if (!_fingerDown) {
        input->FeedTouch(kFinger, TouchAction::Down, screenPoint);
        _fingerDown = true;
        _fingerAt = screenPoint;
        // Time and frame start anew at the touch. Otherwise the seconds a step spent looking for
        // its tile would count as part of the hold.
        _stepFrame = frame;
        _stepStart = Clock();
        return Progress::Waiting;
    }
    // A held touch lasts at least until the next frame, even with a hold of 0, so down and up
    // never share one. A quick tap that goes down on frame 10 is lifted on frame 12.
    const bool lift = hold ? frame > _stepFrame && StepSeconds() + kTimeSlack >= *hold
                           : frame >= _stepFrame + kTapFrames;
    if (!lift)
        return Progress::Waiting;
    input->FeedTouch(kFinger, TouchAction::Up, _fingerAt);
    _fingerDown = false;
    return Progress::Done;
}

ScriptPlayer::Progress ScriptPlayer::Do(const ScriptSteps::TapPoint& step) {
    return Tap(CanvasToScreen(step.point, *input), step.hold);
}

// Finds a pixel where a touch would really reach this tile. None means that the tile is off the
// screen, that all nine points tried are covered, or that there is no camera or physics to ask.
std::optional<Vector2> ScriptPlayer::TouchPoint(const Tile& tile) const {
    if (!camera || !physics)
        return std::nullopt;
    const Vector3 screen = camera->WorldToScreenPoint(tile.GetTransform().Position());
    // The z is the depth before the camera. A tile behind it could still project to a pixel within
    // the screen, so depth is tested along with the edges.
    if (screen.z <= camera->nearClipPlane || screen.x < 0 || screen.y < 0 ||
        screen.x > camera->PixelWidth() || screen.y > camera->PixelHeight()) {
        return std::nullopt;
    }
    // The middle first, then points around it: a person touches the part that shows.
    const float step = 0.02f * static_cast<float>(input->ScreenHeight());
    // Neighbouring points lie 2 percent of the screen height apart, which is 19.2 pixels on a
    // height of 960.
    for (const Vector2 offset :
         {Vector2{0, 0}, Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1},
          Vector2{1, 1}, Vector2{-1, 1}, Vector2{1, -1}, Vector2{-1, -1}}) {
        const Vector2 point = Vector2{screen.x, screen.y} + offset * step;
        // A widget at this pixel would take the touch before the tile, so the next point is tried.
        if (input->IsOverUi(point))
            continue;
        const Ray ray = camera->ScreenPointToRay(point);
        const auto hit = physics->Raycast(ray.origin, ray.direction, kUnlimited, touchLayers);
        // The ray must meet this very tile first. Another object in front of it, even a tile with
        // the same ID, doesn't count.
        if (hit && hit->object == &tile.Object())
            return point;
    }
    return std::nullopt;
}

ScriptPlayer::Progress ScriptPlayer::Do(const ScriptSteps::TapTile& step) {
    // Once the finger is down the tap just has to be finished. The touch may already have moved
    // the tile, and a new search could fail or pick another one.
    if (_fingerDown)
        return Tap(_fingerAt, std::nullopt);
    std::vector<Tile*> candidates;
    if (step.holder.empty()) {
        for (Tile* tile : Tile::GetCurrentActiveTiles()) {
            if (InField(*tile))
                candidates.push_back(tile);
        }
    } else {
        const Holder* holder = Holder::Get(step.holder);
        if (!holder)
            return Fail("no holder " + Quoted(step.holder) +
                        " (the holders are \"player holder\" and \"ai holder\")");
        candidates = holder->list;
    }
    bool seen = false;
    // IDs can repeat, so the first tile with this ID that can be touched is tapped, and a covered
    // one doesn't stop the search.
    for (Tile* tile : candidates) {
        if (!tile || tile->ID() != step.tile)
            continue;
        // Remembered to tell a covered tile from a missing one in the message after the wait.
        seen = true;
        if (const std::optional<Vector2> point = TouchPoint(*tile))
            return Tap(*point, std::nullopt);
    }
    // Tiles still falling or flying come free in a moment: a person waits for them too.
    if (StepSeconds() < tileWaitSeconds)
        return Progress::Waiting;
    const std::string where = step.holder.empty() ? "the field" : Quoted(step.holder);
    if (seen)
        return Fail("the tile " + Quoted(step.tile) + " in " + where +
                    " cannot be touched: it is covered or off the screen");
    return Fail("no tile " + Quoted(step.tile) + " in " + where +
                " (there: " + TileIDs(candidates) + ")");
}

ScriptPlayer::Progress ScriptPlayer::Do(const ScriptSteps::TapWidget& step) {
    // As with tiles, a widget that closes or moves at the touch must not keep the finger from
    // being lifted.
    if (_fingerDown)
        return Tap(_fingerAt, std::nullopt);
    // Unlike a tile, a widget isn't waited for: if it isn't active on this frame the step fails. A
    // script puts an `until` before it when the screen takes time to open.
    const RectTransform* rect = ActiveWidget(GetScene(), step.name);
    if (!rect)
        return Fail("no widget " + Quoted(step.name) +
                    " on the screen (buttons there: " + ButtonsOnScreen(GetScene()) + ")");
    // Corners 0 and 2 lie opposite each other, so their mean is the middle even of a turned
    // widget.
    const UiQuad corners = rect->ScreenCorners();
    const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    const Graphic* hit = UiHitTest::Raycast(GetScene(), centre);
    // A hit on the widget or on something inside it, such as its label, is fine. The tap is also
    // made when no graphic is hit at all.
    if (hit && !IsInside(&hit->Object(), rect->Object())) {
        return Fail("a tap at the middle of " + Quoted(step.name) + " " +
                    PointText(ScreenToCanvas(centre, *input)) + " would reach " +
                    Quoted(hit->Object().Name()) + ", which lies over it");
    }
    return Tap(centre, std::nullopt);
}

ScriptPlayer::Progress ScriptPlayer::Do(const ScriptSteps::PressKey& step) {
    // Fed together, the press shows on one frame and the release on the next.
    input->FeedKey(step.key, true);
    input->FeedKey(step.key, false);
    return Progress::Done;
}

ScriptPlayer::Progress ScriptPlayer::Do(const ScriptSteps::Drag& step) {
    const Vector2 from = CanvasToScreen(step.from, *input);
    const Vector2 to = CanvasToScreen(step.to, *input);
    // The first frame only puts the finger down, and the time of the drag runs from there. The
    // moves begin on the next call.
    if (!_fingerDown) {
        input->FeedTouch(kFinger, TouchAction::Down, from);
        _fingerDown = true;
        _fingerAt = from;
        _stepStart = Clock();
        return Progress::Waiting;
    }
    // The share of the way covered, capped at 1; with 0 seconds it is 1 directly, which avoids a
    // division by zero. After 0.125 of 0.5 seconds it is 0.25, so a drag from (0, 0) to (200, 100)
    // stands at (50, 25).
    const float t = step.seconds > 0 ? std::min(StepSeconds() / step.seconds, 1.0f) : 1.0f;
    _fingerAt = from + (to - from) * t;
    input->FeedTouch(kFinger, TouchAction::Move, _fingerAt);
    if (t < 1.0f)
        return Progress::Waiting;
    // The last move has already brought the finger to the end point, so it is lifted exactly there
    // however uneven the frames were.
    input->FeedTouch(kFinger, TouchAction::Up, _fingerAt);
    _fingerDown = false;
    return Progress::Done;
}

// Looks once and fails on this frame if the state differs. Waiting for a state is the work of
// `until`.
ScriptPlayer::Progress ScriptPlayer::Do(const ScriptSteps::ExpectState& step) {
    if (CurrentState() == step.state)
        return Progress::Done;
    return Fail("expected the state " + EnumName(step.state) + ", found " +
                EnumName(CurrentState()));
}

ScriptPlayer::Progress ScriptPlayer::Do(const ScriptSteps::ExpectNote& step) {
    // Without a notepad the note counts as missing, and the step fails with the same message.
    const Note* note = notepad ? notepad->GetInfo(step.note) : nullptr;
    if (!note)
        return Fail("expected the note " + Quoted(step.note) + " to be " + Quoted(step.value) +
                    ", found no such note");
    if (note->message == step.value)
        return Progress::Done;
    return Fail("expected the note " + Quoted(step.note) + " to be " + Quoted(step.value) +
                ", found " + Quoted(note->message));
}

ScriptPlayer::Progress ScriptPlayer::Do(const ScriptSteps::ExpectHolder& step) {
    const Holder* holder = Holder::Get(step.holder);
    if (!holder)
        return Fail("no holder " + Quoted(step.holder) +
                    " (the holders are \"player holder\" and \"ai holder\")");
    // The order counts: "s.u.n" doesn't match a holder with n, u, s. An empty slot is written as
    // "?" so that it shows in the message and keeps its place.
    std::string tiles;
    for (const Tile* tile : holder->list)
        tiles += (tiles.empty() ? "" : ".") + (tile ? tile->ID() : std::string("?"));
    if (tiles == step.tiles)
        return Progress::Done;
    return Fail("expected " + Quoted(step.holder) + " to hold " + Quoted(step.tiles) + ", found " +
                Quoted(tiles));
}

ScriptPlayer::Progress ScriptPlayer::Do(const ScriptSteps::ExpectHint& step) {
    const std::string blinking = BlinkingTiles();
    if (blinking == step.tiles)
        return Progress::Done;
    return Fail("expected the hint to blink " + Quoted(step.tiles) + ", found " + Quoted(blinking));
}

// An empty result means that no hint shows, which is what `until` tests. The IDs come in the order
// of the active tiles, and `expect` compares the joined text as a whole.
std::string ScriptPlayer::BlinkingTiles() {
    std::string tiles;
    for (const Tile* tile : Tile::GetCurrentActiveTiles()) {
        const auto* looks =
            tile ? tile->Object().GetComponent<TileAppearanceController>() : nullptr;
        if (looks != nullptr && looks->Blinking())
            tiles += (tiles.empty() ? "" : ".") + tile->ID();
    }
    return tiles;
}

// Returns the first difference found, or an empty text when the widget is as asked. It changes
// nothing, so `until` can call it every frame.
std::string ScriptPlayer::WidgetMismatch(const ScriptSteps::ExpectWidget& step) const {
    const std::vector<RectTransform*> all = WidgetsNamed(GetScene(), step.name);
    const RectTransform* rect = ActiveWidget(GetScene(), step.name);
    // With no active widget the first inactive one stands in, so that messages can say "inactive"
    // instead of "in no screen".
    if (!rect && !all.empty())
        rect = all.front();
    const bool active = rect && rect->Object().ActiveInHierarchy();
    const std::string name = Quoted(step.name);
    // A widget that doesn't exist counts as not active, so expecting "active" to be false is also
    // met when no widget has the name.
    if (step.active && *step.active != active)
        return "expected the widget " + name + " to be " + (*step.active ? "active" : "inactive") +
               ", found it " + (rect ? (active ? "active" : "inactive") : "in no screen");
    if (!step.interactable && !step.text)
        return "";
    // Interactability and text are judged on an active widget alone. A check that asks for
    // "active": false together with a text therefore can't pass.
    if (!active)
        return "expected the widget " + name + " on the screen, found it " +
               (rect ? "inactive" : "in no screen") +
               " (buttons there: " + ButtonsOnScreen(GetScene()) + ")";
    if (step.interactable) {
        // The button must sit on the named widget itself; one further down inside it is not looked
        // for.
        const Button* button = rect->Object().GetComponent<Button>();
        if (!button)
            return "expected the widget " + name + " to be a button, found no button";
        if (button->IsInteractable() != *step.interactable)
            return "expected the button " + name + " to be " +
                   (*step.interactable ? "interactable" : "not interactable") + ", found it " +
                   (button->IsInteractable() ? "interactable" : "not");
    }
    if (step.text) {
        const Text* text = TextOf(rect->Object());
        // A widget without any text reads as "", so expecting "" passes for it. The message still
        // tells the two cases apart.
        const std::string found = text ? text->text : "";
        if (found != *step.text)
            return "expected the widget " + name + " to read " + Quoted(*step.text) + ", found " +
                   (text ? Quoted(found) : "no text");
    }
    return "";
}

// One look with the same comparison that `until` repeats, so both accept the same things and fail
// in the same words.
ScriptPlayer::Progress ScriptPlayer::Do(const ScriptSteps::ExpectWidget& step) {
    const std::string mismatch = WidgetMismatch(step);
    return mismatch.empty() ? Progress::Done : Fail(mismatch);
}

}  // namespace tuvelo
