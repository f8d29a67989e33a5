#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/Result.h"

namespace tuvelo {

/// Pixel size of a PNG picture, read from its header (signature and IHDR chunk) alone.
struct PngSize {
    int width = 0;
    int height = 0;
};

/// Sizes from 1 to 16384 pixels a side are accepted; anything else is an error.
Result<PngSize> ReadPngSize(std::span<const std::uint8_t> header);
Result<PngSize> ReadPngSizeFromFile(const std::filesystem::path& path);

}  // namespace tuvelo
