/*
 * Turns the command line into one run of the game and an exit status. Prepare checks the content
 * folder, the script and the starting values, and fills a Launch; Run takes that over, creates the
 * services and the game, and plays it headless or in a window. The order of the steps matters: the
 * random generator is seeded before the game exists, starting settings are written before
 * Game::Create, and starting notes follow it because they go into the game's own notepad.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/NetworkAdService.h"
#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/HeadlessRun.h"
#include "app/Recorder.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/StartingValues.h"
#include "app/Trace.h"
#include "app/Window.h"
#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "core/notepad/NotepadLoader.h"
#include "core/save/SaveSystem.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/content/ContentDir.h"

using namespace tuvelo;

namespace {

constexpr const char* kVersion = "0.1.0";
/// Exit statuses besides 0 and 1: arguments refused, a script that failed.
constexpr int kUsageError = 2;
constexpr int kScriptFailed = 3;
/// The seed of a run that names none (the generator's own start).
constexpr std::uint64_t kDefaultSeed = 0x5eed;

/// What a run starts from, read and checked before anything is written.
struct Launch {
    // Empty when no script was named. Run moves it into the headless or windowed runner, so it
    // must not be read after that.
    std::optional<Script> script;
    StartingValues start;
    std::uint64_t seed = kDefaultSeed;
};

void Refuse(const std::string& line) {
    std::fprintf(stderr, "tuvelo: %s\n", line.c_str());
}

// LOAD followed by MAIN_MENU gives "[LOAD, MAIN_MENU]"; an empty memory gives "[]".
std::string StateMemoryText(const GameManager& manager) {
    std::string text;
    for (AppState s : manager.StateMemory())
        text += (text.empty() ? "" : ", ") + EnumName(s);
    return "[" + text + "]";
}

/// The folder a file given on the command line would be written in exists; "" or the problem.
std::string CheckOutputFolder(const std::string& flag, const std::filesystem::path& file) {
    // A bare name such as "shot.png" has no parent path, so the current folder is checked; an
    // empty path is no directory and would be refused.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // With an error code the check does not throw: a folder that cannot be examined counts as
    // missing.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return flag + ": cannot write " + file.string() + ": the folder " + folder.string() +
               " does not exist";
    return "";
}

/// Reads the script and the starting values; an exit status when the run cannot start.
std::optional<int> Prepare(const CommandLine& options, Launch& launch) {
    // Has to come before DefaultContentDir is asked below, so that the check looks at the folder
    // named on the command line.
    if (options.content)
        SetContentDirFlag(*options.content);
    std::error_code error;
    if (!std::filesystem::is_directory(DefaultContentDir(), error)) {
        Refuse("the content folder " + DefaultContentDir().string() + " does not exist");
        return kUsageError;
    }
    // The picture is written only after the given seconds of play, so a missing folder is reported
    // now instead of at the end of the wait.
    if (options.screenshotAfter) {
        if (std::string problem =
                CheckOutputFolder("--screenshot-after", options.screenshotAfter->file);
            !problem.empty()) {
            Refuse(problem);
            return 1;
        }
    }
    if (options.script) {
        ScriptRead read = ReadScript(*options.script);
        if (!read.script) {
            Refuse(read.error);
            return kScriptFailed;
        }
        launch.script = std::move(read.script);
        if (std::string problem = ReadScriptStart(launch.script->start, launch.start);
            !problem.empty()) {
            Refuse(launch.script->Where(1) + ": " + problem);
            return kScriptFailed;
        }
    }
    // These go into the same launch.start that the script's start has already filled, so they are
    // applied after it. The notepads are loaded here only to check the arguments against "main";
    // the game does not exist yet.
    if (!options.sets.empty()) {
        const std::optional<NotepadAssets> notepads = LoadNotepads(nullptr);
        const Notepad* main = notepads ? notepads->FindNotepad("main") : nullptr;
        if (!main)
            return 1;  // the loader said why
        if (std::string problem = ReadSetArguments(options.sets, *main, launch.start);
            !problem.empty()) {
            Refuse(problem);
            return kUsageError;
        }
    }
    // A seed on the command line wins over the one a recorded script starts from.
    if (options.seed)
        launch.seed = *options.seed;
    else if (launch.script && launch.script->start.seed)
        launch.seed = *launch.script->start.seed;
    // No status means the run can start; main returns any other value at once.
    return std::nullopt;
}

// One of three runs: a script comes first and its status is returned unchanged, then autoplay,
// then a plain count of frames. With a script, the autoplay option is not looked at.
int RunHeadless(const CommandLine& options, Game& game, std::optional<Script> script) {
    if (script)
        return RunScript(game, std::move(*script));
    if (options.autoplay) {
        const AutoPlayer::Pace pace =
            AutoPlayer::PaceNamed(options.pace).value_or(AutoPlayer::Pace::Steady);
        const bool ok = RunAutoplay(
            game, options.matches,
            [](const std::string& line) {
                std::printf("%s\n", line.c_str());
                // Flushed after each line, so that progress shows at once when stdout is a pipe or
                // a file, which is buffered in blocks.
                std::fflush(stdout);
            },
            pace);
        return ok ? 0 : 1;
    }
    const GameSceneParts& parts = game.Parts();
    // 600 frames unless a count is given. A count of 0 steps nothing and still logs the state.
    const int frames = options.frames.value_or(600);
    for (int i = 0; i < frames; ++i)
        game.GetScene().Step(kHeadlessFrame);
    Log::Info("ran " + std::to_string(frames) + " frames; state " +
              EnumName(parts.gameManager->State) + ", state memory " +
              StateMemoryText(*parts.gameManager) + ", first launch " +
              (parts.gameManager->GetGameState().FitstTime() ? "yes" : "no"));
    return 0;
}

// The players are added to the scene before RunWindow gets it. Unlike the headless run, a script
// and autoplay can both be added here.
int RunWindowed(const CommandLine& options, Game& game, std::optional<Script> script) {
    if (options.autoplay) {
        AddAutoPlayer(game)->SetPace(
            AutoPlayer::PaceNamed(options.pace).value_or(AutoPlayer::Pace::Steady));
    }
    DesktopOptions desktop;
    if (script) {
        ScriptPlayer* player = AddScriptPlayer(game, std::move(*script));
        // Asked through a function because the script's outcome is not known until it has played.
        // The captured pointer belongs to the scene, so the game must outlive the window.
        desktop.exitCode = [player] { return player->ExitCode(); };
    }
    desktop.dataFolder = game.Services().dataFolder;
    // The level as the main menu shows it, counted from one.
    // The title also says when this run's progress will not be kept (a read-only data folder).
    desktop.title = [notepad = game.Parts().mainNotepad, notice = game.Services().notice] {
        // Built anew at each call, so the title follows the note: a stored 4 reads "level 5", and
        // without the note it is "level 1".
        return "Tuvelo \u2014 level " + std::to_string(notepad->GetMessageInt("level", 0) + 1) +
               (notice.empty() ? "" : " \u2014 " + notice);
    };
    if (options.windowSize) {
        desktop.width = options.windowSize->width;
        desktop.height = options.windowSize->height;
    }
    if (options.screenshotAfter) {
        desktop.screenshotAfter = options.screenshotAfter->seconds;
        desktop.screenshotFile = options.screenshotAfter->file;
    }
    return RunWindow(game.GetScene(), desktop);
}

/// `--ads` reaches the ad network of the network service; the content's choice of service
/// stands when it picked another, and the run says so.
void WarnWhenAdsFlagIsUnheard(Game& game, const std::string& ads) {
    const AdManager* manager = game.Parts().ads ? game.Parts().ads->manager : nullptr;
    // The cast of a null service gives null too, so a manager without a service is also reported,
    // as "none". A game without ad parts gets no warning.
    if (manager && dynamic_cast<const NetworkAdService*>(manager->service) == nullptr) {
        Log::Warning("--ads " + ads + ": the ad service in use (\"" +
                     (manager->service ? manager->service->ID() : std::string("none")) +
                     "\") is no network service, so it takes no ads from the network");
    }
}

/// The recorder: always in the window (F9 saves what was recorded), headless with --record.
Recorder* AddRecorder(Game& game, const CommandLine& options, std::uint64_t seed,
                      bool saveFileExisted) {
    if (!options.record && options.headless)
        return nullptr;
    GameServices& services = game.Services();
    auto* recorder = game.GetScene().CreateObject("Recorder")->AddComponent<Recorder>();
    recorder->input = game.Parts().input;
    recorder->dataFolder = services.dataFolder;
    // Described after the starting settings and notes have been applied, so the recording holds
    // the values this run really begins with.
    const nlohmann::json start = DescribeStart(seed, *game.Parts().mainNotepad, *services.settings,
                                               services.dataFolder, saveFileExisted);
    recorder->Begin(start, options.record ? *options.record : "");
    return recorder;
}

// Gives 1 when a step of the set-up fails, 2 for a setting of the wrong type, and otherwise the
// status of the run itself. The bus subscription lives as long as this function, so it also hears
// messages sent while the game is being created.
int Run(const CommandLine& options, Launch launch) {
    // The development log shows every bus message the run sends.
    Subscription busLog = BroadCast::Handle.Subscribe([](const Message& m) {
        Log::InfoInEditor("bus: \"" + m.Title() + "\" \"" + m.Description() + "\"");
    });
    GameServices services = CreateDesktopServices(options.dataDir, options.headless);
    ChooseAdNetwork(options.ads, services);
    // Comes before WriteStartingValues, so a wrong type is refused before any starting value is
    // written.
    if (std::string problem = CheckSettingTypes(launch.start, *services.settings);
        !problem.empty()) {
        Refuse(problem);
        return kUsageError;
    }
    // Asked before the starting values are written and the game is created, since either could
    // make the file and hide that this was a fresh start.
    const bool saveFileExisted =
        std::filesystem::exists(services.dataFolder / SaveSystem::kFileName);
    if (!WriteStartingValues(launch.start, *services.settings, services.dataFolder))
        return 1;
    // The services belong to the game from here on; later code reaches them through
    // game->Services(), not through the moved local.
    std::unique_ptr<Game> game = Game::Create(std::move(services));
    if (!game)
        return 1;
    SetStartingNotes(launch.start, *game->Parts().mainNotepad);
    if (options.ads)
        WarnWhenAdsFlagIsUnheard(*game, *options.ads);
    Recorder* recorder = AddRecorder(*game, options, launch.seed, saveFileExisted);
    if (recorder && recorder->Failed())
        return 1;
    // Declared after the game it is built on, so it is destroyed first.
    std::unique_ptr<Trace> trace;
    if (options.trace) {
        trace = std::make_unique<Trace>(*options.trace, *game);
        if (trace->Failed())
            return 1;
    }
    int code = options.headless ? RunHeadless(options, *game, std::move(launch.script))
                                : RunWindowed(options, *game, std::move(launch.script));
    // Finished before the check below, so that a failure while finishing counts as well. That
    // check only turns 0 into 1: a script's status of 3 stays 3.
    if (recorder)
        recorder->Finish();
    // A trace or a recording that could not be written all through is a failed run.
    if (code == 0 && ((trace && trace->Failed()) || (recorder && recorder->Failed())))
        code = 1;
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLineResult parsed =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        Refuse(parsed.error);
        return kUsageError;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("tuvelo %s\n", kVersion);
        return 0;
    }
    // Set before Prepare, so that development log lines from loading the content are covered too.
    Log::SetDevMode(options.dev);
    Launch launch;
    if (const std::optional<int> refused = Prepare(options, launch))
        return *refused;
    // Seeded before Run creates the game, so that numbers drawn during its creation also follow
    // from the seed and a run can be repeated.
    Random::Seed(launch.seed);
    return Run(options, std::move(launch));
}
