/*
 * Runs the match tutorial as numbered steps. _actionCount holds the current step;
 * WaitAndRunNextTutorial plays the script of that step, and a finished animation or an event from
 * a tile or the submit button moves the count on and starts the routine again. Steps 0 and 1 show
 * a word and have it submitted, steps 2 to 5 let the player lay a word, take back a tile and
 * submit, and step 6 shows the opponent. The hand, the message panel and the submit button are
 * moved by tweens, with handles kept for those that must be stopped later.
 */
#include "match/tutorial/MatchTutorial.h"

#include "audio/AudioManager.h"
#include "match/opponent/AIPlayer.h"
#include "match/players/Score.h"
#include "match/submission/SubmitButton.h"
#include "match/tiles/Tile.h"
#include "match/touch/TouchController.h"
#include "match/tutorial/TutorialTile.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/render/Camera.h"
#include "platform/settings/SettingsStore.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {

TutorialUserChoose MatchTutorial::UserChoose = TutorialUserChoose::UserIgnored;
Tile* MatchTutorial::SpecificChoosableTile = nullptr;

namespace {

// Statics outlive a single tutorial. These are the same starting values as in the definitions
// above, so change both together.
const StaticReset gReset{[] {
    MatchTutorial::UserChoose = TutorialUserChoose::UserIgnored;
    MatchTutorial::SpecificChoosableTile = nullptr;
}};

// Differs from opaque white only in alpha, so a colour tween between the two is a plain fade.
constexpr Color kTransparentWhite{1, 1, 1, 0};
constexpr int kBlinkSteps = 100;
/// World units below a tile's middle where the fingertip rests: just past its near edge, so
/// the hand hangs under the tile and points up at it without covering it.
constexpr float kFingerBelowTile = 0.6f;
/// How the locked submit button shows that it takes no tap, whatever its word says.
constexpr float kLockedSubmitAlpha = 0.35f;
/// The message for the word's last tile, when the content has one.
constexpr std::size_t kLastTileMessage = 5;

}  // namespace

Vector2 MatchTutorial::TileList::Pos() const {
    return position != nullptr ? position->ScreenPosition() : Vector2{};
}

void MatchTutorial::Awake() {
    _mainCam = Camera::Main(GetScene());
    if (messageContainer != nullptr)
        _message = messageContainer->Object().GetComponent<Image>();
    // WriteMessageAt reads this alpha to tell whether an old picture must fade out first, so the
    // panel has to start at 0.
    if (_message != nullptr)
        _message->color.a = 0;
    // The scripts use tile lists 0 to 3 and messages 0 to 4 without further checks, which is where
    // four and five come from. A sixth message is optional.
    if (_message == nullptr || handImage == nullptr || submitButtonCanvasGroup == nullptr ||
        handSubmitPlace == nullptr || tileLists.size() < 4 || messageList.size() < 5) {
        Log::Error("MatchTutorial '" + Object().Name() +
                   "': needs a message panel with an image, the hand, the submit group and "
                   "place, four tile lists and five messages");
    }
}

void MatchTutorial::OnEnable() {
    // The count moves before the routine starts, because the routine picks its script from it.
    ++_actionCount;
    StartRoutine(WaitAndRunNextTutorial());
    _subs += Tile::OnChioce.Subscribe(this, &MatchTutorial::HandleTileChoice);
    _subs += Tile::OnBackToChoosables.Subscribe(this, &MatchTutorial::HandleTileBack);
    _subs += SubmitButton::NewWordSubmitted.Subscribe(this, &MatchTutorial::HandleSubmittion);
    _subs += TouchController::OnChoose.Subscribe(this, &MatchTutorial::HandleTap);
}

void MatchTutorial::OnDisable() {
    _subs.Clear();
}

void MatchTutorial::Start() {
    // ParkMessage returns the panel to this position, so it has to be recorded before a message
    // moves the panel.
    if (messageContainer != nullptr)
        _initContainerPosition = messageContainer->anchoredPosition;
    UserChoose = TutorialUserChoose::UserIgnored;
}

void MatchTutorial::OnDestroy() {
    // The tiles go with the tutorial; nothing may keep pointing at one of them.
    UserChoose = TutorialUserChoose::UserIgnored;
    // Cleared because the pointer is static and would otherwise outlive the tile it points at.
    SpecificChoosableTile = nullptr;
}

void MatchTutorial::StepComplete() {
    ++_actionCount;
    StartRoutine(WaitAndRunNextTutorial());
}

// The step is read once, at the switch. A script that is waiting carries on with its own case even
// if an event raises _actionCount meanwhile.
Routine MatchTutorial::WaitAndRunNextTutorial() {
    if (tileLists.size() < 4 || messageList.size() < 5)
        co_return;  // Awake said what is missing
    switch (_actionCount) {
        case 0:
            co_await WaitForSeconds(2);
            FadeHand(true);
            co_await WaitForSeconds(1);
            WriteMessage(messageList[0], tileLists[0].Pos());
            // The hand lays this word by itself; the end of its sequence calls StepComplete and so
            // leads to step 1.
            ChooseWord(tileLists[0].list, "player holder");
            break;
        case 1:
            ParkMessage();  // watching is over
            co_await WaitForSeconds(3);
            WriteMessage(messageList[1], tileLists[1].Pos());
            if (handSubmitPlace != nullptr)
                GoAndBlinkHand(handSubmitPlace->ScreenPosition());
            FadeSubmitButton(true);
            break;
        case 2:
            co_await WaitForSeconds(3);
            // Where the last message stood: "That is a word!" was parked when the word was
            // submitted, and the panel's own place now is above the top edge, out of sight.
            WriteMessage(messageList[2], tileLists[1].Pos());
            // A copy, because ShowNextTile removes tiles from it while tileLists[2] keeps the full
            // word.
            _specificWord = tileLists[2].list;
            ShowNextTile();
            // Set after ShowNextTile, so a wanted tile is already named when HandleTap begins to
            // compare touches with it.
            UserChoose = TutorialUserChoose::SpecificTileAllowed;
            LockSubmitButton(true);
            break;
        case 3:
            ParkMessage();
            break;
        case 4:
            WriteMessage(messageList[3], tileLists[1].Pos());
            co_await WaitForSeconds(2);
            // Still the last tile of the word, as nothing has been shown since. The hand now
            // points at it in the row, and HandleTileBack waits for a tile to be taken back.
            ShowTile(SpecificChoosableTile);
            break;
        case 5:
            // The row spells the word again: say so where the last message stood.
            WriteMessage(messageList[1], tileLists[1].Pos());
            LockSubmitButton(false);
            if (handSubmitPlace != nullptr)
                GoAndBlinkHand(handSubmitPlace->ScreenPosition());
            break;
        case 6:
            co_await WatchTheOpponentAndFinish();
            break;
        default:
            break;
    }
}

// The closing script takes ten seconds up to the opponent's submit: 3 before its word begins, 5 to
// watch it and 2 after the message has been parked.
Routine MatchTutorial::WatchTheOpponentAndFinish() {
    ParkMessage();  // the word is submitted
    FadeSubmitButton(false);
    co_await WaitForSeconds(3);
    WriteMessage(messageList[4], tileLists[1].Pos());
    FadeHand(false);
    OpponentChoose();
    ShowOpponent();
    co_await WaitForSeconds(5);
    ParkMessage();
    co_await WaitForSeconds(2);
    if (AIPlayer* opponent = GetScene().FindObjectOfType<AIPlayer>()) {
        opponent->Submit();
    } else {
        Log::Warning("MatchTutorial: the scene has no computer opponent to submit");
    }
    if (settings != nullptr) {
        // Written last, so a tutorial that is left before this point does not store its
        // completion.
        settings->SetString("tutorial completed", "yes");
    } else {
        Log::Error("MatchTutorial: no settings store to keep \"tutorial completed\"");
    }
}

void MatchTutorial::HandleSubmittion() {
    // A submitted word counts only in the two steps that ask for one. Step 2 waits three seconds
    // before it writes, so the old message is parked here; step 6 parks the message itself.
    if (_actionCount == 1) {
        ParkMessage();  // "That is a word!" is done with
        StepComplete();
    } else if (_actionCount == 5) {
        StepComplete();
    }
}

void MatchTutorial::HandleTap(GameObject* touched, const std::string& /*touchID*/) {
    // Only a wrong tutorial tile earns a nudge. Touches on the wanted tile, on other objects or
    // while no specific tile is asked for pass without a reaction.
    if (UserChoose != TutorialUserChoose::SpecificTileAllowed || touched == nullptr ||
        SpecificChoosableTile == nullptr || touched == &SpecificChoosableTile->Object() ||
        touched->GetComponent<TutorialTile>() == nullptr) {
        return;
    }
    NudgeHand();
}

void MatchTutorial::NudgeHand() {
    if (handImage == nullptr)
        return;
    // Completed instead of killed: a shake stopped halfway would leave the hand tilted, and the
    // next one would start from that tilt.
    _nudgeTween.Complete();
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Obstacle");
    _nudgeTween = TransformTweens::ShakeRotation(Tweens(), handImage->GetTransform(), kNudgeSeconds,
                                                 Vector3{0, 0, 24}, 12, 0, true)
                      .SetOwner(this);
}

void MatchTutorial::LockSubmitButton(bool locked) {
    if (submitButtonCanvasGroup == nullptr)
        return;
    // Taps are blocked or allowed at once, while the look follows over 0.3 seconds.
    submitButtonCanvasGroup->interactable = !locked;
    UiTweens::Fade(Tweens(), *submitButtonCanvasGroup, locked ? kLockedSubmitAlpha : 1.0f, 0.3f)
        .SetOwner(this);
}

void MatchTutorial::TurnHand(float degrees) {
    if (handImage != nullptr)
        handImage->GetTransform().SetLocalEulerAngles({0, 0, degrees});
}

// Reacts in steps 2 and 3 only, so tiles chosen by the hand in step 0 or for the opponent in step
// 6 do not advance the tutorial. For a word A, B, C: step 2 shows A; choosing A enters step 3 and
// shows B; choosing B shows C; choosing C finds the list empty and completes the step.
void MatchTutorial::HandleTileChoice(Tile* /*tile*/) {
    if (_actionCount == 2) {
        // Set before ControlShowTrueTile, which may raise the count once more when the word has a
        // single tile.
        _actionCount = 3;
        StartRoutine(WaitAndRunNextTutorial());
        ControlShowTrueTile();
    } else if (_actionCount == 3) {
        ControlShowTrueTile();
    }
}

void MatchTutorial::ControlShowTrueTile() {
    if (!_specificWord.empty()) {
        ShowNextTile();
    } else {
        StepComplete();
    }
}

void MatchTutorial::ShowNextTile() {
    if (_specificWord.empty())
        return;
    SpecificChoosableTile = _specificWord.front();
    // Taken off as soon as it is shown, so an empty list means that the last tile is on show, not
    // that it has been chosen.
    _specificWord.erase(_specificWord.begin());
    // The row already spells a word before the last tile: say why one more is wanted.
    const bool lastOfSeveral =
        _specificWord.empty() && tileLists.size() > 2 && tileLists[2].list.size() > 1;
    if (lastOfSeveral && messageList.size() > kLastTileMessage)
        WriteMessage(messageList[kLastTileMessage], tileLists[1].Pos());
    ShowTile(SpecificChoosableTile);
}

void MatchTutorial::HandleTileBack(Tile* /*tile*/) {
    // Taking a tile back counts only in step 4, which asks for it. Step 5 then unlocks the submit
    // button.
    if (_actionCount == 4) {
        _actionCount = 5;
        StartRoutine(WaitAndRunNextTutorial());
    }
}

// Converts a world position to a screen point, because the hand is a UI element and the tiles
// stand in the world. Without a main camera the result is the screen origin.
Vector2 MatchTutorial::HandPointFor(const Tile& tile) const {
    if (_mainCam == nullptr)
        return {};
    const Vector3 screen = _mainCam->WorldToScreenPoint(tile.GetTransform().Position() +
                                                        Vector3{0, 0, -kFingerBelowTile});
    return {screen.x, screen.y};
}

void MatchTutorial::ChooseWord(std::vector<Tile*> list, std::string holderID) {
    _chooseTween.Kill();
    if (handImage == nullptr)
        return;
    RectTransform* hand = handImage->Rect();
    Transform& handTransform = handImage->GetTransform();
    TurnHand(0);
    SequenceHandle sequence = Tweens().Sequence();
    for (Tile* tile : list) {
        // Without a rect the hand cannot travel, but the presses are still queued and the word is
        // still laid.
        if (hand != nullptr) {
            sequence.Append(UiTweens::Move(Tweens(), *hand, HandPointFor(*tile), 0.5f)
                                .SetEase(Ease::InOutSine));
        }
        sequence.Append(TransformTweens::Scale(Tweens(), handTransform, 0.7f, 0.2f));
        // The tile is chosen when the press is released, not when the hand arrives. The lambda
        // keeps its own copies of the pointer and the holder ID, as it runs long after this call
        // has returned.
        sequence.Append(TransformTweens::Scale(Tweens(), handTransform, 1.0f, 0.01f)
                            .OnComplete([tile, holderID] { tile->Choose(holderID); }));
    }
    sequence.OnComplete([this] { StepComplete(); }).SetOwner(this);
    _chooseTween = sequence;
}

// Moves the hand to a tile and then lets it pulse there until _showCharTween is killed.
void MatchTutorial::ShowTile(Tile* tile) {
    _showCharTween.Kill();
    if (handImage == nullptr || tile == nullptr || handImage->Rect() == nullptr)
        return;
    Transform* hand = &handImage->GetTransform();
    // The pulse may have been killed halfway, which leaves the hand smaller than it should be.
    hand->SetLocalScale(Vector3::One());
    TurnHand(0);
    _showCharTween = UiTweens::Move(Tweens(), *handImage->Rect(), HandPointFor(*tile), 0.5f)
                         .SetEase(Ease::InOutSine)
                         .SetOwner(this)
                         .OnComplete([this, hand] {
                             // The handle now refers to the pulse instead of the finished move, so
                             // the Kill at the top of the next ShowTile stops the endless loop.
                             _showCharTween = TransformTweens::Scale(Tweens(), *hand, 0.7f, 0.2f)
                                                  .SetEase(Ease::InOutSine)
                                                  .SetLoops(-1, LoopType::Yoyo)
                                                  .SetOwner(this);
                         });
}

// Sends the hand to a screen point in 1.5 s and lets it blink there for 100 steps of half a
// second, about 50 s. ChooseWord or another call ends it early through _chooseTween.
SequenceHandle MatchTutorial::GoAndBlinkHand(Vector2 screenPoint) {
    _chooseTween.Kill();
    Tweens().SetCapacity(250, 250);
    SequenceHandle sequence = Tweens().Sequence();
    if (handImage == nullptr || handImage->Rect() == nullptr)
        return sequence;
    Transform* hand = &handImage->GetTransform();
    // At the submit button the hand lies beside it, turned as its place is.
    if (handSubmitPlace != nullptr)
        TurnHand(handSubmitPlace->GetTransform().LocalEulerAngles().z);
    sequence.Append(
        UiTweens::Move(Tweens(), *handImage->Rect(), screenPoint, 1.5f).SetEase(Ease::InOutBack));
    for (int i = 0; i < kBlinkSteps; ++i) {
        // Even steps shrink and odd steps grow back, so the last one, step 99, ends at full size.
        // Keep kBlinkSteps even for this.
        sequence.Append(TransformTweens::Scale(Tweens(), *hand, i % 2 == 0 ? 0.7f : 1.0f, 0.5f)
                            .SetEase(Ease::InOutSine));
    }
    // A kill can catch the hand at any size between 0.7 and 1, so it is brought back to full size.
    sequence.OnKill(
        [this, hand] { TransformTweens::Scale(Tweens(), *hand, 1.0f, 0.1f).SetOwner(this); });
    sequence.SetOwner(this);
    _chooseTween = sequence;
    return sequence;
}

void MatchTutorial::FadeHand(bool on) {
    if (handImage != nullptr) {
        UiTweens::Color(Tweens(), *handImage, on ? Color::White() : kTransparentWhite, 1.0f)
            .SetOwner(this);
    }
}

void MatchTutorial::FadeSubmitButton(bool show) {
    if (submitButtonCanvasGroup != nullptr) {
        UiTweens::Fade(Tweens(), *submitButtonCanvasGroup, show ? 1.0f : 0.0f, 3.0f).SetOwner(this);
    }
}

// Screen points have to become anchored positions because AnchorPos tweens the latter.
// messageContainer must be set; WriteMessage checks it before calling.
Vector2 MatchTutorial::PanelPositionAt(Vector2 screenPoint) const {
    // The rect knows how to place its pivot on a screen point; ask it, then put it back.
    const Vector2 current = messageContainer->anchoredPosition;
    messageContainer->SetScreenPosition(screenPoint);
    const Vector2 target = messageContainer->anchoredPosition;
    messageContainer->anchoredPosition = current;
    return target;
}

// Changes the picture and leaves the panel where it stands at the time of the call.
void MatchTutorial::WriteMessage(Picture m) {
    if (messageContainer != nullptr)
        WriteMessageAt(std::move(m), messageContainer->anchoredPosition);
}

void MatchTutorial::WriteMessage(Picture m, Vector2 screenPoint) {
    if (messageContainer != nullptr)
        WriteMessageAt(std::move(m), PanelPositionAt(screenPoint));
}

// A null picture makes WriteMessageAt fade the panel out before it slides back to its starting
// place.
void MatchTutorial::ParkMessage() {
    WriteMessageAt(nullptr, _initContainerPosition);
}

// Shows a picture at a place in up to three stages: the old picture fades out in 0.5 s if it is
// visible, the new one fades in over 0.5 s, and the panel slides for 1 s. That makes 2 s with an
// old picture and 1.5 s without.
void MatchTutorial::WriteMessageAt(Picture m, Vector2 anchoredTarget) {
    // A new message replaces one still in progress. Its alpha stays where the kill left it, and
    // the check below fades out from there.
    _writeTween.Kill();
    if (_message == nullptr || messageContainer == nullptr)
        return;
    Image* message = _message;
    SequenceHandle sequence = Tweens().Sequence();
    if (message->color.a > 0)
        sequence.Append(UiTweens::Fade(Tweens(), *message, 0.0f, 0.5f));
    const bool isPicture = m != nullptr;
    // Parking shows nothing: an empty white card would slide across the field as a strip.
    sequence.Append(
        UiTweens::Color(Tweens(), *message, isPicture ? Color::White() : kTransparentWhite, 0.5f)
            .OnStart([message, m] { message->sprite = m; }));
    sequence.Append(UiTweens::AnchorPos(Tweens(), *messageContainer, anchoredTarget, 1.0f)
                        .SetEase(Ease::OutBack)
                        .OnStart([isPicture] {
                            // Parking passes no picture and therefore slides without a sound.
                            if (AudioManager* audio = AudioManager::Instance();
                                audio != nullptr && isPicture) {
                                audio->Play("typing");
                            }
                        }));
    sequence.SetOwner(this);
    _writeTween = sequence;
}

void MatchTutorial::OpponentChoose() {
    const std::vector<Tile*>& word = tileLists[3].list;
    SequenceHandle sequence = Tweens().Sequence();
    for (std::size_t i = 0; i < word.size(); ++i) {
        Tile* tile = word[i];
        // Tile i is laid at i times 0.5 s, so five tiles are down after 2 s, well before the
        // submit that follows seven seconds after this call.
        sequence.InsertCallback(static_cast<float>(i) * 0.5f,
                                [tile] { tile->Choose("ai holder"); });
    }
    sequence.SetOwner(this);
}

void MatchTutorial::ShowOpponent() {
    // A scene without this score is passed over.
    if (Score* opponent = Score::Get("ai score"))
        opponent->ActiveScore();
}

}  // namespace tuvelo
