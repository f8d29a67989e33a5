#include "app/GameScene.h"

#include <future>

#include "ads/AdScreen.h"
#include "ads/BannerViewport.h"
#include "ads/RewardedButton.h"
#include "app/BackKey.h"
#include "audio/AudioManager.h"
#include "audio/SoundLoader.h"
#include "core/GameManager.h"
#include "core/Utilities.h"
#include "core/lists/SpriteLoader.h"
#include "effects/Effect.h"
#include "effects/EffectContent.h"
#include "effects/ScreenShot.h"
#include "effects/followers/FollowerContent.h"
#include "effects/rewards/Confetti.h"
#include "match/field/Ground.h"
#include "match/hints/HelpController.h"
#include "match/opponent/AIPlayer.h"
#include "match/opponent/OpponentBuilder.h"
#include "match/players/Player.h"
#include "match/players/Score.h"
#include "match/submission/AlertWarn.h"
#include "match/submission/Executive.h"
#include "match/submission/SubmitButton.h"
#include "match/towers/TowerBuilders.h"
#include "match/towers/TowerViewController.h"
#include "match/tutorial/TutorialAssembly.h"
#include "match/words/WordsHeap.h"
#include "platform/Log.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/content/ContentFile.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiParticles.h"
#include "screens/menus/FeedbackScreen.h"
#include "screens/menus/GeneralUIElements.h"
#include "screens/switcher/UIController.h"
#include "screens/tutorials/GuideScreens.h"
#include "skins/SkinChangers.h"
#include "skins/SkinContent.h"
#include "skins/SkinManager.h"
#include "skins/TileSkinChanger.h"

namespace tuvelo {
namespace {

/// The operating-system settings of content/os.json; false when the file is broken (logged).
bool LoadOsSettings(GameAssets& assets) {
    const ContentFile file = ContentFile::Load("os.json");
    if (!file.IsValid()) {
        Log::Error(file.Error());
        return false;
    }
    const JsonReader root = file.Reader();
    StorePage store = StorePage::Read(root.Member("storePage"));
    ConnectivityCheck connectivity = ConnectivityCheck::Read(root.Member("connectivity"));
    if (!root.IsValid()) {
        Log::Error(root.Error());
        return false;
    }
    assets.storePage = std::move(store);
    Utilities::SetConnectivityCheck(std::move(connectivity));
    return true;
}

/// Systems take part in the frame in the order they are added: input, physics, audio.
bool AddSystems(Scene& scene, GameServices& services, GameSceneParts& parts) {
    parts.input = scene.AddSystem(std::make_unique<Input>());
    parts.physics = scene.AddSystem(std::make_unique<PhysicsWorld>(scene));
    const auto physicsSettings = PhysicsSettings::Load();
    if (!physicsSettings)
        return false;
    physicsSettings->Apply(*parts.physics);  // before match.json, which names the layers
    if (!services.audio)
        services.audio = std::make_unique<SilentAudioService>(false);
    parts.audio = scene.AddSystem(std::move(services.audio));
    return true;
}

/// Every content file, read and checked before anything is built. Notepads read their saved
/// notes here, before any component exists.
bool LoadContent(GameServices& services, GameAssets& a, GameSceneParts& parts) {
    a.words = std::make_unique<WordContent>();
    a.words->compiledWords = BuiltContentFile(wordfiles::kCompiled, DefaultContentDir());
    a.wordTree =
        std::async(std::launch::async, [content = a.words.get()]() -> std::optional<WordTree> {
            if (!content->Load())
                return std::nullopt;
            return content->TakeTree();
        });
    a.sprites = std::make_unique<SpriteRegistry>();
    a.notepads = LoadNotepads(services.settings.get());
    a.match = MatchAssembly::LoadContent();
    a.ads = LoadAdsContent();
    a.opponent = LoadOpponentContent();
    a.towers = LoadTowerContent();
    a.tutorial = LoadTutorialContent(*a.sprites);
    a.menus = LoadMenuSettings();
    a.submission = LoadSubmissionSettings();
    a.cameraPoses = LoadCameraPoses();
    std::optional<std::vector<EffectSettings>> effects = LoadEffects();
    a.effects = std::move(effects).value_or(std::vector<EffectSettings>{});
    std::optional<SkinsLists> skins = LoadSkins(*a.sprites);
    if (skins)
        a.skins = std::make_unique<SkinsLists>(std::move(*skins));
    a.chests = LoadChestsContent(a.sprites.get());
    a.economy = LoadEconomySettings(a.sprites.get());
    if (!a.notepads || !a.match || !a.ads || !a.opponent || !a.towers || !a.tutorial || !a.menus ||
        !a.submission || !effects || !a.skins || !a.cameraPoses || !a.chests || !a.economy ||
        !MatchAssembly::CheckTilePictures(a.match->settings, a.match->levels, *a.sprites)) {
        return false;
    }
    a.daily = std::make_unique<DailyReward>(*services.settings, a.chests->dailyRewards);
    parts.mainNotepad = a.notepads->FindNotepad("main");
    if (!parts.mainNotepad) {
        Log::Error("notepads.json: no notepad with the id \"main\"");
        return false;
    }
    a.towerNames =
        std::make_unique<IDSpriteList>(TowerBuilders::MakeNamesList(a.towers->labels, *a.sprites));
    return true;
}

/// 1. The game manager, sounds, pictures, words and ads: everything later components reach
///    as single instances from their own activation on.
void BuildServices(Scene& scene, GameServices& services, GameAssets& a, GameSceneParts& parts,
                   std::vector<Sound> sounds) {
    // First: the others reach it when they are activated; the audio manager reads its mute.
    parts.gameManager = scene.CreateObject("Game Manager")->AddComponent<GameManager>();
    parts.gameManager->dataFolder = services.dataFolder;
    parts.gameManager->analytics = services.analytics.get();
    parts.gameManager->infoCenter = parts.mainNotepad;
    parts.gameManager->storePage = a.storePage ? &*a.storePage : nullptr;
    // Every match ends in WIN: the rating prompt counts the matches the human won (the
    // tutorial's WIN is no match).
    GameManager* manager = parts.gameManager;
    parts.gameManager->humanWon = [manager] {
        return manager->LastState() != AppState::TUTORIAL && Score::GetWinnerID() == "player score";
    };
    parts.audioManager = scene.CreateObject("Audio Manager")->AddComponent<AudioManager>();
    parts.audioManager->infoCenter = parts.mainNotepad;
    parts.audioManager->sounds = std::move(sounds);
    // Before anything that shows a skin; it takes the saved game from the game manager.
    scene.CreateObject("Skin Manager")->AddComponent<SkinManager>()->skinsLists = a.skins.get();
    auto* spriteLoader = scene.CreateObject("Sprite Loader")->AddComponent<SpriteLoader>();
    spriteLoader->subDirectories = {"Tiles/Letters"};
    spriteLoader->registry = a.sprites.get();
    // Their words come at the end of the build (TakeWords), when the reading beside it is done.
    parts.wordsHeap = scene.CreateObject("Words Heap")->AddComponent<WordsHeap>();
    parts.help = scene.CreateObject("Help Controller")->AddComponent<HelpController>();
    parts.help->helpDelay = a.match->scoring.hint.helpDelay;
    // After the game manager, whose start-up opens the analytics client that hears the
    // service choice; before every screen that asks for ads.
    AdNetworkSetup network;
    network.settings = services.settings.get();
    network.pictureFolder = services.dataFolder / "ad-pictures";
    network.serverUrl = services.adsUrl;
    network.makeClient = services.adNetwork;
    parts.ads = BuildAdManager(scene, *a.ads, services.analytics.get(), a.sprites.get(),
                               DefaultContentDir(), network);
}

/// 2. The screens. The switcher comes before the level generator: otherwise the outer LOAD,
///    heard after the generator's nested MAIN_MENU, would bring the loading screen back.
bool BuildScreens(Scene& scene, GameServices& services, GameAssets& a, GameSceneParts& parts) {
    parts.screens = BuildSwitcherScreens(scene, services.settings.get(), a.sprites.get());
    if (!parts.screens)
        return false;
    parts.menus =
        BuildMenuScreens(scene, *parts.screens, *parts.mainNotepad, *a.menus, a.sprites.get());
    parts.endLevel =
        BuildEndLevelScreens(scene, *parts.screens, *parts.mainNotepad, *a.menus, a.sprites.get());
    parts.feedback = BuildFeedbackScreen(scene, *parts.screens, a.sprites.get());
    if (!parts.feedback.IsValid() || !parts.menus)
        return false;
    parts.mainMenuGuide = BuildFirstVisitGuide(scene, parts.menus->mainMenu, MainMenuGuide(),
                                               services.settings.get(), a.sprites.get());
    if (parts.mainMenuGuide == nullptr)
        return false;
    // The pictures' lists are settings keys of their own: none may be a saved note's.
    std::vector<std::string> noteKeys;
    for (const auto& notepad : a.notepads->notepads)
        noteKeys.insert(noteKeys.end(), notepad->savedIDs.begin(), notepad->savedIDs.end());
    parts.gallery = BuildGalleryScreen(scene, *parts.screens, *parts.mainNotepad,
                                       services.settings.get(), *a.sprites, noteKeys);
    if (!parts.gallery)
        return false;
    // A finished picture's coins fly to the gallery's own counter.
    if (parts.menus->general != nullptr) {
        parts.menus->general->coinCounters.push_back(
            parts.gallery->layout.Get<RectTransform>("Header/Coins"));
    }
    // The tutorial brings its own overlay; its screen is empty, so the field shows and the
    // loading screen does not stay up over it.
    if (!AddScreen(scene, *parts.screens, AppState::TUTORIAL, "tutorial", a.sprites.get())
             .IsValid()) {
        return false;
    }
    // The human's display first: it registers first and so wins ties.
    parts.scores = BuildScoreDisplays(scene, a.match->scoring.score.duration, a.sprites.get());
    parts.skinShop = BuildSkinShop(scene, *parts.screens, *a.skins, a.sprites.get());
    if (!parts.menus || !parts.endLevel || !parts.scores || !parts.skinShop)
        return false;
    // The main menu's way into the shop; the general elements hide it inside the shop.
    if (auto* skins = parts.menus->mainMenu.Get<Button>("Skins")) {
        skins->onClick.AddListener([] {
            if (GameManager* game = GameManager::Instance())
                game->ChangeStateToChangeSkin();
        });
        parts.menus->general->changeSkinButton = skins;
    }
    parts.skinShopGuide = BuildFirstVisitGuide(scene, parts.skinShop->layout, SkinShopGuide(),
                                               services.settings.get(), a.sprites.get());
    if (!parts.skinShopGuide)
        return false;
    const EconomyContent economy{&*a.economy, &*a.chests, a.notepads->FindContainer("chest"),
                                 parts.mainNotepad, a.daily.get()};
    if (!economy.counters) {
        Log::Error("notepads.json: no notepad container with the id \"chest\"");
        return false;
    }
    parts.economy =
        BuildEconomyScreens(scene, *parts.screens, *parts.menus, economy, a.sprites.get());
    if (!parts.economy)
        return false;
    parts.galleryGuide = BuildFirstVisitGuide(scene, parts.gallery->layout, GalleryGuide(),
                                              services.settings.get(), a.sprites.get());
    parts.chestRoomGuide = BuildFirstVisitGuide(scene, parts.economy->chestRoom, ChestRoomGuide(),
                                                services.settings.get(), a.sprites.get());
    return parts.galleryGuide != nullptr && parts.chestRoomGuide != nullptr;
}

/// The play screen's own controls: the submit button, the give-up button and the countdown.
void WirePlayControls(const UiLayout& play, const SubmissionSettings& s, GameSceneParts& parts) {
    if (GameObject* submitObject = play.Find("Submit")) {
        auto* submit = submitObject->AddComponent<SubmitButton>();
        submit->button = submitObject->GetComponent<Button>();
        submit->buttonImage = play.Get<Image>("Submit");
        submit->persianText = play.Get<Text>("Submit/Label");
        submit->enableColor = s.enableColor;
        submit->disableColor = s.disableColor;
        submit->labelEnableColor = s.labelEnableColor;
        submit->labelDisableColor = s.labelDisableColor;
        submit->_player = parts.human;
        if (submit->button) {
            submit->button->interactable = false;
            submit->button->onClick.AddListener([submit] { submit->Submit(); });
            submit->button->onDisabledClick.AddListener([submit] { submit->RefuseTap(); });
        }
        parts.submitButton = submit;
    }
    if (auto* giveUp = play.Get<Button>("Give Up")) {
        auto* cantSolve = giveUp->Object().AddComponent<CantSolveButton>();
        giveUp->onClick.AddListener([cantSolve] { cantSolve->CantSolve(); });
    }
    if (GameObject* alertObject = play.Find("Alert")) {
        auto* alert = alertObject->AddComponent<AlertWarn>();
        alert->canvasGroup = alertObject->GetComponent<CanvasGroup>();
        alert->text = play.Get<Image>("Alert/Blink");
        alert->second = play.Get<Text>("Alert/Seconds");
        alert->milliSecond = play.Get<Text>("Alert/Milliseconds");
        alert->alertDuration = s.alertDuration;
    }
}

/// The main camera rides on a rig that glides between the states' poses (the menu's view of
/// the box, the play view). The camera stays a child at the rig's own place, so its shakes
/// still work on its local position. The rig starts at the camera's own pose.
Follower* CreateCameraRig(Scene& scene, Camera& camera, Transform& box, FollowerSettings& poses) {
    for (int i = 0; i < poses.Count(); ++i) {
        FollowerSetting pose = poses.Item(i);
        pose.Target = &box;  // every pose is an offset from the box
        poses.SetItem(i, pose);
    }
    GameObject* rig = scene.CreateObject("Camera Rig");
    Transform& view = camera.GetTransform();
    rig->GetTransform().SetPosition(view.Position());
    rig->GetTransform().SetRotation(view.Rotation());
    camera.Object().SetParent(rig, true);
    auto* follower = rig->AddComponent<Follower>();
    follower->settings = &poses;
    follower->currentSetting.Target = &box;
    follower->currentSetting.positionDirection = {view.Position() - box.Position(),
                                                  view.EulerAngles()};
    return follower;
}

/// While a banner is shown, every state's screen gives up the bottom 75 canvas units the
/// banner takes, so no button lies under it.
void KeepScreensAboveBanner(const UIController& switcher) {
    for (const UIState& entry : switcher.uis) {
        if (entry.UI == nullptr)
            continue;
        auto* keeper = entry.UI->Object().AddComponent<OnActiveBannerPositionHandler>();
        keeper->shrink = true;
        keeper->lift = {0, 75};
    }
}

/// 3. The match, in the order MatchAssembly.h explains; the players and the word check hear
///    LOAD before the generator builds the next field.
void BuildMatch(Scene& scene, GameServices& services, GameAssets& a, GameSceneParts& parts) {
    const MatchAssembly::Content& match = *a.match;
    MatchAssembly::Parts& m = parts.match;
    m.camera = MatchAssembly::CreateMainCamera(scene, match.settings);
    MatchAssembly::CreateTouchInput(scene, match.settings, m);
    m.box = MatchAssembly::CreatePlayBox(scene, match.settings);
    parts.cameraRig = CreateCameraRig(scene, *m.camera, m.box->GetTransform(), *a.cameraPoses);
    MatchAssembly::CreateHolders(scene, match.settings, m);
    MatchAssembly::RegisterTileTemplate(scene, match, a.sprites.get());
    TutorialAssembly::RegisterTutorialTemplate(scene, *a.tutorial, match.settings, match.scoring,
                                               {services.settings.get(), a.sprites.get()});

    scene.CreateObject("Executive")->AddComponent<Executive>()->allowedNoActiveDuration =
        a.submission->allowedNoActiveDuration;
    GameObject* humanObject = scene.CreateObject("Personal Player");
    humanObject->SetTag("Player");
    parts.human = humanObject->AddComponent<Player>();
    parts.human->id = "Personal Player";
    parts.human->scoreID = "player score";
    parts.human->holderID = "player holder";
    parts.human->notepad = parts.mainNotepad;
    parts.opponent = OpponentBuilders::CreateOpponent(scene, *a.opponent, parts.mainNotepad);
    WirePlayControls(parts.menus->play, *a.submission, parts);
    TutorialAssembly::CreateTutorialHelp(scene, parts.menus->play.Root(), *a.tutorial,
                                         parts.mainNotepad);
}

/// 4. The towers beside the field, in the order TowerBuilders.h explains.
void BuildTowers(Scene& scene, GameAssets& a, GameSceneParts& parts) {
    const TowerContent& t = *a.towers;
    TowerBlock* sample = TowerBuilders::RegisterTowerBlockTemplate(scene, t.block);
    TowerCamera* towerCamera = TowerBuilders::CreateTowerCamera(scene, t.camera);
    std::vector<Tower*> towers;
    for (const TowerSettings& settings : t.towers) {
        towers.push_back(TowerBuilders::CreateTower(scene, settings, sample, *a.notepads));
    }
    if (towers.size() >= 2) {
        TowerBuilders::CreateTowerLabels(scene, t.labels, towers[0], towers[1], towerCamera,
                                         a.towerNames.get());
    }
    TowerViewController* view = TowerBuilders::CreateTowerView(scene, t.towerViewText, towerCamera);
    // The play screen's way to the towers; any touch in the tower view comes back.
    auto* viewSwitch = view->Object().GetComponent<TowerViewSwitch>();
    if (auto* button = parts.menus->play.Get<Button>("Towers"))
        button->onClick.AddListener([viewSwitch] { viewSwitch->Enter(); });
    TowerBuilders::AddBoardCamera(parts.match.camera->Object(), t.boardCamera);
    TowerBuilders::CreateTowerGrowth(scene, t.blocksPerTile);
}

/// 5. What the skins change: the tiles' resting look (colour and face texture), the box, the
///    background and the celebration effects (the score effects and the confetti). Each hears the
///    skin manager's announcements for its own list.
void AddSkinAppliers(Scene& scene, GameSceneParts& parts, const std::vector<Effect*>& effects) {
    GameObject* root = scene.CreateObject("Skin Appliers");
    root->AddComponent<TileSkinChanger>()->acceptibleKeys = {"Tiles"};
    auto* box = root->AddComponent<MaterialChanger>();
    box->acceptibleKeys = {"Box"};
    for (MeshRenderer* renderer :
         parts.match.box->Object().GetComponentsInChildren<MeshRenderer>(true))
        box->renderers.push_back(renderer);
    auto* background = root->AddComponent<BackgroundColorChanger>();
    background->acceptibleKeys = {"Background"};
    background->camera = parts.match.camera;
    auto* celebration = root->AddComponent<ParticleMaterialChanger>();
    celebration->acceptibleKeys = {"Effects"};
    for (Effect* effect : effects) {
        if (effect->id != "Add Score" && effect->id != "Get High Score Effect" &&
            effect->id != "Get Higher Score Effect")
            continue;
        for (MeshRenderer* renderer : effect->Object().GetComponentsInChildren<MeshRenderer>(true))
            celebration->renderers.push_back(renderer);
    }
    // The confetti of a win.
    if (parts.economy && parts.economy->confetti) {
        celebration->particles =
            parts.economy->confetti->Object().GetComponentsInChildren<UiParticles>(true);
    }
}

/// Waits for the words read beside the build and hands them to the words heap and the hints,
/// before either wakes; false (logged) when they did not load.
bool TakeWords(GameAssets& a, const GameSceneParts& parts) {
    std::optional<WordTree> tree = a.wordTree.get();
    if (!tree)
        return false;
    a.words->Configure(*parts.wordsHeap);
    parts.wordsHeap->builtTree = std::move(tree);
    parts.help->wordIndices = a.words->Indexes();
    return true;
}

}  // namespace

std::optional<GameSceneParts> BuildGameScene(Scene& scene, GameServices& services,
                                             GameAssets& assets) {
    GameSceneParts parts;
    if (!AddSystems(scene, services, parts) || !LoadOsSettings(assets))
        return std::nullopt;
    Utilities::SetOsServices(services.os.get());
    std::optional<std::vector<Sound>> sounds = LoadSounds(*parts.audio);
    if (!sounds || !LoadContent(services, assets, parts))
        return std::nullopt;

    // The scene, in activation order.
    Scene::Build build(scene);
    BuildServices(scene, services, assets, parts, std::move(*sounds));
    if (!parts.ads || !BuildScreens(scene, services, assets, parts))
        return std::nullopt;
    BuildMatch(scene, services, assets, parts);
    BuildTowers(scene, assets, parts);
    const std::vector<Effect*> effects = BuildEffects(scene, assets.effects);
    AddSkinAppliers(scene, parts, effects);
    // Last of the screens' widgets, so it lies above them: a tab for every state with a screen.
    parts.footer = BuildFooter(scene, *parts.screens, assets.economy->footer);
    // Last of the LOAD listeners: from inside LOAD it builds the field and enters MAIN_MENU
    // (or TUTORIAL), and whoever comes after it hears LOAD only after that nested change.
    const MatchAssembly::Services matchServices{parts.mainNotepad, services.settings.get(),
                                                assets.sprites.get()};
    parts.match.generator =
        MatchAssembly::CreateGenerator(scene, *assets.match, *parts.match.box, matchServices);
    KeepScreensAboveBanner(*parts.screens->controller);
    if (parts.ads->adScreen != nullptr && parts.ads->adScreen->banner != nullptr) {
        auto* keeper = parts.match.camera->Object().AddComponent<BannerViewport>();
        keeper->camera = parts.match.camera;
        keeper->strip = parts.ads->adScreen->banner->GetComponent<RectTransform>();
    }
    // Desktop keys: Escape goes back; S saves a screenshot (in the window only).
    scene.CreateObject("Back Key")->AddComponent<BackKey>();
    scene.CreateObject("Screenshots")->AddComponent<ScreenShotKey>();
    // The pointer hand for recording promotional videos (A shows it, H hides it): a
    // development aid, so only with --dev.
    if (Log::DevMode() && BuildCpiHand(scene, assets.sprites.get()) == nullptr)
        return std::nullopt;
    if (!TakeWords(assets, parts))
        return std::nullopt;
    return parts;
}

std::unique_ptr<Game> Game::Create(GameServices services) {
    std::unique_ptr<Game> game(new Game(std::move(services)));
    std::optional<GameSceneParts> parts =
        BuildGameScene(game->_scene, game->_services, game->_assets);
    if (!parts)
        return nullptr;
    game->_parts = std::move(*parts);
    return game;
}

}  // namespace tuvelo
