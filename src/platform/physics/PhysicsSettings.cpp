/*
 * Reads layers, non-colliding pairs and gravity from JSON, then hands them to a physics world.
 * Layers come first because the pairs are looked up by name in `settings.layers`. `Read` checks
 * only `top` between sections, so it relies on a failure in a nested reader showing there.
 * Settings are returned only when everything was valid, which keeps half-read data away from
 * `Apply`.
 */
#include "platform/physics/PhysicsSettings.h"

#include <algorithm>
#include <array>
#include <map>

#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace tuvelo {
namespace {

/// Layers every project has at fixed numbers; a file may not move them.
constexpr std::array<std::pair<std::string_view, int>, 3> kBuiltIn = {
    {{"Default", 0}, {"Ignore Raycast", 2}, {"UI", 5}}};

/// Reads "layers": {"name": number, ...} into `settings.layers`.
void ReadLayers(const JsonReader& layers, PhysicsSettings& settings) {
    // Needed only during this call, to find a number used twice and name the layer that took it
    // first.
    std::map<int, std::string> byNumber;
    for (const std::string& name : layers.MemberNames(Layers::kCount)) {
        JsonReader entry = layers.Member(name);
        const int number = entry.Int(0, Layers::kCount - 1);
        if (!entry.IsValid())
            return;
        if (name.empty()) {
            entry.Fail("expected a layer name that is not empty");
            return;
        }
        for (const auto& [builtIn, fixed] : kBuiltIn) {
            // Only names are matched: "UI" with 6 fails because 5 is fixed, while a file that
            // leaves "UI" out passes.
            if (name == builtIn && number != fixed) {
                entry.Fail("expected " + std::to_string(fixed) + ", the number of the built-in \"" +
                           name + "\" layer");
                return;
            }
        }
        // `emplace` leaves an existing entry alone, so on a duplicate `it->second` is still the
        // earlier layer's name.
        if (auto [it, added] = byNumber.emplace(number, name); !added) {
            entry.Fail("expected a layer number not used before (\"" + it->second + "\" has " +
                       std::to_string(number) + ")");
            return;
        }
        settings.layers.emplace_back(number, name);
    }
}

int LayerNamed(const PhysicsSettings& settings, const std::string& name) {
    for (const auto& [number, layerName] : settings.layers) {
        if (layerName == name)
            return number;
    }
    // No layer has a negative number, so -1 can mean that the name is unknown.
    return -1;
}

/// Reads "doNotCollide": [["a", "b"], ...] into the matrix.
void ReadPairs(const JsonReader& pairs, PhysicsSettings& settings) {
    const std::size_t count = pairs.Array(Layers::kCount * Layers::kCount);
    for (std::size_t i = 0; i < count && pairs.IsValid(); ++i) {
        JsonReader pair = pairs.Index(i);
        pair.Array(2, 2);
        int layer[2] = {-1, -1};
        for (std::size_t side = 0; side < 2 && pair.IsValid(); ++side) {
            JsonReader name = pair.Index(side);
            const std::string text = name.String();
            if (!name.IsValid())
                return;
            layer[side] = LayerNamed(settings, text);
            // `SetCollides` would silently ignore -1 and a misspelt name would leave its pair
            // colliding, so it is reported here.
            if (layer[side] < 0) {
                name.Fail("expected the name of a layer listed under /layers, found \"" + text +
                          "\"");
            }
        }
        // The matrix is symmetric, so the order of the two names does not matter and a repeated
        // pair changes nothing. Naming one layer twice stops its objects from touching each other.
        if (pair.IsValid())
            settings.matrix.SetCollides(layer[0], layer[1], false);
    }
}

}  // namespace

std::optional<PhysicsSettings> PhysicsSettings::Load(std::string_view file,
                                                     const std::filesystem::path& root) {
    return Read(ContentFile::Load(file, root));
}

std::optional<PhysicsSettings> PhysicsSettings::Read(const ContentFile& file) {
    if (!file.IsValid()) {
        Log::Error(file.Error());
        return std::nullopt;
    }
    PhysicsSettings settings;
    JsonReader top = file.Reader();
    top.OnlyMembers({"layers", "doNotCollide", "gravity"});
    if (top.IsValid())
        ReadLayers(top.Member("layers"), settings);
    // This section and gravity are optional; without them every pair collides and gravity stays at
    // -9.81 along y.
    if (top.IsValid() && top.Has("doNotCollide"))
        ReadPairs(top.Member("doNotCollide"), settings);
    if (top.IsValid() && top.Has("gravity"))
        settings.gravity = top.Member("gravity").Vector3();
    if (!top.IsValid()) {
        Log::Error(top.Error());
        return std::nullopt;
    }
    return settings;
}

void PhysicsSettings::Apply(PhysicsWorld& world) const {
    // The names go to `Layers` itself rather than to `world`, which receives only numbers through
    // the matrix.
    for (const auto& [number, name] : layers)
        Layers::Define(number, name);
    world.SetGravity(gravity);
    world.SetMatrix(matrix);
}

}  // namespace tuvelo
