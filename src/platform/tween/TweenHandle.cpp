/*
 * Forwards options, playback control and queries from handles to the tween they point at. The
 * methods go through Live(), which turns the weak reference into a shared one for the length of
 * the call, and answer 0 or false or do nothing when it gives null. Sequence building takes the
 * same path, then casts the tween to its sequence type. Setters write straight into the tween's
 * fields without asking whether it has started, so the effect of a late change depends on when the
 * tween reads that field.
 */
#include "platform/tween/TweenHandle.h"

#include <utility>

#include "platform/tween/SequenceTween.h"

namespace tuvelo {

template <class Self>
std::shared_ptr<Tween> BasicTweenHandle<Self>::Live() const {
    // The lock holds a strong count, so the tween cannot be freed while the caller works on it.
    auto tween = _tween.lock();
    // A killed tween can stay in the manager's lists until they are compacted, so a successful
    // lock does not prove it is alive and the active state is tested too.
    return tween && tween->IsActive() ? tween : nullptr;
}

template <class Self>
bool BasicTweenHandle<Self>::IsActive() const {
    return Live() != nullptr;
}

template <class Self>
bool BasicTweenHandle<Self>::IsPlaying() const {
    auto tween = Live();
    return tween && tween->IsPlaying();
}

template <class Self>
float BasicTweenHandle<Self>::Elapsed() const {
    auto tween = Live();
    return tween ? tween->Elapsed() : 0.0f;
}

template <class Self>
float BasicTweenHandle<Self>::Duration() const {
    auto tween = Live();
    return tween ? tween->duration : 0.0f;
}

template <class Self>
Self& BasicTweenHandle<Self>::SetEase(Ease ease) {
    if (auto tween = Live())
        tween->ease = ease;
    return This();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetDelay(float seconds) {
    if (auto tween = Live())
        tween->delay = seconds;
    return This();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetLoops(int count, LoopType type) {
    if (auto tween = Live()) {
        // Any negative count becomes -1 and 0 is raised to 1: -5 is stored as -1, 0 as 1 and 3 as
        // 3.
        tween->loops = count < 0 ? -1 : std::max(count, 1);
        tween->loopType = type;
    }
    return This();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetUpdate(bool unscaled) {
    if (auto tween = Live())
        tween->unscaled = unscaled;
    return This();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetRelative(bool relative) {
    if (auto tween = Live())
        tween->relative = relative;
    return This();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetOwner(const void* key) {
    if (auto tween = Live())
        tween->owner = key;
    return This();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetLink(const void* key) {
    if (auto tween = Live())
        tween->link = key;
    return This();
}

// Assigns rather than adds, so a second call replaces the first action; on a dead tween the action
// is dropped without being called.
template <class Self>
Self& BasicTweenHandle<Self>::OnStart(Callback action) {
    if (auto tween = Live())
        tween->onStart = std::move(action);
    return This();
}

template <class Self>
Self& BasicTweenHandle<Self>::OnUpdate(Callback action) {
    if (auto tween = Live())
        tween->onUpdate = std::move(action);
    return This();
}

template <class Self>
Self& BasicTweenHandle<Self>::OnComplete(Callback action) {
    if (auto tween = Live())
        tween->onComplete = std::move(action);
    return This();
}

template <class Self>
Self& BasicTweenHandle<Self>::OnKill(Callback action) {
    if (auto tween = Live())
        tween->onKill = std::move(action);
    return This();
}

template <class Self>
void BasicTweenHandle<Self>::Pause() {
    if (auto tween = Live())
        tween->Pause();
}

template <class Self>
void BasicTweenHandle<Self>::Play() {
    if (auto tween = Live())
        tween->Play();
}

template <class Self>
void BasicTweenHandle<Self>::Kill(bool complete) {
    if (auto tween = Live())
        tween->Kill(complete);
}

template <class Self>
void BasicTweenHandle<Self>::Complete() {
    if (auto tween = Live())
        tween->Complete();
}

// The member bodies live in this source while the header declares both instantiations extern, so
// these two lines emit the code that other sources link to. A further handle type would need its
// own pair.
template class BasicTweenHandle<TweenHandle>;
template class BasicTweenHandle<SequenceHandle>;

namespace {

SequenceTween* AsSequence(const std::shared_ptr<Tween>& tween) {
    // The cast is unchecked. It holds because a SequenceHandle is either empty or built from a
    // SequenceTween, and callers have ruled out null through Live().
    return static_cast<SequenceTween*>(tween.get());
}

}  // namespace

SequenceHandle::SequenceHandle(const std::shared_ptr<SequenceTween>& sequence)
    : BasicTweenHandle(std::weak_ptr<Tween>(sequence)) {}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    // Node() gives null for a dead tween or an unset handle, and that null is passed on to the
    // sequence.
    if (auto self = Live())
        AsSequence(self)->Append(tween.Node());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (auto self = Live())
        AsSequence(self)->Join(tween.Node());
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float atTime, const TweenHandle& tween) {
    if (auto self = Live())
        AsSequence(self)->Insert(atTime, tween.Node());
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(Callback action) {
    if (auto self = Live())
        AsSequence(self)->AppendCallback(std::move(action));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atTime, Callback action) {
    if (auto self = Live())
        AsSequence(self)->InsertCallback(atTime, std::move(action));
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (auto self = Live())
        AsSequence(self)->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (auto self = Live())
        AsSequence(self)->PrependInterval(seconds);
    return *this;
}

}  // namespace tuvelo
