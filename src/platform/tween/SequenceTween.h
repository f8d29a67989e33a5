#pragma once

#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace tuvelo {

/// A timeline of tweens and actions placed at times. The sequence alone drives what is in it;
/// nested tweens run their start, update and completion actions when the timeline reaches them
/// (forwards only), and their kill actions when the sequence dies, before its own.
class SequenceTween : public Tween {
public:
    SequenceTween();

    /// False (and logged) when the tween cannot join: dead, started, nested, or this one.
    bool Append(std::shared_ptr<Tween> tween);
    bool Join(std::shared_ptr<Tween> tween);
    bool Insert(float atTime, std::shared_ptr<Tween> tween);
    bool AppendCallback(Callback action);
    bool InsertCallback(float atTime, Callback action);
    bool AppendInterval(float seconds);
    bool PrependInterval(float seconds);

    void Rewind() override;
    bool Involves(const void* key) const override;

protected:
    void Startup() override;
    void DrawRound(int loop, float loopTime) override;
    void BeginRound(int loop) override;
    void KillNested(bool withActions) override;

private:
    struct Entry {
        float start = 0;
        float span = 0;  ///< Seconds the nested tween plays; 0 for an action.
        std::shared_ptr<Tween> tween;
        Callback action;
        bool reached = false;  ///< The nested tween's end was passed in this round.
    };

    bool CanChange() const;
    bool Place(float atTime, std::shared_ptr<Tween> tween);
    void RewindNested();
    void MoveForward(float target);
    void MoveBackward(float target);

    std::vector<Entry> _entries;
    float _lastStart = 0;  ///< Where the last added tween starts, for Join.
    float _cursor = -1;    ///< Timeline seconds shown last; below 0 before a round's start.
};

}  // namespace tuvelo
