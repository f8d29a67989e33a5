#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/content/ContentFile.h"
#include "platform/physics/CollisionMatrix.h"

namespace tuvelo {

class PhysicsWorld;

/// The project's physics data (`content/physics.json`): layer names and numbers, the layer
/// pairs that never collide, and gravity (m/s²).
struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};
    /// Layer number and name, in the file's order of names (sorted).
    std::vector<std::pair<int, std::string>> layers;
    CollisionMatrix matrix;

    /// Reads and checks `file` (below the content folder); on bad data logs the error, naming
    /// the file, the key path and what was expected, and answers none.
    static std::optional<PhysicsSettings> Load(
        std::string_view file = "physics.json",
        const std::filesystem::path& root = DefaultContentDir());
    /// The same for a file already read.
    static std::optional<PhysicsSettings> Read(const ContentFile& file);

    /// Names the layers (see `Layers`) and hands gravity and the matrix to `world`.
    void Apply(PhysicsWorld& world) const;
};

}  // namespace tuvelo
