/*
 * Feeds key events into a scene's input system, runs a frame after each so the key component sees
 * the change, and reads the requests that wait in the capture system instead of looking for image
 * files. The second test takes a picture directly, with no capture system in the scene.
 */
#include "effects/ScreenShot.h"
#include "platform/ScreenCapture.h"
#include "platform/input/Input.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

class ScreenShotTest : public test::SceneTest {};

TEST_F(ScreenShotTest, EachReleaseOfTheKeyAsksForTheNextNumberedPicture) {
    Input* input = scene->AddSystem(std::make_unique<Input>());
    ScreenCapture* capture = scene->AddSystem(std::make_unique<ScreenCapture>());
    capture->folder = "/data";
    scene->CreateObject("screenshots")->AddComponent<ScreenShotKey>();
    LogCapture log;
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i) {
        input->FeedKey(Key::S, true);
        Frame();
        // Taking the pending requests also clears them: from the second round on, the request of
        // the previous release would otherwise show up here.
        EXPECT_TRUE(capture->TakePending().empty()) << "a press takes nothing; the release does";
        input->FeedKey(Key::S, false);
        Frame();
        for (const auto& r : capture->TakePending()) {
            files.push_back(r.file.string());
            EXPECT_EQ(r.superSize, 5);
        }
    }
    EXPECT_EQ(files, (std::vector<std::string>{"/data/ScreenShot/0.png", "/data/ScreenShot/1.png",
                                               "/data/ScreenShot/2.png"}));
    EXPECT_EQ(log.Count("[Tuvelo] Screen Captured!"), 3u);
}

TEST_F(ScreenShotTest, WithoutAWindowThereIsNothingToCapture) {
    LogCapture log;
    ScreenShot::Take();
    // The failed attempt must not use up a number.
    EXPECT_EQ(ScreenShot::counter, 0);
    EXPECT_TRUE(log.Contains("no screen to capture"));
}

}  // namespace
}  // namespace tuvelo
