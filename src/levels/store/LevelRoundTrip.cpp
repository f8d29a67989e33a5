/*
 * Checks that levels survive being loaded into a scene and saved again. A private scene is built
 * with one stand-alone template per component ID and a creator whose output lists are those of the
 * result. The levels then pass through it one at a time, and a final pass compares them with the
 * input, stopping at the first difference.
 */
#include "levels/store/LevelRoundTrip.h"

#include <set>

#include "levels/Container.h"
#include "levels/store/LevelCreator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace tuvelo {
namespace {

/// A placed component that keeps whatever extra data it was given.
class StoredComponent : public LevelComponent, public IOtherDataContainer {
public:
    // Hands back exactly the string OnLoad received, so a change in the extra data comes from the
    // store and not from the component.
    std::string OnSave() override { return _data; }
    void OnLoad(const std::string& otherData) override { _data = otherData; }

private:
    std::string _data;
};

// Gathers the IDs of numbered and special levels in a set, so an ID used many times gets one
// template.
std::set<std::string> ComponentIDs(const LevelFile& file) {
    std::set<std::string> ids;
    for (const LevelDetails& level : file.levels.Items()) {
        for (const auto& d : level.levelComponentsSaveDetails)
            ids.insert(d.ID);
    }
    for (const LevelID& special : file.specialLevels.Items()) {
        for (const auto& d : special.Level.levelComponentsSaveDetails)
            ids.insert(d.ID);
    }
    return ids;
}

/// The first component where `a` and `b` differ, as text; "" when they are equal.
std::string Compare(const std::string& name, const LevelDetails& a, const LevelDetails& b) {
    // Counts are compared first so that the loop below can dereference Item on both sides: an
    // index below a.Count() is then in range for b as well.
    if (a.Count() != b.Count()) {
        return name + ": " + std::to_string(a.Count()) + " components became " +
               std::to_string(b.Count());
    }
    for (int i = 0; i < a.Count(); ++i) {
        if (!a.Item(i)->Equals(*b.Item(i)))
            return name + ": component " + std::to_string(i) + " (" + a.Item(i)->ID +
                   ") came back changed";
    }
    return {};
}

}  // namespace

LevelRoundTripResult RoundTripLevels(const LevelFile& input) {
    LevelRoundTripResult result;
    Scene scene;
    LevelComponentList templates("templates");
    LevelCreator* creator = nullptr;
    {
        Scene::Build build(scene);
        auto* all = scene.CreateObject("Containers")->AddComponent<Container>();
        auto* holder = scene.CreateObject("Level", &all->Object())->AddComponent<Container>();
        for (const std::string& id : ComponentIDs(input)) {
            // The lambda holds its own copy of id, because the set being looped over is gone by
            // the time a level is loaded and the template runs.
            scene.RegisterTemplate("stored " + id, [id](Scene& s) {
                GameObject* o = s.CreateObject(id);
                o->AddComponent<StoredComponent>()->id = id;
                return o;
            });
            // An ID leads to its template by name: this entry must use the same "stored " prefix
            // as the registration. The holder must also accept the ID, or the component would have
            // no container to go into.
            templates.Add({id, "stored " + id});
            holder->acceptables.list.emplace_back(id);
        }
        creator = scene.CreateObject("Level Creator")->AddComponent<LevelCreator>();
        creator->levelComponents = &templates;
        // The creator works directly on the result's lists, so SaveAsNew below needs no copying
        // back.
        creator->levelsList = &result.file.levels;
        creator->specialLevelList = &result.file.specialLevels;
        creator->containers = all;
    }
    for (const LevelDetails& level : input.levels.Items()) {
        creator->Load(level);
        LevelDetails saved = creator->CreateLevelDetailsFromCurrentScene();
        // The flag belongs to the level and not to a placed component, so it is carried over by
        // hand.
        saved.dontUseThisLevelInLoop = level.dontUseThisLevelInLoop;
        result.file.levels.Add(saved);
        scene.Step(0);  // the cleared copies leave
    }
    for (const LevelID& special : input.specialLevels.Items()) {
        creator->Load(special.Level);
        creator->SaveAsNew(special.ID);
        scene.Step(0);
    }
    for (int link : input.links.Items())
        result.file.links.Add(link);
    for (int i = 0; i < input.levels.Count() && result.difference.empty(); ++i) {
        // Messages count levels from 1, while the lists count from 0.
        result.difference = Compare("level " + std::to_string(i + 1), input.levels.Item(i),
                                    result.file.levels.Item(i));
    }
    for (int i = 0; i < input.specialLevels.Count() && result.difference.empty(); ++i) {
        const LevelID& special = input.specialLevels.Items()[static_cast<std::size_t>(i)];
        // Special levels are matched by ID, so their order in the saved list does not matter.
        const LevelID* back = result.file.specialLevels.ItemByID(special.ID);
        result.difference =
            back == nullptr ? "special level " + special.ID + " was lost"
                            : Compare("special level " + special.ID, special.Level, back->Level);
    }
    return result;
}

}  // namespace tuvelo
