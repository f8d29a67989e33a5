/*
 * Turns effects.json into checked settings, and the settings into pooled scene objects.
 * LoadEffects hands ReadEffects to the file loader, ReadEffects walks the list and lets ReadEffect
 * check one entry at a time, and BuildEffects creates the objects from such a list. Readers share
 * one failure state: a refusal on a nested value also makes the root reader invalid, so the root
 * is tested before each entry and once at the end.
 */
#include "effects/EffectContent.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <set>

#include "effects/Effect.h"
#include "effects/EffectBurst.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace tuvelo {
namespace {

constexpr std::size_t kMaxEffects = 64;

// `seen` is shared by the whole list, so an ID repeated in a later entry is refused there.
EffectSettings ReadEffect(const JsonReader& entry, std::set<std::string>& seen) {
    entry.OnlyMembers({"id", "pool", "pieces", "color", "pieceSize", "spread", "lifetime", "area"});
    EffectSettings e;
    const JsonReader id = entry.Member("id");
    e.id = id.String();
    // The validity test comes first so that an ID that could not be read isn't also reported as
    // empty.
    if (id.IsValid() && e.id.empty())
        id.Fail("expected a non-empty effect ID");
    if (id.IsValid() && !seen.insert(e.id).second)
        id.Fail("expected an ID not used before");
    e.pool = entry.Member("pool").Int(1, 256);
    e.pieces = entry.Member("pieces").Int(0, 64);
    e.color = entry.Member("color").Color();
    e.pieceSize = entry.Member("pieceSize").Float(0.001f, 10.0f);
    e.spread = entry.Member("spread").Float(0.0f, 50.0f);
    e.lifetime = entry.Member("lifetime").Float(0.01f, 10.0f);
    if (entry.Has("area")) {
        const JsonReader area = entry.Member("area");
        area.OnlyMembers({"min", "max"});
        const Vector3 min = area.Member("min").Vector3();
        const Vector3 max = area.Member("max").Vector3();
        // Equal coordinates pass, so a box may be flat or a single point; a min of (0, 2, 0) with
        // a max of (5, 1, 5) is refused because of y.
        if (area.IsValid() && (min.x > max.x || min.y > max.y || min.z > max.z)) {
            area.Member("max").Fail("expected every coordinate at least that of \"min\"");
        }
        e.areaMin = min;
        e.areaMax = max;
    }
    return e;
}

}  // namespace

Result<std::vector<EffectSettings>> ReadEffects(const ContentFile& file) {
    if (!file.IsValid())
        return Failure{file.Error()};
    std::vector<EffectSettings> effects;
    const JsonReader root = file.Reader();
    root.OnlyMembers({"effects"});
    const JsonReader list = root.Member("effects");
    const std::size_t count = list.Array(1, kMaxEffects);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < count && root.IsValid(); ++i) {
        effects.push_back(ReadEffect(list.Index(i), seen));
    }
    if (!root.IsValid())
        return Failure{root.Error()};
    return effects;
}

std::optional<std::vector<EffectSettings>> LoadEffects(std::string_view relativePath,
                                                       const std::filesystem::path& root) {
    return LoadContentFile(relativePath, root, ReadEffects);
}

std::vector<Effect*> BuildEffects(Scene& scene, const std::vector<EffectSettings>& effects,
                                  GameObject* parent) {
    std::vector<Effect*> built;
    for (const EffectSettings& settings : effects) {
        GameObject* root = scene.CreateObject(settings.id, parent);
        // One material per effect, shared by the pieces of its whole pool: with a pool of 3 and 6
        // pieces, 3 burst objects numbered 0 to 2 hold 18 renderers that use it.
        auto material = std::make_shared<Material>(settings.id, settings.color);
        for (int i = 0; i < settings.pool; ++i) {
            GameObject* burst = scene.CreateObject(settings.id + " " + std::to_string(i), root);
            if (settings.areaMin && settings.areaMax) {
                const Vector3 a = *settings.areaMin;
                const Vector3 b = *settings.areaMax;
                // The point is drawn here, once per pooled object and axis by axis, not when the
                // burst is activated.
                burst->GetTransform().SetPosition(
                    {Random::Range(a.x, b.x), Random::Range(a.y, b.y), Random::Range(a.z, b.z)});
            }
            auto* player = burst->AddComponent<EffectBurst>();
            player->lifetime = settings.lifetime;
            player->spread = settings.spread;
            player->pieceSize = settings.pieceSize;
            for (int p = 0; p < settings.pieces; ++p) {
                scene.CreateObject("piece", burst)->AddComponent<MeshRenderer>(material);
            }
            // Switched off after its fields and pieces are in place, since EffectBurst reads both
            // on activation.
            burst->SetActive(false);
        }
        auto* effect = root->AddComponent<Effect>();
        effect->id = settings.id;
        built.push_back(effect);
    }
    return built;
}

}  // namespace tuvelo
