/*
 * Sorts the loaded sprites into two lists by the second part of their names, then makes one
 * template copy for each entry of the first list. The copies go below this object's own parent, so
 * they become its siblings.
 */
#include "progression/gallery/PuzzleInstantiator.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sprites/SpriteRegistry.h"

namespace tuvelo {
namespace {

/// The part of a name between its first and its second "_", or "" without one.
std::string SecondPart(const std::string& name) {
    // "12_1_small" gives "1" and "12_0" gives "0": without a second "_" the rest of the name is
    // taken. Two underscores in a row give an empty part, which the caller logs as a bad ID.
    const std::size_t first = name.find('_');
    if (first == std::string::npos)
        return "";
    const std::size_t second = name.find('_', first + 1);
    return name.substr(first + 1,
                       second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace

void PuzzleInstantiator::InstantiatePuzzles() {
    if (sprites != nullptr) {
        for (const auto& sprite : sprites->LoadAll("Puzzles")) {
            const std::string part = SecondPart(sprite->name);
            Log::Info("S: " + part);
            if (part == "0")
                puzzled.push_back(sprite);
            else if (part == "1")
                completed.push_back(sprite);
            else
                Log::Error("BAD ID: " + part);
        }
    }
    Scene& scene = GetScene();
    GameObject* parent = Object().Parent();
    for (std::size_t i = 0; i < puzzled.size(); ++i) {
        GameObject* copy = scene.Instantiate(instance, parent);
        // All copies come from the same template, so the first failure ends the loop.
        if (copy == nullptr)
            return;  // logged by the scene
        copy->SetName("puzzle");
        for (const SpriteRenderer* r : copy->GetComponentsInChildren<SpriteRenderer>(true))
            Log::Info(r->Object().Name());
    }
}

}  // namespace tuvelo
