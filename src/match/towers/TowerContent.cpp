/*
 * Reads the tower settings from JSON into a TowerContent and refuses the whole content if one
 * value is wrong. ReadTowerContent hands each section to its own reader function. A failure is
 * recorded on the JSON reader instead of being returned, so the section functions carry on and the
 * verdict is taken once at the end, from the top reader. Rules that span several entries, such as
 * unique IDs, are checked after the entries concerned have been read.
 */
#include "match/towers/TowerContent.h"

#include <algorithm>
#include <initializer_list>
#include <set>

#include "match/towers/Tower.h"
#include "match/towers/TowerText.h"
#include "platform/Log.h"

namespace tuvelo {

namespace {

// Upper bounds for the arrays of the file, handed to Array before the loops that use its count.
constexpr std::size_t kMaxTowers = 8;
constexpr std::size_t kMaxColors = 64;
constexpr std::size_t kMaxNames = 256;

Range ReadRange(const JsonReader& reader) {
    reader.Array(2, 2);
    const float min = reader.Index(0).Float();
    const float max = reader.Index(1).Float();
    // Compared only when both numbers were read, so a bad number is not also reported as a wrong
    // order. [3, 3] passes and [5, 2] fails.
    if (reader.IsValid() && min > max)
        reader.Fail("expected [min, max] with min <= max");
    return Range(min, max);
}

// Both components share the same bounds, low to high.
Vector2 ReadVector2(const JsonReader& reader, float low, float high) {
    reader.Array(2, 2);
    return {reader.Index(0).Float(low, high), reader.Index(1).Float(low, high)};
}

Vector3 PositiveSize(const JsonReader& reader) {
    const Vector3 size = reader.Vector3();
    // Zero is refused as well as negative sizes, on each axis separately.
    if (reader.IsValid() && (size.x <= 0 || size.y <= 0 || size.z <= 0)) {
        reader.Fail("expected three sizes above 0");
    }
    return size;
}

TowerBlockSettings ReadBlock(const JsonReader& reader) {
    // A member has to be named here and read below: adding a setting to only one of the two either
    // refuses the file or ignores the value.
    reader.OnlyMembers({"size", "mass", "friction", "bounciness", "layer"});
    TowerBlockSettings block;
    block.size = PositiveSize(reader.Member("size"));
    // The lower bound keeps the mass above zero, while friction and bounciness may be exactly 0.
    block.mass = reader.Member("mass").Float(0.001f, 1000);
    block.friction = reader.Member("friction").Float(0, 10);
    block.bounciness = reader.Member("bounciness").Float(0, 1);
    block.layer = reader.Member("layer").NonEmptyString();
    return block;
}

TowerSettings ReadTower(const JsonReader& reader) {
    reader.OnlyMembers({"id", "position", "offset", "meltDuration", "notepad", "mainNotepad",
                        "meltingDurationKey", "meltingMinScaleKey", "colors",
                        "calculateTowerHeight", "baseSize"});
    TowerSettings tower;
    tower.id = reader.Member("id").NonEmptyString();
    tower.position = reader.Member("position").Vector3();
    tower.offset = reader.Member("offset").Vector3();
    tower.meltDuration = reader.Member("meltDuration").Float(0, 3600);
    tower.notepad = reader.Member("notepad").NonEmptyString();
    tower.mainNotepad = reader.Member("mainNotepad").NonEmptyString();
    tower.meltingDurationKey = reader.Member("meltingDurationKey").NonEmptyString();
    tower.meltingMinScaleKey = reader.Member("meltingMinScaleKey").NonEmptyString();
    // The colour table is optional. Without it the list stays empty, which CheckTowers accepts as
    // long as another tower has one.
    if (reader.Has("colors")) {
        const JsonReader colors = reader.Member("colors");
        // The human's tower takes entry 0 and every other tower entry 1.
        const std::size_t count = colors.Array(2, kMaxColors);
        for (std::size_t i = 0; i < count; ++i)
            tower.colors.push_back(colors.Index(i).Color());
    }
    tower.calculateTowerHeight = reader.Member("calculateTowerHeight").Bool();
    tower.baseSize = PositiveSize(reader.Member("baseSize"));
    return tower;
}

/// "Folder/Sub/name" into the folder and the picture's name.
void SplitPicture(const JsonReader& reader, TowerLabelName& name) {
    const std::string picture = reader.NonEmptyString();
    const std::size_t slash = picture.rfind('/');
    if (!reader.IsValid())
        return;
    // The last slash divides the text: "Animals/Farm/cow" gives the folder "Animals/Farm" and the
    // name "cow". Refused are "cow" (no slash), "/cow" (empty folder) and "Animals/" (empty name).
    if (slash == std::string::npos || slash == 0 || slash + 1 == picture.size()) {
        reader.Fail("expected a picture as \"folder/name\"");
        return;
    }
    name.pictureFolder = picture.substr(0, slash);
    name.pictureName = picture.substr(slash + 1);
}

TowerLabelSettings ReadLabels(const JsonReader& reader) {
    reader.OnlyMembers({"names", "personalText", "fontSize", "size", "pictureSize"});
    TowerLabelSettings labels;
    const JsonReader names = reader.Member("names");
    const std::size_t count = names.Array(kMaxNames);
    std::set<std::string> seen;
    std::size_t usable = 0;
    // Stops at the first failure, so after a bad entry the list and the count of usable names are
    // incomplete.
    for (std::size_t i = 0; i < count && reader.IsValid(); ++i) {
        const JsonReader item = names.Index(i);
        item.OnlyMembers({"id", "picture"});
        TowerLabelName name;
        name.id = item.Member("id").NonEmptyString();
        SplitPicture(item.Member("picture"), name);
        // insert reports false for an ID that is already in the set. Refusing repeats also makes
        // `usable` a count of different names, which the minimum below relies on.
        if (item.IsValid() && !seen.insert(name.id).second) {
            item.Member("id").Fail("expected a name not listed before");
        }
        // The human's name may be listed, but it does not count, because TowerText leaves it out
        // of its draws. A list of "you" and three others therefore has 3 usable names and is
        // refused.
        if (name.id != TowerText::kHumanName)
            ++usable;
        labels.names.push_back(std::move(name));
    }
    // A label remembers up to three names while it draws: with fewer than four to choose
    // from, a draw could find none.
    if (reader.IsValid() && usable < TowerText::kNamesRemembered) {
        names.Fail("expected at least 4 names other than \"you\"");
    }
    labels.personalText = reader.Member("personalText").NonEmptyString();
    labels.fontSize = reader.Member("fontSize").Float(1, 500);
    labels.size = ReadVector2(reader.Member("size"), 1, 4096);
    labels.pictureSize = ReadVector2(reader.Member("pictureSize"), 1, 4096);
    return labels;
}

TowerCameraSettings ReadCamera(const JsonReader& reader) {
    reader.OnlyMembers({"position", "rotation", "fieldOfView", "depth", "background",
                        "zPositionOffsetRange", "yPositionOffsetRange", "xRotationRange",
                        "yMoveRange"});
    TowerCameraSettings camera;
    camera.position = reader.Member("position").Vector3();
    camera.rotation = reader.Member("rotation").Vector3();
    // A perspective view needs an angle above 0 and below 180 degrees, and these bounds keep it
    // inside.
    camera.fieldOfView = reader.Member("fieldOfView").Float(1, 179);
    camera.depth = reader.Member("depth").Float();
    camera.background = reader.Member("background").Color();
    camera.zPositionOffsetRange = ReadRange(reader.Member("zPositionOffsetRange"));
    camera.yPositionOffsetRange = ReadRange(reader.Member("yPositionOffsetRange"));
    camera.xRotationRange = ReadRange(reader.Member("xRotationRange"));
    camera.yMoveRange = ReadRange(reader.Member("yMoveRange"));
    return camera;
}

BoardCameraSettings ReadBoardCamera(const JsonReader& reader) {
    reader.OnlyMembers({"duration", "strength", "vibrato"});
    BoardCameraSettings board;
    board.duration = reader.Member("duration").Float(0, 60);
    board.strength = reader.Member("strength").Float(0, 100);
    board.vibrato = reader.Member("vibrato").Int(0, 1000);
    return board;
}

// Checks what a single tower cannot show: the IDs differ, one tower belongs to the human, at least
// one has colours and at least one computes its height. The last two may be met by different
// towers.
void CheckTowers(const JsonReader& towers, const std::vector<TowerSettings>& list) {
    std::set<std::string> ids;
    bool hasColors = false;
    bool computesHeights = false;
    for (std::size_t i = 0; i < list.size() && towers.IsValid(); ++i) {
        if (!ids.insert(list[i].id).second) {
            // Entry i of the list came from element i of the JSON array, so the failure lands on
            // the second use of the ID.
            towers.Index(i).Member("id").Fail("expected a tower ID not used before");
        }
        hasColors = hasColors || !list[i].colors.empty();
        computesHeights = computesHeights || list[i].calculateTowerHeight;
    }
    // Reading stops at the first bad tower, so the list may be short here. Leaving now avoids
    // reporting a tower as missing when it was just not reached.
    if (!towers.IsValid())
        return;
    if (ids.count(Tower::kPersonalPlayer) == 0) {
        towers.Fail("expected a tower with the ID \"Personal Player\"");
    } else if (!hasColors) {
        towers.Fail("expected a tower with a colour table");
    } else if (!computesHeights) {
        towers.Fail("expected a tower with calculateTowerHeight set");
    }
}

}  // namespace

Result<TowerContent> ReadTowerContent(const ContentFile& file) {
    // A file that could not be opened or parsed has its own error, which is passed on before a
    // reader is asked for.
    if (!file.IsValid())
        return Failure{file.Error()};
    const JsonReader top = file.Reader();
    top.OnlyMembers({"block", "towers", "labels", "towerCamera", "boardCamera", "towerViewText",
                     "blocksPerTile"});
    TowerContent content;
    content.block = ReadBlock(top.Member("block"));
    const JsonReader towers = top.Member("towers");
    const std::size_t count = towers.Array(1, kMaxTowers);
    for (std::size_t i = 0; i < count && top.IsValid(); ++i) {
        content.towers.push_back(ReadTower(towers.Index(i)));
    }
    CheckTowers(towers, content.towers);
    content.labels = ReadLabels(top.Member("labels"));
    content.camera = ReadCamera(top.Member("towerCamera"));
    content.boardCamera = ReadBoardCamera(top.Member("boardCamera"));
    content.towerViewText = top.Member("towerViewText").NonEmptyString();
    content.blocksPerTile = top.Member("blocksPerTile").Int(0, 100);
    // The one place where the outcome is decided. Failures raised by the sections above surface
    // here, and a partly filled content never leaves the function.
    if (!top.IsValid())
        return Failure{top.Error()};
    return content;
}

std::optional<TowerContent> LoadTowerContent(std::string_view relativePath,
                                             const std::filesystem::path& root) {
    // ReadTowerContent is handed over as the function that turns the loaded file into content.
    return LoadContentFile(relativePath, root, ReadTowerContent);
}

}  // namespace tuvelo
