#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

class Timer;

/// Counts quick successive hits: every hit opens a window of time, each window the previous
/// one times `comboTimeCoefficient`; a window that runs out ends the run. Runs on the `Timer`
/// of its object.
class Combo : public Component {
public:
    /// The combo's ID, the new window's seconds and the hits so far.
    static Event<const std::string&, float, int> OnAdd;
    static Event<const std::string&> OnFinish;
    static Event<const std::string&> OnStop;
    static Event<const std::string&> OnReset;
    static Event<const std::string&> OnResume;

    std::string id;
    /// Seconds of the window after the first hit; above 0.
    float baseComboTime = 2;
    /// Applied to the window at every hit; above 0 (checked where content is read).
    float comboTimeCoefficient = 1;

    const std::string& ID() const { return id; }
    float CurrentComboTime() const { return _currentComboTime; }
    int CurrentCombo() const { return _currentCombo; }
    bool InOpportunity() const { return _inOpportunity; }

    /// One more hit; returns the hits of this run.
    int Add();
    /// Stops the window's clock; returns the hits.
    int Pause();
    void Resume();
    void ResetCombo();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float Coefficient() const;
    void HandleFinish();

    Timer* _timer = nullptr;
    float _currentComboTime = 0;
    int _currentCombo = 0;
    bool _inOpportunity = false;
    Subscriptions _subs;
};

}  // namespace tuvelo
