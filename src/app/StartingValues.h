#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tuvelo {

class Notepad;
class SettingsStore;
struct ScriptStart;

/// Values a run starts from (`--set`, or the first line of a recorded script). Settings and
/// fields of the saved game are written before the game is built, so it loads them as it
/// would after a restart; notes that live only for the run are set once it is built.
struct StartingValues {
    /// Settings-store keys: a JSON text, or an integer (for keys that hold one). The notes the
    /// main notepad keeps in the store are set here too.
    std::map<std::string, nlohmann::json> settings;
    /// Fields of the saved game by their name in the file, typed as the file holds them.
    std::map<std::string, nlohmann::json> save;
    /// Notes of the main notepad that are not kept in the store.
    std::map<std::string, std::string> notes;

    bool Empty() const { return settings.empty() && save.empty() && notes.empty(); }
};

/// Reads the `--set` arguments ("coins=500", "save.Money=150", "setting.\"a key\"=yes")
/// against the main notepad as content describes it; "" or the first problem.
std::string ReadSetArguments(const std::vector<std::string>& sets, const Notepad& mainNotepad,
                             StartingValues& values);
/// The values of a recorded script's first line; "" or the first problem.
std::string ReadScriptStart(const ScriptStart& start, StartingValues& values);
/// A settings value of the wrong type for what the store holds under its key; "" or the problem.
std::string CheckSettingTypes(const StartingValues& values, const SettingsStore& store);

/// Writes the settings and the saved fields that differ from what is stored; false (logged)
/// when a write failed.
bool WriteStartingValues(const StartingValues& values, SettingsStore& store,
                         const std::filesystem::path& dataFolder);
/// Sets the notes that live only for the run, announcing each.
void SetStartingNotes(const StartingValues& values, Notepad& mainNotepad);

/// The first line of a recording: the seed, the main notepad's notes, the saved fields (null
/// when the run started without a save file) and every settings key.
nlohmann::json DescribeStart(std::uint64_t seed, const Notepad& mainNotepad,
                             const SettingsStore& store, const std::filesystem::path& dataFolder,
                             bool saveFileExisted);

}  // namespace tuvelo
