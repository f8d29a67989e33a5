/*
 * Stores notes in one list searched from the front by ID. Every addition goes through one Add,
 * which replaces or appends the note, broadcasts it if asked, writes it to the settings store if
 * its ID is saved, and last raises OnNoteChanged. Integers and lists are converted to and from
 * text around that path. Enable rebuilds the list from the store, falling back on the constants.
 * Remove and DeleteMessages each touch one side only, the list or the store.
 */
#include "core/notepad/Notepad.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Callbacks.h"
#include "core/utilities/InvariantNumber.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/settings/SettingsStore.h"

namespace tuvelo {

Event<const Note&> Notepad::Broadcast;
Event<const Notepad&, const Note&> Notepad::OnNoteChanged;
static StaticReset gReset{[] {
    Notepad::Broadcast.Clear();
    Notepad::OnNoteChanged.Clear();
}};

namespace {

constexpr std::string_view kHearts = "hearts";
constexpr int kMaxHearts = 5;

// Text that does not parse counts as 0, which is why the integer getters can ignore their default.
int ReadInt(std::string_view text) {
    return InvariantNumber::ParseInt32(text).value_or(0);
}

}  // namespace

Notepad::Notepad(std::string notepadId, std::vector<std::string> saved,
                 std::vector<Constants> defaults, SettingsStore* store)
    : BaseAssetList<Note>(std::move(notepadId)),
      savedIDs(std::move(saved)),
      constants(std::move(defaults)),
      settings(store) {}

void Notepad::Enable() {
    RefreshFromPlayerPref();
    OnEnable();
}

int Notepad::IndexOf(std::string_view announcerID) const {
    for (std::size_t i = 0; i < _list.size(); ++i) {
        if (_list[i].title == announcerID) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Notepad::IsSaved(std::string_view id) const {
    return std::find(savedIDs.begin(), savedIDs.end(), id) != savedIDs.end();
}

std::string Notepad::GetMessage(std::string_view announcerID, std::string_view defaultValue) const {
    if (const Note* note = GetInfo(announcerID)) {
        return note->message;
    }
    Log::InfoInEditor("In '" + _id + "' ID: '" + std::string(announcerID) + "' Couldn't Found!");
    return std::string(defaultValue);
}

int Notepad::GetMessageInt(std::string_view announcerID, int defaultValue) const {
    static_cast<void>(defaultValue);
    return ReadInt(GetMessage(announcerID, ""));
}

std::vector<std::string> Notepad::GetList(std::string_view title) const {
    const std::string text = GetMessage(title, "");
    // Empty pieces are kept, so positions stay aligned: "a||b" gives "a", "" and "b", and "a|"
    // gives "a" and "".
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        pieces.push_back(
            text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) {
            return pieces;
        }
        start = bar + 1;
    }
}

std::vector<int> Notepad::GetIntList(std::string_view title, int defualtValue) const {
    static_cast<void>(defualtValue);
    std::vector<int> values;
    for (const std::string& piece : GetList(title)) {
        values.push_back(ReadInt(piece));
    }
    return values;
}

const Note* Notepad::GetInfo(std::string_view announcerID) const {
    const int index = IndexOf(announcerID);
    // Points into the list, so a later add, remove or refresh can leave the pointer dangling.
    return index < 0 ? nullptr : &_list[static_cast<std::size_t>(index)];
}

std::string Notepad::GetConstant(std::string_view key) const {
    for (const Constants& constant : constants) {
        if (constant.key == key) {
            return constant.value;
        }
    }
    return {};
}

void Notepad::Add(const Note& info, bool fireEvent) {
    // A copy: `info` may be a note of this very list, and listeners may add more notes.
    const Note note = info;
    const int index = IndexOf(note.title);
    if (index >= 0) {
        // Replaced in place, so the note keeps its position and its ID stays unique.
        _list[static_cast<std::size_t>(index)] = note;
    } else {
        _list.push_back(note);
    }
    if (fireEvent) {
        ExecuteActionIfNotNull(Broadcast, note, DebugCode{""});
    }
    if (settings != nullptr && IsSaved(note.title)) {
        settings->SetString(note.title, note.message);
        settings->Save();
    }
    // Raised last, so its listeners find a saved note already in the store, unlike those of
    // Broadcast.
    ExecuteActionIfNotNull(OnNoteChanged, *this, note);
}

void Notepad::Add(std::string announcerID, std::string message, bool fireEvent) {
    Add(Note(std::move(announcerID), std::move(message)), fireEvent);
}

void Notepad::AddIntMessage(std::string_view id, int value, bool fireEvent) {
    // Summed wide and held to 32 bits: a counter never wraps round to the other sign.
    std::int64_t sum = static_cast<std::int64_t>(value) + GetMessageInt(id, -1);
    // Must come before the cast to int below: 2147483647 plus 1 stays 2147483647.
    sum = std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max());
    // A second, narrower limit: 4 hearts plus 3 are stored as 5, and 1 minus 2 as 0.
    if (id == kHearts) {
        sum = std::clamp<std::int64_t>(sum, 0, kMaxHearts);
    }
    Add(Note(std::string(id), static_cast<int>(sum)), fireEvent);
}

void Notepad::AddList(std::string title, const std::vector<std::string>& descriptions,
                      bool fireEvent) {
    // A text must not contain "|" itself, or GetList cuts it into more pieces than were given.
    std::string joined;
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        if (i > 0) {
            joined += '|';
        }
        joined += descriptions[i];
    }
    Add(std::move(title), std::move(joined), fireEvent);
}

void Notepad::Remove(std::string_view title) {
    const int index = IndexOf(title);
    if (index < 0) {
        Log::InfoInEditor("Unable to Find " + std::string(title) + "!");
        return;
    }
    // Later notes move one place forward. No event is raised, and a saved ID gets a note again at
    // the next refresh.
    _list.erase(_list.begin() + index);
}

void Notepad::DeleteMessages() {
    if (settings == nullptr) {
        return;
    }
    // The next refresh then falls back on the constants, unless an Add has stored a value again by
    // then.
    for (const std::string& id : savedIDs) {
        settings->DeleteKey(id);
    }
}

void Notepad::RefreshFromPlayerPref() {
    // Notes whose IDs are not saved are dropped for good, since only saved IDs are put back below.
    _list.clear();
    for (const std::string& id : savedIDs) {
        std::string text = settings != nullptr ? settings->GetString(id, "") : std::string();
        // A stored "" counts as nothing stored, so a saved note emptied by Add comes back as its
        // constant.
        if (text.empty()) {
            text = GetConstant(id);
        }
        _list.emplace_back(id, std::move(text));
    }
}

void Notepad::BroadcastMessage(const Note& messageInfo) {
    // Bypasses Add: the list and the store stay as they are, and OnNoteChanged is not raised.
    ExecuteActionIfNotNull(Broadcast, messageInfo, DebugCode{""});
}

void Notepad::BroadcastMessage(std::string announcerID, std::string message) {
    BroadcastMessage(Note(std::move(announcerID), std::move(message)));
}

}  // namespace tuvelo
