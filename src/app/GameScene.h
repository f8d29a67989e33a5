#pragma once

#include <future>
#include <memory>
#include <optional>

#include "ads/AdsContent.h"
#include "ads/AdsScene.h"
#include "app/GameServices.h"
#include "core/lists/IDSpriteList.h"
#include "core/notepad/NotepadLoader.h"
#include "effects/EffectContent.h"
#include "effects/followers/Follower.h"
#include "match/MatchAssembly.h"
#include "match/opponent/OpponentContent.h"
#include "match/submission/SubmissionContent.h"
#include "match/towers/TowerContent.h"
#include "match/tutorial/TutorialContent.h"
#include "match/words/WordContent.h"
#include "platform/Scene.h"
#include "platform/services/OsServices.h"
#include "platform/sprites/SpriteRegistry.h"
#include "progression/chests/ChestContent.h"
#include "progression/chests/DailyReward.h"
#include "screens/economy/EconomyScreens.h"
#include "screens/economy/EconomySettings.h"
#include "screens/endlevel/EndLevelScreens.h"
#include "screens/gallery/GalleryScreen.h"
#include "screens/menus/MenuScreens.h"
#include "screens/menus/MenuSettings.h"
#include "screens/menus/ScoreDisplays.h"
#include "screens/shop/SkinShopScreen.h"
#include "screens/switcher/SwitcherScreens.h"
#include "skins/SkinList.h"

namespace tuvelo {

class AIPlayer;
class AudioManager;
class AudioService;
class HelpController;
class WordsHeap;
class FirstVisitGuide;
class GameManager;
class Input;
class Notepad;
class PhysicsWorld;
class Player;
class SubmitButton;

/// Content loaded once for the whole run and shared by reference: components point into it,
/// so it outlives the scene.
struct GameAssets {
    std::optional<NotepadAssets> notepads;
    std::unique_ptr<SpriteRegistry> sprites;
    std::optional<StorePage> storePage;
    std::optional<MatchAssembly::Content> match;
    std::unique_ptr<AdsContent> ads;
    std::unique_ptr<WordContent> words;
    /// `words` read and its dictionary's tree built beside the rest of the start (the largest
    /// content by far); the words heap takes the tree once the scene is built.
    std::future<std::optional<WordTree>> wordTree;
    std::optional<OpponentContent> opponent;
    std::optional<TowerContent> towers;
    std::unique_ptr<IDSpriteList> towerNames;
    std::optional<TutorialContent> tutorial;
    std::optional<MenuSettings> menus;
    std::optional<SubmissionSettings> submission;
    std::vector<EffectSettings> effects;
    /// The camera rig's pose of each state.
    std::optional<FollowerSettings> cameraPoses;
    std::unique_ptr<SkinsLists> skins;
    std::optional<ChestsContent> chests;
    std::optional<EconomySettings> economy;
    /// Kept in the settings store; the daily reward screen reads and records it.
    std::unique_ptr<DailyReward> daily;
};

/// What the scene assembly hands back: the systems and single instances the front ends and
/// tests talk to.
struct GameSceneParts {
    Input* input = nullptr;
    PhysicsWorld* physics = nullptr;
    AudioService* audio = nullptr;
    GameManager* gameManager = nullptr;
    AudioManager* audioManager = nullptr;
    /// The dictionary and the hints: given their words at the end of the build, once the
    /// reading beside it is done.
    WordsHeap* wordsHeap = nullptr;
    HelpController* help = nullptr;
    /// The notepad of the counters ("level", "coins", "hearts", ...).
    Notepad* mainNotepad = nullptr;
    std::optional<AdManagerParts> ads;
    std::optional<SwitcherScreens> screens;
    std::optional<MenuScreens> menus;
    std::optional<EndLevelScreens> endLevel;
    /// The rating prompt's screen ("Card/Rate", "Card/Not Now").
    UiLayout feedback;
    /// The main menu's first-visit tour.
    FirstVisitGuide* mainMenuGuide = nullptr;
    /// The first-visit tours of the skin shop, the gallery and the chest room.
    FirstVisitGuide* skinShopGuide = nullptr;
    FirstVisitGuide* galleryGuide = nullptr;
    FirstVisitGuide* chestRoomGuide = nullptr;
    std::optional<GalleryScreen> gallery;
    std::optional<ScoreDisplays> scores;
    std::optional<EconomyScreens> economy;
    Footer footer;
    MatchAssembly::Parts match;
    Player* human = nullptr;
    AIPlayer* opponent = nullptr;
    SubmitButton* submitButton = nullptr;
    /// Glides the main camera between the menu's and the play's pose.
    Follower* cameraRig = nullptr;
    std::optional<SkinShopScreen> skinShop;
};

/// Builds the whole game scene from `content/`. The order of creation is the activation
/// order, and with it the order in which every listener hears each state change; it is
/// written down here once. None when content is broken (the loader logged what and where):
/// the game does not start half-built.
std::optional<GameSceneParts> BuildGameScene(Scene& scene, GameServices& services,
                                             GameAssets& assets);

/// One run of the game: its services, its content and its scene, torn down in the reverse
/// order, so nothing a component points at dies before the component.
class Game {
public:
    /// None when content is broken (logged).
    static std::unique_ptr<Game> Create(GameServices services);

    Scene& GetScene() { return _scene; }
    GameSceneParts& Parts() { return _parts; }
    GameServices& Services() { return _services; }
    GameAssets& Assets() { return _assets; }

private:
    explicit Game(GameServices services) : _services(std::move(services)) {}

    GameServices _services;
    GameAssets _assets;
    Scene _scene;
    GameSceneParts _parts;
};

}  // namespace tuvelo
