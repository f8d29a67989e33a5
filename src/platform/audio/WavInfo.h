#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/Result.h"

namespace tuvelo {

/// What a PCM WAV file's header says about its sound.
struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;

    /// Seconds of sound in the data chunk.
    float Length() const;
};

/// The header of a RIFF/WAVE file of uncompressed PCM (8, 16, 24 or 32 bits, 1 to 8 channels),
/// or why it is not one. A data chunk shorter than its header says (a file cut short) is
/// refused.
Result<WavInfo> ReadWavInfo(std::span<const std::uint8_t> bytes);
Result<WavInfo> ReadWavInfoFromFile(const std::filesystem::path& path);

}  // namespace tuvelo
