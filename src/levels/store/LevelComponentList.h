#pragma once

#include <string>
#include <string_view>

#include "core/lists/BaseAssetList.h"
#include "platform/Math.h"

namespace tuvelo {

class LevelComponent;
class Scene;

/// A level component's template: the ID it carries and the scene template that builds it.
struct LevelComponentTemplate {
    std::string id;
    std::string templateName;
    bool operator==(const LevelComponentTemplate&) const = default;
};

/// The templates of all level components, found by the ID they carry.
class LevelComponentList : public BaseAssetList<LevelComponentTemplate> {
public:
    using BaseAssetList<LevelComponentTemplate>::BaseAssetList;

    /// The last template with that ID; none (logged "<id> DOES NOT EXITS!") when there is none.
    const LevelComponentTemplate* ItemByID(std::string_view id) const;
    /// Appends every level component template filed at the resource root ("") and logs
    /// "{n} Added!". Each is built once under an inactive holder to read its ID.
    int AddResources(Scene& scene);
};

/// One placed component of a saved level.
struct LevelComponentSaveDetails {
    std::string ID;
    /// World position.
    Vector3 Position;
    Vector3 Scale = Vector3::One();
    /// Euler angles in degrees.
    Vector3 Rotation;
    /// The component's extra data; "" when it has none.
    std::string OtherData;

    LevelComponentSaveDetails() = default;
    LevelComponentSaveDetails(Vector3 position, Vector3 scale, Quaternion rotation, std::string id,
                              std::string otherData);
    /// Its ID, world position, rotation and local scale, and its extra data.
    explicit LevelComponentSaveDetails(const LevelComponent& component);

    Quaternion QRotation() const { return Quaternion::Euler(Rotation); }
    void SetQRotation(Quaternion rotation) { Rotation = rotation.EulerAngles(); }
    /// The extra-data receiver's text, or "".
    static std::string GetDataString(const LevelComponent& component);
    /// Equal ID and extra data, the same orientation, and positions and scales equal within
    /// the engine's tolerance.
    bool Equals(const LevelComponentSaveDetails& other) const;
    /// Exact equality, field by field.
    bool operator==(const LevelComponentSaveDetails&) const = default;
};

}  // namespace tuvelo
