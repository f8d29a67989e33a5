// tuvelo-save: looks into and makes save files.
//   tuvelo-save dump FILE                      prints the record as JSON
//   tuvelo-save write FILE [--set Member=Value ...]
//                                              writes a new game's record with members changed;
//                                              level texts are set as Levels[INDEX]=TEXT
#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/save/GameStateData.h"
#include "core/save/NrbfCodec.h"
#include "core/save/SaveSystem.h"
#include "platform/files/FileIO.h"

namespace {

using tuvelo::GameStateData;

// Status 1 covers work that fails after the command line has parsed, a rejected --set included;
// status 2 is kept for command lines that CLI11 itself refuses.
constexpr int kRefused = 1;
constexpr int kUsage = 2;

int Refuse(const std::string& line) {
    std::cerr << "tuvelo-save: " << line << "\n";
    return kRefused;
}

// Built from the same table that Set searches, so the names in its "unknown member" message are
// exactly the names it accepts.
std::string MemberList() {
    std::string names;
    for (const auto& member : tuvelo::kGameStateMembers) {
        if (!names.empty())
            names += ", ";
        names += member.name;
    }
    return names;
}

// Each table entry pairs a name with a variant of pointers to members. Visiting the variant gives
// the member's static type, and the if constexpr chain picks its JSON form from that. The ordered
// JSON type keeps the members in table order.
nlohmann::ordered_json ToJson(const GameStateData& data) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& member : tuvelo::kGameStateMembers) {
        std::visit(
            [&](auto field) {
                const auto& value = data.*field;
                using Value = std::remove_cvref_t<decltype(value)>;
                auto& slot = json[std::string(member.name)];
                if constexpr (std::is_same_v<Value, GameStateData::Text>) {
                    // An unset text becomes JSON null, which keeps it distinct from a text that is
                    // set but empty.
                    slot = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
                } else if constexpr (std::is_same_v<Value, std::vector<GameStateData::Text>>) {
                    // Texts are keyed by index and unset ones are left out: three entries with
                    // only the middle one set give {"1": "..."}. Starting from an object makes a
                    // list with nothing set print as {} instead of null.
                    slot = nlohmann::ordered_json::object();
                    for (std::size_t i = 0; i < value.size(); ++i) {
                        if (value[i])
                            slot[std::to_string(i)] = *value[i];
                    }
                } else {
                    slot = value;
                }
            },
            member.field);
    }
    return json;
}

int Dump(const std::string& path) {
    const auto file = tuvelo::ReadFile(path, tuvelo::SaveSystem::kMaxFileBytes);
    if (!file)
        return Refuse(file.Error());
    const auto read = tuvelo::NrbfCodec::Read(*file, path);
    if (!read)
        return Refuse(read.Error());
    // Texts were checked to be UTF-8 by the reader, so dumping cannot throw.
    std::cout << ToJson(read->data).dump(2) << "\n";
    return 0;
}

// Succeeds only when the number takes up the whole text: "12x" stops at the x and fails, as do an
// empty text, a leading space or plus sign, and a value too large for Int. On failure out may
// already have changed (12 for "12x"), so callers must not use it.
template <class Int>
bool ParseWhole(std::string_view text, Int& out) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && stop == end;
}

/// Sets one member from "Member=Value"; an error line when it cannot.
std::optional<std::string> Set(GameStateData& data, std::string_view assignment) {
    // Only the first equals sign splits, so a value may contain more of them: "A=b=c" sets A to
    // "b=c".
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) {
        return "--set needs Member=Value, got \"" + std::string(assignment) + "\"";
    }
    std::string_view name = assignment.substr(0, equals);
    const std::string_view value = assignment.substr(equals + 1);
    std::optional<std::size_t> index;
    if (const std::size_t open = name.find('['); open != std::string_view::npos) {
        std::size_t parsed = 0;
        // For "Levels[3]" open is 6 and the size 9, so the digits are the 9 - 6 - 2 = 1 character
        // from position 7. Testing for the closing bracket first guarantees at least two
        // characters from open on, which keeps that subtraction from wrapping below zero.
        if (name.back() != ']' ||
            !ParseWhole(name.substr(open + 1, name.size() - open - 2), parsed)) {
            return "bad index in \"" + std::string(name) + "\"; use Levels[INDEX]=TEXT";
        }
        index = parsed;
        name = name.substr(0, open);
    }
    for (const auto& member : tuvelo::kGameStateMembers) {
        if (member.name != name)
            continue;
        // Every alternative of the visit must return the same type, hence the lambda's explicit
        // return type; nullopt means the member was set.
        return std::visit(
            [&](auto field) -> std::optional<std::string> {
                auto& slot = data.*field;
                using Value = std::remove_cvref_t<decltype(slot)>;
                const std::string where = std::string(name) + "=" + std::string(value);
                if constexpr (std::is_same_v<Value, std::vector<GameStateData::Text>>) {
                    // The list is never grown: an index must name an entry that the record already
                    // has, and leaving the index out is refused as well.
                    if (!index || *index >= slot.size()) {
                        return "Levels takes an index below " + std::to_string(slot.size()) +
                               ": Levels[INDEX]=TEXT";
                    }
                    slot[*index] = std::string(value);
                    return std::nullopt;
                } else {
                    if (index)
                        return std::string(name) + " takes no index";
                    if constexpr (std::is_same_v<Value, bool>) {
                        if (value != "true" && value != "false") {
                            return where + ": " + std::string(name) + " is true or false";
                        }
                        slot = value == "true";
                    } else if constexpr (std::is_same_v<Value, std::int32_t>) {
                        // Parses straight into the record, so a refused value such as 12x can
                        // leave a changed number behind. Write drops the whole record on any
                        // error, so that number never reaches a file.
                        if (!ParseWhole(value, slot)) {
                            return where + ": " + std::string(name) + " is a 32-bit whole number";
                        }
                    } else {
                        // An empty value, as in "Member=", stores an empty text and does not make
                        // the member unset.
                        slot = std::string(value);
                    }
                    return std::nullopt;
                }
            },
            member.field);
    }
    return "unknown member \"" + std::string(name) + "\"; the members are " + MemberList();
}

// Assignments apply in the order given, so a later one for the same member wins. The first bad one
// returns before the file is touched, so either all changes are written or none.
int Write(const std::string& path, const std::vector<std::string>& assignments) {
    GameStateData data;
    for (const std::string& assignment : assignments) {
        if (const auto error = Set(data, assignment))
            return Refuse(*error);
    }
    const tuvelo::Status status = tuvelo::WriteFileAtomically(path, tuvelo::NrbfCodec::Write(data));
    if (!status)
        return Refuse(status.Error());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Looks into and makes save files.", "tuvelo-save");
    app.require_subcommand(1);
    std::string path;
    std::vector<std::string> assignments;
    CLI::App* dump = app.add_subcommand("dump", "prints the record as JSON");
    dump->add_option("FILE", path, "the save file")->required();
    CLI::App* write =
        app.add_subcommand("write", "writes a new game's record with members changed");
    write->add_option("FILE", path, "the save file to write")->required();
    // Bound to a vector, so --set can be repeated and its values add up in command-line order.
    write
        ->add_option("--set", assignments,
                     "a member's value, as Member=Value; level texts as Levels[INDEX]=TEXT")
        ->type_name("Member=Value");
    // CLI11 reports --help through the same exception type as errors. app.exit prints the fitting
    // text and gives 0 for help; its various error codes are all folded into kUsage.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : kUsage;
    }
    // Exactly one subcommand is required, so when dump was not parsed, write was. That also lets
    // both share path.
    return dump->parsed() ? Dump(path) : Write(path, assignments);
}
