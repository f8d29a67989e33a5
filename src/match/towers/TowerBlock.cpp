/*
 * Drives one pooled block through a cycle that can repeat. Activation resets it to zero size,
 * paints it and grows it with gravity off; the end of growth lets it fall, and its first contact
 * starts the melt, whose end raises `OnMeltingComplete`. State changes can cut this short: LOAD
 * sends the block back to inactive and WIN halts its melting. Colour and melt settings must be in
 * place before activation and contact respectively.
 */
#include "match/towers/TowerBlock.h"

#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "core/Utilities.h"
#include "match/towers/TowerCamera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TransformTweens.h"

namespace tuvelo {

Event<TowerBlock*, float> TowerBlock::OnMeltingComplete;

namespace {

constexpr const char* kBlockAppear = "On Block Appear";
constexpr float kGrowSeconds = 1.0f;
constexpr float kHideSeconds = 0.05f;

/// The scene's tower camera, looked up by the first block that is created.
TowerCamera* gTowerCamera = nullptr;

// The camera pointer must be cleared here: `Awake` searches only when it is null, so a stale one
// would be handed to new blocks.
const StaticReset blockReset{[] {
    gTowerCamera = nullptr;
    TowerBlock::OnMeltingComplete.Clear();
}};

}  // namespace

int TowerBlock::ColorID() {
    static const int id = Material::PropertyToId(Material::kColor);
    return id;
}

// The comparison keeps a newer tower camera in place when an older one reports that it is going.
void TowerBlock::ForgetTowerCamera(const TowerCamera* camera) {
    if (gTowerCamera == camera)
        gTowerCamera = nullptr;
}

void TowerBlock::UpdateMeltingSettings(float duration, float minScale) {
    meltDuration = duration;
    meltMinimumScale = minScale;
}

Vector3 TowerBlock::Position() const {
    return GetTransform().Position();
}

float TowerBlock::Height() const {
    return GetTransform().LocalScale().y;
}

void TowerBlock::Awake() {
    _rigidbody = Object().GetComponent<Rigidbody>();
    _renderer = Object().GetComponent<MeshRenderer>();
    // The first block's search serves the later ones; while no camera is found, each waking block
    // searches again.
    if (gTowerCamera == nullptr)
        gTowerCamera = GetScene().FindObjectOfType<TowerCamera>();
    _towerCamera = gTowerCamera;
}

void TowerBlock::OnEnable() {
    if (_renderer != nullptr)
        _renderer->GetMaterial().SetColor(ColorID(), color);
    Transform& transform = GetTransform();
    transform.SetLocalScale(Vector3::Zero());
    if (_rigidbody != nullptr)
        _rigidbody->useGravity = false;
    _meltingStarted = false;
    // A reused block may still be growing from its last use; one growth at a time.
    _growTween.Kill();
    _growTween = TransformTweens::Scale(Tweens(), transform, 1.0f, kGrowSeconds)
                     .SetEase(Ease::OutBounce)
                     .SetOwner(this)
                     .OnComplete([this] {
                         if (_rigidbody != nullptr)
                             _rigidbody->useGravity = true;
                     });
    const Camera* main = Camera::Main(GetScene());
    const Vector3 here = transform.Position();
    // The message carries the midpoint between block and main camera: heights 2 and 10 give 6.
    // Without a main camera it is the block's own position.
    const Vector3 point = main != nullptr ? (here + main->GetTransform().Position()) * 0.5f : here;
    BroadCast::BroadcastMessage(kBlockAppear, Utilities::SerializeVector3(point));
    _subs += GameManager::OnStateChange.Subscribe(this, &TowerBlock::HandleNewState);
}

void TowerBlock::OnDisable() {
    _subs = Subscriptions{};
    // A handle to an ended tween answers as an empty one but holds on to its bookkeeping.
    if (!_growTween.IsActive())
        _growTween = TweenHandle{};
    if (!_meltingTween.IsActive())
        _meltingTween = TweenHandle{};
}

// A block at scale 0.3 counts as 1 while growing, but one melted to 0.4 counts as 0.4.
float TowerBlock::TargetHeight() const {
    return _growTween.IsActive() ? 1.0f : Height();
}

void TowerBlock::OnCollisionEnter(const Collision& /*collision*/) {
    // Later contacts must not restart the melt; the flag stays set until the next activation.
    if (_meltingStarted)
        return;
    _meltingStarted = true;
    _meltingTween = TransformTweens::Scale(Tweens(), GetTransform(), meltMinimumScale, meltDuration)
                        .SetOwner(this)
                        .OnComplete([this] { OnMeltingComplete.Raise(this, meltMinimumScale); });
}

void TowerBlock::HandleNewState(AppState state) {
    if (state == AppState::LOAD) {
        _meltingTween.Kill();
        TransformTweens::Scale(Tweens(), GetTransform(), 0.0f, kHideSeconds).SetOwner(this);
        if (_rigidbody != nullptr)
            _rigidbody->SetVelocity(Vector3::Zero());
        // Deactivation comes last, after the melt is stopped and the velocity cleared, so no speed
        // is carried into the next use.
        Object().SetActive(false);
    } else if (state == AppState::WIN) {
        _meltingTween.Kill();
    }
}

}  // namespace tuvelo
