/*
 * Builds two small overlays, the pair of match scores and the pointer hand, each from its own
 * layout. Both builders load and check the layout before they create anything, then attach the
 * components that drive it.
 */
#include "screens/menus/ScoreDisplays.h"

#include <string>

#include "match/players/Score.h"
#include "match/scoreviews/CPIHand.h"
#include "platform/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "screens/menus/ScreenWiring.h"

namespace tuvelo {
namespace {
// Expects `path` to hold a "Canvas" with a "Value" inside. The Find result is used unchecked, so
// BuildScoreDisplays has to verify the element first.
Score* AddDisplay(const UiLayout& layout, const std::string& path, const char* id, float duration) {
    auto* score = layout.Find(path)->AddComponent<Score>();
    score->id = id;
    score->canvas = layout.Find(path + "/Canvas");
    score->text = layout.Get<Text>(path + "/Canvas/Value");
    score->duration = duration;
    return score;
}
}  // namespace

std::optional<ScoreDisplays> BuildScoreDisplays(Scene& scene, float duration,
                                                SpriteRegistry* sprites,
                                                const std::filesystem::path& root) {
    const auto layoutSpec = LoadUiLayout("scores", sprites, root);
    // Naming the deepest element is enough, since its path runs through the parents that
    // AddDisplay also looks up.
    if (!layoutSpec || !ScreenWiring::CheckElements(
                           *layoutSpec, {"Player Score/Canvas/Value", "AI Score/Canvas/Value"})) {
        return std::nullopt;
    }
    Scene::Build build(scene);
    ScoreDisplays d;
    d.layout = BuildUiLayout(scene, nullptr, *layoutSpec);
    d.player = AddDisplay(d.layout, "Player Score", "player score", duration);
    d.opponent = AddDisplay(d.layout, "AI Score", "ai score", duration);
    return d;
}

CPIHand* BuildCpiHand(Scene& scene, SpriteRegistry* sprites, const std::filesystem::path& root) {
    const auto layoutSpec = LoadUiLayout("cpi-hand", sprites, root);
    if (!layoutSpec || !ScreenWiring::CheckElements(*layoutSpec, {"Hand"}))
        return nullptr;
    Scene::Build build(scene);
    // The layout is a local and is gone after the return; the component keeps the one Graphic it
    // needs.
    UiLayout layout = BuildUiLayout(scene, nullptr, *layoutSpec);
    auto* hand = layout.Root()->AddComponent<CPIHand>();
    hand->hand = layout.Get<Graphic>("Hand");
    return hand;
}

}  // namespace tuvelo
