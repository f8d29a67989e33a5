/*
 * Turns the events of one tile into tweens on its transform and switches of its rigidbody. A tile
 * starts at scale 0, pops in to 0.8 and gets a falling body; selecting it freezes and lifts it, a
 * push flies it to its slot at scale 0.6, and a submit shrinks it to 0 and deactivates the object.
 * These moves are kept in _tween and act on the tile itself, while the pulse of a spelled word is
 * kept in _scaleTween and acts on the child containers, so both can run at once without writing
 * the same scale.
 */
#include "match/motion/TileTransformController.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "core/Utilities.h"
#include "match/holder/Holder.h"
#include "match/players/MatchStart.h"
#include "match/tiles/Tile.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace tuvelo {

// Shared by all tiles, so a listener has to compare the argument to learn which tile arrived.
Event<Tile*> TileTransformController::OnChooseTweenComplete;

namespace {

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(name);
}

// The tolerance of 0.01 is far below the 0.15 between the normal scale 1.0 and the enlarged 1.15,
// so the two targets cannot be confused.
bool Near(float a, float b) {
    return std::fabs(a - b) < 0.01f;
}

}  // namespace

// The container is found by name, the shaken part by position: first child of the first child.
// Either pointer may stay null, and the pulse methods check for what they need before using it.
void TileTransformController::Awake() {
    if (GameObject* container = Object().FindChild("Container")) {
        _containerTransform = &container->GetTransform();
    }
    if (GameObject* first = Object().Child(0); first != nullptr && first->Child(0) != nullptr) {
        _subContainerTransform = &first->Child(0)->GetTransform();
    }
}

void TileTransformController::AfterOnEnable() {
    Initialize(true);
}

// Runs at every activation, so a tile that is switched on again begins as neither chosen nor
// removed, and its body is looked up anew.
void TileTransformController::Initialize(bool resetFlags) {
    if (resetFlags) {
        _choosed = false;
        _removed = false;
        _cameToFirstDestination = false;
    }
    // Its routine stopped with the last deactivation, so no impact sound is playing for it.
    _playingSound = false;
    _tileRigidbody = Object().GetComponent<Rigidbody>();
}

// Without gravity and at scale 0 the tile waits unseen at its place until the pop-in ends and
// ActivePhysics lets it fall. The routine started last does something only in the tutorial; in a
// match HandleNewState starts the pop-in.
void TileTransformController::Start() {
    if (_tileRigidbody != nullptr)
        _tileRigidbody->useGravity = false;
    GetTransform().SetLocalScale(Vector3::Zero());
    if (Camera* main = Camera::Main(GetScene()))
        _camera = &main->GetTransform();
    StartRoutine(WaitAndAppearInTutorial());
}

// Tries the camera cached by Start, then the tile's own, then the scene's main camera. The result
// can be null, and callers must handle that.
Transform* TileTransformController::CameraTransform() const {
    if (_camera != nullptr)
        return _camera;
    if (tile != nullptr && tile->CameraTransform() != nullptr)
        return tile->CameraTransform();
    Camera* main = Camera::Main(GetScene());
    return main != nullptr ? &main->GetTransform() : nullptr;
}

void TileTransformController::SetNewUnitDurationToAll() {
    for (auto* controller : GetScene().FindObjectsOfType<TileTransformController>(true)) {
        controller->chooseDuration = chooseDuration;
    }
}

void TileTransformController::PlayEffect(const std::string& effectID) {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr || !manager->IsGameIn(AppState::PLAY))
        return;
    const Transform* camera = CameraTransform();
    const Vector3 tilePosition = GetTransform().Position();
    // The midpoint puts the effect in front of the tile as seen from the camera: a tile 10 units
    // away gets its effect at 5. Without a camera the effect sits on the tile.
    const Vector3 point =
        camera != nullptr ? (tilePosition + camera->Position()) * 0.5f : tilePosition;
    BroadCast::BroadcastMessage(effectID, Utilities::SerializeVector3(point));
}

Routine TileTransformController::WaitAndAppearInTutorial() {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr || !manager->IsGameIn(AppState::TUTORIAL))
        co_return;
    co_await WaitForSeconds(0.5f);
    AppearOnPlay();
}

// On LOAD the object is destroyed only once the 0.05 second shrink has completed.
void TileTransformController::HandleNewState(AppState newState) {
    if (newState == AppState::LOAD) {
        TransformTweens::Scale(Tweens(), GetTransform(), 0.0f, 0.05f)
            .SetOwner(this)
            .OnComplete([this] { GetScene().Destroy(&Object()); });
    } else if (newState == AppState::PLAY && IsMatchStart()) {
        // A resumed match leaves the field as it stands: tiles in holders stay in their slots.
        AppearOnPlay();
    }
}

// Killing the previous pop-in first keeps two of them from driving the same scale. The effect and
// sound hang on OnStart, so they come after the random delay, when the tile really begins to grow.
void TileTransformController::AppearOnPlay() {
    _appearTween.Kill();
    _appearTween = TransformTweens::Scale(Tweens(), GetTransform(), 0.8f, 0.5f)
                       .SetEase(Ease::OutBack)
                       .SetDelay(delayRange.GenerateRandom())
                       .SetOwner(this)
                       .OnStart([this] {
                           PlayEffect("On Choose");
                           // The draw is cut to a whole number and only even ones sound, so about
                           // half the tiles are heard: 0.42 gives 4 and plays, 0.37 gives 3 and
                           // stays silent.
                           const int draw = static_cast<int>(Random::Value01Exclusive() * 10);
                           if (draw % 2 == 0)
                               PlaySound("tile appear");
                       })
                       .OnComplete([this] { ActivePhysics(); });
}

void TileTransformController::ActivePhysics() {
    // A tile chosen before it finished popping in stands in its slot; it must not fall.
    if (tile != nullptr && tile->InList())
        return;
    if (_tileRigidbody == nullptr)
        return;
    // All three are needed for a free fall: Start turned gravity off, and a kinematic or
    // constrained body would not tumble.
    _tileRigidbody->useGravity = true;
    _tileRigidbody->isKinematic = false;
    _tileRigidbody->constraints = RigidbodyConstraints::None;
}

// Limits each tile to one impact sound at a time. The flag is set before the routine starts and
// cleared after the length of the sound, so further contacts of a tumbling tile in between are
// silent.
void TileTransformController::OnCollisionEnter(const Collision&) {
    if (_playingSound)
        return;
    _playingSound = true;
    PlaySound("Impact");
    StartRoutine(WaitForImpactSound(AudioManager::GetSoundLenght("Impact")));
}

Routine TileTransformController::WaitForImpactSound(float seconds) {
    co_await WaitForSeconds(seconds);
    _playingSound = false;
}

// A tile already in a holder is not lifted. The body becomes kinematic so that gravity and
// collisions do not work against the tween that moves it.
void TileTransformController::HandleTileSelect() {
    if (tile == nullptr || tile->InList())
        return;
    _tween.Kill();
    if (_tileRigidbody != nullptr) {
        _tileRigidbody->useGravity = false;
        _tileRigidbody->isKinematic = true;
    }
    Transform& t = GetTransform();
    SequenceHandle lift = Tweens().Sequence().SetOwner(this);
    if (const Transform* camera = CameraTransform()) {
        const Vector3 toCamera = (camera->Position() - t.Position()).Normalized();
        // The target lies on the line from camera to tile, 3 units in front of the camera,
        // whatever the starting distance: a tile 10 units away travels 7, one only 2 away backs
        // off by 1.
        const Vector3 target = camera->Position() - toCamera * 3.0f;
        lift.Insert(0, TransformTweens::Move(Tweens(), t, target, selectDuration)
                           .SetEase(Ease::InOutSine)
                           .SetOwner(this));
    }
    // Inserted at 0 like the move, so both run together; without a camera the tile only changes
    // its scale.
    lift.Insert(0, TransformTweens::Scale(Tweens(), t, 0.75f, selectDuration)
                       .SetEase(Ease::InOutSine)
                       .SetOwner(this));
    _tween = lift;
}

void TileTransformController::HandleTileDeselect() {
    _tween.Kill();
}

// The push of any tile arrives here, so the pointer comparison picks out the tile's own. With d =
// 0.6 the flight turns and moves from 0 to 0.6, scales to 0.7 from 0 to 0.3, punches from 0.3 to
// 0.5 and sounds at 0.4.
void TileTransformController::HandlePush(const std::string&, Tile* pushed) {
    if (pushed == nullptr || pushed != tile)
        return;
    PlaySound("push");
    _choosed = true;
    const float d = chooseDuration;
    // Read once for this flight; if the holder lays out its slots again later, HandleShift brings
    // the tile to its new place.
    destination = Holder::GetCurrentPosition(tile);
    Transform& t = GetTransform();
    SequenceHandle flight = Tweens().Sequence().SetOwner(this);
    flight.Insert(0, TransformTweens::Rotate(Tweens(), t, Vector3::Zero(), d).SetOwner(this));
    flight.Insert(0, TransformTweens::Move(Tweens(), t, destination, d)
                         .SetEase(chooseEase)
                         .SetOwner(this)
                         .OnComplete([this] { Arrived(); }));
    flight.Insert(
        0,
        TransformTweens::Scale(Tweens(), t, 0.7f, d / 2).SetEase(Ease::InOutSine).SetOwner(this));
    flight.Insert(
        d / 2,
        TransformTweens::PunchScale(Tweens(), t, Vector3::One(), d / 3, 10, 1).SetOwner(this));
    // The sound leads the arrival by 0.2 seconds; the lower bound of 0 covers durations shorter
    // than that.
    flight.InsertCallback(std::max(0.0f, d - 0.2f), [] { PlaySound("Placing In Holder"); });
    // Sets the resting scale outright, so a flight cut off in mid-punch leaves no odd size behind,
    // and puts both containers back to 1.
    flight.OnKill([this] {
        GetTransform().SetLocalScale(Vector3::One() * 0.6f);
        if (_containerTransform != nullptr)
            _containerTransform->SetLocalScale(Vector3::One());
        if (_subContainerTransform != nullptr) {
            _subContainerTransform->SetLocalScale(Vector3::One());
        }
    });
    PlayEffect("On Choose");
    _tween = flight;
}

// Called by the move inside the flight, not by the whole sequence. Setting the rotation outright
// removes any remainder of the turn.
void TileTransformController::Arrived() {
    _cameToFirstDestination = true;
    OnChooseTweenComplete.Raise(tile);
    GetTransform().SetRotation(Quaternion::Identity());
    PlayEffect("Tile - OnChooseInHolder");
}

// Tiles that have no slot in the list, or already stand in theirs, are left alone, so only those
// whose place changed wobble and slide.
void TileTransformController::HandleShift(const std::string&, const TilePositions& slots) {
    const Vector3* slot = slots.Find(tile);
    if (slot == nullptr)
        return;
    Transform& t = GetTransform();
    if (Vector3::Approximately(t.Position(), *slot))
        return;
    const float d = chooseDuration;
    // With d = 0.6 the shake takes 0.2, the pause 0.1 and the slide 0.3 seconds. The turn back to
    // zero is a tween of its own, started when the shake completes and lasting 0.12, so it
    // overlaps the pause and the start of the slide.
    TweenHandle wobble =
        TransformTweens::ShakeRotation(Tweens(), t, d / 3, 40.0f, 30, 90, true)
            .SetEase(Ease::InOutSine)
            .SetOwner(this)
            .OnComplete([this, d] {
                TransformTweens::Rotate(Tweens(), GetTransform(), Vector3::Zero(), d / 5)
                    .SetEase(Ease::InOutSine)
                    .SetOwner(this);
            });
    SequenceHandle slide = Tweens().Sequence().SetOwner(this);
    slide.Append(wobble);
    slide.AppendInterval(0.1f);
    slide.Append(
        TransformTweens::Move(Tweens(), t, *slot, d / 2).SetEase(shiftEase).SetOwner(this));
    slide.OnKill([this] { GetTransform().SetLocalScale(Vector3::One() * 0.6f); });
    _tween = slide;
}

// Returns the tile from the holder's 0.6 to the field's 0.8. The OnKill callback sets the same
// value, so an interrupted return still ends at full field size.
void TileTransformController::HandleRemoveTile(const std::string&, Tile* removed) {
    if (removed == nullptr || removed != tile)
        return;
    PlayEffect("Back To List");
    _tween.Kill();
    _tween = TransformTweens::Scale(Tweens(), GetTransform(), 0.8f, chooseDuration / 2)
                 .SetOwner(this)
                 .OnKill([this] { GetTransform().SetLocalScale(Vector3::One() * 0.8f); });
    PlaySound("Back");
}

// Only news whose text content is the ID of this tile's holder counts. A "true word" from
// "executive" enlarges, a "true word" under another title changes nothing, and any other
// description shrinks.
void TileTransformController::HandleNews(const Message& message) {
    const std::string* holderID = message.Content().AsText();
    if (holderID == nullptr || tile == nullptr || *holderID != tile->HolderID())
        return;
    if (message.Title() == "executive" && message.Description() == "true word") {
        Enlarge();
    } else if (message.Description() != "true word") {
        Shrink();
    }
}

// Dereferences the sub-container unchecked, so callers test it first. Resetting the scale to 1 on
// kill keeps repeated shakes from adding up.
TweenHandle TileTransformController::ShakeSubContainer(float delay) {
    Transform* sub = _subContainerTransform;
    return TransformTweens::ShakeScale(Tweens(), *sub, chooseDuration, 2.0f, 30, 90, true)
        .SetDelay(delay)
        .SetOwner(this)
        .OnKill([sub] { sub->SetLocalScale(Vector3::One()); });
}

// The last target tells what the stored tween was for. One still running towards 1.15 is left to
// finish, a finished one is answered with a shake alone, and after a shrink the target is 1.0, so
// the full pulse starts again. JustShake leaves the target at 1.15, so news during a shake does
// not restart it.
void TileTransformController::Enlarge() {
    if (_scaleTween.Exists()) {
        const bool big = Near(_lastTargettedScale, TileEnlargedScale);
        if (_scaleTween.IsActive() && _scaleTween.IsPlaying() && big)
            return;  // growing
        if (!_scaleTween.IsActive() && big) {
            JustShake();  // already big
            return;
        }
    }
    EnlargeTween();
}

void TileTransformController::EnlargeTween() {
    if (_containerTransform == nullptr || _subContainerTransform == nullptr)
        return;
    _scaleTween.Kill();
    // Scattered starts, so the word's tiles do not pulse as one block.
    const float delay = Random::Value01Exclusive() * 0.5f;
    Transform* container = _containerTransform;
    SequenceHandle pulse = Tweens().Sequence().SetOwner(this);
    pulse.Insert(0, TransformTweens::Scale(Tweens(), *container, TileEnlargedScale, chooseDuration)
                        .SetEase(Ease::InOutSine)
                        .SetDelay(delay)
                        .SetOwner(this)
                        .OnKill([container] {
                            container->SetLocalScale(Vector3::One() * TileEnlargedScale);
                        }));
    // Gets the same delay as the growth, so shake and growth of one tile start together.
    pulse.Insert(0, ShakeSubContainer(delay));
    _scaleTween = pulse;
    // Recorded when the tween starts, not when it arrives, because Enlarge and Shrink ask where a
    // running tween is heading.
    _lastTargettedScale = TileEnlargedScale;
}

void TileTransformController::JustShake() {
    if (_subContainerTransform == nullptr)
        return;
    _scaleTween.Kill();
    _scaleTween = ShakeSubContainer(0);
}

// Needs only the container, as nothing is shaken. A running shrink is not restarted, since
// repeated news would otherwise keep stretching its duration.
void TileTransformController::Shrink() {
    if (_containerTransform == nullptr)
        return;
    if (_scaleTween.IsActive() && _scaleTween.IsPlaying() &&
        Near(_lastTargettedScale, TileNormalScale)) {
        return;  // already shrinking
    }
    _scaleTween.Kill();
    _scaleTween =
        TransformTweens::Scale(Tweens(), *_containerTransform, TileNormalScale, chooseDuration / 2)
            .SetEase(shrinkEase)
            .SetOwner(this);
    _lastTargettedScale = TileNormalScale;
}

void TileTransformController::HandleSubmit(const std::string& holderID) {
    if (tile != nullptr && holderID == tile->HolderID())
        ResizeAndDeactivate();
}

// Relies on HandleSubmit having checked the tile for null. The object is deactivated, not
// destroyed, and only after the 0.3 second shrink, so the player sees it vanish.
void TileTransformController::ResizeAndDeactivate() {
    if (!tile->InList())
        return;
    _removed = true;
    PlayEffect("On Remove");
    PlayEffect("Add Score");
    _tween = TransformTweens::Scale(Tweens(), GetTransform(), 0.0f, 0.3f)
                 .SetEase(Ease::InOutSine)
                 .SetOwner(this)
                 .OnComplete([this] { Object().SetActive(false); });
}

}  // namespace tuvelo
