/*
 * Plays the assembled game as a finger would, by feeding touches to its input and stepping
 * headless frames. TapButton looks a button up with FindButton and hands it to Tap, which steps
 * frames between its touches so that the press and the release are seen apart.
 */
#include "GameDriver.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace tuvelo::test {

namespace {
constexpr int kFingerId = 9;
}  // namespace

void RunFor(Game& game, float seconds) {
    const float until = game.GetScene().GetTime().unscaledTime + seconds;
    while (game.GetScene().GetTime().unscaledTime < until)
        Frame(game);
}

Button* FindButton(Game& game, const std::string& name, const std::string& parent) {
    for (Button* b : game.GetScene().FindObjectsOfType<Button>()) {
        if (b->Object().Name() != name || !b->IsActiveAndEnabled())
            continue;
        const Transform* above = b->Object().GetTransform().Parent();
        // Only the direct parent counts; a button deeper below a parent of that name is passed
        // over.
        if (!parent.empty() && (above == nullptr || above->Object().Name() != parent))
            continue;
        return b;
    }
    return nullptr;
}

void Tap(Game& game, const Button& button) {
    const UiQuad c = button.Object().GetComponent<RectTransform>()->ScreenCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the centre.
    const Vector2 p = (c[0] + c[2]) * 0.5f;
    game.Parts().input->FeedTouch(kFingerId, TouchAction::Down, p);
    Frame(game);
    Frame(game);
    game.Parts().input->FeedTouch(kFingerId, TouchAction::Up, p);
    Frame(game);
}

void TapButton(Game& game, const std::string& name, const std::string& parent) {
    if (Button* b = FindButton(game, name, parent)) {
        Tap(game, *b);
    } else {
        ADD_FAILURE() << "no active button " << name << (parent.empty() ? "" : " under " + parent);
    }
}

}  // namespace tuvelo::test
