/*
 * Stores pairs of folder and template name in one static list, in filing order, and builds an ID
 * list from a folder by instantiating its templates for a moment to read their IDs.
 */
#include "levels/LevelResources.h"

#include <utility>

#include "core/lists/IDList.h"
#include "levels/LevelComponent.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Statics.h"

namespace tuvelo {
namespace {
// Created at the first call, so filing also works while other static objects are still being set
// up.
std::vector<std::pair<std::string, std::string>>& Filed() {
    static std::vector<std::pair<std::string, std::string>> filed;
    return filed;
}
StaticReset gReset{[] { LevelResources::Clear(); }};
}  // namespace

void LevelResources::Add(std::string folder, std::string templateName) {
    Filed().emplace_back(std::move(folder), std::move(templateName));
}

std::vector<std::string> LevelResources::TemplatesIn(std::string_view folder) {
    std::vector<std::string> names;
    for (const auto& [f, name] : Filed()) {
        // The whole folder name must match: "Tiles" does not find what is filed under
        // "Tiles/Animals". A template filed twice is returned twice.
        if (f == folder)
            names.push_back(name);
    }
    return names;
}

void LevelResources::Clear() {
    Filed().clear();
}

int CreateIDListFromResource(IDList& list, Scene& scene, std::string_view folder) {
    GameObject* holder = scene.CreateObject("resource holder");
    holder->SetActive(false);
    int added = 0;
    for (const std::string& name : LevelResources::TemplatesIn(folder)) {
        GameObject* copy = scene.Instantiate(name, holder);
        if (copy == nullptr)
            continue;
        // The `true` includes inactive objects, which all copies are under this holder. Only the
        // first component found gives an ID, and a template without one is not counted.
        if (auto* component = copy->GetComponentInChildren<LevelComponent>(true)) {
            list.Add(Acceptable(component->ID()));
            ++added;
        }
    }
    scene.Destroy(holder);
    Log::InfoInEditor(std::to_string(added) + " Added!");
    return added;
}

}  // namespace tuvelo
