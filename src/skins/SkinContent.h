#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/content/ContentFile.h"
#include "skins/SkinList.h"

namespace tuvelo {

class SpriteRegistry;

/// The skin catalogue of `skins.json`, or why it was refused ("skins.json: /lists/1/skins/0/
/// price: expected ...").
struct SkinsLoad {
    SkinsLists lists;
    std::string error;
    bool IsValid() const { return error.empty(); }
};

/// Checks every value and that every shop picture exists below `sprites/`; nothing is logged.
SkinsLoad ReadSkins(const ContentFile& file, SpriteRegistry& sprites);
/// Loads `skins.json` below `root`; the error is logged once when it is broken.
SkinsLoad LoadSkins(SpriteRegistry& sprites, std::string_view relativePath = "skins.json",
                    const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
