// Feeds arbitrary bytes to the notepad loader with stored values beside them, and checks that a
// refused file names itself, writes nothing to the store, and that an accepted one gives notepads
// whose notes follow the rules the game counts on.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/notepad/NotepadLoader.h"
#include "platform/Log.h"
#include "platform/settings/MemorySettingsStore.h"

namespace {

using namespace tuvelo;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void Exercise(Notepad& notepad) {
    for (const std::string& id : notepad.savedIDs) {
        Check(notepad.ContainID(id));
        (void)notepad.GetMessageInt(id, -1);
        (void)notepad.GetIntList(id, 0);
        notepad.AddIntMessage(id, 7, true);
    }
    notepad.AddIntMessage("hearts", 1000, false);
    const int hearts = notepad.GetMessageInt("hearts", 0);
    Check(hearts >= 0 && hearts <= 5);
    notepad.AddList("pieces", {"a", "", "b"}, false);
    Check(notepad.GetList("pieces").size() == 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Log::SetSink([](LogLevel, const std::string&) {});
        return true;
    }();
    static_cast<void>(quiet);

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    MemorySettingsStore store;
    store.SetString("coins", "123");
    store.SetString("hearts", "9");
    store.SetString("level", "x");

    Result<NotepadAssets> load = ReadNotepads(ContentFile::Parse("notepads.json", text), &store);
    if (!load) {
        Check(load.Error().starts_with("notepads.json"));
        Check(store.GetString("coins") == "123" && store.GetString("hearts") == "9" &&
              store.GetString("level") == "x");
        return 0;
    }
    Check(load.Error().empty());
    for (auto& notepad : load->notepads) {
        Exercise(*notepad);
        notepad->Enable();
    }
    for (auto& container : load->containers) {
        for (Notepad* notepad : container->Items())
            Check(notepad != nullptr);
        (void)container->GetFirstInt("coins");
        container->AddInt("coins", 1, std::nullopt, false);
        (void)container->GetListAndMessage("coins");
    }
    return 0;
}
