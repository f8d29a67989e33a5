/*
 * Gives an ad service its fallback behaviour: the operations log the placement and do nothing
 * more, so a service that overrides none of them raises no event on Show.
 */
#include "ads/AdService.h"

#include "platform/Log.h"

namespace tuvelo {

void AdService::Load(const std::string& inGameID) {
    Log::WarningInEditor("Ad Load Method, placement: " + inGameID);
}

void AdService::LoadBanner(const std::string& inGameID) {
    Log::WarningInEditor("Ad Load Banner Method, placement: " + inGameID);
}

void AdService::ShowBanner(const std::string& inGameID) {
    Log::WarningInEditor("Ad Show Banner Method, placement: " + inGameID);
}

void AdService::Show(const std::string& inGameID) {
    Log::WarningInEditor("Ad Show Method, placement: " + inGameID);
}

bool AdService::IsShowable(const std::string& inGameID) {
    Log::WarningInEditor("Ad IsShowable Method, placement: " + inGameID);
    return true;
}

// Listeners run inside this call, before it returns to the code whose show failed.
void AdService::ReportShowError(const std::string& inGameID) {
    Log::WarningInEditor("Ad show failed, placement: " + inGameID);
    OnProblem.Raise(inGameID);
}

}  // namespace tuvelo
