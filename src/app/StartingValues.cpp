/*
 * Turns the values a run should start from into checked, typed entries and puts them into the
 * settings store, the saved game and the main notepad. ReadSetArguments and ReadScriptStart fill a
 * StartingValues and stop at the first problem. CheckSettingTypes then compares the settings with
 * what the store holds, and WriteStartingValues relies on that check when it turns texts into
 * integers. SetStartingNotes handles the notes kept out of the store, and DescribeStart goes the
 * other way, from live data to JSON. Saved fields go through the table kGameStateMembers in both
 * directions, so names and types have one source.
 */
#include "app/StartingValues.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "app/Script.h"
#include "core/notepad/Notepad.h"
#include "core/save/GameStateData.h"
#include "core/save/SaveSystem.h"
#include "platform/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sprites/SpriteRegistry.h"

namespace tuvelo {
namespace {

using nlohmann::json;

/// Never a value of ours: a stored text reads as it, an integer as the default.
constexpr std::string_view kNoText = "\x01no text\x01";

// The whole text must be the number: "12a" stops before the end, and " 12" or "+12" does not begin
// one, so they give none. "-5" is read, while 2147483648 is out of range and gives none instead of
// wrapping.
std::optional<std::int32_t> ParseInt(const std::string& text) {
    std::int32_t value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

// "1" and "0" are flags here and numbers to ParseInt, so a caller that must tell the two apart has
// to ask ParseInt as well.
std::optional<bool> ParseBool(const std::string& text) {
    const std::string lowered = ToLowerAscii(text);
    if (lowered == "true" || lowered == "yes" || lowered == "1")
        return true;
    if (lowered == "false" || lowered == "no" || lowered == "0")
        return false;
    return std::nullopt;
}

// Gives a pointer into the shared table, or null for an unknown name; upper and lower case must
// match.
const GameStateMember* FindMember(std::string_view name) {
    for (const GameStateMember& member : kGameStateMembers) {
        if (member.name == name)
            return &member;
    }
    return nullptr;
}

// Leaves out the fields that hold a list of texts, since SetField refuses them and an error
// message should offer only names that work.
std::string MemberNames() {
    std::string names;
    for (const GameStateMember& member : kGameStateMembers) {
        if (!std::holds_alternative<std::vector<GameStateData::Text> GameStateData::*>(
                member.field))
            names += (names.empty() ? "" : ", ") + std::string(member.name);
    }
    return names;
}

/// Sets one field of `data` from a JSON value of its type; "" or the problem.
std::string SetField(GameStateData& data, const GameStateMember& member, const json& value) {
    const std::string name(member.name);
    // The lambda is compiled once for each field type, and its matching branch checks the JSON
    // type before assigning, so a refused value leaves `data` as it was.
    return std::visit(
        [&](auto field) -> std::string {
            using Field = std::remove_reference_t<decltype(data.*field)>;
            if constexpr (std::is_same_v<Field, bool>) {
                if (!value.is_boolean())
                    return "save." + name + " takes true or false, not " + value.dump();
                data.*field = value.get<bool>();
            } else if constexpr (std::is_same_v<Field, std::int32_t>) {
                // The range is compared in 64 bits, so 2147483648 is refused rather than cut down
                // to 32 bits. A JSON 5.0 is a float, not an integer, and is refused too.
                if (!value.is_number_integer() ||
                    value.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                    value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
                    return "save." + name + " takes a whole number, not " + value.dump();
                data.*field = value.get<std::int32_t>();
            } else if constexpr (std::is_same_v<Field, GameStateData::Text>) {
                // Null is accepted and clears the text, which lets a field that FieldValue gave as
                // null be set again.
                if (!value.is_string() && !value.is_null())
                    return "save." + name + " takes a text, not " + value.dump();
                data.*field = value.is_null() ? GameStateData::Text{} : value.get<std::string>();
            } else {
                return "save." + name + " cannot be set (the game never reads it back)";
            }
            return "";
        },
        member.field);
}

/// The JSON value of one field of `data`; none for the level texts.
std::optional<json> FieldValue(const GameStateData& data, const GameStateMember& member) {
    return std::visit(
        [&](auto field) -> std::optional<json> {
            using Field = std::remove_reference_t<decltype(data.*field)>;
            if constexpr (std::is_same_v<Field, GameStateData::Text>) {
                const GameStateData::Text& text = data.*field;
                // An unset text becomes JSON null rather than no value, so the field still appears
                // in what DescribeStart returns.
                return text ? json(*text) : json(nullptr);
            } else if constexpr (std::is_same_v<Field, bool> ||
                                 std::is_same_v<Field, std::int32_t>) {
                return json(data.*field);
            } else {
                return std::nullopt;
            }
        },
        member.field);
}

/// A saved field from the text of `--set save.FIELD=VALUE`, typed as the file holds it.
std::string ReadSaveArgument(const std::string& name, const std::string& text,
                             StartingValues& values) {
    const GameStateMember* member = FindMember(name);
    if (!member)
        return "--set save." + name + ": the saved game has no field \"" + name + "\" (" +
               MemberNames() + ")";
    // Stays a text unless the field's type asks for more: "yes" for a bool field becomes true, "1"
    // for a text field remains "1".
    json value = text;
    if (std::holds_alternative<bool GameStateData::*>(member->field)) {
        const std::optional<bool> flag = ParseBool(text);
        if (!flag)
            return "--set save." + name + ": '" + text + "' is not true or false";
        value = *flag;
    } else if (std::holds_alternative<std::int32_t GameStateData::*>(member->field)) {
        const std::optional<std::int32_t> number = ParseInt(text);
        if (!number)
            return "--set save." + name + ": '" + text + "' is not a whole number";
        value = *number;
    }
    // A trial run on a throwaway state. Flags and numbers already have the right type here, so
    // what it still catches is a field that cannot be set at all.
    GameStateData scratch;
    if (std::string problem = SetField(scratch, *member, value); !problem.empty())
        return "--set " + problem;
    values.save[name] = value;
    return "";
}

/// A note of the main notepad: its value must be of the kind its current value is.
std::string ReadNoteArgument(const std::string& id, const std::string& text, const Notepad& notepad,
                             StartingValues& values) {
    // A saved note may have no entry in the notepad yet; its ID in savedIDs is then enough to
    // accept it.
    const Note* note = notepad.GetInfo(id);
    const bool saved =
        std::find(notepad.savedIDs.begin(), notepad.savedIDs.end(), id) != notepad.savedIDs.end();
    if (!note && !saved) {
        std::string ids;
        for (const std::string& known : notepad.savedIDs)
            ids += (ids.empty() ? "" : ", ") + known;
        return "--set " + id + ": the main notepad has no note \"" + id + "\" (" + ids + ")";
    }
    // A missing note counts as empty, which is neither number nor flag, so it takes any text.
    const std::string current = note ? note->message : "";
    if (ParseInt(current) && !ParseInt(text))
        return "--set " + id + ": '" + text + "' is not a whole number, as the note is";
    // A note at "1" is treated as a number, not a flag, so it can become "500"; a note at "true"
    // takes "no" but not "500".
    if (ParseBool(current) && !ParseInt(current) && !ParseBool(text))
        return "--set " + id + ": '" + text + "' is not true or false, as the note is";
    if (saved)
        values.settings[id] = text;
    else
        values.notes[id] = text;
    return "";
}

/// `setting.KEY` or `setting."KEY"`; none when the quotes do not close.
std::optional<std::string> SettingKey(std::string_view rest) {
    if (!rest.starts_with('"'))
        return std::string(rest);
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (rest.size() < 2 || !rest.ends_with('"'))
        return std::nullopt;
    return std::string(rest.substr(1, rest.size() - 2));
}

}  // namespace

// Reads the arguments in order, a later one replacing an earlier one of the same name. After a
// problem, `values` still holds what the earlier arguments put there.
std::string ReadSetArguments(const std::vector<std::string>& sets, const Notepad& mainNotepad,
                             StartingValues& values) {
    for (const std::string& set : sets) {
        // The name may be quoted and hold "=": the value starts after the closing quote.
        const std::size_t quoteEnd = set.find('"', set.find('"') + 1);
        // In setting."a=b"=yes the quotes stand at 8 and 12, so the search starts at 13 and finds
        // the second "=", not the one at 10 inside the key.
        const std::size_t equals =
            set.find('=', set.find('"') == std::string::npos ? 0 : quoteEnd + 1);
        if (equals == std::string::npos || equals == 0)
            return "--set '" + set + "': expected NAME=VALUE";
        const std::string name = set.substr(0, equals);
        const std::string text = set.substr(equals + 1);
        std::string problem;
        if (name.starts_with("save.")) {
            problem = ReadSaveArgument(name.substr(5), text, values);
        } else if (name.starts_with("setting.")) {
            const std::optional<std::string> key = SettingKey(std::string_view(name).substr(8));
            if (!key || key->empty())
                return "--set '" + set + "': expected setting.KEY=VALUE or setting.\"KEY\"=VALUE";
            // A whole number is stored as one, unless the key is a note's (notes are texts) or
            // the value is quoted ("5" is the text 5).
            const bool noteKey = std::find(mainNotepad.savedIDs.begin(), mainNotepad.savedIDs.end(),
                                           *key) != mainNotepad.savedIDs.end();
            const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
            // With setting.level=5 the entry is the integer 5, provided "level" is not a saved
            // note; with setting."level"="5" it is the text 5 without its quotes.
            const std::optional<std::int32_t> number =
                noteKey || quoted ? std::nullopt : ParseInt(text);
            values.settings[*key] = number   ? json(*number)
                                    : quoted ? json(text.substr(1, text.size() - 2))
                                             : json(text);
        } else {
            problem = ReadNoteArgument(name, text, mainNotepad, values);
        }
        if (!problem.empty())
            return problem;
    }
    return "";
}

// Replaces all settings in `values` but merges the saved fields into those already there, so
// settings from another source must be added after this call.
std::string ReadScriptStart(const ScriptStart& start, StartingValues& values) {
    values.settings = start.settings;
    if (!start.save)
        return "";
    GameStateData scratch;
    for (const auto& [name, value] : *start.save) {
        const GameStateMember* member = FindMember(name);
        if (!member)
            return "save: the saved game has no field \"" + name + "\"";
        if (std::string problem = SetField(scratch, *member, value); !problem.empty())
            return problem;
        values.save[name] = value;
    }
    return "";
}

// Only a text that is no number, meant for an integer key, is refused. A number meant for a text
// key passes, because WriteStartingValues stores it as text.
std::string CheckSettingTypes(const StartingValues& values, const SettingsStore& store) {
    for (const auto& [key, value] : values.settings) {
        // GetString gives the default both for a missing key and for an integer, so HasKey is
        // needed to tell them apart.
        const bool holdsInteger = store.HasKey(key) && store.GetString(key, kNoText) == kNoText;
        if (holdsInteger && value.is_string() && !ParseInt(value.get<std::string>()))
            return "--set setting.\"" + key + "\": '" + value.get<std::string>() +
                   "' is not a whole number, as the stored value is";
    }
    return "";
}

// Each key keeps the type it already has in the store. Settings are written first, so they stay
// written even when the saved game then cannot be.
bool WriteStartingValues(const StartingValues& values, SettingsStore& store,
                         const std::filesystem::path& dataFolder) {
    for (const auto& [key, value] : values.settings) {
        const bool holdsInteger = store.HasKey(key) && store.GetString(key, kNoText) == kNoText;
        const bool holdsText = store.GetString(key, kNoText) != kNoText;
        // The number 5 for a key that holds text is stored as "5", so code reading that key as
        // text still finds one.
        if (value.is_number_integer() && holdsText) {
            if (store.GetString(key) != value.dump())
                store.SetString(key, value.dump());
        } else if (value.is_number_integer() || holdsInteger) {
            // A text for an integer key is parsed; one that is no number would become 0, which is
            // why CheckSettingTypes has to run before.
            const int number = value.is_number_integer()
                                   ? value.get<int>()
                                   : ParseInt(value.get<std::string>()).value_or(0);
            if (!holdsInteger || store.GetInt(key) != number)
                store.SetInt(key, number);
        } else if (store.GetString(key, kNoText) != value.get<std::string>()) {
            store.SetString(key, value.get<std::string>());
        }
    }
    if (values.save.empty())
        return true;
    const SaveSystem saves(dataFolder);
    SaveFileLoad loaded = saves.Load();
    // Without a loaded save the fields are laid over a default state; with one, the fields not
    // asked for keep their values.
    GameStateData data = loaded.data ? *loaded.data : GameStateData();
    const GameStateData before = data;
    for (const auto& [name, value] : values.save) {
        if (const GameStateMember* member = FindMember(name))
            SetField(data, *member, value);
    }
    // Skips the write only if a save was loaded; without one, a file is written even when the
    // values equal the defaults.
    if (loaded.data && data == before)
        return true;
    // Saving now would replace a file that could not be read but was kept, so the call gives up
    // instead.
    if (loaded.unreadableKept) {
        Log::Error(saves.GetPath().string() +
                   ": kept unread; the saved fields asked for are not "
                   "written over it");
        return false;
    }
    return saves.Save(data);
}

// Goes through the notes in ID order, not in the order of the arguments. Notes kept in the store
// are not here; ReadNoteArgument put them into the settings.
void SetStartingNotes(const StartingValues& values, Notepad& mainNotepad) {
    for (const auto& [id, text] : values.notes)
        mainNotepad.Add(id, text, true);
}

json DescribeStart(std::uint64_t seed, const Notepad& mainNotepad, const SettingsStore& store,
                   const std::filesystem::path& dataFolder, bool saveFileExisted) {
    json notes = json::object();
    for (const Note& note : mainNotepad.Items())
        notes[note.title] = note.message;
    // Stays null when the run had no save file, and also when the file gives no data.
    json save = nullptr;
    if (saveFileExisted) {
        if (const std::optional<GameStateData> data = SaveSystem(dataFolder).Load().data) {
            save = json::object();
            for (const GameStateMember& member : kGameStateMembers) {
                if (std::optional<json> value = FieldValue(*data, member))
                    save[std::string(member.name)] = *value;
            }
        }
    }
    json settings = json::object();
    for (const std::string& key : store.Keys()) {
        const std::string text = store.GetString(key, kNoText);
        // The keys come from the store itself, so the default can only mean an integer here and
        // HasKey is not needed.
        settings[key] = text == kNoText ? json(store.GetInt(key)) : json(text);
    }
    return {{"seed", seed}, {"notes", notes}, {"save", save}, {"settings", settings}};
}

}  // namespace tuvelo
