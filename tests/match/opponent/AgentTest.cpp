/*
 * Steps the Agent on the built opponent's object frame by frame and checks how many lookups a
 * given delayFrameCount yields, and that looking leaves the tiles' holders and the agent's memory
 * as they were.
 */
#include "OpponentTestScene.h"
#include "match/opponent/Agent.h"

namespace tuvelo {
namespace {

class AgentTest : public test::OpponentSceneTest {};

TEST_F(AgentTest, LooksUpAFreeTileEveryFewFramesAndChangesNothing) {
    Build({"c.a.t"});
    const std::vector<Tile*> tiles = MakeTiles("cat");
    Agent* agent = opponent->Object().GetComponent<Agent>();
    ASSERT_NE(agent, nullptr);
    agent->delayFrameCount = 5;
    StartMatch();
    Enter(AppState::PAUSE);  // the opponent's own turns stay out of the way
    const int before = agent->LookupCount();
    for (int i = 0; i < 20; ++i)
        Frame();
    // One lookup per five frames gives 20 / 5 = 4, measured from before because earlier frames may
    // have counted too.
    EXPECT_EQ(agent->LookupCount() - before, 4);
    for (Tile* tile : tiles)
        EXPECT_EQ(tile->HolderID(), "");
    EXPECT_TRUE(agent->memory.empty());
}

TEST_F(AgentTest, ACountOfZeroNeverLooks) {
    Build({"c.a.t"});
    MakeTiles("cat");
    Agent* agent = opponent->Object().GetComponent<Agent>();
    agent->delayFrameCount = 0;
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(agent->LookupCount(), 0);
}

}  // namespace
}  // namespace tuvelo
