#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "match/field/Ground.h"
#include "platform/GameObject.h"
#include "platform/settings/TempFolder.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

class GroundTest : public test::SceneTest {
protected:
    GroundTest() {
        Scene::Build build(*scene);
        manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
        manager->dataFolder = folder.Path();
        GameObject* box = scene->CreateObject("Play Box");
        box->GetTransform().SetEulerAngles({0, 30, 0});
        ground = box->AddComponent<Ground>();
        ground->tutorialRotation = {-12, 0, 5};
    }
    bool Posed(Vector3 euler) const {
        return Quaternion::SameRotation(ground->GetTransform().Rotation(),
                                        Quaternion::Euler(euler));
    }

    TempFolder folder;
    GameManager* manager = nullptr;
    Ground* ground = nullptr;
};

TEST_F(GroundTest, TiltsExactlyWhileTheTutorialRunsAndComesBackToItsFirstPose) {
    const struct {
        AppState state;
        Vector3 pose;
    } steps[] = {
        {AppState::LOAD, {0, 30, 0}},      {AppState::TUTORIAL, {-12, 0, 5}},
        {AppState::TUTORIAL, {-12, 0, 5}}, {AppState::PLAY, {0, 30, 0}},
        {AppState::TUTORIAL, {-12, 0, 5}}, {AppState::MAIN_MENU, {0, 30, 0}},
    };
    for (const auto& step : steps) {
        manager->ChangeStateTo(step.state);
        EXPECT_TRUE(Posed(step.pose)) << EnumName(step.state);
    }
}

}  // namespace
}  // namespace tuvelo
