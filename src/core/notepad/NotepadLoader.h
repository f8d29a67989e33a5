#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/notepad/Notepad.h"
#include "core/notepad/NotepadContainer.h"
#include "platform/content/ContentFile.h"

namespace tuvelo {

class SettingsStore;

/// Every notepad and notepad container of the game, loaded once and shared by reference for the
/// whole run (the containers point at the notepads).
struct NotepadAssets {
    std::vector<std::unique_ptr<Notepad>> notepads;
    std::vector<std::unique_ptr<NotepadContainer>> containers;

    Notepad* FindNotepad(std::string_view id) const;
    NotepadContainer* FindContainer(std::string_view id) const;
};

/// Checks the whole file first and only then builds and enables the notepads (which reads their
/// saved notes from `store`), so a broken file neither half-builds nor touches what is stored.
/// Nothing is logged here.
Result<NotepadAssets> ReadNotepads(const ContentFile& file, SettingsStore* store);

/// Loads `content/notepads.json`; none, with one error line, when it is broken.
std::optional<NotepadAssets> LoadNotepads(SettingsStore* store,
                                          std::string_view relativePath = "notepads.json",
                                          const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
