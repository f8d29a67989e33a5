#include "app/AutoPlayer.h"

#include <cstdio>

#include "ads/AdScreen.h"
#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "match/hints/HelpController.h"
#include "match/holder/Holder.h"
#include "match/players/Score.h"
#include "match/submission/SubmitButton.h"
#include "match/tiles/Tile.h"
#include "match/tutorial/MatchTutorial.h"
#include "match/words/WordDictionary.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/switcher/GDPRUI.h"

namespace tuvelo {
namespace {

/// The touch screen's id of the player's one finger.
constexpr std::int64_t kFinger = 1;

/// The buttons a person taps to go on from each end-of-level screen and the rating prompt.
std::string ButtonToGoOn(AppState state) {
    switch (state) {
        case AppState::END_MENU:
            return "Next Level";
        case AppState::FAILD:
            return "Restart";
        case AppState::BEYOND_LIMITS:
            return "Restart";  // a match not won: try the level again
        case AppState::ERROR:
            return "Close";
        case AppState::PAUSE:
            return "Continue";
        case AppState::FEEDBACK:
            return "Not Now";  // a script has no opinion of the game
        default:
            return "";
    }
}

bool InField(const Tile& tile) {
    return tile.IsActiveAndEnabled() && !tile.InList() && tile.HolderID().empty();
}

}  // namespace

std::optional<AutoPlayer::Pace> AutoPlayer::PaceNamed(std::string_view name) {
    if (name == "novice")
        return Pace::Novice;
    if (name == "steady")
        return Pace::Steady;
    if (name == "expert")
        return Pace::Expert;
    return std::nullopt;
}

void AutoPlayer::SetPace(Pace pace) {
    switch (pace) {
        case Pace::Novice:
            thinkMin = 5.0f, thinkMax = 9.0f, tapInterval = 0.7f;
            break;
        case Pace::Steady:
            thinkMin = 1.0f, thinkMax = 3.0f, tapInterval = 0.35f;
            break;
        case Pace::Expert:
            thinkMin = 0.4f, thinkMax = 1.2f, tapInterval = 0.2f;
            break;
    }
}

std::string AutoPlayer::Describe(const MatchResult& r) {
    char line[160];
    std::snprintf(line, sizeof line, "match level=%d winner=%s player=%d ai=%d seconds=%.1f",
                  r.level, r.winner.c_str(), r.player, r.ai, static_cast<double>(r.seconds));
    return line;
}

void AutoPlayer::OnEnable() {
    _subs += GameManager::OnStateChange.Subscribe(this, &AutoPlayer::HandleNewState);
}

void AutoPlayer::OnDisable() {
    _subs.Clear();
}

void AutoPlayer::HandleNewState(AppState state) {
    GameManager* game = GameManager::Instance();
    // Handlers hear nested changes first: act on the state that stands, not the one heard.
    if (!game || game->State != state)
        return;
    _plan.clear();
    _waitingSince = -1;
    if (state == AppState::MAIN_MENU)
        _menuTapped = false;
    if (state == AppState::PLAY && game->LastState() != AppState::PAUSE) {
        _playStartTime = GetScene().GetTime().time;
        _levelAtStart = levelNotepad ? levelNotepad->GetMessageInt("level", 0) : 0;
    }
    if (state == AppState::WIN && game->LastState() == AppState::PLAY) {
        MatchResult result;
        result.level = _levelAtStart;
        const Score* player = Score::Get("player score");
        const Score* ai = Score::Get("ai score");
        result.player = player ? player->Value : 0;
        result.ai = ai ? ai->Value : 0;
        result.winner = result.player > result.ai   ? "player"
                        : result.player < result.ai ? "ai"
                                                    : "tie";
        result.seconds = GetScene().GetTime().time - _playStartTime;
        ++_matches;
        OnMatchEnded.Raise(result);
    }
}

void AutoPlayer::Update() {
    if (!input || !camera)
        return;
    const Time& time = GetScene().GetTime();
    if (_fingerUpFrame >= 0) {
        if (time.frameCount >= _fingerUpFrame) {
            input->FeedTouch(kFinger, TouchAction::Up, _fingerAt);
            _fingerUpFrame = -1;
        }
        return;
    }
    if (time.unscaledTime < _nextActionTime)
        return;
    if (HandleOverlays())
        return;
    if (GameManager* game = GameManager::Instance())
        Act(game->State);
}

bool AutoPlayer::HandleOverlays() {
    if (const GDPRUI* consent = GetScene().FindObjectOfType<GDPRUI>()) {
        if (consent->Object().ActiveInHierarchy()) {
            TapButtonNamed(acceptConsent ? "Accept" : "Reject");
            return true;
        }
    }
    const AdScreen* ad = GetScene().FindObjectOfType<AdScreen>();
    if (!ad || !ad->IsShowing()) {
        _adClosableSince = -1;
        return false;
    }
    // The close control comes after the countdown of a rewarded ad; then a person looks a
    // moment before closing.
    const float now = GetScene().GetTime().unscaledTime;
    if (ad->closeControl && ad->closeControl->ActiveInHierarchy()) {
        if (_adClosableSince < 0)
            _adClosableSince = now;
        if (now - _adClosableSince >= adLookSeconds) {
            if (const Button* close = ad->closeControl->GetComponent<Button>())
                TapButton(*close);
        }
    }
    return true;
}

void AutoPlayer::Act(AppState state) {
    switch (state) {
        case AppState::TUTORIAL:
            PlayTutorial();
            break;
        case AppState::PLAY:
            PlayMatch();
            break;
        case AppState::MAIN_MENU: {
            if (TapButtonNamed("Guide Next"))  // a first visit's tour comes first
                break;
            Vector2 point;
            if (!_menuTapped && FreeScreenPoint(point)) {
                TapScreen(point);
                _menuTapped = true;
            }
            break;
        }
        default:
            if (const std::string name = ButtonToGoOn(state); !name.empty())
                TapButtonNamed(name);
            break;
    }
}

void AutoPlayer::PlayMatch() {
    if (Button* submit = InteractableSubmitButton()) {
        TapButton(*submit);
        _plan.clear();
        return;
    }
    Holder* holder = Holder::Get("player holder");
    if (!_plan.empty()) {
        for (Tile* tile : Tile::GetCurrentActiveTiles()) {
            if (tile->ID() == _plan.front() && InField(*tile) && CanTap(*tile)) {
                TapTile(*tile);
                _plan.erase(_plan.begin());
                return;
            }
        }
        // The letter is covered or still flying: look again a little later, then give up.
        if (_waitingSince < 0)
            _waitingSince = GetScene().GetTime().unscaledTime;
        if (GetScene().GetTime().unscaledTime - _waitingSince > 3.0f)
            _plan.clear();
        return;
    }
    if (holder && !holder->list.empty()) {
        // The word did not come out (a tap went astray): take the last tile back.
        if (_waitingSince < 0)
            _waitingSince = GetScene().GetTime().unscaledTime;
        if (GetScene().GetTime().unscaledTime - _waitingSince > 1.0f) {
            if (Tile* last = holder->list.back())
                TapTile(*last);
            _waitingSince = -1;
        }
        return;
    }
    _waitingSince = -1;
    PlanWord();
}

void AutoPlayer::PlanWord() {
    // Only the tiles a finger can reach: a word that needs a covered tile would be tapped
    // half way, given up and planned again, and the match would never run out of moves.
    std::vector<Tile*> field;
    for (Tile* tile : Tile::GetCurrentActiveTiles()) {
        if (InField(*tile) && CanTap(*tile))
            field.push_back(tile);
    }
    const std::vector<std::string> ids = Tile::ExtractIDs(field);
    std::string word;
    {
        // The search draws from the game's generator: undo that, so that the game plays the
        // same with or without the autoplayer (a recorded run replays exactly).
        const RandomPreserved preserved;
        word = HelpController::GetTrueWordWith(ids, 0, true);
    }
    if (word.empty()) {
        // Nothing to spell from what is in reach: look again once the field may have changed.
        _nextActionTime = GetScene().GetTime().unscaledTime + thinkMin;
        return;
    }
    _plan = WordDictionary::GetWordInArray(word, true, '.');
    // A person needs a moment to see a word before tapping it.
    _nextActionTime = GetScene().GetTime().unscaledTime + _thinking.Range(thinkMin, thinkMax);
}

void AutoPlayer::PlayTutorial() {
    if (Button* submit = InteractableSubmitButton()) {
        TapButton(*submit);
        return;
    }
    // Follow the hand: tap the tile the tutorial allows once the hand has come to rest on it
    // (into the holder from the field, or back out of it).
    const MatchTutorial* tutorial = GetScene().FindObjectOfType<MatchTutorial>();
    Tile* tile = MatchTutorial::SpecificChoosableTile;
    if (!tutorial || !tutorial->handImage || !tile ||
        MatchTutorial::UserChoose != TutorialUserChoose::SpecificTileAllowed) {
        return;
    }
    const RectTransform* hand = tutorial->handImage->Rect();
    const float handOffset =
        hand ? Vector2::Distance(hand->ScreenPosition(), tutorial->HandPointFor(*tile)) : 1e9f;
    if (handOffset < 0.05f * static_cast<float>(input->ScreenHeight()) && CanTap(*tile)) {
        TapTile(*tile);
    }
}

bool AutoPlayer::CanTap(const Tile& tile) const {
    const Vector3 screen = camera->WorldToScreenPoint(tile.GetTransform().Position());
    if (screen.z <= camera->nearClipPlane || screen.x < 0 || screen.y < 0 ||
        screen.x > camera->PixelWidth() || screen.y > camera->PixelHeight()) {
        return false;
    }
    if (!physics)
        return false;
    const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    const auto hit = physics->Raycast(ray.origin, ray.direction, kUnlimited, touchLayers);
    // A tile under a widget is out of a finger's reach: the widget takes the tap. (Asked last:
    // the widget test walks the whole interface.)
    return hit && hit->object == &tile.Object() && !input->IsOverUi({screen.x, screen.y});
}

bool AutoPlayer::TapTile(const Tile& tile) {
    const Vector3 screen = camera->WorldToScreenPoint(tile.GetTransform().Position());
    TapScreen({screen.x, screen.y});
    return true;
}

Button* AutoPlayer::FindButton(const std::string& name) const {
    for (Button* b : GetScene().FindObjectsOfType<Button>()) {
        if (b->Object().Name() == name && b->IsActiveAndEnabled() && b->IsInteractable())
            return b;
    }
    return nullptr;
}

bool AutoPlayer::TapButtonNamed(const std::string& name) {
    Button* button = FindButton(name);
    return button && TapButton(*button);
}

Button* AutoPlayer::InteractableSubmitButton() const {
    // A person taps submit only with a word in the holder.
    const Holder* holder = Holder::Get("player holder");
    if (!holder || holder->list.empty())
        return nullptr;
    for (SubmitButton* s : GetScene().FindObjectsOfType<SubmitButton>()) {
        if (s->button && s->button->IsActiveAndEnabled() && s->button->IsInteractable()) {
            return s->button;
        }
    }
    return nullptr;
}

bool AutoPlayer::TapButton(const Button& button) {
    const RectTransform* rect = button.Object().GetComponent<RectTransform>();
    if (!rect)
        return false;
    const UiQuad corners = rect->ScreenCorners();
    TapScreen((corners[0] + corners[2]) * 0.5f);
    return true;
}

void AutoPlayer::TapScreen(Vector2 point) {
    Log::InfoInEditor(
        "autoplay: tap " + std::to_string(static_cast<int>(point.x)) + "," +
        std::to_string(static_cast<int>(point.y)) + " in " +
        EnumName(GameManager::Instance() ? GameManager::Instance()->State : AppState::LOAD));
    input->FeedTouch(kFinger, TouchAction::Down, point);
    _fingerAt = point;
    _fingerUpFrame = GetScene().GetTime().frameCount + holdFrames;
    _nextActionTime = GetScene().GetTime().unscaledTime + tapInterval;
}

bool AutoPlayer::FreeScreenPoint(Vector2& point) const {
    const float w = static_cast<float>(input->ScreenWidth());
    const float h = static_cast<float>(input->ScreenHeight());
    // From the middle of the screen outwards, the first point no widget covers.
    for (int ring = 0; ring < 8; ++ring) {
        for (int dx = -ring; dx <= ring; ++dx) {
            for (int dy = -ring; dy <= ring; ++dy) {
                const Vector2 p{w * (0.5f + 0.06f * static_cast<float>(dx)),
                                h * (0.5f + 0.06f * static_cast<float>(dy))};
                if (p.x > 0 && p.y > 0 && p.x < w && p.y < h && !input->IsOverUi(p)) {
                    point = p;
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace tuvelo
