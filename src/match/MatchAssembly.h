#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "match/field/LevelContent.h"
#include "match/field/MatchSettings.h"
#include "match/players/ScoringContent.h"
#include "platform/content/ContentFile.h"

namespace tuvelo {

class Camera;
class GameObject;
class Material;
class MeshRenderer;
class ClickDetector;
class Generator;
class Ground;
class Holder;
class InputHandler;
class Notepad;
class Scene;
class SettingsStore;
class SpriteRegistry;
class TouchController;

/// The match part of the scene assembly: builder functions that make the match's objects from
/// `content/match.json` and `content/levels.json`. The scene assembly calls them inside its
/// `Scene::Build`, in this order, which is the activation order and with it the order in which
/// each part hears a state change:
///
/// 1. `CreateMainCamera`: the touch controller takes its camera when it is created, and every
///    tile takes the main camera's transform when it is activated.
/// 2. `CreateTouchInput`: touch controller, click detector, input handler. They only read
///    input, so their place among the rest is free, as long as the camera stands before them.
/// 3. `CreatePlayBox` (with its `Ground`): before the generator. The generator enters TUTORIAL
///    from inside LOAD; a ground heard after it would get the outer LOAD last and undo the
///    tutorial pose.
/// 4. `CreateHolders`: before the generator, so both holders are registered and emptied by LOAD
///    before the field or the tutorial can put a tile into one.
/// 5. `RegisterTileTemplate`: any time before the first LOAD (the game manager's first frame).
/// 6. `CreateGenerator`: after every other LOAD listener that resets the match (holders, scores,
///    towers) and after the screen switcher, since from inside LOAD it changes to MAIN_MENU (or
///    TUTORIAL) and the listeners after it hear LOAD only after that nested change; and before
///    the rating check, which must see the MAIN_MENU it enters.
///
/// `Build` runs the six in that order for a scene with nothing between them (tests, tools).
namespace MatchAssembly {

/// What the match reads from the content folder; lives as long as the scene.
struct Content {
    MatchSettings settings;
    LevelContent levels;
    /// The tiles' motion and looks come from here.
    ScoringSettings scoring;
};
/// match.json, levels.json and scoring.json, or none when one is broken (the loader logged
/// what and where). The physics layers must be defined first (`PhysicsSettings::Apply`):
/// match.json names them.
std::optional<Content> LoadContent(const std::filesystem::path& root = DefaultContentDir());

/// How many tiles the play box takes in a heap that stays below both holders.
int BoxCapacity(const MatchSettings& settings);
/// Whether every level's tiles fit in the box; logs the first level that does not.
bool CheckLevelsFit(const MatchSettings& settings, const LevelContent& levels);
/// Whether every tile ID of the levels has its letter picture (a readable PNG) in the tiles'
/// folder; logs the first one that has none, naming the picture and the tile.
bool CheckTilePictures(const MatchSettings& settings, const LevelContent& levels,
                       SpriteRegistry& sprites);

/// Not owned; they outlive the scene.
struct Services {
    /// The notepad that holds "level".
    const Notepad* levelNotepad = nullptr;
    /// Where "tutorial completed" is kept.
    SettingsStore* settings = nullptr;
    /// Measures the face pictures, so a picture fills its share of the face; none: 1 unit.
    SpriteRegistry* sprites = nullptr;
};

struct Parts {
    Camera* camera = nullptr;
    TouchController* touch = nullptr;
    ClickDetector* click = nullptr;
    InputHandler* input = nullptr;
    Ground* box = nullptr;
    Holder* playerHolder = nullptr;
    Holder* aiHolder = nullptr;
    Generator* generator = nullptr;
};

/// Tagged as `settings.camera.tag` ("MainCamera").
Camera* CreateMainCamera(Scene& scene, const MatchSettings& settings);
void CreateTouchInput(Scene& scene, const MatchSettings& settings, Parts& parts);
/// The floor, walls and lid: static box colliders on the box layer, under the object that
/// carries `Ground`. Only the floor and the walls' low rim are drawn.
Ground* CreatePlayBox(Scene& scene, const MatchSettings& settings);
void CreateHolders(Scene& scene, const MatchSettings& settings, Parts& parts);
/// The tile, under the generator's template name: a box body on "Tile" with its rigid body and
/// collider on the tile's own object, a "Container" child whose first child is the
/// sub-container, the body's mesh (material "_Color") and a picture on each of its six faces below
/// it, and its motion and looks. Invisible at creation: scale 0, no gravity.
void RegisterTileTemplate(Scene& scene, const Content& content, SpriteRegistry* sprites = nullptr);
/// The same tile without its motion and looks, so it never appears by itself: for tests of the
/// tile alone.
void RegisterTileTemplate(Scene& scene, const MatchSettings& settings,
                          SpriteRegistry* sprites = nullptr);
/// The face scale at which a picture of the tile's folder covers `pictureScale` of a face.
float TileFaceScale(const MatchSettings::TileValues& tile, SpriteRegistry* sprites);
/// What every tile carries below its root (field and tutorial tiles alike): the box collider,
/// the "Container" child with its sub-container, the body mesh (material "_Color") and a
/// picture on each of the six faces. Answers the body's renderer.
MeshRenderer* BuildTileBody(Scene& scene, GameObject& root, const MatchSettings::TileValues& values,
                            float faceScale, const std::shared_ptr<Material>& bodyMaterial);

/// The drop box's corners are children of the play box.
Generator* CreateGenerator(Scene& scene, const Content& content, Ground& box,
                           const Services& services);

/// All six, in the order above.
Parts Build(Scene& scene, const Content& content, const Services& services);

}  // namespace MatchAssembly

}  // namespace tuvelo
