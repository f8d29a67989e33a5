// Fuzzes the save file reader: it must refuse any input with a message, never crash or allocate
// without bound, and whatever it accepts must come back the same after writing and reading it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/save/NrbfCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tuvelo::NrbfCodec;
    const auto read = NrbfCodec::Read(std::span<const std::uint8_t>(data, size), "fuzz input");
    if (!read) {
        if (read.Error().empty())
            __builtin_trap();
        return 0;
    }
    const auto again = NrbfCodec::Read(NrbfCodec::Write(read->data, read->libraryName), "again");
    if (!again || !(again->data == read->data) || again->libraryName != read->libraryName) {
        __builtin_trap();
    }
    return 0;
}
