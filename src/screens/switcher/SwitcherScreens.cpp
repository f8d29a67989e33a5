/*
 * Turns JSON layouts and one tuning file into the switcher's working screens. BuildSwitcherScreens
 * reads every file, creates the controller, canvas and layouts, lets the Wire functions attach and
 * connect the components, and last registers the state screens with the controller. The pointers
 * collected in SwitcherScreens are how these steps share their results, so the controller and the
 * layouts must exist before any wiring. AddScreen does the same reading, building and registering
 * for one further screen, on the canvas and controller made earlier.
 */
#include "screens/switcher/SwitcherScreens.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "screens/switcher/CrossFade.h"
#include "screens/switcher/ErrorUI.h"
#include "screens/switcher/GDPRUI.h"
#include "screens/switcher/LoadScreenUI.h"
#include "screens/switcher/SettingsUI.h"
#include "screens/switcher/Toast.h"
#include "screens/switcher/UIAnimation.h"
#include "screens/switcher/UIController.h"

namespace tuvelo {
namespace {

constexpr const char* kTuningFile = "screens/tuning/switcher.json";

// Values passed from the tuning file to the wiring; ReadTuning hands them out only when the whole
// file was read without an error.
struct Tuning {
    Range speed{90, 420};
    float acceleration = 3;
    Color ringColor = Color::White();
    Color backgroundColor = Color::White();
    float popInDelay = 0.1f;
    float popInDuration = 0.6f;
};

// Reads all fields first and checks the reader once at the end, so a failed field yields no tuning
// at all rather than a half-filled one.
std::optional<Tuning> ReadTuning(const std::filesystem::path& root) {
    const ContentFile file = ContentFile::Load(kTuningFile, root);
    if (!file.IsValid()) {
        Log::Error(file.Error());
        return std::nullopt;
    }
    const JsonReader r = file.Reader();
    Tuning t;
    const JsonReader loading = r.Member("loading");
    const JsonReader speed = loading.Member("speed");
    if (speed.Array(2, 2) == 2) {
        t.speed = Range(speed.Index(0).Float(0, 100000), speed.Index(1).Float(0, 100000));
        // The order of the bounds is judged only while the reader is still valid, so this message
        // can't arise from values that failed to read. [420, 90] is refused, while [200, 200]
        // passes and gives a constant speed.
        if (r.IsValid() && t.speed.min > t.speed.max)
            speed.Fail("expected [min, max], min <= max");
    }
    t.acceleration = loading.Member("acceleration").Float(0, 100000);
    t.ringColor = loading.Member("ringColor").Color();
    t.backgroundColor = loading.Member("backgroundColor").Color();
    const JsonReader popIn = r.Member("popIn");
    t.popInDelay = popIn.Member("delay").Float(0, 60);
    t.popInDuration = popIn.Member("duration").Float(0, 60);
    if (!r.IsValid()) {
        Log::Error(r.Error());
        return std::nullopt;
    }
    return t;
}

/// Runs `action` on clicks of the button at `path`; a layout without it was logged.
void OnClick(const UiLayout& layout, std::string_view path, std::function<void()> action) {
    if (auto* button = layout.Get<Button>(path))
        button->onClick.AddListener(std::move(action));
}

// Makes a layout the screen of a state by listing its RectTransform with the controller. An
// invalid layout is skipped, so the list never gets an entry without a root.
void RegisterScreen(SwitcherScreens& s, AppState state, const UiLayout& layout) {
    if (!layout.IsValid())
        return;
    s.controller->uis.push_back({state, layout.Root()->GetComponent<RectTransform>()});
    // The screen starts hidden; BuildSwitcherScreens registers after wiring, so the components are
    // already attached by then.
    layout.Root()->SetActive(false);
}

// Attaches the ring animation to the loading layout, which must have been built. A ring that the
// layout lacks leaves its pointer null, and LoadScreenUI skips it.
void WireLoading(SwitcherScreens& s, const Tuning& t) {
    const UiLayout& l = s.loading;
    auto* load = l.Root()->AddComponent<LoadScreenUI>();
    if (GameObject* o = l.Find("Clockwise Ring"))
        load->clockwiseCircle = &o->GetTransform();
    if (GameObject* o = l.Find("Counter Ring"))
        load->counterClockwiseCircle = &o->GetTransform();
    load->backGround = l.Root();
    load->rotationSpeedRange = t.speed;
    load->changeRotationSpeedAcceleration = t.acceleration;
    load->inRotateCircleNewColor = t.ringColor;
    load->backGroundColor = t.backgroundColor;
    s.loadScreen = load;
}

// Gives the message layout its ErrorUI, one panel per known message, and a close button and pop-in
// for each panel.
void WireMessage(SwitcherScreens& s, const Tuning& t) {
    const UiLayout& l = s.message;
    auto* error = l.Root()->AddComponent<ErrorUI>();
    // The first strings are compared for exact equality in ErrorUI::ShowError, so callers must
    // pass them letter for letter; any other text opens the default panel.
    const std::pair<const char*, const char*> panels[] = {
        {"-1", "Heart Lost Panel"},
        {"buy", "No Hearts Panel"},
        {"puzzle complete", "Puzzle Complete Panel"}};
    for (const auto& [message, path] : panels)
        error->provideds.push_back({message, l.Find(path)});
    error->defualt.panel = l.Find("Default Panel");
    error->errorText = l.Get<Text>("Default Panel/Message");
    for (const char* path :
         {"Default Panel", "Heart Lost Panel", "No Hearts Panel", "Puzzle Complete Panel"}) {
        // All four close buttons lead to the same ErrorUI, because the pending action belongs to
        // the dialog and not to the panel on show.
        OnClick(l, std::string(path) + "/Close", [error] { error->Close(); });
        GameObject* panel = l.Find(path);
        if (!panel)
            continue;
        auto* pop = panel->AddComponent<UIAnimation>();
        pop->delay = t.popInDelay;
        pop->duration = t.popInDuration;
        // Only direct children are collected, and their order in the layout is the order in which
        // they pop in; deeper objects scale along with their parent.
        for (GameObject* child : panel->Children()) {
            if (auto* rect = child->GetComponent<RectTransform>())
                pop->animateds.push_back(rect);
        }
    }
    s.controller->errorUI = error;
    s.errorUI = error;
}

// Wires the settings and consent layouts together, as the settings screen has to reopen the
// consent panel.
void WireSettings(SwitcherScreens& s, SettingsStore* store) {
    const UiLayout& l = s.settings;
    auto* settingsUI = l.Root()->AddComponent<SettingsUI>();
    const UiLayout& c = s.consentPanel;
    auto* consent = c.Root()->AddComponent<GDPRUI>();
    // GDPRUI::OnEnable looks up the earlier answer here, so the store has to be set before the
    // panel is enabled. With a null store the panel can neither recall nor keep an answer.
    consent->settings = store;
    settingsUI->gdprUI = consent;
    s.consent = consent;
    OnClick(c, "Card/Accept", [consent] { consent->Accept(); });
    OnClick(c, "Card/Reject", [consent] { consent->Reject(); });
    OnClick(l, "Header/Close", [settingsUI] { settingsUI->Close(); });
    OnClick(l, "Privacy/Review", [settingsUI] { settingsUI->PrivacyPolicy(); });
    s.settingsUI = settingsUI;
}

// Hands the same CrossFade to the controller, which can then use it, and to the result for other
// callers.
void WireOverlay(SwitcherScreens& s) {
    auto* fade = s.overlay.Root()->AddComponent<CrossFade>();
    fade->canvasGroup = s.overlay.Get<CanvasGroup>("");
    s.controller->crossFade = fade;
    s.crossFade = fade;
}

}  // namespace

std::optional<SwitcherScreens> BuildSwitcherScreens(Scene& scene, SettingsStore* settings,
                                                    SpriteRegistry* sprites,
                                                    const std::filesystem::path& root) {
    const auto tuning = ReadTuning(root);
    const auto loading = LoadUiLayout("loading", sprites, root);
    const auto message = LoadUiLayout("message", sprites, root);
    const auto settingsSpec = LoadUiLayout("settings", sprites, root);
    const auto overlay = LoadUiLayout("crossfade", sprites, root);
    const auto toast = LoadUiLayout("toast", sprites, root);
    const auto consent = LoadUiLayout("consent", sprites, root);
    // Tested only after all seven reads, so one start logs the problems of every broken file and
    // not just the first.
    if (!tuning || !loading || !message || !settingsSpec || !overlay || !toast || !consent)
        return std::nullopt;

    Scene::Build build(scene);
    SwitcherScreens s;
    s.controller = scene.CreateObject("UI Controller")->AddComponent<UIController>();
    s.canvas = scene.CreateObject("UI Canvas");
    s.canvas->AddComponent<Canvas>();
    s.canvas->AddComponent<RectTransform>();
    s.loading = BuildUiLayout(scene, s.canvas, *loading);
    s.message = BuildUiLayout(scene, s.canvas, *message);
    s.settings = BuildUiLayout(scene, s.canvas, *settingsSpec);
    // The overlay, toast and consent layouts get no parent, which keeps them off the state
    // screens' canvas. They aren't registered either, so no state is tied to them.
    s.overlay = BuildUiLayout(scene, nullptr, *overlay);
    s.toastLayout = BuildUiLayout(scene, nullptr, *toast);
    s.toast = s.toastLayout.Root()->AddComponent<Toast>();
    s.toast->text = s.toastLayout.Get<Text>("Panel/Refusal");
    s.toast->group = s.toastLayout.Get<CanvasGroup>("");
    s.consentPanel = BuildUiLayout(scene, nullptr, *consent);
    WireLoading(s, *tuning);
    WireMessage(s, *tuning);
    WireSettings(s, settings);
    WireOverlay(s);
    // Only these three belong to a state here; screens for other states come in through AddScreen.
    RegisterScreen(s, AppState::LOAD, s.loading);
    RegisterScreen(s, AppState::ERROR, s.message);
    RegisterScreen(s, AppState::SETTINGS, s.settings);
    return s;
}

// Needs the screens from a successful BuildSwitcherScreens, whose canvas becomes the parent. A
// file that fails to load returns before anything is built or registered.
UiLayout AddScreen(Scene& scene, SwitcherScreens& screens, AppState state, std::string_view name,
                   SpriteRegistry* sprites, const std::filesystem::path& root) {
    const auto layoutSpec = LoadUiLayout(name, sprites, root);
    if (!layoutSpec)
        return {};
    UiLayout layout = BuildUiLayout(scene, screens.canvas, *layoutSpec);
    RegisterScreen(screens, state, layout);
    return layout;
}

}  // namespace tuvelo
