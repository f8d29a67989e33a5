/*
 * Turns the tutorial's checked content into live scene objects. BuildTutorial lays out the
 * overlay, hands the script its widgets, wires the submit button and then builds the tiles list by
 * list, in the order the content gives them. RegisterTutorialTemplate wraps that same call in a
 * template, so a tutorial can be made on demand from copied values. CreateTutorialHelp stands
 * apart and builds the guide of the first real match from its own layout. Settings, sprite
 * registry and notepad are handed through as plain pointers and stay with their owners.
 */
#include "match/tutorial/TutorialAssembly.h"

#include <algorithm>
#include <memory>
#include <string>

#include "match/MatchAssembly.h"
#include "match/motion/TileAppearanceController.h"
#include "match/motion/TileControllers.h"
#include "match/submission/SubmitButton.h"
#include "match/tiles/Tile.h"
#include "match/tutorial/MatchTutorial.h"
#include "match/tutorial/TutorialExecutor.h"
#include "match/tutorial/TutorialHelpTriggers.h"
#include "match/tutorial/TutorialRemover.h"
#include "match/tutorial/TutorialTile.h"
#include "match/tutorial/TutorialTileTransformController.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sprites/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace tuvelo::TutorialAssembly {
namespace {

/// The same body as a field tile (box on "Tile", "Container" and sub-container, mesh, a picture
/// on each broad face), with the tutorial's tile and motion; it floats, so it is kinematic.
TutorialTile* BuildTile(Scene& scene, GameObject& parent,
                        const TutorialContent::TileSpec& layoutSpec, const std::string& name,
                        const MatchSettings::TileValues& values, const ScoringSettings& scoring,
                        float faceScale, const std::shared_ptr<Material>& bodyMaterial) {
    GameObject* root = scene.CreateObject(name, &parent);
    root->SetLayer(Layers::NameToLayer(Tile::kTileLayer));
    root->GetTransform().SetPosition(layoutSpec.position);
    root->GetTransform().SetEulerAngles({0, layoutSpec.yaw, 0});
    // A new tile has no size, so it can't be seen until something raises its scale; placing it
    // here does not show it.
    root->GetTransform().SetLocalScale(Vector3::Zero());
    auto* tile = root->AddComponent<TutorialTile>();
    tile->cycleDuration = values.cycleDuration;
    auto* body = root->AddComponent<Rigidbody>();
    body->mass = values.mass;
    body->isKinematic = true;
    body->useGravity = false;
    auto* renderer = MatchAssembly::BuildTileBody(scene, *root, values, faceScale, bodyMaterial);

    auto* motion = root->AddComponent<TutorialTileTransformController>();
    Apply(*motion, scoring.motion);
    auto* looks = root->AddComponent<TileAppearanceController>();
    Apply(*looks, scoring.looks);
    looks->renderer = renderer;
    renderer->GetMaterial().SetColor(Material::kColor, scoring.looks.deselectColor);
    // The same two components stay reachable through the tile, motion first and looks second; both
    // already hold their scoring values when the ID is set up on the next line.
    tile->controllers = {motion, looks};
    tile->SetupTile(layoutSpec.id);
    return tile;
}

// Looks a widget up by its path below the layout's root and returns the component of type T on it.
// The content reader checks that the names exist, not which components the widgets carry, so a
// caller that dereferences the result has to test it first, as WireSubmitButton does with the
// button.
template <typename T>
T* Widget(const UiLayout& layout, std::string_view path) {
    return layout.Get<T>(path);
}

// Adds the submit logic to the overlay's button widget and connects the taps to it. The plate
// image and the button come from one path, the label from the widget below it. Without the button
// widget nothing is added and the result is null.
SubmitButton* WireSubmitButton(const UiLayout& overlay, const TutorialContent& content) {
    GameObject* object = overlay.Find(TutorialContent::kSubmitButton);
    if (object == nullptr)
        return nullptr;
    auto* submit = object->AddComponent<SubmitButton>();
    submit->button = Widget<Button>(overlay, TutorialContent::kSubmitButton);
    submit->buttonImage = Widget<Image>(overlay, TutorialContent::kSubmitButton);
    submit->persianText = Widget<Image>(overlay, TutorialContent::kSubmitLabel);
    submit->enableColor = content.submit.enableColor;
    submit->disableColor = content.submit.disableColor;
    submit->labelEnableColor = content.submit.labelEnableColor;
    submit->labelDisableColor = content.submit.labelDisableColor;
    submit->holderID = content.submit.holderID;
    // The colours and holder ID are set either way; without a Button component there is just
    // nothing to tap. The two listeners split the taps: one on the enabled button submits the
    // word, one on the disabled button goes to the refusal. Both keep a plain pointer to the
    // component, which sits on the same object as the button.
    if (submit->button != nullptr) {
        // Dark until the word check says the holder spells a word, as on the play screen.
        submit->button->interactable = false;
        submit->button->onClick.AddListener([submit] { submit->Submit(); });
        submit->button->onDisabledClick.AddListener([submit] { submit->RefuseTap(); });
    }
    return submit;
}

}  // namespace

// Builds one complete tutorial and returns its script component. The overlay has to come first,
// because the script's widgets, the submit button and each list's panel place are looked up in it.
MatchTutorial* BuildTutorial(Scene& scene, const TutorialContent& content,
                             const MatchSettings& match, const ScoringSettings& scoring,
                             const Services& services) {
    // It has a name so that it lasts until the return; an unnamed temporary would end on this
    // line, before the first object is created.
    Scene::Build build(scene);
    GameObject* root = scene.CreateObject("Tutorial");
    GameObject* tilesObject = scene.CreateObject("Tiles", root);
    const UiLayout overlay = BuildUiLayout(scene, root, content.layout);

    auto* tutorial = root->AddComponent<MatchTutorial>();
    tutorial->settings = services.settings;
    tutorial->messageList = content.messages;
    tutorial->handImage = Widget<Image>(overlay, TutorialContent::kHand);
    tutorial->messageContainer = Widget<RectTransform>(overlay, TutorialContent::kPanel);
    tutorial->submitButtonCanvasGroup = Widget<CanvasGroup>(overlay, TutorialContent::kSubmitGroup);
    tutorial->handSubmitPlace = Widget<RectTransform>(overlay, TutorialContent::kSubmitPlace);
    WireSubmitButton(overlay, content);

    // One material for every tutorial tile until a tile tints its own copy.
    auto bodyMaterial = std::make_shared<Material>("Tutorial Tile Body", match.tile.bodyColor);
    // Worked out once from the tile values and the sprites, then shared, so pictures in all four
    // lists are scaled alike.
    const float faceScale = MatchAssembly::TileFaceScale(match.tile, services.sprites);
    // The position in the content becomes the position in tileLists, and the script picks its
    // lists by fixed index. Skipping or reordering an entry here would give the hand, the player
    // or the opponent the wrong word.
    for (std::size_t i = 0; i < content.tileLists.size(); ++i) {
        const TutorialContent::TileListSpec& layoutSpec = content.tileLists[i];
        MatchTutorial::TileList list;
        list.position = Widget<RectTransform>(overlay, layoutSpec.panelPlace);
        for (std::size_t t = 0; t < layoutSpec.tiles.size(); ++t) {
            // List and place make the name unique even when a letter repeats: the first tile of
            // list 2 with ID "a" becomes "Tutorial Tile a, list 2, 0".
            const std::string name = "Tutorial Tile " + layoutSpec.tiles[t].id + ", list " +
                                     std::to_string(i) + ", " + std::to_string(t);
            list.list.push_back(BuildTile(scene, *tilesObject, layoutSpec.tiles[t], name,
                                          match.tile, scoring, faceScale, bodyMaterial));
        }
        tutorial->tileLists.push_back(std::move(list));
    }
    root->AddComponent<TutorialRemover>();
    return tutorial;
}

void RegisterTutorialTemplate(Scene& scene, const TutorialContent& content,
                              const MatchSettings& match, const ScoringSettings& scoring,
                              const Services& services) {
    // Captured by value, since the caller's references may be gone when the template runs. For
    // services that copies just the two pointers, so all tutorials made from it write to the same
    // settings. Each run builds a new tree and returns its root, the object that carries the
    // script.
    scene.RegisterTemplate(match.generator.tutorial, [content, match, scoring, services](Scene& s) {
        return &BuildTutorial(s, content, match, scoring, services)->Object();
    });
}

// Builds the guide's layout and puts both of its components on the layout's root. The result is
// null when the layout could not be built, so callers must check it. The content is read during
// the call and not kept.
TutorialExecutor* CreateTutorialHelp(Scene& scene, GameObject* parent,
                                     const TutorialContent& content, Notepad* notepad) {
    Scene::Build build(scene);
    const UiLayout layout = BuildUiLayout(scene, parent, content.help.layout);
    if (!layout.IsValid())
        return nullptr;
    const TutorialContent::HelpValues& values = content.help;
    auto* executor = layout.Root()->AddComponent<TutorialExecutor>();
    executor->notepad = notepad;
    executor->background = Widget<Image>(layout, TutorialContent::kBackground);
    // Pointers to the executor's four fields, so one loop can fill them: index 0 writes help1 from
    // "Help 1", index 3 writes help4 from "Help 4". The order here must match that of kHelpImages.
    Image** helps[] = {&executor->help1, &executor->help2, &executor->help3, &executor->help4};
    for (std::size_t i = 0; i < 4; ++i)
        *helps[i] = Widget<Image>(layout, TutorialContent::kHelpImages[i]);
    executor->disableColor = values.disableColor;
    executor->enableColor = values.enableColor;
    executor->enableBlackTransparentColor = values.enableBlackTransparentColor;
    executor->duration = values.duration;
    // Gets the executor made above together with the holder whose words count for the guide, so it
    // must be added after the executor.
    auto* triggers = layout.Root()->AddComponent<TutorialHelpTriggers>();
    triggers->executor = executor;
    triggers->holderID = values.holderID;
    return executor;
}

}  // namespace tuvelo::TutorialAssembly
