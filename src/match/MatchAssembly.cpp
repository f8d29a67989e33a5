/*
 * Assembles the match scene from settings and level content. LoadContent reads and checks the
 * three content files; Build then creates the camera, touch input, play box and holders, registers
 * the tile template and last creates the generator, which needs the box and names that template.
 * Tiles are not made here directly: the registered function builds one whenever the template is
 * instantiated. The generator keeps a pointer to the levels in Content, so the Content passed to
 * Build must outlive it.
 */
#include "match/MatchAssembly.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "match/field/Generator.h"
#include "match/field/Ground.h"
#include "match/holder/Holder.h"
#include "match/holder/HolderSlots.h"
#include "match/motion/TileControllers.h"
#include "match/tiles/Tile.h"
#include "match/touch/ClickDetector.h"
#include "match/touch/InputHandler.h"
#include "match/touch/TouchController.h"
#include "match/words/WordDictionary.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sprites/SpriteRegistry.h"

namespace tuvelo::MatchAssembly {
namespace {

// Sets one bit per known layer: layers 3 and 5 give 8 + 32 = 40. A name without a layer adds
// nothing, since shifting by a negative number is undefined, and an empty list gives 0.
LayerMask MaskOf(const std::vector<std::string>& names) {
    LayerMask mask = 0;
    for (const std::string& name : names) {
        const int layer = Layers::NameToLayer(name);
        if (layer >= 0)
            mask |= 1u << layer;
    }
    return mask;
}

/// A static box collider at `center` (local to `parent`) with the visible part of it drawn.
void AddBoxPart(Scene& scene, GameObject& parent, const char* name, Vector3 center, Vector3 size,
                Vector3 drawnCenter, Vector3 drawnSize, const std::shared_ptr<Material>& material,
                const MatchSettings::BoxValues& box) {
    GameObject* part = scene.CreateObject(name, &parent);
    part->SetLayer(parent.Layer());
    part->GetTransform().SetLocalPosition(center);
    auto* collider = part->AddComponent<BoxCollider>();
    collider->size = size;
    collider->material = {box.friction, box.bounciness};
    // A part with no drawn size keeps its collider and stays invisible, as the lid of the play box
    // does.
    if (drawnSize.x <= 0 || drawnSize.y <= 0 || drawnSize.z <= 0)
        return;
    // The mesh is a child of its own, so stretching it to the drawn size leaves the collider at
    // full size.
    GameObject* drawn = scene.CreateObject(std::string(name) + " Mesh", part);
    drawn->GetTransform().SetLocalPosition(drawnCenter);
    drawn->GetTransform().SetLocalScale(drawnSize);
    drawn->AddComponent<MeshRenderer>(material);
}

GameObject* BuildTile(Scene& scene, const MatchSettings::TileValues& values, float faceScale,
                      const std::shared_ptr<Material>& bodyMaterial) {
    GameObject* root = scene.CreateObject("Tile");
    root->SetLayer(Layers::NameToLayer(Tile::kTileLayer));
    // A new tile has no size, so nothing of it shows until other code scales it up.
    root->GetTransform().SetLocalScale(Vector3::Zero());
    auto* tile = root->AddComponent<Tile>();
    tile->cycleDuration = values.cycleDuration;
    auto* body = root->AddComponent<Rigidbody>();
    body->mass = values.mass;
    body->drag = values.drag;
    body->angularDrag = values.angularDrag;
    // With gravity off, a new tile does not fall by itself; whatever drops it has to switch this
    // on.
    body->useGravity = false;
    BuildTileBody(scene, *root, values, faceScale, bodyMaterial);
    return root;
}

}  // namespace

/// The face scale at which a picture of the tile's folder covers `pictureScale` of the face.
float TileFaceScale(const MatchSettings::TileValues& tile, SpriteRegistry* sprites) {
    // The width stays 1 when there is no registry, no picture or a picture without width, which
    // also keeps the division below from dividing by zero.
    float pictureWidth = 1;
    if (sprites != nullptr) {
        const auto& pictures = sprites->LoadAll(tile.pictures);
        // The first picture stands for the whole folder, so pictures of another width would cover
        // a different share of the face.
        if (!pictures.empty() && pictures.front()->WorldSize().x > 0) {
            pictureWidth = pictures.front()->WorldSize().x;
        }
    }
    // The smallest edge is used so that the picture fits on all six faces. With pictureScale 0.8,
    // a smallest edge of 1 and a picture 2 wide, the scale is 0.4 and the picture comes out 0.8
    // wide.
    return tile.pictureScale * std::min({tile.size.x, tile.size.y, tile.size.z}) / pictureWidth;
}

// Adds the collider and the visible parts to a root that the caller has made. The hierarchy is
// root, Container, Sub Container, and below that the body mesh and six faces side by side.
MeshRenderer* BuildTileBody(Scene& scene, GameObject& root, const MatchSettings::TileValues& values,
                            float faceScale, const std::shared_ptr<Material>& bodyMaterial) {
    auto* collider = root.AddComponent<BoxCollider>();
    collider->size = values.size;
    collider->material = {values.friction, values.bounciness};

    // Pulses scale the container and shakes the sub-container, never the tile itself.
    GameObject* container = scene.CreateObject("Container", &root);
    GameObject* sub = scene.CreateObject("Sub Container", container);
    GameObject* mesh = scene.CreateObject("Body", sub);
    // Only the mesh takes the tile's size. The faces are its siblings, not its children, so a tile
    // with unequal edges does not stretch the letters.
    mesh->GetTransform().SetLocalScale(values.size);
    auto* renderer = mesh->AddComponent<MeshRenderer>(bodyMaterial);
    // The letter stands on all six faces, so whichever way the tile comes to rest, the face
    // turned most towards the camera shows it. A picture faces its local -z; each face turns it
    // out through that face, never mirrored.
    const Vector3 half = values.size * 0.5f + Vector3::One() * 0.002f;
    // The 0.002 added to half holds each face just outside the body, so the two surfaces do not
    // share a plane and flicker: an edge of 1 puts the face at 0.502 from the middle.
    const struct {
        const char* name;
        Vector3 position;
        Vector3 angles;
    } faces[] = {
        {"Face Top", {0, half.y, 0}, {90, 0, 0}},    {"Face Bottom", {0, -half.y, 0}, {-90, 0, 0}},
        {"Face Right", {half.x, 0, 0}, {0, -90, 0}}, {"Face Left", {-half.x, 0, 0}, {0, 90, 0}},
        {"Face Far", {0, 0, half.z}, {0, 180, 0}},   {"Face Near", {0, 0, -half.z}, {0, 0, 0}}};
    for (const auto& face : faces) {
        GameObject* f = scene.CreateObject(face.name, sub);
        f->GetTransform().SetLocalPosition(face.position);
        f->GetTransform().SetLocalEulerAngles(face.angles);
        f->GetTransform().SetLocalScale({faceScale, faceScale, faceScale});
        // The renderers get no sprite here; the letter has to be set on them later.
        f->AddComponent<SpriteRenderer>();
    }
    // The body's renderer is returned so that a caller can reach its material; BuildTile has no
    // use for it.
    return renderer;
}

namespace {
/// The share of a space a loose heap of cubes fills.
constexpr float kHeapPacking = 0.55f;

// Adds up the pieces of every word in the group, one tile per piece. CheckTilePictures splits
// words with the same arguments; keep the two alike, or the tiles counted and the pictures checked
// will differ.
int TileCount(const EmojiGroup& group) {
    int tiles = 0;
    for (const Emoji& emoji : group.emojis) {
        for (const std::string& word : emoji.emojiWord)
            tiles += static_cast<int>(WordDictionary::GetWordInArray(word, true, '.').size());
    }
    return tiles;
}
}  // namespace

int BoxCapacity(const MatchSettings& settings) {
    // The heap must stay below the lower holder, or it buries the tiles standing there.
    float holderY = settings.box.wallHeight;
    for (const MatchSettings::HolderValues& h : settings.holders)
        holderY = std::min(holderY, h.center.y);
    // Capacity is worked out at the size tiles have on the field, not at their full size.
    const Vector3 tile = settings.tile.size * MatchSettings::TileValues::kFieldScale;
    // One tile height is taken off so that the top of the heap stays clear of the holder.
    const float height = holderY - settings.box.position.y - tile.y;
    // With no room under the holder the capacity is 0, so a level with even one tile is refused.
    if (height <= 0)
        return 0;
    // A space 4 wide, 5 deep and 2 high is 40, of which the heap fills 22. Tiles of 0.5 on each
    // edge take 0.125 each, which gives 176; a fraction is cut off.
    const float space = settings.box.width * settings.box.depth * height * kHeapPacking;
    return static_cast<int>(space / (tile.x * tile.y * tile.z));
}

bool CheckLevelsFit(const MatchSettings& settings, const LevelContent& levels) {
    const int capacity = BoxCapacity(settings);
    for (int i = 0; i < levels.Count(); ++i) {
        const int tiles = TileCount(levels.Item(i));
        // A level that fills the box exactly still passes. The first level over the limit is
        // logged by its position from 0, and later ones are not looked at.
        if (tiles > capacity) {
            Log::Error("levels.json: /levels/" + std::to_string(i) + ": the level has " +
                       std::to_string(tiles) + " tiles; the box holds at most " +
                       std::to_string(capacity));
            return false;
        }
    }
    return true;
}

// Looks for the picture of each distinct tile ID and stops at the first one missing. LoadContent
// has no sprite registry and does not run this check, so it needs a call of its own.
bool CheckTilePictures(const MatchSettings& settings, const LevelContent& levels,
                       SpriteRegistry& sprites) {
    std::set<std::string> ids;
    for (const EmojiGroup& group : levels.Items()) {
        for (const Emoji& emoji : group.emojis) {
            for (const std::string& word : emoji.emojiWord) {
                for (const std::string& id : WordDictionary::GetWordInArray(word, true, '.'))
                    ids.insert(ToLowerAscii(id));
            }
        }
    }
    for (const std::string& id : ids) {
        if (!sprites.Find(settings.tile.pictures, id)) {
            Log::Error("sprites/" + settings.tile.pictures + "/" + id +
                       ".png: missing or not a readable PNG; the tile '" + id +
                       "' would have no letter");
            return false;
        }
    }
    return true;
}

std::optional<Content> LoadContent(const std::filesystem::path& root) {
    std::optional<MatchSettings> settings = LoadMatchSettings("match.json", root);
    std::optional<LevelContent> levels = LoadLevelContent("levels.json", root);
    std::optional<ScoringSettings> scoring = LoadScoring("scoring.json", root);
    // All three files have been tried by now, even if the first failed. The fit check comes last
    // because it dereferences settings and levels, which the tests before it have shown to be
    // present.
    if (!settings || !levels || !scoring || !CheckLevelsFit(*settings, *levels))
        return std::nullopt;
    return Content{std::move(*settings), std::move(*levels), *scoring};
}

Camera* CreateMainCamera(Scene& scene, const MatchSettings& settings) {
    const auto& values = settings.camera;
    GameObject* object = scene.CreateObject("Main Camera");
    // The tag comes from the camera settings, while CreateTouchInput gives the touch controller a
    // cameraTag from the touch settings; nothing here compares the two.
    object->SetTag(values.tag);
    object->GetTransform().SetPosition(values.position);
    object->GetTransform().SetEulerAngles(values.rotation);
    auto* camera = object->AddComponent<Camera>();
    camera->fieldOfView = values.fieldOfView;
    camera->nearClipPlane = values.nearClipPlane;
    camera->farClipPlane = values.farClipPlane;
    camera->backgroundColor = values.backgroundColor;
    return camera;
}

void CreateTouchInput(Scene& scene, const MatchSettings& settings, Parts& parts) {
    const auto& values = settings.touch;
    GameObject* object = scene.CreateObject("Touch Input");
    parts.touch = object->AddComponent<TouchController>();
    parts.touch->id = values.id;
    // Touch and click have separate layer masks but share one leastAcceptableDistance.
    parts.touch->touchControllerLayer = MaskOf(values.layers);
    parts.touch->cameraTag = values.cameraTag;
    parts.touch->leastAcceptableDistance = values.leastAcceptableDistance;
    parts.click = object->AddComponent<ClickDetector>();
    parts.click->clickDetectionLayer = MaskOf(values.clickLayers);
    parts.click->leastAcceptableDistance = values.leastAcceptableDistance;
    parts.input = object->AddComponent<InputHandler>();
}

Ground* CreatePlayBox(Scene& scene, const MatchSettings& settings) {
    const auto& box = settings.box;
    GameObject* root = scene.CreateObject("Play Box");
    root->SetLayer(Layers::NameToLayer(box.layer));
    root->GetTransform().SetPosition(box.position);
    auto* ground = root->AddComponent<Ground>();
    ground->tutorialRotation = box.tutorialRotation;

    // Width and depth are the inner space; the wall thickness is added outside it.
    const float w = box.width, d = box.depth, h = box.wallHeight, t = box.wallThickness;
    // The rim is capped at the wall height, so the drawn part does not rise above its collider.
    const float rim = std::min(box.rimHeight, h);
    auto floorMaterial = std::make_shared<Material>("Box Floor", box.floorColor);
    auto wallMaterial = std::make_shared<Material>("Box Wall", box.wallColor);
    // The floor reaches under the walls on both sides: width 4 and thickness 0.5 make it 5 wide.
    const Vector3 floorSize{w + 2 * t, t, d + 2 * t};
    // Lowering the floor by half its thickness puts its upper surface at the root's height, so the
    // other parts measure up from 0.
    AddBoxPart(scene, *root, "Floor", {0, -t / 2, 0}, floorSize, {}, floorSize, floorMaterial, box);
    // Walls stand on the floor; only their lowest `rim` is drawn, so they hide no tile.
    const float wallY = h / 2;
    // Relative to the middle of the wall, this brings the drawn strip down to the floor. With a
    // height of 4 and a rim of 1 it is -1.5; the wall's middle is at 2, so the strip is centred at
    // 0.5 and runs from 0 to 1.
    const Vector3 rimCenter{0, rim / 2 - h / 2, 0};
    // The side walls are longer by two thicknesses and close the corners; the end walls fit
    // between them, so the colliders do not overlap.
    const Vector3 sideSize{t, h, d + 2 * t}, endSize{w, h, t};
    // Half of width plus thickness puts the inner surface on the edge of the space: for 4 and 0.5
    // the middle is at 2.25 and the inner surface at 2.
    AddBoxPart(scene, *root, "Wall Left", {-(w + t) / 2, wallY, 0}, sideSize, rimCenter,
               {t, rim, d + 2 * t}, wallMaterial, box);
    AddBoxPart(scene, *root, "Wall Right", {(w + t) / 2, wallY, 0}, sideSize, rimCenter,
               {t, rim, d + 2 * t}, wallMaterial, box);
    AddBoxPart(scene, *root, "Wall Near", {0, wallY, -(d + t) / 2}, endSize, rimCenter, {w, rim, t},
               wallMaterial, box);
    AddBoxPart(scene, *root, "Wall Far", {0, wallY, (d + t) / 2}, endSize, rimCenter, {w, rim, t},
               wallMaterial, box);
    // An undrawn lid: a tile thrown up off the heap falls back instead of over the walls.
    AddBoxPart(scene, *root, "Lid", {0, h + t / 2, 0}, floorSize, {}, {}, wallMaterial, box);
    return ground;
}

namespace {
/// A tile stands in a holder at this scale (its flight ends there).
constexpr float kHeldScale = 0.6f;
constexpr float kPlateThickness = 0.04f;

void CreateSlots(Scene& scene, GameObject& object, Holder& holder,
                 const MatchSettings::HolderValues& values, const MatchSettings& settings) {
    auto* slots = object.AddComponent<HolderSlots>();
    slots->holder = &holder;
    // Half the height of a tile at held scale plus the plate: a tile 1 high gives 0.3 + 0.04 =
    // 0.34.
    slots->drop = settings.tile.size.y * kHeldScale / 2 + kPlateThickness;
    auto material = std::make_shared<Material>(values.id + " Slot", values.slotColor);
    // At least one per line, so that the division below cannot be by zero.
    const int line = std::max(1, values.lineCapacity);
    // Rounds up to full rows: capacity 7 with 3 per line gives 3 rows and 9 plates, two more than
    // the holder takes.
    const int rows = (values.capacity + line - 1) / line;
    for (int i = 0; i < rows * line; ++i) {
        GameObject* plate = scene.CreateObject(values.id + " slot " + std::to_string(i), &object);
        // Plates get a size but no position here; their transforms go to HolderSlots in index
        // order, row after row.
        plate->GetTransform().SetLocalScale({values.slotSize, kPlateThickness, values.slotSize});
        plate->AddComponent<MeshRenderer>(material);
        slots->plates.push_back(&plate->GetTransform());
    }
}
}  // namespace

void CreateHolders(Scene& scene, const MatchSettings& settings, Parts& parts) {
    for (const MatchSettings::HolderValues& values : settings.holders) {
        GameObject* object = scene.CreateObject(values.id);
        GameObject* center = scene.CreateObject(values.id + " center", object);
        // Sets a world position on the child, while the holder object itself is left where it was
        // created.
        center->GetTransform().SetPosition(values.center);
        auto* holder = object->AddComponent<Holder>();
        holder->id = values.id;
        holder->capacity = values.capacity;
        holder->lineCapacity = values.lineCapacity;
        holder->horizontalDistance = values.horizontalDistance;
        holder->verticalDistance = values.verticalDistance;
        holder->center = &center->GetTransform();
        CreateSlots(scene, *object, *holder, values, settings);
        // Parts has room for two holders, found by these exact IDs. A holder with another ID is
        // built but not reported, and a missing one leaves its pointer as Parts set it up.
        if (values.id == "player holder")
            parts.playerHolder = holder;
        if (values.id == "ai holder")
            parts.aiHolder = holder;
    }
}

namespace {
void RegisterTile(Scene& scene, const MatchSettings& settings, SpriteRegistry* sprites,
                  std::optional<ScoringSettings> scoring) {
    // A copy, because the registered function keeps it and runs long after this call, when the
    // settings may be gone.
    const MatchSettings::TileValues values = settings.tile;
    // Measured once at registration, so pictures loaded later do not change the scale.
    const float faceScale = TileFaceScale(values, sprites);
    // One material for every tile until a tile tints its own copy.
    auto bodyMaterial = std::make_shared<Material>("Tile Body", values.bodyColor);
    scene.RegisterTemplate(settings.generator.sample,
                           [values, faceScale, bodyMaterial, scoring](Scene& s) {
                               GameObject* tile = BuildTile(s, values, faceScale, bodyMaterial);
                               // Without scoring the tile has its body and physics but no
                               // controllers; the overload that takes only MatchSettings registers
                               // this plainer tile.
                               if (scoring)
                                   AddTileControllers(*tile, *scoring);
                               return tile;
                           });
}
}  // namespace

void RegisterTileTemplate(Scene& scene, const Content& content, SpriteRegistry* sprites) {
    RegisterTile(scene, content.settings, sprites, content.scoring);
}

void RegisterTileTemplate(Scene& scene, const MatchSettings& settings, SpriteRegistry* sprites) {
    RegisterTile(scene, settings, sprites, std::nullopt);
}

Generator* CreateGenerator(Scene& scene, const Content& content, Ground& box,
                           const Services& services) {
    const auto& values = content.settings.generator;
    GameObject* boxObject = &box.Object();
    // The two corners of the drop area are children of the box, so the area follows when the box
    // moves or turns.
    GameObject* min = scene.CreateObject("Drop Min", boxObject);
    min->GetTransform().SetLocalPosition(values.min);
    GameObject* max = scene.CreateObject("Drop Max", boxObject);
    max->GetTransform().SetLocalPosition(values.max);

    auto* generator = scene.CreateObject("Generator")->AddComponent<Generator>();
    generator->levelMinBoarder = &min->GetTransform();
    generator->levelMaxBoarder = &max->GetTransform();
    // A pointer into content, not a copy.
    generator->levels = &content.levels;
    generator->notepad = services.levelNotepad;
    generator->settings = services.settings;
    // Must be the name RegisterTile used for the template; both take it from the same setting.
    generator->sample = values.sample;
    generator->tutorial = values.tutorial;
    return generator;
}

Parts Build(Scene& scene, const Content& content, const Services& services) {
    Parts parts;
    parts.camera = CreateMainCamera(scene, content.settings);
    CreateTouchInput(scene, content.settings, parts);
    parts.box = CreatePlayBox(scene, content.settings);
    CreateHolders(scene, content.settings, parts);
    // Registered before the generator exists, so the template is there by the time a tile is first
    // asked for.
    RegisterTileTemplate(scene, content, services.sprites);
    parts.generator = CreateGenerator(scene, content, *parts.box, services);
    return parts;
}

}  // namespace tuvelo::MatchAssembly
