#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/lists/BaseAssetList.h"
#include "core/notepad/Note.h"
#include "platform/Event.h"

namespace tuvelo {

class SettingsStore;

/// A data asset of named text values (notes). The notes whose IDs are in `savedIDs` are written
/// through to the settings store under the raw ID on every `Add`, and read back when the asset is
/// enabled; every other note lives only for the run. Changes can be announced on the shared
/// `Broadcast`, which display components listen to.
class Notepad : public BaseAssetList<Note> {
public:
    /// The default value of a saved ID.
    class Constants {
    public:
        Constants() = default;
        Constants(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
        const std::string& Key() const { return key; }
        const std::string& Value() const { return value; }
        bool operator==(const Constants&) const = default;

        std::string key;
        std::string value;
    };

    /// Shared by all notepads; delivered synchronously, in subscription order, with one note.
    static Event<const Note&> Broadcast;
    /// Every change of a note, announced or not, after it was stored (the trace listens).
    static Event<const Notepad&, const Note&> OnNoteChanged;

    Notepad() = default;
    Notepad(std::string notepadId, std::vector<std::string> saved, std::vector<Constants> defaults,
            SettingsStore* store);

    /// The asset was loaded: its notes come back from the settings store and its cursor starts at
    /// 0.
    void Enable();

    // Reading. A missing note writes "Couldn't Found!" to the development log.
    std::string GetMessage(std::string_view announcerID, std::string_view defaultValue) const;
    /// The note as a decimal 32-bit integer; 0 when it is missing or not such a number, whatever
    /// `defaultValue` says (callers rely on the 0).
    int GetMessageInt(std::string_view announcerID, int defaultValue) const;
    bool IsCountBiggerThanZero(std::string_view id) const { return GetMessageInt(id, 0) > 0; }
    /// The note cut at every "|"; a missing or empty note gives one empty text.
    std::vector<std::string> GetList(std::string_view title) const;
    /// The pieces of `GetList` as integers, 0 for a piece that is not one.
    std::vector<int> GetIntList(std::string_view title, int defualtValue) const;
    /// The first note with the ID, or none.
    const Note* GetInfo(std::string_view announcerID) const;
    bool ContainID(std::string_view announcerID) const { return GetInfo(announcerID) != nullptr; }
    /// The value of the first constant with the key, or "".
    std::string GetConstant(std::string_view key) const;

    // Writing, in this order: the list, then the broadcast (when asked), then the settings store
    // (saved IDs only, flushed at once). A listener therefore sees the new note here but the old
    // value in the store.
    void Add(const Note& info, bool fireEvent);
    /// The asset list's own add goes the same way, without the broadcast, so IDs stay unique.
    void Add(Note info) override { Add(info, false); }
    void Add(std::string announcerID, std::string message, bool fireEvent);
    /// Adds `value` to the note read as an integer (a missing note counts 0); "hearts" stays
    /// within 0..5, and every sum stays within 32 bits.
    void AddIntMessage(std::string_view id, int value, bool fireEvent);
    /// The texts joined by "|" (none after the last; no texts give "").
    void AddList(std::string title, const std::vector<std::string>& descriptions, bool fireEvent);
    void SetZero(std::string id) { Add(std::move(id), "0", false); }
    /// Removes the first note with the ID from the list; the settings store keeps its value.
    void Remove(std::string_view title);
    /// Deletes the stored value of every saved ID; the notes in memory stay.
    void DeleteMessages();
    /// Rebuilds the list from the settings store: exactly the saved IDs, in order, each with its
    /// stored text, or its constant when nothing (or "") is stored.
    void RefreshFromPlayerPref();

    /// Announces a note without storing it anywhere.
    static void BroadcastMessage(const Note& messageInfo);
    static void BroadcastMessage(std::string announcerID, std::string message);

    /// The IDs whose notes live in the settings store.
    std::vector<std::string> savedIDs;
    /// Defaults of saved IDs.
    std::vector<Constants> constants;
    /// Where saved notes live; not owned. Without one nothing is kept between runs.
    SettingsStore* settings = nullptr;

private:
    int IndexOf(std::string_view announcerID) const;
    bool IsSaved(std::string_view id) const;
};

}  // namespace tuvelo
