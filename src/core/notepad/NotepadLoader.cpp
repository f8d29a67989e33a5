/*
 * Turns the notepads JSON into linked notepads and containers in two passes. The first reads
 * everything into plain specs and records the first problem through the reader's Fail; the second
 * builds objects from those specs and runs only if the first found nothing. The checks rely on a
 * failure in a nested reader showing up in the top reader's IsValid, which is also what stops the
 * loops. Notepads come before containers in both passes, because containers refer to them by id.
 */
#include "core/notepad/NotepadLoader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "core/utilities/InvariantNumber.h"
#include "platform/Log.h"

namespace tuvelo {

namespace {

constexpr std::size_t kMaxNotepads = 64;
constexpr std::size_t kMaxContainers = 64;
// Applies separately to the savedIDs and to the constants of each notepad.
constexpr std::size_t kMaxIDs = 256;

/// What the game reads a note as; defaults that it could not read that way are refused.
struct NoteRule {
    // Integer uses min and max, Choice uses choices, and Switch needs neither.
    enum class Kind { Integer, Switch, Choice };
    std::string_view id;
    Kind kind;
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();
    std::array<std::string_view, 2> choices{};
};

using Kind = NoteRule::Kind;
// Ids are matched exactly, including case. The two zeros in the Choice rows only fill min and max
// so that the initializer reaches choices; CheckValue does not read them for that kind.
constexpr NoteRule kRules[] = {
    {"level", Kind::Integer},
    {"coins", Kind::Integer},
    {"hearts", Kind::Integer, 0, 5},
    {"stars", Kind::Integer},
    {"level star", Kind::Integer},
    {"achieved stars count", Kind::Integer, 0, 3},
    {"level score", Kind::Integer},
    {"level coins", Kind::Integer},
    {"Initialize Brick Count", Kind::Integer},
    {"sound state", Kind::Switch},
    {"vibration state", Kind::Switch},
    {"run tutorial", Kind::Choice, 0, 0, {"true", "false"}},
    {"faild reason", Kind::Choice, 0, 0, {"Out Of Time", "Out Of Box"}},
};

std::optional<NoteRule> RuleFor(std::string_view id) {
    // The table is searched before the suffix test, so "achieved stars count" keeps its range of 0
    // to 3 instead of becoming an unbounded integer.
    for (const NoteRule& rule : kRules) {
        if (rule.id == id) {
            return rule;
        }
    }
    // Item counters ("unplaced puzzle count", chest items) are integers too.
    if (id.ends_with(" count")) {
        // The suffix test is case-sensitive, so "Initialize Brick Count" depends on its own table
        // row. The returned rule views the caller's id and must not outlive that text.
        return NoteRule{id, Kind::Integer};
    }
    return std::nullopt;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, and a plain char
               // may be negative, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

void CheckValue(const JsonReader& reader, std::string_view id, const std::string& value) {
    const std::optional<NoteRule> rule = RuleFor(id);
    // An id without a rule accepts any text. A reader that has already failed is left alone, so
    // the value is not judged after an earlier error.
    if (!rule || !reader.IsValid()) {
        return;
    }
    const std::string quoted = "\"" + std::string(id) + "\"";
    switch (rule->kind) {
        case Kind::Integer: {
            const std::optional<int> number = InvariantNumber::ParseInt32(value);
            // Printing the number back must give the same text, which leaves one spelling per
            // value: "7" passes, while "007" and "+7" are refused even if the parser accepts them.
            if (!number || std::to_string(*number) != value) {
                reader.Fail("expected a decimal whole number without grouping for " + quoted);
            } else if (*number < rule->min || *number > rule->max) {
                reader.Fail("expected a whole number from " + std::to_string(rule->min) + " to " +
                            std::to_string(rule->max) + " for " + quoted);
            }
            break;
        }
        case Kind::Switch:
            // Letter case is ignored for switches, while the Choice texts below must match
            // exactly.
            if (!EqualsIgnoringCase(value, "true") && !EqualsIgnoringCase(value, "false")) {
                reader.Fail("expected \"True\" or \"False\" for " + quoted);
            }
            break;
        case Kind::Choice:
            if (value != rule->choices[0] && value != rule->choices[1]) {
                reader.Fail("expected \"" + std::string(rule->choices[0]) + "\" or \"" +
                            std::string(rule->choices[1]) + "\" for " + quoted);
            }
            break;
    }
}

/// Refuses members other than `allowed`, so a misspelt key is not silently ignored.
struct NotepadSpec {
    std::string id;
    std::vector<std::string> savedIDs;
    std::vector<Notepad::Constants> constants;
};

// Holds notepad ids rather than pointers, since no Notepad exists until the whole file has passed.
struct ContainerSpec {
    std::string id;
    std::vector<std::string> notepads;
};

// Reads savedIDs before constants because the set of IDs seen in the first list decides which
// constant keys are allowed in the second.
NotepadSpec ReadNotepad(const JsonReader& reader) {
    NotepadSpec entry;
    reader.OnlyMembers({"id", "savedIDs", "constants"});
    entry.id = reader.Member("id").NonEmptyString();

    const JsonReader saved = reader.Member("savedIDs");
    const std::size_t savedCount = saved.Array(kMaxIDs);
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < savedCount && reader.IsValid(); ++i) {
        const JsonReader item = saved.Index(i);
        std::string id = item.NonEmptyString();
        // The validity test comes first so that a failed read is not also reported as a duplicate.
        // The set takes a copy of the ID, which leaves the original free to be moved below.
        if (item.IsValid() && !seen.insert(id).second) {
            item.Fail("expected an ID not saved twice in this notepad");
        }
        entry.savedIDs.push_back(std::move(id));
    }

    const JsonReader constants = reader.Member("constants");
    const std::size_t constantCount = constants.Array(kMaxIDs);
    std::set<std::string, std::less<>> keys;
    for (std::size_t i = 0; i < constantCount && reader.IsValid(); ++i) {
        const JsonReader item = constants.Index(i);
        item.OnlyMembers({"key", "value"});
        const JsonReader keyReader = item.Member("key");
        std::string key = keyReader.NonEmptyString();
        // A repeated key is reported as such before the savedIDs test is tried, so each bad key
        // gets one message.
        if (keyReader.IsValid() && !keys.insert(key).second) {
            keyReader.Fail("expected a key without a constant before it");
        } else if (keyReader.IsValid() && !seen.contains(key)) {
            keyReader.Fail(
                "expected one of this notepad's savedIDs (a constant is the default of a "
                "saved ID)");
        }
        const JsonReader valueReader = item.Member("value");
        // An empty value is readable here, unlike an empty key. It then passes only for an ID
        // without a rule, as none of the three kinds accepts empty text.
        std::string value = valueReader.String();
        CheckValue(valueReader, key, value);
        // This also runs after a failed check; the entry is harmless because ReadNotepads returns
        // a Failure before building from it.
        entry.constants.emplace_back(std::move(key), std::move(value));
    }
    return entry;
}

ContainerSpec ReadContainer(const JsonReader& reader,
                            const std::set<std::string, std::less<>>& ids) {
    ContainerSpec entry;
    reader.OnlyMembers({"id", "notepads"});
    entry.id = reader.Member("id").NonEmptyString();
    const JsonReader list = reader.Member("notepads");
    const std::size_t count = list.Array(kMaxNotepads);
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < count && reader.IsValid(); ++i) {
        const JsonReader item = list.Index(i);
        std::string id = item.NonEmptyString();
        // Only ids gathered from the notepads section are accepted, which is what lets the build
        // step look them up without a null test.
        if (item.IsValid() && !ids.contains(id)) {
            item.Fail("expected the id of a notepad of this file");
        } else if (item.IsValid() && !seen.insert(id).second) {
            item.Fail("expected a notepad not listed twice in this container");
        }
        entry.notepads.push_back(std::move(id));
    }
    return entry;
}

}  // namespace

// Returns a pointer that the assets still own, or null when no notepad has the id.
Notepad* NotepadAssets::FindNotepad(std::string_view id) const {
    for (const auto& notepad : notepads) {
        if (notepad->ID() == id) {
            return notepad.get();
        }
    }
    return nullptr;
}

NotepadContainer* NotepadAssets::FindContainer(std::string_view id) const {
    for (const auto& container : containers) {
        if (container->ID() == id) {
            return container.get();
        }
    }
    return nullptr;
}

Result<NotepadAssets> ReadNotepads(const ContentFile& file, SettingsStore* store) {
    if (!file.IsValid()) {
        return Failure{file.Error()};
    }
    const JsonReader top = file.Reader();
    top.OnlyMembers({"notepads", "containers"});

    std::vector<NotepadSpec> notepadSpecs;
    std::set<std::string, std::less<>> notepadIds;
    const JsonReader notepads = top.Member("notepads");
    const std::size_t notepadCount = notepads.Array(1, kMaxNotepads);
    for (std::size_t i = 0; i < notepadCount && top.IsValid(); ++i) {
        const JsonReader item = notepads.Index(i);
        NotepadSpec entry = ReadNotepad(item);
        // Testing top rather than item also covers errors found deeper inside ReadNotepad, so an
        // id from a broken entry is not checked for duplicates.
        if (top.IsValid() && !notepadIds.insert(entry.id).second) {
            item.Member("id").Fail("expected a notepad id not used before");
        }
        notepadSpecs.push_back(std::move(entry));
    }

    std::vector<ContainerSpec> containerSpecs;
    // The containers section may be left out, so its presence is tested before it is read.
    if (top.IsValid() && top.Has("containers")) {
        std::set<std::string, std::less<>> containerIds;
        const JsonReader containers = top.Member("containers");
        const std::size_t containerCount = containers.Array(kMaxContainers);
        for (std::size_t i = 0; i < containerCount && top.IsValid(); ++i) {
            const JsonReader item = containers.Index(i);
            ContainerSpec entry = ReadContainer(item, notepadIds);
            if (top.IsValid() && !containerIds.insert(entry.id).second) {
                item.Member("id").Fail("expected a container id not used before");
            }
            containerSpecs.push_back(std::move(entry));
        }
    }
    // The gate between the passes: up to here only specs exist, and store has not been used.
    if (!top.IsValid()) {
        return Failure{top.Error()};
    }

    NotepadAssets assets;
    for (NotepadSpec& entry : notepadSpecs) {
        auto notepad = std::make_unique<Notepad>(std::move(entry.id), std::move(entry.savedIDs),
                                                 std::move(entry.constants), store);
        // Enabled before any container is built, so containers only ever receive enabled notepads.
        notepad->Enable();
        assets.notepads.push_back(std::move(notepad));
    }
    for (ContainerSpec& entry : containerSpecs) {
        auto container = std::make_unique<NotepadContainer>(std::move(entry.id));
        for (const std::string& id : entry.notepads) {
            // The id was checked in ReadContainer, so the lookup finds a notepad. The stored
            // pointer stays good when assets is moved, because the unique_ptrs move while the
            // notepads themselves stay in place.
            container->Add(assets.FindNotepad(id));
        }
        container->OnEnable();
        assets.containers.push_back(std::move(container));
    }
    return assets;
}

std::optional<NotepadAssets> LoadNotepads(SettingsStore* store, std::string_view relativePath,
                                          const std::filesystem::path& root) {
    // The lambda carries store along, since the loader hands over only the content file.
    return LoadContentFile(relativePath, root,
                           [&](const ContentFile& file) { return ReadNotepads(file, store); });
}

}  // namespace tuvelo
