#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/ContentFile.h"
#include "skins/SkinList.h"

namespace tuvelo {

class SpriteRegistry;

/// The skin catalogue of `skins.json`. Checks every value and that every shop picture exists
/// below `sprites/Skins`; a refusal reads "skins.json: /lists/1/skins/0/price: expected ...".
/// Nothing is logged here.
Result<SkinsLists> ReadSkins(const ContentFile& file, SpriteRegistry& sprites);
/// Loads `skins.json` below `root`; none, with one error line, when it is broken.
std::optional<SkinsLists> LoadSkins(SpriteRegistry& sprites,
                                    std::string_view relativePath = "skins.json",
                                    const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
