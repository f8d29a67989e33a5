#pragma once

#include <cstdint>
#include <string>

namespace tuvelo::test {

/// The start of a PNG file: its signature and IHDR chunk, enough for the size readers.
inline std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    auto put = [&bytes](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xFF);
    };
    put(13);
    bytes += "IHDR";
    put(width);
    put(height);
    bytes += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
    put(0);                                           // CRC, not checked
    return bytes;
}

}  // namespace tuvelo::test
