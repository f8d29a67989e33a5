#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lists/BaseAssetList.h"
#include "core/notepad/Notepad.h"

namespace tuvelo {

/// A data asset listing notepads (not owned), so that one counter can be read from, and
/// written to, whichever of them hold it.
class NotepadContainer : public BaseAssetList<Notepad*> {
public:
    using BaseAssetList<Notepad*>::BaseAssetList;

    /// With `notepad` empty, the integer of the first notepad holding the ID; with a name, that
    /// of the first notepad of that `id`; -1 when no notepad qualifies.
    int GetFirstInt(std::string_view title, std::string_view notepad = "") const;
    /// The texts of the ID from every notepad that holds it, in list order.
    std::vector<std::string> GetMessages(std::string_view title) const;
    /// Notepad `id` to the text of the ID, for the notepads that hold it.
    std::map<std::string, std::string> GetListAndMessage(std::string_view title) const;
    /// `AddIntMessage` on every notepad holding the ID (and named in `notepads`, when given).
    void AddInt(std::string_view title, int value,
                const std::optional<std::vector<std::string>>& notepads, bool fireEvent);
    /// Without `notepads`, `Add` on every notepad already holding the ID; with them, on every
    /// notepad named there, holding the ID or not.
    void Add(std::string_view title, std::string_view message,
             const std::optional<std::vector<std::string>>& notepads, bool fireEvent);
    using BaseAssetList<Notepad*>::Add;
    /// `DeleteMessages` on every notepad.
    void RemoveAllContentsData();

private:
    static bool Named(const Notepad& notepad, const std::vector<std::string>& names);
};

}  // namespace tuvelo
