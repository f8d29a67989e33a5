/*
 * Checks a component that copies a note from a Notepad into a Text on the same object. It writes
 * when the object is activated and does not follow later changes, so the test switches the label
 * off and on to see a new value.
 */
#include <gtest/gtest.h>

#include "core/notepad/InfoUpdater.h"
#include "core/notepad/Notepad.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/ui/Text.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

using InfoUpdaterTest = test::SceneTest;

TEST_F(InfoUpdaterTest, ShowsTheNoteEachTimeItIsActivated) {
    MemorySettingsStore store;
    Notepad notepad("main", {"coins"}, {{"coins", "12"}}, &store);
    notepad.Enable();

    GameObject* label = scene->CreateObject("coins label");
    Text* text = nullptr;
    {
        // The notepad and key are set before the scope closes, so the first activation already
        // finds them and shows "12".
        Scene::Build build(*scene);
        text = label->AddComponent<Text>();
        auto* updater = label->AddComponent<InfoUpdater>();
        updater->infoCenter = &notepad;
        updater->key = "coins";
    }
    EXPECT_EQ(text->text, "12");

    // Adds to the stored number instead of replacing it: 12 + 30 gives the 42 seen after the next
    // activation.
    notepad.AddIntMessage("coins", 30, false);
    EXPECT_EQ(text->text, "12") << "only activation redraws it";
    label->SetActive(false);
    label->SetActive(true);
    EXPECT_EQ(text->text, "42");

    notepad.Remove("coins");
    label->SetActive(false);
    label->SetActive(true);
    EXPECT_EQ(text->text, "") << "a missing note shows nothing";
}

}  // namespace
}  // namespace tuvelo
