/*
 * Runs the built game as a separate process and judges it from outside, by its exit status, its
 * standard error and the files it leaves. Run puts the command line together and waits for the
 * process to end; scripts come either from the scripts folder named by the build or from
 * WriteScript. In these tests status 0 means that the run went through, 2 that its arguments were
 * refused and 3 that a script could not be read or a step not done. Each test has its own
 * temporary folder, and runs within a test share the data folder unless they name different ones.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/save/SaveSystem.h"
#include "platform/settings/TempFolder.h"

namespace tuvelo {
namespace {

struct Outcome {
    // Exit statuses run from 0 to 255, so -1 can only mean that the command ended without one.
    int exitCode = -1;
    std::string errors;  // what the game wrote to standard error
};

// Reads the bytes as they are, so two traces can be compared exactly. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Script(const std::string& name) {
    return std::string(TUVELO_SCRIPTS_DIR) + "/" + name;
}

/// The real game binary, headless, on a data folder of its own.
class ScriptRunTest : public ::testing::Test {
protected:
    // The arguments go to a shell as written, so a caller puts its own quotes around paths and
    // names with spaces. The mode is a parameter because an empty one leaves out --headless.
    Outcome Run(const std::string& arguments, const std::string& dataDir = "data",
                const std::string& mode = "--headless") {
        // Kept beside the data folder and not in it, so that the data folder exists only if the
        // game made it. Each run overwrites the file.
        const std::filesystem::path errors = folder / "stderr.txt";
        // Ads from the test network in memory that loads nothing, so a server that happens to
        // listen on the content's address puts no ad into a run; a returning player with --dev.
        std::string extra = arguments.find("--ads") == std::string::npos ? " --ads none" : "";
        // The game refuses --set without --dev, so these settings are added only to runs that
        // carry --dev already.
        if (arguments.find("--dev") != std::string::npos)
            extra +=
                " --set 'setting.\"gdpr accepted\"=1' --set 'setting.\"guide seen main menu\"=yes'";
        // Single quotes keep the paths whole and carry the double quotes inside setting names
        // through the shell. Standard output is thrown away and standard error goes to the file
        // read below.
        const std::string command = std::string(TUVELO_BINARY) + " " + mode + " --data-dir '" +
                                    (folder / dataDir).string() + "' " + arguments + extra +
                                    " 2>'" + errors.string() + "' >/dev/null";
        // std::system returns a wait status, not the exit code; the code may be taken out only
        // when the process exited by itself.
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(errors)};
    }

    // There is one script file per test folder, so a second call replaces the first script. Error
    // checks rely on the name script.jsonl.
    std::string WriteScript(const std::string& text) {
        folder.Write("script.jsonl", text);
        return (folder / "script.jsonl").string();
    }

    // GoogleTest builds a new fixture for every test, so no test sees another's files.
    TempFolder folder;
};

// The script does its own checking: a step that fails ends the game with status 3, so status 0
// means that its steps all held.
TEST_F(ScriptRunTest, TheTutorialPlaysByTileIDsAndWidgetNamesAndGatesWrongTaps) {
    // Wrong tiles and a submit out of turn change nothing; the take-back step; MAIN_MENU.
    const Outcome run = Run("--script '" + Script("tutorial.jsonl") + "'");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

TEST_F(ScriptRunTest, AWordTappedIntoTheHolderIsSubmittedAndScored) {
    // The tutorial is marked as completed beforehand, so the script can begin with the word
    // itself. The setting's name holds a space and therefore needs the inner double quotes.
    const Outcome run =
        Run("--dev --set level=2 --set 'setting.\"tutorial completed\"=yes' --script '" +
            Script("level-word.jsonl") + "'");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

/// A shipped script of the match screens and the values it starts from.
struct ShippedScript {
    std::string script;
    // Must end with a space, because PlaysThrough joins it directly to --script.
    std::string starting;  // the --set values, besides the tutorial done
};

// Takes Run and the temporary folder from one base and the script under test from the other.
class ShippedScriptTest : public ScriptRunTest,
                          public ::testing::WithParamInterface<ShippedScript> {};

TEST_P(ShippedScriptTest, PlaysThrough) {
    const ShippedScript& c = GetParam();
    const Outcome run = Run("--dev --set 'setting.\"tutorial completed\"=yes' " + c.starting +
                            "--script '" + Script(c.script) + "'");
    EXPECT_EQ(run.exitCode, 0) << c.script << ": " << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    MatchScreens, ShippedScriptTest,
    ::testing::Values(
        // Fourteen tiles fill the holder; a fifteenth stays in the field.
        ShippedScript{"full-holder.jsonl", "--set level=21 --set 'run tutorial=false' "},
        // The countdown stands still while paused; the match goes on after it.
        ShippedScript{"pause-during-countdown.jsonl", "--set level=4 "},
        // The opponent's tiles do not stray into the restarted level.
        ShippedScript{"restart-during-opponent-turn.jsonl", "--set level=9 "},
        // Skipping costs 190 coins; with one coin less nothing is taken and the level stays.
        ShippedScript{"skip-190.jsonl", "--set level=3 --set coins=190 "},
        ShippedScript{"skip-189.jsonl", "--set level=3 --set coins=189 "}),
    [](const ::testing::TestParamInfo<ShippedScript>& param) {
        // GoogleTest allows no dots or dashes in the name of a parameterised test and wants each
        // name unique: "skip-190.jsonl" becomes "skip190".
        std::string name = param.param.script.substr(0, param.param.script.find('.'));
        std::erase(name, '-');
        return name;
    });

TEST_F(ScriptRunTest, ARecordedAutoplayReplaysToTheSameTraceOnAFreshFolder) {
    // The recording and both traces lie outside the two data folders, so the replay reaches the
    // recording while its own data folder starts out empty.
    const std::string recording = (folder / "recording.jsonl").string();
    // The tutorial skipped by a setting that the recording's first line carries to the replay.
    const Outcome played =
        Run("--dev --set 'setting.\"tutorial completed\"=yes' --autoplay "
            "--seed 5 --record '" +
                recording + "' --trace '" + (folder / "played.jsonl").string() + "'",
            "first");
    ASSERT_EQ(played.exitCode, 0) << played.errors;
    // This run gets no --dev, no --set and no seed. Whatever the first run started from must
    // therefore come out of the recording, or the traces would differ.
    const Outcome replayed =
        Run("--script '" + recording + "' --trace '" + (folder / "replayed.jsonl").string() + "'",
            "second");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;

    const std::string trace = ReadAll(folder / "played.jsonl");
    EXPECT_EQ(ReadAll(folder / "replayed.jsonl"), trace);
    EXPECT_TRUE(ReadAll(recording).starts_with("{\"notes\":{")) << "the starting values first";
    // Each kind must appear at least once. That also keeps the comparison above from passing on
    // two empty traces.
    for (const char* kind : {"\"kind\":\"screen\"", "\"kind\":\"generated\"",
                             "\"kind\":\"opponent\"", "\"kind\":\"tiles\"", "\"kind\":\"tile\""}) {
        EXPECT_NE(trace.find(kind), std::string::npos) << kind;
    }
}

TEST_F(ScriptRunTest, AStepThatCannotBeDoneEndsTheRunWithStatus3AndOneLineNamingIt) {
    struct Case {
        std::string script;
        std::string line;  // what the one error line says after "script.jsonl:"
    };
    const std::vector<Case> cases = {
        {"{\"jump\": 1}\n", "1: unknown step \"jump\""},
        {"{\"wait\": 0.1}\n\nnot json\n", "3: not a JSON object"},
        {"{\"wait\": \"long\"}\n", "1: wait: expected a number of seconds"},
        {"{\"until\": \"PLAYING\"}\n", "1: until: \"PLAYING\" is not a state"},
        {"{\"tap\": [1]}\n", "1: tap: expected a point [x, y]"},
        {"{\"key\": \"hyper\"}\n", "1: key: \"hyper\" is not a key"},
        {"{\"until\": \"TUTORIAL\"}\n{\"expect\": {\"state\": \"WIN\"}}\n",
         "2: expected the state WIN, found TUTORIAL"},
        {"{\"until\": \"TUTORIAL\"}\n{\"expect\": {\"note\": \"coins\", \"value\": \"190\"}}\n",
         "2: expected the note \"coins\" to be \"190\", found \"0\""},
        {"{\"until\": \"TUTORIAL\"}\n{\"tap\": {\"widget\": \"Skip\"}}\n",
         "2: no widget \"Skip\" on the screen (buttons there: "},
        {"{\"until\": \"TUTORIAL\"}\n{\"tap\": {\"tile\": \"q\"}}\n",
         "2: no tile \"q\" in the field (there: "},
        {"{\"until\": \"WIN\", \"timeout\": 1}\n",
         "1: waited 1 s for the state WIN; the state is TUTORIAL"},
        {"{\"until\": {\"hint\": \"yes\"}}\n", "1: until/hint: expected true or false"},
        {"{\"until\": \"TUTORIAL\"}\n{\"expect\": {\"hint\": \"c.o.w\"}}\n",
         "2: expected the hint to blink \"c.o.w\", found \"\""},
        {"{\"until\": {\"hint\": true}, \"timeout\": 1}\n",
         "1: waited 1 s for the hint; no tile blinks"},
    };
    for (const Case& c : cases) {
        // The cases share one data folder, so a later case starts from whatever the earlier runs
        // left there. They count on the tutorial still being open and on 0 coins.
        const Outcome run = Run("--script '" + WriteScript(c.script) + "'");
        EXPECT_EQ(run.exitCode, 3) << c.script;
        EXPECT_NE(run.errors.find("script.jsonl:" + c.line), std::string::npos)
            << c.script << "\nsaid: " << run.errors;
    }
}

TEST_F(ScriptRunTest, AScriptRefusedWhenReadWritesNothingToTheDataFolder) {
    const Outcome unreadable = Run("--script '" + (folder / "missing.jsonl").string() + "'");
    EXPECT_EQ(unreadable.exitCode, 3);
    EXPECT_NE(unreadable.errors.find("missing.jsonl: cannot be read"), std::string::npos)
        << unreadable.errors;
    // The first step is sound and only the second is malformed. A game that ran steps as it read
    // them would wait a second and start writing, so the whole script has to be checked before the
    // start.
    const Outcome malformed =
        Run("--script '" + WriteScript("{\"wait\": 1}\n{\"tap\": 5}\n") + "'");
    EXPECT_EQ(malformed.exitCode, 3);
    // Both runs above used this folder, so one check covers them both.
    EXPECT_FALSE(std::filesystem::exists(folder / "data")) << "nothing written";
}

TEST_F(ScriptRunTest, StartingValuesAreSetBeforeTheGameStarts) {
    // Plain names set notes, while the prefix save. sets a field of the saved game. The script
    // checks the notes from inside the game, once as text and once as a number.
    const Outcome run = Run("--dev --set coins=500 --set hearts=1 --set save.Money=150 --script '" +
                            WriteScript("{\"until\": \"TUTORIAL\"}\n"
                                        "{\"expect\": {\"note\": \"coins\", \"value\": \"500\"}}\n"
                                        "{\"expect\": {\"note\": \"hearts\", \"value\": 1}}\n") +
                            "'");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // The process has ended by now, so this reads what it really left on disk, through the game's
    // own loading code.
    const SaveFileLoad saved = SaveSystem(folder / "data").Load();
    // Fatal, since the next line dereferences the data.
    ASSERT_TRUE(saved.data);
    EXPECT_EQ(saved.data->Money, 150);
}

TEST_F(ScriptRunTest, RefusedArgumentsSayWhyAndExit2BeforeAnythingIsWritten) {
    struct Case {
        std::string arguments;
        std::string says;
    };
    // The limits are tried from both sides: -1 lies below 0 and 86401 just above 86400, while inf
    // and nan read as floating-point numbers but are no usable times. The plain screenshot case is
    // refused because Run passes --headless by default.
    const std::vector<Case> cases = {
        {"--matches 3", "--matches counts the matches of --autoplay"},
        {"--screenshot-after inf shot.png", "'inf' is not a number of seconds from 0 to 86400"},
        {"--screenshot-after nan shot.png", "'nan' is not a number of seconds"},
        {"--screenshot-after -1 shot.png", "'-1' is not a number of seconds"},
        {"--screenshot-after 86401 shot.png", "'86401' is not a number of seconds"},
        {"--screenshot-after 1 shot.png", "cannot be used with --headless"},
        {"--set coins=5", "--set changes stored progress and is for development: add --dev"},
        {"--dev --set gold=5", "the main notepad has no note \"gold\""},
        {"--dev --set coins=many", "'many' is not a whole number"},
        {"--dev --set save.Gold=1", "the saved game has no field \"Gold\""},
        {"--dev --set save.Money=lots", "'lots' is not a whole number"},
        {"--dev --set save.GameIsMute=maybe", "'maybe' is not true or false"},
        {"--dev --set novalue", "expected NAME=VALUE"},
        {"--content /no/such/folder", "the content folder /no/such/folder does not exist"},
        {"--ads sometimes", "'sometimes' is not one of none, fill, fail"},
        {"--script a --autoplay", "choose one"},
    };
    for (const Case& c : cases) {
        // Run adds only --ads none to cases without --dev, and not even that to the --ads case, so
        // each refusal comes from the argument under test.
        const Outcome run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.errors.find(c.says), std::string::npos)
            << c.arguments << "\nsaid: " << run.errors;
        // Checked after every case, so the first one to leave a data folder is named.
        EXPECT_FALSE(std::filesystem::exists(folder / "data")) << c.arguments;
    }
}

TEST_F(ScriptRunTest, OutputsThatCannotBeWrittenFailTheRunWithAClearLine) {
    struct Case {
        std::string arguments;
        std::string says;
    };
    // The two kinds of path fail at different moments: /dev/full can be opened but refuses the
    // data written to it, while a path in a missing folder cannot be opened at all. --frames 30
    // ends each run without a script.
    const std::vector<Case> cases = {
        {"--frames 30 --trace /dev/full", "cannot write the trace /dev/full"},
        {"--frames 30 --trace /no/such/folder/trace.jsonl",
         "cannot write the trace /no/such/folder/trace.jsonl"},
        {"--frames 30 --record /dev/full", "cannot write the recording /dev/full"},
        {"--frames 30 --record /no/such/folder/input.jsonl",
         "cannot write the recording /no/such/folder/input.jsonl"},
    };
    for (const Case& c : cases) {
        const Outcome run = Run(c.arguments);
        // Only failure is required here; the exact status is left open.
        EXPECT_NE(run.exitCode, 0) << c.arguments;
        EXPECT_NE(run.errors.find(c.says), std::string::npos)
            << c.arguments << "\nsaid: " << run.errors;
    }
}

TEST_F(ScriptRunTest, AScreenshotIntoAFolderThatDoesNotExistIsRefusedBeforeTheWindowOpens) {
    // The empty mode drops --headless, which --screenshot-after does not accept. The arguments are
    // well formed this time, and the status is 1 and not 2.
    const Outcome run = Run("--screenshot-after 1 /no/such/folder/shot.png", "data", "");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("--screenshot-after: cannot write /no/such/folder/shot.png: the "
                              "folder /no/such/folder does not exist"),
              std::string::npos)
        << run.errors;
}

}  // namespace
}  // namespace tuvelo
