#pragma once

#include <string>

#include "core/utilities/Range.h"
#include "match/motion/TileController.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class Rigidbody;
class Transform;

/// Animates a tile and switches its body: it pops in when a match begins and then falls into
/// the box, lifts towards the camera under a finger, flies into its slot, slides when the
/// holder re-lays its slots, pulses while its holder spells a word, and shrinks away when the
/// word is submitted. Expects a "Container" child (pulsed) whose first child is shaken.
class TileTransformController : public TileController {
public:
    static constexpr float TileNormalScale = 1.0f;
    static constexpr float TileEnlargedScale = 1.15f;

    /// The tile arrived at its slot in a holder.
    static Event<Tile*> OnChooseTweenComplete;

    /// Not read: the lift goes a fixed 3 units towards the camera.
    float selectDistance = 3.0f;
    /// Seconds of the lift under a finger.
    float selectDuration = 0.2f;
    /// The unit d, in seconds, of the flights and pulses.
    float chooseDuration = 0.6f;
    /// Bounds of the random delay before the tile pops in, in seconds.
    Range delayRange{0.0f, 0.6f};
    Ease chooseEase = Ease::OutCubic;
    Ease shiftEase = Ease::OutBack;
    Ease shrinkEase = Ease::InOutSine;

    /// The slot position of the current flight into a holder.
    Vector3 destination;

    /// Editor action: this controller's `chooseDuration` for every tile of the scene.
    void SetNewUnitDurationToAll();
    /// In play only: sends the effect's ID with the point halfway between tile and camera.
    void PlayEffect(const std::string& effectID);

    /// The running move (lift, flight, slide, return) and pulse, for those who watch them.
    const TweenHandle& MoveTween() const { return _tween; }
    const TweenHandle& PulseTween() const { return _scaleTween; }
    float LastTargettedScale() const { return _lastTargettedScale; }

protected:
    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

    void AfterOnEnable() override;
    void HandleNewState(AppState newState) override;
    void HandleTileSelect() override;
    void HandleTileDeselect() override;
    void HandlePush(const std::string& holderID, Tile* pushed) override;
    void HandleShift(const std::string& holderID, const TilePositions& slots) override;
    void HandleRemoveTile(const std::string& holderID, Tile* removed) override;
    void HandleNews(const Message& message) override;
    void HandleSubmit(const std::string& holderID) override;

    /// The end of the pop-in: a falling body without constraints. The tutorial's tiles float.
    virtual void ActivePhysics();

private:
    void Initialize(bool resetFlags);
    void AppearOnPlay();
    Routine WaitAndAppearInTutorial();
    Routine WaitForImpactSound(float seconds);
    void Arrived();
    void Enlarge();
    void EnlargeTween();
    void JustShake();
    void Shrink();
    void ResizeAndDeactivate();
    TweenHandle ShakeSubContainer(float delay);
    Transform* CameraTransform() const;

    Transform* _containerTransform = nullptr;
    Transform* _subContainerTransform = nullptr;
    Rigidbody* _tileRigidbody = nullptr;
    TweenHandle _tween;
    TweenHandle _scaleTween;
    TweenHandle _rotationTween;  // kept for the editor; nothing uses it
    TweenHandle _appearTween;
    float _lastTargettedScale = TileNormalScale;
    bool _choosed = false;
    bool _removed = false;
    bool _cameToFirstDestination = false;
    Transform* _camera = nullptr;
    bool _playingSound = false;
};

}  // namespace tuvelo
