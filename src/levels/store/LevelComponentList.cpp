/*
 * Keeps the link between component IDs and the templates that build them, and turns a placed
 * component into a record that can be saved. Templates are registered by building each one briefly
 * and reading the ID it carries. A record takes its pose from the transform and its extra text
 * from the first component that offers some.
 */
#include "levels/store/LevelComponentList.h"

#include "levels/LevelComponent.h"
#include "levels/LevelResources.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace tuvelo {

const LevelComponentTemplate* LevelComponentList::ItemByID(std::string_view id) const {
    const LevelComponentTemplate* found = nullptr;
    // The scan does not stop at a match, so an entry added later takes over from an earlier one
    // with the same ID.
    for (const LevelComponentTemplate& t : Items()) {
        if (t.id == id)
            found = &t;
    }
    if (found == nullptr)
        Log::ErrorInEditor(std::string(id) + " DOES NOT EXITS!");
    return found;
}

int LevelComponentList::AddResources(Scene& scene) {
    GameObject* holder = scene.CreateObject("resource holder");
    // Switched off before any copy goes under it, so no copy is active in the hierarchy while its
    // ID is read.
    holder->SetActive(false);
    int added = 0;
    for (const std::string& name : LevelResources::TemplatesIn("")) {
        GameObject* copy = scene.Instantiate(name, holder);
        if (copy == nullptr)
            continue;
        if (auto* component = copy->GetComponentInChildren<LevelComponent>(true)) {
            Add({component->ID(), name});
            ++added;
        }
    }
    scene.Destroy(holder);
    Log::InfoInEditor(std::to_string(added) + " Added!");
    return added;
}

LevelComponentSaveDetails::LevelComponentSaveDetails(Vector3 position, Vector3 scale,
                                                     Quaternion rotation, std::string id,
                                                     std::string otherData)
    : ID(std::move(id)),
      Position(position),
      Scale(scale),
      Rotation(rotation.EulerAngles()),
      OtherData(std::move(otherData)) {}

LevelComponentSaveDetails::LevelComponentSaveDetails(const LevelComponent& component)
    : LevelComponentSaveDetails(
          component.GetTransform().Position(), component.GetTransform().LocalScale(),
          component.GetTransform().Rotation(), component.ID(), GetDataString(component)) {}

std::string LevelComponentSaveDetails::GetDataString(const LevelComponent& component) {
    // Component order decides: the first data container answers and later ones are not asked.
    for (const auto& c : component.Object().Components()) {
        if (auto* data = dynamic_cast<IOtherDataContainer*>(c.get()))
            return data->OnSave();
    }
    return {};
}

// Rotations are compared as orientations because different Euler angles can mean the same one,
// such as 0 and 360 degrees about an axis.
bool LevelComponentSaveDetails::Equals(const LevelComponentSaveDetails& other) const {
    return ID == other.ID && Vector3::Approximately(Position, other.Position) &&
           Quaternion::SameRotation(QRotation(), other.QRotation()) &&
           Vector3::Approximately(Scale, other.Scale) && OtherData == other.OtherData;
}

}  // namespace tuvelo
