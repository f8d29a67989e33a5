#pragma once

#include <string>
#include <vector>

#include "core/lists/IDSpriteList.h"
#include "match/towers/TowerContent.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

class BoardCamera;
class Camera;
class GameObject;
class Message;
struct NotepadAssets;
class PersonalTowerText;
class Scene;
class SpriteRegistry;
class Tower;
class TowerBlock;
class TowerCamera;
class TowerGrowth;
class TowerText;
class TowerViewController;

/// The scene objects of the towers, built from `content/towers.json`. The scene assembly
/// creates them in this order, inside its `Scene::Build`:
/// 1. `RegisterTowerBlockTemplate` (the towers fill their ring from it when they are created);
/// 2. `CreateTowerCamera` (blocks look it up when they first wake);
/// 3. `CreateTower` for every tower of the content, the human's first, after the game manager,
///    the notepads and the audio manager exist;
/// 4. `CreateTowerLabels` (they read their towers and the tower camera);
/// 5. `CreateTowerView` (it switches the tower camera);
/// 6. `AddBoardCamera` on the main camera's object, once that camera exists;
/// 7. `CreateTowerGrowth`, anywhere after the towers.
namespace TowerBuilders {

inline constexpr const char* kBlockTemplate = "tower block";

/// Registers the template of a tower block (an inactive box with a body and a collider on the
/// block layer) and builds the sample block the ring starts with.
TowerBlock* RegisterTowerBlockTemplate(Scene& scene, const TowerBlockSettings& settings);

/// A tower and the static slab it stands on. Notepads are looked up by the IDs of `settings`
/// (none, logged, for an unknown ID).
Tower* CreateTower(Scene& scene, const TowerSettings& settings, TowerBlock* sample,
                   const NotepadAssets& notepads);

/// The camera that looks at the towers; it draws only during the tower view.
TowerCamera* CreateTowerCamera(Scene& scene, const TowerCameraSettings& settings);

/// The opponent's names with their pictures, from the sprite registry (a missing picture is
/// logged and leaves the name without one). Lives as long as the labels that read it.
IDSpriteList MakeNamesList(const TowerLabelSettings& settings, SpriteRegistry& sprites);

struct TowerLabels {
    PersonalTowerText* human = nullptr;
    TowerText* opponent = nullptr;
};
/// Both labels, with their widgets on a canvas of their own. `names` is not owned.
TowerLabels CreateTowerLabels(Scene& scene, const TowerLabelSettings& settings, Tower* human,
                              Tower* opponent, TowerCamera* towerCamera, IDSpriteList* names);

/// The tower view: its text, its controller, and the switch that shows the tower camera
/// while the view lasts.
TowerViewController* CreateTowerView(Scene& scene, const std::string& text,
                                     TowerCamera* towerCamera);

/// Adds the board shake to the main camera's object.
BoardCamera* AddBoardCamera(GameObject& mainCamera, const BoardCameraSettings& settings);

/// The binding that grows each player's tower by the tiles of every word it submits.
TowerGrowth* CreateTowerGrowth(Scene& scene, int blocksPerTile);

}  // namespace TowerBuilders

/// Scene binding of the tower view: `Enter` shows the tower camera and enters the view; the
/// controller's "change to play view" hides the camera again. Bind a control to `Enter`.
class TowerViewSwitch : public Component {
public:
    TowerViewController* controller = nullptr;
    Camera* towerCamera = nullptr;

    void Enter();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleNews(const Message& message);

    Subscriptions _subs;
};

}  // namespace tuvelo
