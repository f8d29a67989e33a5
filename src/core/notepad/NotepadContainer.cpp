/*
 * Spreads one read or write over the notepads in a list. Reads walk the list in order and either
 * stop at the first match or gather from each holder, while writes reach each match. A notepad is
 * picked by holding the title, by its id through Named, or by both, and null entries are skipped.
 */
#include "core/notepad/NotepadContainer.h"

#include <algorithm>

namespace tuvelo {

bool NotepadContainer::Named(const Notepad& notepad, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), notepad.ID()) != names.end();
}

int NotepadContainer::GetFirstInt(std::string_view title, std::string_view notepad) const {
    for (const Notepad* pad : _list) {
        if (pad == nullptr) {
            continue;
        }
        const bool qualifies = notepad.empty() ? pad->ContainID(title) : pad->ID() == notepad;
        if (qualifies) {
            // The first match ends the search, so a later notepad with the same id or title is not
            // asked.
            return pad->GetMessageInt(title, -1);
        }
    }
    return -1;
}

std::vector<std::string> NotepadContainer::GetMessages(std::string_view title) const {
    std::vector<std::string> messages;
    for (const Notepad* pad : _list) {
        if (pad != nullptr && pad->ContainID(title)) {
            messages.push_back(pad->GetMessage(title, ""));
        }
    }
    return messages;
}

std::map<std::string, std::string> NotepadContainer::GetListAndMessage(
    std::string_view title) const {
    std::map<std::string, std::string> messages;
    for (const Notepad* pad : _list) {
        if (pad != nullptr && pad->ContainID(title)) {
            // emplace keeps the existing entry, so of two notepads sharing an id the earlier one's
            // text stays.
            messages.emplace(pad->ID(), pad->GetMessage(title, ""));
        }
    }
    return messages;
}

void NotepadContainer::AddInt(std::string_view title, int value,
                              const std::optional<std::vector<std::string>>& notepads,
                              bool fireEvent) {
    // Walks a copy of the pointers, so a change to _list during a write cannot invalidate the
    // loop.
    for (Notepad* pad : std::vector<Notepad*>(_list)) {
        if (pad == nullptr || !pad->ContainID(title)) {
            continue;
        }
        // A given but empty name list matches no notepad; only nullopt lifts this filter.
        if (notepads && !Named(*pad, *notepads)) {
            continue;
        }
        pad->AddIntMessage(title, value, fireEvent);
    }
}

void NotepadContainer::Add(std::string_view title, std::string_view message,
                           const std::optional<std::vector<std::string>>& notepads,
                           bool fireEvent) {
    for (Notepad* pad : std::vector<Notepad*>(_list)) {
        if (pad == nullptr) {
            continue;
        }
        // Names replace the ContainID test here, whereas AddInt requires both.
        const bool chosen = notepads ? Named(*pad, *notepads) : pad->ContainID(title);
        if (chosen) {
            pad->Add(std::string(title), std::string(message), fireEvent);
        }
    }
}

void NotepadContainer::RemoveAllContentsData() {
    for (Notepad* pad : _list) {
        if (pad != nullptr) {
            pad->DeleteMessages();
        }
    }
}

}  // namespace tuvelo
