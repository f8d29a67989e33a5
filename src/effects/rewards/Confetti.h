#pragma once

#include "core/Message.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace tuvelo {

class Note;

/// The celebration of a win or a big score. Parked out of sight until a run: the bus message
/// "play confetti" (description "true" also leads on to END_MENU afterwards) or a note whose
/// text is "play confetti" starts one. A run waits `beforeConfettiDuration`, comes back to its
/// place, restarts its children (their particles burst again), plays "Pop", and waits
/// `afterConfettiDuration`. Runs may overlap.
class Confetti : public Component {
public:
    float beforeConfettiDuration = 0;
    float afterConfettiDuration = 1;

    /// Where a parked confetti stands.
    static constexpr Vector3 kParked{50, 50, 50};

    void Play(bool thenEndMenu);
    /// Runs started so far (the trace and tests read it).
    int Runs() const { return _runs; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleNews(const Message& message);
    void HandleNote(const Note& note);
    Routine Run(bool thenEndMenu);
    void MoveTo(Vector3 place);

    Vector3 _place{};
    int _runs = 0;
    Subscriptions _subs;
};

}  // namespace tuvelo
