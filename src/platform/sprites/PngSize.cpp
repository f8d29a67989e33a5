/*
 * Finds a picture's pixel size from the first 24 bytes of its PNG file, without decoding it. The
 * file variant reads those bytes and hands them to the span variant, which checks signature, first
 * chunk and size range in that order. Failures come back as a reason without the file name, which
 * the caller adds.
 */
#include "platform/sprites/PngSize.h"

#include <array>
#include <cstdio>

namespace tuvelo {

namespace {

constexpr std::size_t kHeaderBytes = 24;  // signature, IHDR length and tag, width, height
constexpr int kMaxSide = 16384;
constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG numbers store the high byte first: 00 00 02 80 gives 2 * 256 + 128 = 640.
std::uint32_t BigEndian(std::span<const std::uint8_t> b, std::size_t at) {
    return (static_cast<std::uint32_t>(b[at]) << 24) |
           (static_cast<std::uint32_t>(b[at + 1]) << 16) |
           (static_cast<std::uint32_t>(b[at + 2]) << 8) | static_cast<std::uint32_t>(b[at + 3]);
}

}  // namespace

Result<PngSize> ReadPngSize(std::span<const std::uint8_t> header) {
    // The length test comes first, so the fixed offsets below stay inside the span.
    if (header.size() < kHeaderBytes ||
        !std::equal(kSignature.begin(), kSignature.end(), header.begin())) {
        return Failure{"not a PNG file"};
    }
    if (BigEndian(header, 8) != 13 || header[12] != 'I' || header[13] != 'H' || header[14] != 'D' ||
        header[15] != 'R') {
        return Failure{"no IHDR chunk first"};
    }
    const std::uint32_t width = BigEndian(header, 16);
    const std::uint32_t height = BigEndian(header, 20);
    // Checked while still unsigned, so the casts to int below cannot overflow.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        return Failure{"expected 1 to " + std::to_string(kMaxSide) + " pixels a side, found " +
                       std::to_string(width) + "x" + std::to_string(height)};
    }
    return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

Result<PngSize> ReadPngSizeFromFile(const std::filesystem::path& path) {
    // Only the header is wanted, of every picture at start: a C stream without a buffer of its
    // own costs a fraction of a file stream's set-up.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return Failure{"cannot be read"};
    }
    std::setvbuf(file, nullptr, _IONBF, 0);
    std::array<std::uint8_t, kHeaderBytes> header{};
    const std::size_t read = std::fread(header.data(), 1, header.size(), file);
    std::fclose(file);
    // Passes only the bytes really read, so a shorter file fails the length test.
    return ReadPngSize(std::span<const std::uint8_t>(header.data(), read));
}

}  // namespace tuvelo
