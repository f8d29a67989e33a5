// Feeds arbitrary bytes to the reader of menus.json and checks what it lets through: every
// error names the file, and accepted settings stay within the bounds the screens rely on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "screens/menus/MenuSettings.h"

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

bool Seconds(float s) {
    return s >= 0 && s <= 60;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto load = tuvelo::ReadMenuSettings(tuvelo::ContentFile::Parse("menus.json", text));
    if (!load.IsValid()) {
        Check(load.Error().starts_with("menus.json"));
        return 0;
    }
    const tuvelo::MenuSettings& s = *load;
    Check(Seconds(s.mainMenu.startDuration) && Seconds(s.mainMenu.coverDuration));
    Check(s.mainMenu.coinPulseDuration > 0 && s.mainMenu.coinPulseScale > 0);
    Check(Seconds(s.pause.popInDuration));
    Check(Seconds(s.endMenu.scoreAppearanceDuration) && Seconds(s.endMenu.crownAppearanceDuration));
    Check(s.endMenu.multiplierSpeed > 0);
    Check(!s.endMenu.multiplierValues.empty() && s.endMenu.multiplierValues.size() <= 32);
    Check(s.beyondLimits.prise >= 0);
    return 0;
}
