/*
 * Puts the gallery together from its content and its screen layout. BuildGalleryScreen loads and
 * checks both before it creates anything, then builds the world, adds the screen, and joins the
 * two through WireScreen and one waiting label per picture. Later the controller calls back
 * through showMessage and showReward, while the buttons act on GalleryUI. Order matters:
 * WireScreen needs g.world and g.layout filled, and the labels copy an element of that layout.
 */
#include "screens/gallery/GalleryScreen.h"

#include "core/notepad/Notepad.h"
#include "effects/rewards/GetCoinEffect.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/sprites/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/gallery/GalleryContent.h"
#include "progression/gallery/GallerySwipe.h"
#include "progression/gallery/GalleryUI.h"
#include "progression/gallery/Puzzle.h"
#include "progression/gallery/PuzzleController.h"
#include "screens/gallery/GalleryCaption.h"
#include "screens/menus/GeneralUIElements.h"
#include "screens/menus/NoteLabel.h"
#include "screens/menus/ScreenWiring.h"
#include "screens/switcher/SwitcherScreens.h"
#include "screens/switcher/UIController.h"

namespace tuvelo {
namespace {

using ScreenWiring::OnClick;

/// Where a picture's waiting count rides: above the picture's upper edge, in its own units
/// (its pieces wait below it).
constexpr Vector3 kWaitingOffset{0, 2.6f, 0};

/// The waiting count of one picture, made like the layout's "Waiting" label; the picture
/// shows and hides it.
Text* AddWaitingLabel(Scene& scene, const UiLayout& layout, Puzzle& picture) {
    // Relies on the check in BuildGalleryScreen that the layout has "Waiting"; call this only
    // after it.
    const auto* model = layout.Get<RectTransform>("Waiting");
    const Text* modelText = layout.Get<Text>("Waiting");
    GameObject* object = scene.CreateObject("Waiting " + picture.ID(), layout.Root());
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = model->sizeDelta;
    auto* label = object->AddComponent<Text>();
    label->fontSize = modelText->fontSize;
    label->color = modelText->color;
    label->bold = modelText->bold;
    label->wrap = false;
    auto* pin = object->AddComponent<WorldPin>();
    // The pin keeps a pointer to the picture's transform, so the picture has to exist for as long
    // as the pin updates.
    pin->target = &picture.GetTransform();
    pin->offset = kWaitingOffset;
    object->SetActive(false);
    picture.puzzleUnplacedCount = label;
    return label;
}

/// A finished picture's coins fly from the picture to the coin counter on screen, as a daily
/// reward's do.
void FlyReward(const Scene& scene, Vector3 from) {
    const GeneralUIElements* general = GeneralUIElements::Instance();
    GetCoinEffect* flight = GetCoinEffect::Instance();
    const Camera* camera = Camera::Main(scene);
    // CoinsTransform prefers a counter that is on screen now. Without a counter, a flight or a
    // camera only the animation is skipped; nothing is paid here.
    const RectTransform* counter = general != nullptr ? general->CoinsTransform() : nullptr;
    if (flight == nullptr || camera == nullptr || counter == nullptr)
        return;
    // Both ends become screen points. The picture's distance from the camera is dropped, and the
    // two ends share the same depth of 10.
    const Vector3 a = camera->WorldToScreenPoint(from);
    const Vector2 b = counter->ScreenCenter();
    flight->TrunOn({a.x, a.y, 10}, {b.x, b.y, 10});
}

void WireScreen(GalleryScreen& g, Notepad& notepad, SettingsStore* settings,
                const GalleryContent& content) {
    const UiLayout& l = g.layout;
    // The handlers below capture this pointer and not g, which is a local of BuildGalleryScreen
    // and is gone once that returns.
    GalleryUI* ui = g.ui = l.Root()->AddComponent<GalleryUI>();
    ui->controller = g.world.controller;
    ui->infoCenter = &notepad;
    ui->settings = settings;
    ui->next = l.Get<Button>("Browse/Next");
    ui->previous = l.Get<Button>("Browse/Previous");
    ui->puzzleTapTutorial = l.Find("Hints/Drag Hint");
    ui->tapTutorial = l.Find("Hints/Earn Hint");
    OnClick(l, "Header/Back", [ui] { ui->Back(); });
    OnClick(l, "Browse/Next", [ui] { ui->Next(); });
    OnClick(l, "Browse/Previous", [ui] { ui->Previous(); });
    // The swipe was built with the world, before this GalleryUI existed, so it gets its screen
    // only now.
    g.world.swipe->screen = ui;

    auto* coins = l.Find("Header/Coins/Value")->AddComponent<NoteLabel>();
    coins->notepad = &notepad;
    coins->key = "coins";
    coins->prefix = "\u25cf ";
    auto* caption = l.Find("Caption")->AddComponent<GalleryCaption>();
    caption->controller = g.world.controller;
    caption->text = l.Get<Text>("Caption");
    // GalleryCaption indexes titles by the controller's pointer, so the order of content.pictures
    // must be kept.
    for (const GalleryPictureContent& picture : content.pictures)
        caption->titles.push_back(picture.title);
    l.Find("Waiting")->SetActive(false);  // the model of the pictures' own labels
}

}  // namespace

std::optional<GalleryScreen> BuildGalleryScreen(Scene& scene, SwitcherScreens& screens,
                                                Notepad& notepad, SettingsStore* settings,
                                                SpriteRegistry& sprites,
                                                const std::vector<std::string>& reservedKeys,
                                                const std::filesystem::path& root) {
    const Result<GalleryContent> content = LoadGalleryContent(reservedKeys, root);
    if (!content)
        Log::Error(content.Error());
    // Loaded even when the content has failed, so that one run can report the faults of both.
    const auto layout = LoadUiLayout("gallery", &sprites, root);
    if (!content || !layout)
        return std::nullopt;
    // WireScreen and AddWaitingLabel look these names up without asking again, so an element they
    // start to use belongs in this list too.
    if (!ScreenWiring::CheckElements(
            *layout, {"Header/Back", "Header/Coins/Value", "Caption", "Waiting", "Browse/Previous",
                      "Browse/Next", "Hints/Drag Hint", "Hints/Earn Hint"}) ||
        screens.controller == nullptr || screens.canvas == nullptr) {
        return std::nullopt;
    }
    // Nothing has been added to the scene up to here, so the returns above leave it unchanged.
    Scene::Build build(scene);
    GalleryScreen g;
    g.world = GalleryAssembly::Build(scene, *content, {&notepad, settings, &sprites});
    UIController* switcher = screens.controller;
    // The pointer is copied, so the callback needs the switcher itself to stay alive but not the
    // screens struct.
    g.world.controller->showMessage = [switcher](const std::string& message,
                                                 std::function<void()> afterClose) {
        switcher->Error(message, std::move(afterClose));
    };
    // scene is captured by reference and must be alive whenever a reward is shown. The coin amount
    // is not used: the flight starts the same way for any reward.
    g.world.controller->showReward = [&scene](Vector3 from, int /*coins*/) {
        FlyReward(scene, from);
    };
    g.layout = ScreenWiring::AddScreen(scene, screens, AppState::GALLERY, *layout);
    WireScreen(g, notepad, settings, *content);
    // Runs after WireScreen has hidden the model. The labels take only its size and text style, so
    // its hidden state is not carried over.
    for (Puzzle* picture : g.world.pictures)
        AddWaitingLabel(scene, g.layout, *picture);
    return g;
}

}  // namespace tuvelo
