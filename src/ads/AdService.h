#pragma once

#include <string>
#include <string_view>

#include "ads/AdServiceDetails.h"
#include "core/StateMachine.h"
#include "platform/Event.h"

namespace tuvelo {

/// The base of every ad service: the five events the screens listen to (each with the
/// placement's in-game ID), the service's account and placements, and default operations that
/// only log. Its `ID()` names the service. Lives for the whole run, shared by reference.
class AdService : public State {
public:
    static constexpr std::string_view errorMessage =
        "Some error Occurred, maybe no internet connection";

    /// A rewarded video was watched to the end: the reward is earned.
    Event<const std::string&> OnWatchCompleted;
    /// A show failed: raised with the in-game ID of the placement, so that a screen waiting
    /// for that placement can go on as after a close.
    Event<const std::string&> OnProblem;
    /// A rewarded or interstitial ad has loaded and can be shown.
    Event<const std::string&> OnLoadComplete;
    Event<const std::string&> OnOpen;
    Event<const std::string&> OnClose;

    AdServiceDetails adServiceDetails;
    /// What `CallOnWatchComplete` reports; nothing sets it.
    std::string completedPlacement;

    bool IsInitialized() const { return isInitialized; }

    /// Called once by the ad manager when it picks this service.
    virtual void Initialize() { isInitialized = true; }
    virtual void Load(const std::string& inGameID);
    virtual void LoadBanner(const std::string& inGameID);
    virtual void ShowBanner(const std::string& inGameID);
    virtual void Show(const std::string& inGameID);
    /// True here (logged in the editor); services that load ads answer whether it is loaded.
    virtual bool IsShowable(const std::string& inGameID);
    virtual bool IsBannerActive() { return false; }
    /// Once a frame, from the ad manager: hands on what the ad network answered.
    virtual void Poll() {}
    /// A service never asks the state machine to leave it.
    bool ExitCondition() override { return false; }

    void CallOnWatchComplete() { OnWatchCompleted.Raise(completedPlacement); }
    /// A show of `inGameID` failed: tells the listeners through `OnProblem`.
    void ReportShowError(const std::string& inGameID);

protected:
    bool isInitialized = false;
};

}  // namespace tuvelo
