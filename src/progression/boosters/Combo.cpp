/*
 * Runs a combo as a chain of timed windows: each hit stops the running window, scales its length
 * and starts the next, and the timer's finish ends the run through `HandleFinish`. The events are
 * static and shared by all combos, so listeners tell them apart by the ID they carry. `OnEnable`
 * has to run before the first hit, because its reset sets the length that `Add` scales.
 */
#include "progression/boosters/Combo.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "progression/timers/Timer.h"

namespace tuvelo {

Event<const std::string&, float, int> Combo::OnAdd;
Event<const std::string&> Combo::OnFinish;
Event<const std::string&> Combo::OnStop;
Event<const std::string&> Combo::OnReset;
Event<const std::string&> Combo::OnResume;

namespace {
const StaticReset gReset{[] {
    Combo::OnAdd.Clear();
    Combo::OnFinish.Clear();
    Combo::OnStop.Clear();
    Combo::OnReset.Clear();
    Combo::OnResume.Clear();
}};
}  // namespace

void Combo::OnEnable() {
    _timer = Object().GetComponent<Timer>();
    if (_timer == nullptr)
        Log::Error("Combo \"" + id + "\": no Timer on its object; its windows never run out");
    else
        _subs += _timer->OnFinish.Subscribe([this](int) { HandleFinish(); });
    ResetCombo();
}

void Combo::OnDisable() {
    _subs.Clear();
}

float Combo::Coefficient() const {
    // Content refuses a coefficient of 0 or less; one set by hand is taken as 1.
    return comboTimeCoefficient > 0 ? comboTimeCoefficient : 1.0f;
}

void Combo::ResetCombo() {
    _inOpportunity = false;
    _currentCombo = 0;
    // Divided once here because `Add` multiplies before it starts a window. With a base of 2 and a
    // coefficient of 0.5 this stores 4, and the hits then open windows of 2, 1 and 0.5 seconds.
    _currentComboTime = baseComboTime / Coefficient();
    if (_timer != nullptr) {
        _timer->Pause();
        _timer->ResetTimer(false);
    }
    OnReset.Raise(id);
}

int Combo::Add() {
    _inOpportunity = true;
    ++_currentCombo;
    _currentComboTime *= Coefficient();
    if (_timer != nullptr) {
        _timer->Pause();
        _timer->ResetTimer(false);
        _timer->On(_currentComboTime);
    }
    OnAdd.Raise(id, _currentComboTime, _currentCombo);
    return _currentCombo;
}

int Combo::Pause() {
    if (_timer != nullptr)
        _timer->Pause();
    OnStop.Raise(id);
    return _currentCombo;
}

void Combo::Resume() {
    if (_timer != nullptr)
        _timer->On();
    OnResume.Raise(id);
}

void Combo::HandleFinish() {
    // The reset comes first, so `OnFinish` listeners find the count already back at 0 and hear
    // `OnReset` before it.
    ResetCombo();
    OnFinish.Raise(id);
}

}  // namespace tuvelo
