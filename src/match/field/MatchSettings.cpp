/*
 * Reads the match's settings from JSON, one helper per section, and refuses unknown keys and
 * values out of range. ReadMatchSettings runs the helpers in turn without stopping at an error;
 * the reader remembers the failure, and a single check at the end decides between the settings and
 * a Failure. A helper may therefore run on a reader that has already failed, which is why rules on
 * values already read test IsValid first. Layer names are looked up while reading, so the physics
 * layers must be defined beforehand.
 */
#include "match/field/MatchSettings.h"

#include "platform/Layers.h"
#include "platform/Log.h"

namespace tuvelo {
namespace {
constexpr float kFar = 10000.0f;

// A negative index from NameToLayer marks an unknown name. The name itself is stored, not the
// index.
std::string ReadLayer(const JsonReader& r) {
    std::string name = r.String();
    if (r.IsValid() && Layers::NameToLayer(name) < 0) {
        r.Fail("expected the name of a defined physics layer (see physics.json)");
    }
    return name;
}

// An empty list is refused, since at least one layer is required.
std::vector<std::string> ReadLayers(const JsonReader& r) {
    std::vector<std::string> names;
    const std::size_t count = r.Array(1, 32);
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(ReadLayer(r.Index(i)));
    return names;
}

MatchSettings::CameraValues ReadCamera(const JsonReader& r) {
    r.OnlyMembers({"tag", "position", "rotation", "fieldOfView", "nearClipPlane", "farClipPlane",
                   "backgroundColor"});
    MatchSettings::CameraValues c;
    c.tag = r.Member("tag").String();
    if (r.IsValid() && c.tag.empty())
        r.Member("tag").Fail("expected a tag");
    c.position = r.Member("position").Vector3();
    c.rotation = r.Member("rotation").Vector3();
    // The limits keep clear of 0 and 180 degrees, where a perspective projection breaks down.
    c.fieldOfView = r.Member("fieldOfView").Float(1, 179);
    c.nearClipPlane = r.Member("nearClipPlane").Float(0.001f, kFar);
    c.farClipPlane = r.Member("farClipPlane").Float(0.001f, kFar);
    // Each plane can pass its own range and the pair still be unusable: near 5 with far 5 is
    // refused here, as is near 5 with far 2.
    if (r.IsValid() && c.farClipPlane <= c.nearClipPlane) {
        r.Member("farClipPlane").Fail("expected a far plane beyond the near plane");
    }
    c.backgroundColor = r.Member("backgroundColor").Color();
    return c;
}

MatchSettings::TouchValues ReadTouch(const JsonReader& r) {
    r.OnlyMembers({"id", "layers", "cameraTag", "leastAcceptableDistance", "clickLayers"});
    MatchSettings::TouchValues t;
    t.id = r.Member("id").String();
    t.layers = ReadLayers(r.Member("layers"));
    t.cameraTag = r.Member("cameraTag").String();
    t.leastAcceptableDistance = r.Member("leastAcceptableDistance").Float(0, 10000);
    t.clickLayers = ReadLayers(r.Member("clickLayers"));
    return t;
}

MatchSettings::BoxValues ReadBox(const JsonReader& r) {
    r.OnlyMembers({"layer", "position", "width", "depth", "wallHeight", "wallThickness",
                   "rimHeight", "friction", "bounciness", "floorColor", "wallColor",
                   "tutorialRotation"});
    MatchSettings::BoxValues b;
    b.layer = ReadLayer(r.Member("layer"));
    b.position = r.Member("position").Vector3();
    b.width = r.Member("width").Float(0.1f, 1000);
    b.depth = r.Member("depth").Float(0.1f, 1000);
    b.wallHeight = r.Member("wallHeight").Float(0.1f, 1000);
    b.wallThickness = r.Member("wallThickness").Float(0.01f, 100);
    // The rim may be 0, while the floor, wall height and wall thickness each need a size above 0.
    b.rimHeight = r.Member("rimHeight").Float(0, 1000);
    b.friction = r.Member("friction").Float(0, 10);
    b.bounciness = r.Member("bounciness").Float(0, 1);
    b.floorColor = r.Member("floorColor").Color();
    b.wallColor = r.Member("wallColor").Color();
    b.tutorialRotation = r.Member("tutorialRotation").Vector3();
    return b;
}

MatchSettings::HolderValues ReadHolder(const JsonReader& r) {
    r.OnlyMembers({"id", "capacity", "lineCapacity", "horizontalDistance", "verticalDistance",
                   "center", "slotSize", "slotColor"});
    MatchSettings::HolderValues h;
    h.id = r.Member("id").String();
    h.capacity = r.Member("capacity").Int(1, 100);
    h.lineCapacity = r.Member("lineCapacity").Int(1, 100);
    // Both distances may be negative or 0, unlike the capacities, which start at 1.
    h.horizontalDistance = r.Member("horizontalDistance").Float(-100, 100);
    h.verticalDistance = r.Member("verticalDistance").Float(-100, 100);
    h.center = r.Member("center").Vector3();
    // The places' look is optional: a plain dark plate of 0.6 units.
    if (r.Has("slotSize"))
        h.slotSize = r.Member("slotSize").Float(0.01f, 100);
    // The default colour is set here, while a missing slotSize keeps the value the struct was
    // created with.
    h.slotColor =
        r.Has("slotColor") ? r.Member("slotColor").Color() : Color{0.12f, 0.16f, 0.27f, 0.8f};
    return h;
}

// Exactly two holders are accepted, the player's first and the AI's second, so code may rely on
// the position in the list as well as on the id.
std::vector<MatchSettings::HolderValues> ReadHolders(const JsonReader& r) {
    std::vector<MatchSettings::HolderValues> holders;
    const std::size_t count = r.Array(2, 2);
    for (std::size_t i = 0; i < count; ++i)
        holders.push_back(ReadHolder(r.Index(i)));
    const char* expected[] = {"player holder", "ai holder"};
    // The loop ends at the first wrong id, because Fail makes the reader invalid. Swapped holders
    // are thus reported at index 0.
    for (std::size_t i = 0; i < count && r.IsValid(); ++i) {
        if (holders[i].id != expected[i]) {
            r.Index(i).Member("id").Fail(std::string("expected \"") + expected[i] + "\"");
        }
    }
    return holders;
}

MatchSettings::GeneratorValues ReadGenerator(const JsonReader& r) {
    r.OnlyMembers({"min", "max", "sample", "tutorial", "notepad"});
    MatchSettings::GeneratorValues g;
    g.min = r.Member("min").Vector3();
    g.max = r.Member("max").Vector3();
    // Equal coordinates are allowed, so a box with y 2 in both corners passes and is simply flat.
    // A single axis in the wrong order, such as x from 3 to 1, is enough to refuse it.
    if (r.IsValid() && (g.min.x > g.max.x || g.min.y > g.max.y || g.min.z > g.max.z)) {
        r.Member("max").Fail("expected a corner at or beyond \"min\" on every axis");
    }
    g.sample = r.Member("sample").String();
    g.tutorial = r.Member("tutorial").String();
    g.notepad = r.Member("notepad").String();
    return g;
}

MatchSettings::TileValues ReadTile(const JsonReader& r) {
    r.OnlyMembers({"size", "mass", "friction", "bounciness", "drag", "angularDrag", "bodyColor",
                   "cycleDuration", "pictures", "pictureScale"});
    MatchSettings::TileValues t;
    t.size = r.Member("size").Vector3();
    // The vector is read without limits, so the rule that each side must be above 0 is applied
    // here; one side of 0 is enough to refuse the tile.
    if (r.IsValid() && (t.size.x <= 0 || t.size.y <= 0 || t.size.z <= 0)) {
        r.Member("size").Fail("expected three sizes above 0");
    }
    t.mass = r.Member("mass").Float(0.001f, 1000);
    t.friction = r.Member("friction").Float(0, 10);
    t.bounciness = r.Member("bounciness").Float(0, 1);
    t.drag = r.Member("drag").Float(0, 100);
    t.angularDrag = r.Member("angularDrag").Float(0, 100);
    t.bodyColor = r.Member("bodyColor").Color();
    t.cycleDuration = r.Member("cycleDuration").Float(0.001f, 60);
    t.pictures = r.Member("pictures").String();
    // A share of the face, from 0 to 1, so a picture cannot be asked to cover more than the whole
    // face.
    t.pictureScale = r.Member("pictureScale").Float(0, 1);
    return t;
}
}  // namespace

// The match is exact and case-sensitive, and an unknown id gives null. The pointer leads into the
// holders vector, so it is valid only while that vector is neither changed nor destroyed.
const MatchSettings::HolderValues* MatchSettings::FindHolder(std::string_view holderID) const {
    for (const HolderValues& h : holders) {
        if (h.id == holderID)
            return &h;
    }
    return nullptr;
}

Result<MatchSettings> ReadMatchSettings(const ContentFile& file) {
    if (!file.IsValid())
        return Failure{file.Error()};
    const JsonReader r = file.Reader();
    r.OnlyMembers({"camera", "touch", "box", "holders", "generator", "tile"});
    MatchSettings s;
    s.camera = ReadCamera(r.Member("camera"));
    s.touch = ReadTouch(r.Member("touch"));
    s.box = ReadBox(r.Member("box"));
    s.holders = ReadHolders(r.Member("holders"));
    s.generator = ReadGenerator(r.Member("generator"));
    s.tile = ReadTile(r.Member("tile"));
    // Must follow the last section: the helpers return their values even after a failure, and only
    // this test keeps half-read settings from reaching the caller.
    if (!r.IsValid())
        return Failure{r.Error()};
    return s;
}

std::optional<MatchSettings> LoadMatchSettings(std::string_view relativePath,
                                               const std::filesystem::path& root) {
    return LoadContentFile(relativePath, root, ReadMatchSettings);
}

}  // namespace tuvelo
