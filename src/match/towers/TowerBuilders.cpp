/*
 * Assembles the towers' scene objects from settings: the block template and its sample, the towers
 * with their slabs, the cameras, the labels and the tower view. Each builder creates objects,
 * copies settings into components and returns a pointer that later builders take as input, so the
 * sample goes into the towers, and the towers and tower camera go into the labels. Absent layers,
 * notepads and pictures are logged and the building goes on. At run time `TowerViewSwitch` turns
 * the tower camera on when the view is entered and off when a broadcast announces the return to
 * play.
 */
#include "match/towers/TowerBuilders.h"

#include <memory>

#include "core/BroadCast.h"
#include "core/notepad/NotepadLoader.h"
#include "match/towers/BoardCamera.h"
#include "match/towers/Tower.h"
#include "match/towers/TowerBlock.h"
#include "match/towers/TowerCamera.h"
#include "match/towers/TowerGrowth.h"
#include "match/towers/TowerText.h"
#include "match/towers/TowerViewController.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sprites/SpriteRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tuvelo {

namespace {

// Sizes the vertices instead of the transform, which leaves a block's scale free for growing and
// melting, with 1 as full size. A vertex at x 0.5 with a size of 2 moves to x 1.
Mesh ScaledBox(Vector3 size) {
    Mesh mesh = Mesh::Box();
    for (Vector3& v : mesh.vertices)
        v = Vector3::Scale(v, size);
    return mesh;
}

// An unknown layer name costs only a log entry: the object is still built, on the default layer.
int LayerOf(const std::string& name) {
    const int layer = Layers::NameToLayer(name);
    if (layer < 0)
        Log::Error("towers: no physics layer named '" + name + "'");
    return layer < 0 ? Layers::kDefault : layer;
}

// `tower` serves only the log text. The result may be null, and `CreateTower` stores it in the
// tower as it is.
Notepad* FindNotepad(const NotepadAssets& notepads, const std::string& id,
                     const std::string& tower) {
    Notepad* notepad = notepads.FindNotepad(id);
    if (notepad == nullptr)
        Log::Error("Tower '" + tower + "': no notepad '" + id + "'");
    return notepad;
}

// Sets only the size; anchors, pivot and position are left to the caller.
RectTransform* AddWidget(Scene& scene, const std::string& name, GameObject* parent, Vector2 size) {
    GameObject* object = scene.CreateObject(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->sizeDelta = size;
    return rect;
}

// Gives one unwrapped bold line; a caller that wants another style changes the returned widget, as
// the opponent's state line does.
Text* AddText(RectTransform& rect, const std::string& text, float fontSize) {
    auto* widget = rect.Object().AddComponent<Text>();
    widget->text = text;
    widget->fontSize = fontSize;
    widget->bold = true;
    widget->wrap = false;
    return widget;
}

// The labels use order 1 and the tower view 2, which puts the view's text above the labels where
// they overlap.
GameObject* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject* object = scene.CreateObject(name);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    object->AddComponent<RectTransform>()->Stretch();
    return object;
}

/// A label's widgets: a rounded plate with the name text and, for the opponent, the name's
/// picture at its left. The pivot is at the bottom, so the plate sits on the tower's top.
RectTransform* CreateLabelView(Scene& scene, GameObject* canvas, const std::string& name,
                               const TowerLabelSettings& settings, Text** text, Image** picture) {
    RectTransform* view = AddWidget(scene, name, canvas, settings.size);
    // Both anchors sit at the canvas's lower left corner, so the label's position is measured from
    // there and its size stays fixed.
    view->anchorMin = view->anchorMax = {0, 0};
    view->pivot = {0.5f, 0};
    auto* plate = view->Object().AddComponent<Image>();
    plate->color = Color(0, 0, 0, 0.45f);
    // Half the height as radius turns the short sides into half circles: a plate 40 high gets a
    // radius of 20.
    plate->cornerRadius = settings.size.y / 2;
    // The plate must not catch touches meant for what lies under it.
    plate->raycastTarget = false;
    RectTransform* label = AddWidget(scene, "Text", &view->Object(), {});
    label->Stretch();
    *text = AddText(*label, "", settings.fontSize);
    // The human's label passes null here and gets no picture widget; `text`, in contrast, must
    // always point to a valid place.
    if (picture != nullptr) {
        RectTransform* icon = AddWidget(scene, "Picture", &view->Object(), settings.pictureSize);
        // The picture hangs outside the plate: its right edge, where the pivot is, lies 4 units
        // left of the plate's left edge, centred on its height.
        icon->anchorMin = icon->anchorMax = {0, 0.5f};
        icon->pivot = {1, 0.5f};
        icon->anchoredPosition = {-4, 0};
        *picture = icon->Object().AddComponent<Image>();
        (*picture)->preserveAspect = true;
        (*picture)->raycastTarget = false;
    }
    return view;
}

}  // namespace

namespace TowerBuilders {

TowerBlock* RegisterTowerBlockTemplate(Scene& scene, const TowerBlockSettings& settings) {
    // Looked up once, outside the template, so that a missing layer is logged once and not for
    // each of the thousands of copies.
    const int layer = LayerOf(settings.layer);
    // Settings and layer are captured by value because the template is run again long after this
    // call has returned.
    scene.RegisterTemplate(kBlockTemplate, [settings, layer](Scene& s) {
        GameObject* block = s.CreateObject("Tower Block");
        // Inactive until a tower takes it from the ring: nothing of it runs before.
        block->SetActive(false);
        block->SetLayer(layer);
        block->GetTransform().SetLocalScale(Vector3::Zero());
        auto* renderer = block->AddComponent<MeshRenderer>();
        renderer->mesh = ScaledBox(settings.size);
        // Each block paints its tower's colour: its own material is made with it, so that a
        // long session which comes round to every block of the ring does not grow with them.
        renderer->GetMaterial();
        auto* body = block->AddComponent<Rigidbody>();
        body->mass = settings.mass;
        // Gravity stays off until `TowerBlock` has finished growing and turns it on, so a block
        // does not drop while it appears.
        body->useGravity = false;
        // A block only sinks as those under it melt: it cannot slide or tip off its tower.
        body->constraints = RigidbodyConstraints::FreezePositionX |
                            RigidbodyConstraints::FreezePositionZ |
                            RigidbodyConstraints::FreezeRotation;
        auto* collider = block->AddComponent<BoxCollider>();
        // The collider has the same size as the mesh, and both follow the transform's scale as the
        // block melts.
        collider->size = settings.size;
        collider->material.friction = settings.friction;
        collider->material.bounciness = settings.bounciness;
        // Added after the renderer and the body, which its `Awake` looks up on this same object.
        block->AddComponent<TowerBlock>();
        return block;
    });
    // The sample comes from the template itself, so it is built just like the copies; it is null
    // if instantiation fails.
    GameObject* sample = scene.Instantiate(kBlockTemplate);
    return sample != nullptr ? sample->GetComponent<TowerBlock>() : nullptr;
}

Tower* CreateTower(Scene& scene, const TowerSettings& settings, TowerBlock* sample,
                   const NotepadAssets& notepads) {
    GameObject* base = scene.CreateObject(settings.id + " Base");
    base->SetLayer(LayerOf("Tower"));
    // Places the slab's top half a step above the tower's position. With position y 0, slab height
    // 2 and step 1 its centre is at -0.5 and its top at 0.5, just where a block one unit high and
    // centred at y 1 has its underside.
    base->GetTransform().SetPosition(
        settings.position - Vector3(0, settings.baseSize.y / 2 - settings.offset.y / 2, 0));
    base->AddComponent<BoxCollider>()->size = settings.baseSize;
    auto* renderer = base->AddComponent<MeshRenderer>();
    renderer->mesh = ScaledBox(settings.baseSize);
    renderer->GetMaterial().SetColor(Color(0.32f, 0.34f, 0.4f, 1));

    GameObject* object = scene.CreateObject(settings.id + " Tower");
    object->GetTransform().SetPosition(settings.position);
    auto* tower = object->AddComponent<Tower>();
    tower->id = settings.id;
    tower->meltingDurationKey = settings.meltingDurationKey;
    tower->meltingMinScaleKey = settings.meltingMinScaleKey;
    tower->offset = settings.offset;
    tower->sample = sample;
    tower->sampleTemplate = kBlockTemplate;
    tower->meltDuration = settings.meltDuration;
    tower->notepad = FindNotepad(notepads, settings.notepad, settings.id);
    tower->mainNotepad = FindNotepad(notepads, settings.mainNotepad, settings.id);
    tower->colors = settings.colors;
    tower->calculateTowerHeight = settings.calculateTowerHeight;
    return tower;
}

TowerCamera* CreateTowerCamera(Scene& scene, const TowerCameraSettings& settings) {
    GameObject* object = scene.CreateObject("Tower Camera");
    object->GetTransform().SetPosition(settings.position);
    object->GetTransform().SetEulerAngles(settings.rotation);
    auto* camera = object->AddComponent<Camera>();
    camera->fieldOfView = settings.fieldOfView;
    camera->depth = settings.depth;
    camera->backgroundColor = settings.background;
    // Starts switched off so that it does not draw over the play view; `TowerViewSwitch::Enter`
    // switches it on.
    camera->SetEnabled(false);
    // Shares the object with the `Camera`, which the label and view builders rely on when they
    // fetch it through `GetComponent`.
    auto* towerCamera = object->AddComponent<TowerCamera>();
    towerCamera->zPositionOffsetRange = settings.zPositionOffsetRange;
    towerCamera->yPositionOffsetRange = settings.yPositionOffsetRange;
    towerCamera->xRotationRange = settings.xRotationRange;
    towerCamera->yMoveRange = settings.yMoveRange;
    return towerCamera;
}

IDSpriteList MakeNamesList(const TowerLabelSettings& settings, SpriteRegistry& sprites) {
    IDSpriteList names("tower names");
    for (const TowerLabelName& name : settings.names) {
        auto picture = sprites.Find(name.pictureFolder, name.pictureName);
        if (picture == nullptr) {
            Log::Error("towers: no picture '" + name.pictureFolder + "/" + name.pictureName +
                       "' for the name '" + name.id + "'");
        }
        // The name is added even when its picture is null, so a missing image does not shorten the
        // list. The pointer is moved from, so the null check has to come before this.
        names.Add(IDSprite(name.id, std::move(picture)));
    }
    // Called by hand, once all names are in the list.
    names.OnEnable();
    return names;
}

TowerLabels CreateTowerLabels(Scene& scene, const TowerLabelSettings& settings, Tower* human,
                              Tower* opponent, TowerCamera* towerCamera, IDSpriteList* names) {
    // Without a tower camera both labels are still built, with a null camera.
    Camera* camera =
        towerCamera != nullptr ? towerCamera->Object().GetComponent<Camera>() : nullptr;
    GameObject* canvas = CreateCanvas(scene, "Tower Labels", 1);
    TowerLabels labels;

    Text* humanText = nullptr;
    RectTransform* humanView =
        CreateLabelView(scene, canvas, "You Label", settings, &humanText, nullptr);
    humanText->text = settings.personalText;
    GameObject* humanObject = scene.CreateObject("Personal Tower Text");
    // The position is copied once, at creation; with no tower the object stays where the scene
    // creates it.
    if (human != nullptr)
        humanObject->GetTransform().SetPosition(human->GetTransform().Position());
    labels.human = humanObject->AddComponent<PersonalTowerText>();
    labels.human->tower = human;
    labels.human->camera = camera;
    labels.human->text = humanText;
    labels.human->view = humanView;

    Text* opponentText = nullptr;
    Image* picture = nullptr;
    RectTransform* opponentView =
        CreateLabelView(scene, canvas, "Opponent Label", settings, &opponentText, &picture);
    GameObject* opponentObject = scene.CreateObject("Tower Text");
    if (opponent != nullptr) {
        opponentObject->GetTransform().SetPosition(opponent->GetTransform().Position());
    }
    labels.opponent = opponentObject->AddComponent<TowerText>();
    labels.opponent->tower = opponent;
    labels.opponent->camera = camera;
    labels.opponent->text = opponentText;
    labels.opponent->view = opponentView;
    labels.opponent->namesList = names;
    labels.opponent->persianTextPlace = picture;
    // What the opponent is doing, in small type under its name.
    RectTransform* state = AddWidget(scene, "State", &opponentView->Object(),
                                     {settings.size.x, settings.fontSize * 0.8f});
    // Anchored at the plate's bottom centre with the pivot at its own top, so the line hangs
    // directly below the plate. With a font size of 30 it is 24 high and its text is 18.
    state->anchorMin = state->anchorMax = {0.5f, 0};
    state->pivot = {0.5f, 1};
    labels.opponent->stateText = AddText(*state, "", settings.fontSize * 0.6f);
    labels.opponent->stateText->bold = false;
    return labels;
}

TowerViewController* CreateTowerView(Scene& scene, const std::string& text,
                                     TowerCamera* towerCamera) {
    GameObject* canvas = CreateCanvas(scene, "Tower View", 2);
    RectTransform* rect = AddWidget(scene, "Tower View Text", canvas, {480, 56});
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->pivot = {0.5f, 0};
    rect->anchoredPosition = {0, 150};  // above the play screen's bottom buttons
    AddText(*rect, text, 30);
    // Hidden from the start; the controller receives this object, not the text widget, as what it
    // shows.
    rect->Object().SetActive(false);

    GameObject* object = scene.CreateObject("Tower View Controller");
    auto* controller = object->AddComponent<TowerViewController>();
    controller->towerViewText = &rect->Object();
    // The switch gets the `Camera` itself, since it only enables and disables drawing.
    auto* viewSwitch = object->AddComponent<TowerViewSwitch>();
    viewSwitch->controller = controller;
    viewSwitch->towerCamera =
        towerCamera != nullptr ? towerCamera->Object().GetComponent<Camera>() : nullptr;
    return controller;
}

BoardCamera* AddBoardCamera(GameObject& mainCamera, const BoardCameraSettings& settings) {
    auto* board = mainCamera.AddComponent<BoardCamera>();
    board->duration = settings.duration;
    board->strength = settings.strength;
    board->vibrato = settings.vibrato;
    return board;
}

TowerGrowth* CreateTowerGrowth(Scene& scene, int blocksPerTile) {
    auto* growth = scene.CreateObject("Tower Growth")->AddComponent<TowerGrowth>();
    growth->blocksPerTile = blocksPerTile;
    return growth;
}

}  // namespace TowerBuilders

// The two pointers are checked separately: without a camera the view is still entered, and without
// a controller the camera is still shown.
void TowerViewSwitch::Enter() {
    if (towerCamera != nullptr)
        towerCamera->SetEnabled(true);
    if (controller != nullptr)
        controller->GotoTowerView();
}

void TowerViewSwitch::OnEnable() {
    _subs += BroadCast::Handle.Subscribe(this, &TowerViewSwitch::HandleNews);
}

// While disabled the switch hears no broadcasts, so a return to play announced then leaves the
// camera as it was.
void TowerViewSwitch::OnDisable() {
    _subs.Clear();
}

void TowerViewSwitch::HandleNews(const Message& message) {
    // Both strings must match the sender's exactly; a change of wording on one side alone would
    // leave the tower camera drawing after the view has ended.
    if (message.Title() == "tower view controller" &&
        message.Description() == "change to play view" && towerCamera != nullptr) {
        towerCamera->SetEnabled(false);
    }
}

}  // namespace tuvelo
