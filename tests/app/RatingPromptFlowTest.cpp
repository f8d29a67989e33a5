#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/GameScene.h"
#include "app/HeadlessRun.h"
#include "core/GameManager.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/settings/TempFolder.h"

namespace tuvelo {
namespace {

/// The assembled game from level 3 on: the rating prompt comes at the first LOAD after the
/// human's second won match, and the scripted player declines it.
TEST(RatingPromptFlowTest, TheHumansSecondWinBringsThePromptOnceAndNotNowIsKept) {
    Statics::ResetAll();
    Random::Seed(7);
    TempFolder folder;
    GameServices services = CreateDesktopServices(folder.Path(), true);
    services.settings->SetString("tutorial completed", "yes");
    services.settings->SetString("level", "3");
    std::unique_ptr<Game> game = Game::Create(std::move(services));
    ASSERT_NE(game, nullptr);
    int humanWins = 0, prompts = 0, humanWinsAtPrompt = -1;
    std::vector<std::string> winners;
    Subscription states = GameManager::OnStateChange.Subscribe([&](AppState s) {
        if (s == AppState::FEEDBACK) {
            ++prompts;
            humanWinsAtPrompt = humanWins;
        }
    });
    game->GetScene().Step(kHeadlessFrame);
    AutoPlayer* player = AddAutoPlayer(*game);
    Subscription ends = player->OnMatchEnded.Subscribe([&](const AutoPlayer::MatchResult& r) {
        winners.push_back(r.winner);
        // A tie is the human's by the game's winner rule (the first display registered).
        humanWins += r.winner == "player" || r.winner == "tie" ? 1 : 0;
    });
    for (int frames = 0; frames < 60 * 60 * 20 && (prompts == 0 || winners.size() < 6u); ++frames) {
        game->GetScene().Step(kHeadlessFrame);
        if (humanWins >= 2 && prompts == 0 && winners.size() > 8u)
            break;
    }
    ASSERT_EQ(prompts, 1) << "matches played: " << winners.size();
    EXPECT_EQ(humanWinsAtPrompt, 2) << "a lost match counts for nothing";
    EXPECT_TRUE(game->Parts().gameManager->GetGameState().CommentIntentShow);
    game.reset();
    Statics::ResetAll();
}

}  // namespace
}  // namespace tuvelo
