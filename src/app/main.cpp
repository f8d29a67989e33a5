#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/HeadlessRun.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/Trace.h"
#include "app/desktop/DesktopApp.h"
#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"

using namespace tuvelo;

namespace {

constexpr const char* kVersion = "0.1.0";

std::string StateMemoryText(const GameManager& manager) {
    std::string text;
    for (AppState s : manager.StateMemory())
        text += (text.empty() ? "" : ", ") + EnumName(s);
    return "[" + text + "]";
}

int RunHeadless(const CommandLine& options, std::optional<Script> script) {
    // The development log shows every bus message the launch sends.
    Subscription busLog = BroadCast::Handle.Subscribe([](const Message& m) {
        Log::InfoInEditor("bus: \"" + m.Title() + "\" \"" + m.Description() + "\"");
    });
    std::unique_ptr<Game> game = Game::Create(CreateDesktopServices(options.dataDir, true));
    if (!game)
        return 1;
    const GameSceneParts& parts = game->Parts();
    std::unique_ptr<Trace> trace;
    if (options.trace)
        trace = std::make_unique<Trace>(*options.trace, *game);
    if (script)
        return RunScript(*game, std::move(*script));
    if (options.autoplay) {
        const bool ok = RunAutoplay(*game, options.matches, [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        });
        return ok ? 0 : 1;
    }
    const int frames = options.frames.value_or(600);
    for (int i = 0; i < frames; ++i)
        game->GetScene().Step(1.0f / 60.0f);
    Log::Info("ran " + std::to_string(frames) + " frames; state " +
              EnumName(parts.gameManager->State) + ", state memory " +
              StateMemoryText(*parts.gameManager) + ", first launch " +
              (parts.gameManager->GetGameState().FitstTime() ? "yes" : "no"));
    return 0;
}

int RunWindowed(const CommandLine& options, std::optional<Script> script) {
    std::unique_ptr<Game> game = Game::Create(CreateDesktopServices(options.dataDir, false));
    if (!game)
        return 1;
    std::unique_ptr<Trace> trace;
    if (options.trace)
        trace = std::make_unique<Trace>(*options.trace, *game);
    if (options.autoplay)
        AddAutoPlayer(*game);
    DesktopOptions desktop;
    if (script) {
        ScriptPlayer* player = AddScriptPlayer(*game, std::move(*script));
        desktop.exitCode = [player] { return player->ExitCode(); };
    }
    desktop.dataFolder = game->Services().dataFolder;
    // The level as the main menu shows it, counted from one.
    // The title also says when this run's progress will not be kept (a read-only data folder).
    desktop.title = [notepad = game->Parts().mainNotepad, notice = game->Services().notice] {
        return "Tuvelo \u2014 level " + std::to_string(notepad->GetMessageInt("level", 0) + 1) +
               (notice.empty() ? "" : " \u2014 " + notice);
    };
    if (options.screenshotAfter) {
        desktop.screenshotAfter = options.screenshotAfter->seconds;
        desktop.screenshotFile = options.screenshotAfter->file;
    }
    return RunDesktop(game->GetScene(), desktop);
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLineResult parsed =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tuvelo: %s\n", parsed.error.c_str());
        return 2;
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
    Log::SetDevMode(options.dev);
    std::optional<Script> script;
    if (options.script) {
        ScriptRead read = ReadScript(*options.script);
        if (!read.script) {
            std::fprintf(stderr, "tuvelo: %s\n", read.error.c_str());
            return 3;
        }
        script = std::move(read.script);
    }
    // A seed on the command line wins over the one a recorded script starts from.
    if (const auto seed = options.seed ? options.seed : script ? script->start.seed : std::nullopt)
        Random::Seed(*seed);
    if (options.headless)
        return RunHeadless(options, std::move(script));
    return RunWindowed(options, std::move(script));
}
