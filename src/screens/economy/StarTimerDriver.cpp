#include "screens/economy/StarTimerDriver.h"

#include "core/GameManager.h"
#include "match/field/Generator.h"
#include "screens/widgets/StarTimer.h"

namespace tuvelo {

void StarTimerDriver::OnEnable() {
    _subs += Generator::OnGenerated.Subscribe(
        [this](const std::vector<std::string>& tiles) { _tiles = static_cast<int>(tiles.size()); });
    _subs += GameManager::OnStateChange.Subscribe([this](AppState s) { HandleNewState(s); });
}

void StarTimerDriver::OnDisable() {
    _subs.Clear();
}

void StarTimerDriver::HandleNewState(AppState state) {
    if (timer == nullptr)
        return;
    if (state == AppState::LOAD) {
        _started = false;
        timer->ResetStars(wonColor);
    } else if (state == AppState::PLAY) {
        // Back from the pause or the out-of-limits offer the level's run goes on (or stays
        // ended); only a level's first play starts one.
        if (_started) {
            timer->Resume();
        } else {
            _started = true;
            timer->duration = settings.DurationFor(_tiles);
            timer->ResetStars(wonColor);
            timer->PlayTimer();
        }
    } else {
        timer->Pause();
    }
}

}  // namespace tuvelo
