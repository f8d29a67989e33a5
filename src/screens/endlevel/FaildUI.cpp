/*
 * Takes a heart for leaving a lost level, then changes state from a callback that runs once a
 * message is closed. Restart and main menu both deduct first, and declining costs nothing. The
 * messages and cross-fades go through the UI controller.
 */
#include "screens/endlevel/FaildUI.h"

#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "screens/switcher/UIController.h"

namespace tuvelo {
namespace {
void ChangeState(AppState state) {
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateTo(state);
}

void ShowMessage(const char* message, std::function<void()> afterClose) {
    if (UIController* ui = UIController::Instance())
        ui->Error(message, std::move(afterClose));
}
}  // namespace

void FaildUI::LoseHeart(Notepad& notepad) {
    notepad.AddIntMessage("hearts", -1, true);
    notepad.Add("faild ui", "heart loss", true);
}

void FaildUI::CrossFadeToLoad() {
    if (UIController* ui = UIController::Instance())
        ui->RunCrossFade([] { ChangeState(AppState::LOAD); });
}

void FaildUI::RestartLevel() {
    if (infoCenter == nullptr)
        return;
    // The deduction comes before the count is read: restarting with 3 hearts leaves 2 and replays,
    // while restarting with 1 leaves 0 and leads to "buy".
    LoseHeart(*infoCenter);
    if (infoCenter->GetMessageInt("hearts", 0) > 0) {
        ShowMessage("-1", [] {
            ChangeState(AppState::LOAD);
            if (GameManager* manager = GameManager::Instance())
                manager->ExecuteAfter(kPlayDelay, [] { ChangeState(AppState::PLAY); });
        });
    } else {
        ShowMessage("buy", [] { CrossFadeToLoad(); });
    }
}

void FaildUI::MainMenu() {
    if (infoCenter == nullptr)
        return;
    LoseHeart(*infoCenter);
    ShowMessage("-1", [] { CrossFadeToLoad(); });
}

void FaildUI::NoThanks() {
    ChangeState(AppState::FAILD);
}

}  // namespace tuvelo
