/*
 * Builds small WAV files in memory for the audio tests: a 44-byte header followed by zero-filled
 * sample data. The arguments go into the header unchecked, so a test can also ask for a file that
 * a reader must refuse.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tuvelo::test {

/// A PCM WAV file of `frames` frames of silence, as bytes.
inline std::vector<std::uint8_t> WavBytes(int frames, int rate = 8000, int channels = 1,
                                          int bits = 16, std::uint16_t encoding = 1) {
    std::vector<std::uint8_t> out;
    // Writes the low bytes of v, lowest first, as WAV requires: put(8000, 4) gives 40 1F 00 00 in
    // hex.
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
    const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * bits / 8);
    tag("RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 44 + data - 8 = 36 + data.
    put(36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(encoding, 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    put(static_cast<std::uint32_t>(channels * bits / 8), 2);
    put(static_cast<std::uint32_t>(bits), 2);
    tag("data");
    put(data, 4);
    out.resize(out.size() + data, 0);
    return out;
}

inline std::string AsText(const std::vector<std::uint8_t>& bytes) {
    // Built from a range, not a C string, so zero bytes do not end the text early.
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace tuvelo::test
