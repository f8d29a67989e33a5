/*
 * Builds the skin catalogue from JSON in one pass: ReadSkins walks the lists, ReadList the skins
 * of a list, and ReadSkin with ReadValue the fields of one skin. Problems are reported through the
 * JsonReader that found them, and the loops and final returns test IsValid() instead of passing
 * error codes upwards. A list enters the catalogue after all its parts have read well, and the
 * catalogue is returned if the root is still valid at the end. Two sets of IDs seen so far, one
 * for the lists and one per list for its skins, catch duplicates.
 */
#include "skins/SkinContent.h"

#include <optional>
#include <set>

#include "platform/Log.h"
#include "platform/sprites/SpriteRegistry.h"

namespace tuvelo {
namespace {

// Limits the order numbers too: with 16 lists the highest order accepted is 15.
constexpr std::size_t kMaxLists = 16;
constexpr std::size_t kMaxSkins = 64;
constexpr std::string_view kPictureFolder = "Skins";
constexpr std::size_t kMaxParticleColors = 16;

// Compares with the names SkinTypeName gives, so the spelling in the content must match them
// exactly, case included. An unknown name gives no value, and the caller reports it.
std::optional<SkinType> ParseType(const std::string& name) {
    for (SkinType type : {SkinType::COLOR, SkinType::SPRITE, SkinType::MATERIAL,
                          SkinType::GAME_OBJECT, SkinType::TEXTURE}) {
        if (SkinTypeName(type) == name)
            return type;
    }
    return std::nullopt;
}

std::shared_ptr<const Sprite> ReadPicture(const JsonReader& entry, SpriteRegistry& sprites) {
    const JsonReader picture = entry.Member("picture");
    const std::string name = picture.NonEmptyString();
    // A missing or empty name has already failed the reader, so the lookup is skipped and the
    // entry is not also reported as an unknown picture.
    if (!picture.IsValid())
        return nullptr;
    std::shared_ptr<const Sprite> sprite = sprites.Find(kPictureFolder, name);
    if (sprite == nullptr)
        picture.Fail("expected the name of a picture in sprites/Skins");
    return sprite;
}

/// A material's texture: a picture named by its path below sprites/ ("Textures/Tiles/birch").
std::string ReadTexture(const JsonReader& value, SpriteRegistry& sprites) {
    const std::string path = value.NonEmptyString();
    if (!value.IsValid())
        return {};
    const std::shared_ptr<const Sprite> picture = sprites.Load(path);
    if (picture == nullptr) {
        value.Fail("expected the path of a picture below sprites/, without .png");
        return {};
    }
    return picture->texturePath;
}

/// A particle material's colours, each piece taking one: the colour properties "_Color1",
/// "_Color2", ... after the main colour.
void ReadParticleColors(const JsonReader& colors, Material& material) {
    // When the array is refused, the IsValid() test in the loop keeps its elements from being
    // read. Three accepted colours go to the properties for indices 0, 1 and 2.
    const std::size_t count = colors.Array(1, kMaxParticleColors);
    for (std::size_t i = 0; i < count && colors.IsValid(); ++i)
        material.SetColor(ParticleColorProperty(i), colors.Index(i).Color());
}

// Reads just the member that belongs to the list's type. ReadSkin accepts the names of all value
// members, so a "texture" beside the "color" of a COLOR skin passes and has no effect.
void ReadValue(const JsonReader& entry, SkinType type, Skin& skin, SpriteRegistry& sprites) {
    switch (type) {
        case SkinType::COLOR:
            skin.SetColor(entry.Member("color").Color());
            break;
        case SkinType::TEXTURE:
            skin.SetTexture(entry.Member("texture").NonEmptyString());
            break;
        case SkinType::GAME_OBJECT:
            skin.SetSceneObject(entry.Member("template").NonEmptyString());
            break;
        case SkinType::SPRITE: {
            const JsonReader value = entry.Member("sprite");
            auto sprite = sprites.Find(kPictureFolder, value.NonEmptyString());
            if (value.IsValid() && sprite == nullptr)
                value.Fail("expected the name of a picture in sprites/Skins");
            skin.SetSprite(std::move(sprite));
            break;
        }
        case SkinType::MATERIAL: {
            const JsonReader value = entry.Member("material");
            value.OnlyMembers({"color", "texture", "colors"});
            // The material is named after the skin, so the skin's ID must have been read before
            // this. The main colour has no Has() test, unlike the texture and the particle
            // colours, which may be left out.
            auto material = std::make_shared<Material>(skin.ID, value.Member("color").Color());
            if (value.Has("texture"))
                material->mainTexture = ReadTexture(value.Member("texture"), sprites);
            if (value.Has("colors"))
                ReadParticleColors(value.Member("colors"), *material);
            skin.SetMaterial(std::move(material));
            break;
        }
    }
}

Skin ReadSkin(const JsonReader& entry, SkinType type, std::set<std::string>& seen,
              SpriteRegistry& sprites) {
    entry.OnlyMembers({"id", "color", "texture", "template", "sprite", "material", "price", "owned",
                       "chest", "picture"});
    const JsonReader id = entry.Member("id");
    Skin skin(id.NonEmptyString(), type);
    // insert().second is false when the ID was there already. The set belongs to one list, so the
    // same skin ID may appear in two lists; within a list a second one could not be found, as
    // SkinList::Item stops at the first match.
    if (id.IsValid() && !seen.insert(skin.ID).second)
        id.Fail("expected a skin ID not used before in this list");
    ReadValue(entry, type, skin, sprites);
    skin.SetPrice(entry.Member("price").Int(0, 1000000));
    // Has() is asked first, so "owned" and "chest" may be left out and then count as false.
    skin.AbleToUse = entry.Has("owned") && entry.Member("owned").Bool();
    skin.AchievableInChestRoom = entry.Has("chest") && entry.Member("chest").Bool();
    skin.SetSkinListSprite(ReadPicture(entry, sprites));
    return skin;
}

void ReadList(const JsonReader& entry, std::set<std::string>& listIds, SkinsLists& lists,
              SpriteRegistry& sprites) {
    entry.OnlyMembers({"id", "skinID", "type", "achievable", "order", "skins"});
    const std::string id = entry.Member("id").NonEmptyString();
    const JsonReader skinIdReader = entry.Member("skinID");
    const std::string skinId = skinIdReader.NonEmptyString();
    // This set is shared by all lists of the file, because the skin list ID is what appliers and
    // SkinsLists::Item search by.
    if (skinIdReader.IsValid() && !listIds.insert(skinId).second)
        skinIdReader.Fail("expected a skin list ID not used before");
    const JsonReader typeReader = entry.Member("type");
    const std::optional<SkinType> type = ParseType(typeReader.String());
    if (typeReader.IsValid() && !type)
        typeReader.Fail("expected COLOR, SPRITE, MATERIAL, GAME_OBJECT or TEXTURE");
    const bool achievable = entry.Member("achievable").Bool();
    const int order = entry.Member("order").Int(0, static_cast<int>(kMaxLists) - 1);
    const JsonReader skinsReader = entry.Member("skins");
    const std::size_t count = skinsReader.Array(1, kMaxSkins);
    std::vector<Skin> skins;
    std::set<std::string> seen;
    // The test of type guards the *type in the body: with an unknown type no skin is read, since
    // its value member could not be chosen.
    for (std::size_t i = 0; i < count && entry.IsValid() && type; ++i)
        skins.push_back(ReadSkin(skinsReader.Index(i), *type, seen, sprites));
    // Leaves before *type is used again; an unknown type was reported above. Nothing half-read
    // gets into the catalogue.
    if (!entry.IsValid())
        return;
    lists.Add(SkinList(id, skinId, *type, std::move(skins)));
    // The constructor takes neither the achievable flag nor the order, so both are set on the list
    // stored last.
    SkinList& list = lists.Lists().back();
    list.SetAchievable(achievable);
    list.SetOrder(order);
}

}  // namespace

Result<SkinsLists> ReadSkins(const ContentFile& file, SpriteRegistry& sprites) {
    if (!file.IsValid())
        return Failure{file.Error()};
    SkinsLists catalogue;
    const JsonReader root = file.Reader();
    root.OnlyMembers({"id", "lists"});
    catalogue.SetID(root.Member("id").NonEmptyString());
    const JsonReader lists = root.Member("lists");
    const std::size_t count = lists.Array(1, kMaxLists);
    std::set<std::string> listIds;
    for (std::size_t i = 0; i < count && root.IsValid(); ++i)
        ReadList(lists.Index(i), listIds, catalogue, sprites);
    // The owned-skins text has one group per list, at the list's order number.
    for (std::size_t i = 0; root.IsValid() && i < catalogue.Lists().size(); ++i) {
        // Restoring picks a list's saved group by its position in the catalogue, so the order
        // number has to agree with it: three lists must carry 0, 1 and 2 in that sequence. A list
        // at position 2 with order 1 is refused at its own "order" member.
        if (catalogue.Lists()[i].Order() != static_cast<int>(i))
            lists.Index(i).Member("order").Fail("expected the list's own position");
    }
    if (!root.IsValid())
        return Failure{root.Error()};
    return catalogue;
}

std::optional<SkinsLists> LoadSkins(SpriteRegistry& sprites, std::string_view relativePath,
                                    const std::filesystem::path& root) {
    // The callback brings in the sprite registry, which LoadContentFile is not given.
    return LoadContentFile(relativePath, root, [&sprites](const ContentFile& file) {
        return ReadSkins(file, sprites);
    });
}

}  // namespace tuvelo
