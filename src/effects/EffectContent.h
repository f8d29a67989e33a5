#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/content/ContentFile.h"

namespace tuvelo {

class GameObject;
class Scene;
class Effect;

/// One effect of `effects.json`: its ID, how many ready objects its pool holds and how each
/// burst looks.
struct EffectSettings {
    std::string id;
    int pool = 1;
    /// Pieces that fly out of each burst.
    int pieces = 6;
    Color color = Color::White();
    float pieceSize = 0.1f;
    float spread = 0.5f;
    float lifetime = 0.4f;
    /// Where the pooled objects stand for plays without a position: each at a random point
    /// of this box (world units); at the effect's origin without one.
    std::optional<Vector3> areaMin, areaMax;
};

/// Checks every value; a refusal reads "effects.json: /effects/2/pool: expected ...". Nothing is
/// logged here.
Result<std::vector<EffectSettings>> ReadEffects(const ContentFile& file);
/// Loads `effects.json` below `root`; none, with one error line, when it is broken.
std::optional<std::vector<EffectSettings>> LoadEffects(
    std::string_view relativePath = "effects.json",
    const std::filesystem::path& root = DefaultContentDir());

/// Builds one object per effect under `parent`, each with its `Effect` and its pool of
/// inactive burst objects, in file order. Call inside a `Scene::Build`.
std::vector<Effect*> BuildEffects(Scene& scene, const std::vector<EffectSettings>& effects,
                                  GameObject* parent = nullptr);

}  // namespace tuvelo
