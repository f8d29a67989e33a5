#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tuvelo {

class IDList;
class Scene;

/// The resource folders of level component templates ("Tiles/Animals"): which scene templates
/// the scene assembly filed under which folder, in the order it filed them.
class LevelResources {
public:
    static void Add(std::string folder, std::string templateName);
    /// Empty for a folder nothing was filed under.
    static std::vector<std::string> TemplatesIn(std::string_view folder);
    static void Clear();
};

/// The editor action of an ID list: appends the ID of every level component template filed
/// under "Tiles/Animals" and writes "{n} Added!" to the development log. Each template is built
/// once under an inactive holder, so none of its components runs, and destroyed again.
int CreateIDListFromResource(IDList& list, Scene& scene, std::string_view folder = "Tiles/Animals");

}  // namespace tuvelo
