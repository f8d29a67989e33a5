/*
 * Turns level files into LevelFile values and back, as JSON. Parsing goes one way through the
 * tree: the numbered levels first, then the optional special levels, then the optional links,
 * which are checked against the number of levels just read. The readers hand no errors back; the
 * loops watch IsValid on an outer reader, and ParseLevelFile turns a recorded failure into its
 * result at the end. Formatting leaves out what the reader fills in by itself, so both halves must
 * change together.
 */
#include "levels/store/LevelFile.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/content/ContentFile.h"
#include "platform/content/JsonReader.h"
#include "platform/files/FileIO.h"

namespace tuvelo {
namespace {

// The numbered and the special levels each get this limit separately; kMaxComponents counts per
// level.
constexpr std::size_t kMaxLevels = 10000;
constexpr std::size_t kMaxComponents = 10000;
constexpr std::size_t kMaxLinks = 100000;
// 16 shifted left by 20 bits is 16,777,216 bytes.
constexpr std::size_t kMaxFileBytes = 16u << 20;

LevelComponentSaveDetails ReadComponent(const JsonReader& r) {
    r.OnlyMembers({"id", "position", "rotation", "scale", "otherData"});
    LevelComponentSaveDetails d;
    d.ID = r.Member("id").NonEmptyString();
    d.Position = r.Member("position").Vector3();
    d.Rotation = r.Member("rotation").Vector3();
    d.Scale = r.Member("scale").Vector3();
    // A missing member reads as the empty string, which is why LevelJson can leave empty data out.
    d.OtherData = r.Has("otherData") ? r.Member("otherData").String() : "";
    return d;
}

LevelDetails ReadLevel(const JsonReader& r) {
    r.OnlyMembers({"unloopable", "components"});
    LevelDetails level;
    level.dontUseThisLevelInLoop = r.Has("unloopable") && r.Member("unloopable").Bool();
    const JsonReader components = r.Member("components");
    const std::size_t count = components.Array(kMaxComponents);
    // Checking r rather than components relies on a failure in a nested reader showing in the
    // outer one; the loop then stops at the first bad component.
    for (std::size_t i = 0; i < count && r.IsValid(); ++i)
        level.levelComponentsSaveDetails.push_back(ReadComponent(components.Index(i)));
    return level;
}

nlohmann::json Vector(Vector3 v) {
    // Negative zero compares equal to 0.0f, so this test catches it too and the plain zero is
    // written.
    auto plain = [](float f) { return f == 0.0f ? 0.0f : f; };  // no "-0.0" in the file
    return nlohmann::json::array({plain(v.x), plain(v.y), plain(v.z)});
}

nlohmann::json LevelJson(const LevelDetails& level) {
    nlohmann::json components = nlohmann::json::array();
    for (const LevelComponentSaveDetails& d : level.levelComponentsSaveDetails) {
        nlohmann::json c{{"id", d.ID},
                         {"position", Vector(d.Position)},
                         {"rotation", Vector(d.Rotation)},
                         {"scale", Vector(d.Scale)}};
        if (!d.OtherData.empty())
            c["otherData"] = d.OtherData;
        components.push_back(std::move(c));
    }
    // The double braces matter: nlohmann makes an object from a list whose elements are pairs
    // starting with a string, even when there is just one pair.
    nlohmann::json out{{"components", std::move(components)}};
    if (level.dontUseThisLevelInLoop)
        out["unloopable"] = true;
    return out;
}

void ReadSpecials(const JsonReader& specials, LevelFile& file) {
    const std::size_t count = specials.Array(kMaxLevels);
    for (std::size_t i = 0; i < count && specials.IsValid(); ++i) {
        const JsonReader s = specials.Index(i);
        s.OnlyMembers({"id", "level"});
        const JsonReader id = s.Member("id");
        std::string name = id.NonEmptyString();
        // The level is read before the ID is compared, so a fault inside the level is met first
        // and the duplicate test is skipped.
        LevelDetails level = ReadLevel(s.Member("level"));
        // Failing on the id reader makes the message point at the repeated ID instead of the whole
        // entry.
        if (specials.IsValid() && file.specialLevels.ItemByID(name) != nullptr)
            id.Fail("expected an ID no other special level has");
        else if (specials.IsValid())
            file.specialLevels.BaseAssetList<LevelID>::Add(LevelID{std::move(name), level});
    }
}

void ReadLinks(const JsonReader& links, LevelFile& file) {
    const std::size_t count = links.Array(kMaxLinks);
    // Links are positions from 0, so the levels must be in the file already: with three levels a
    // link may be 0, 1 or 2, and with none no value fits.
    const int levels = file.levels.Count();
    for (std::size_t i = 0; i < count && links.IsValid(); ++i) {
        const JsonReader link = links.Index(i);
        const int value = link.Int(0, levels - 1);
        if (links.IsValid())
            file.links.Add(value);
    }
}

}  // namespace

// Copying the links copies their levelsList pointer too, which would still point into the other
// file. Link aims it at this object's own levels. Declaring the copy operations also means there
// are no implicit moves, so returning a LevelFile by value ends up here unless the copy is elided.
LevelFile::LevelFile(const LevelFile& other)
    : levels(other.levels), specialLevels(other.specialLevels), links(other.links) {
    Link();
}

LevelFile& LevelFile::operator=(const LevelFile& other) {
    levels = other.levels;
    specialLevels = other.specialLevels;
    links = other.links;
    Link();
    return *this;
}

Result<LevelFile> ParseLevelFile(std::string name, std::string_view text) {
    const ContentFile content = ContentFile::Parse(std::move(name), text);
    if (!content.IsValid())
        return Failure{content.Error()};
    const JsonReader root = content.Reader();
    root.OnlyMembers({"levels", "specialLevels", "links"});
    LevelFile file;
    const JsonReader levels = root.Member("levels");
    const std::size_t count = levels.Array(kMaxLevels);
    for (std::size_t i = 0; i < count && root.IsValid(); ++i)
        file.levels.Add(ReadLevel(levels.Index(i)));
    if (root.IsValid() && root.Has("specialLevels"))
        ReadSpecials(root.Member("specialLevels"), file);
    if (root.IsValid() && root.Has("links"))
        ReadLinks(root.Member("links"), file);
    // One test covers the failures from the three sections above; a partly filled file is dropped.
    if (!root.IsValid())
        return Failure{root.Error()};
    file.levels.OnEnable();
    file.specialLevels.OnEnable();
    file.links.OnEnable();
    return file;
}

Result<LevelFile> ReadLevelFile(const std::filesystem::path& path) {
    Result<std::vector<std::uint8_t>> read = ReadFile(path, kMaxFileBytes);
    if (!read)
        return Failure{read.Error()};
    // The view points into the bytes held by read, which stay alive until parsing returns.
    // Messages name the file without its folder.
    return ParseLevelFile(
        path.filename().string(),
        std::string_view(reinterpret_cast<const char*>(read->data()), read->size()));
}

std::string FormatLevelFile(const LevelFile& file) {
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelDetails& level : file.levels.Items())
        levels.push_back(LevelJson(level));
    nlohmann::json specials = nlohmann::json::array();
    for (const LevelID& special : file.specialLevels.Items())
        specials.push_back({{"id", special.ID}, {"level", LevelJson(special.Level)}});
    // All three keys are written even when their lists are empty. The default nlohmann object
    // sorts its keys, so the order here does not decide the order in the text.
    nlohmann::json out{{"levels", std::move(levels)},
                       {"specialLevels", std::move(specials)},
                       {"links", file.links.Items()}};
    return out.dump(2) + "\n";
}

Status WriteLevelFile(const std::filesystem::path& path, const LevelFile& file) {
    const std::string text = FormatLevelFile(file);
    return WriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace tuvelo
