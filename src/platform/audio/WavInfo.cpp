/*
 * Works out a WAV file's format and playing time from its chunk headers, without decoding samples.
 * The whole file is loaded under a size cap, then the chunk walk fills a record from the format
 * chunk and completes it at the data chunk, so the format chunk has to come first. Refusals come
 * back as a `Failure` with the reason.
 */
#include "platform/audio/WavInfo.h"

#include <fstream>
#include <vector>

namespace tuvelo {

namespace {

constexpr std::uintmax_t kMaxWavBytes = 64u << 20;

// Little-endian, as RIFF stores numbers: 44 AC 00 00 gives 0xAC44, or 44100. Nothing is
// bounds-checked here, so the caller must know that four bytes exist from `at`.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char (&tag)[5]) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (b[at + i] != static_cast<std::uint8_t>(tag[i])) {
            return false;
        }
    }
    return true;
}

Failure Fail(std::string why) {
    return Failure{std::move(why)};
}

}  // namespace

float WavInfo::Length() const {
    const std::uint64_t frameBytes =
        static_cast<std::uint64_t>(channels) * static_cast<std::uint64_t>(bitsPerSample / 8);
    if (frameBytes == 0 || sampleRate <= 0) {
        return 0;
    }
    // The integer division drops a partial last frame. With 2 channels of 16 bits a frame is 4
    // bytes, so 176400 bytes are 44100 frames, or 1 second at 44100 Hz.
    return static_cast<float>(static_cast<double>(dataBytes / frameBytes) / sampleRate);
}

Result<WavInfo> ReadWavInfo(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        return Fail("not a RIFF/WAVE file");
    }
    std::optional<WavInfo> format;
    std::size_t at = 12;
    // Chunks follow one another; each size is checked against what is left before it is used.
    while (bytes.size() - at >= 8) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Cannot wrap, because the loop condition has already found 8 header bytes at `at`.
        const std::size_t left = bytes.size() - body;
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16 || left < 16) {
                return Fail("format chunk too short");
            }
            const std::uint16_t encoding = U16(bytes, body);
            if (encoding != 1 && encoding != 0xFFFE) {
                return Fail("not uncompressed PCM (format " + std::to_string(encoding) + ")");
            }
            WavInfo info;
            info.channels = U16(bytes, body + 2);
            // A rate too large for int turns negative here and then fails the lower limit below.
            info.sampleRate = static_cast<int>(U32(bytes, body + 4));
            info.bitsPerSample = U16(bytes, body + 14);
            if (info.channels < 1 || info.channels > 8) {
                return Fail("expected 1 to 8 channels, found " + std::to_string(info.channels));
            }
            if (info.sampleRate < 1000 || info.sampleRate > 384000) {
                return Fail("expected a sample rate from 1000 to 384000 Hz, found " +
                            std::to_string(info.sampleRate));
            }
            if (info.bitsPerSample != 8 && info.bitsPerSample != 16 && info.bitsPerSample != 24 &&
                info.bitsPerSample != 32) {
                return Fail("expected 8, 16, 24 or 32 bits per sample, found " +
                            std::to_string(info.bitsPerSample));
            }
            format = info;
        } else if (Tag(bytes, at, "data")) {
            if (!format) {
                return Fail("data chunk before the format chunk");
            }
            // A file cut short (a failed copy, a full disk) would play a truncated sound without
            // a word; it is refused so the broken file is found.
            if (size > left) {
                return Fail("the data chunk is cut short: the header says " + std::to_string(size) +
                            " bytes, the file holds " + std::to_string(left));
            }
            format->dataBytes = size;
            return *format;
        }
        // A skipped chunk that claims more than is left ends the walk, which also keeps the sum
        // below in range.
        if (size > left) {
            break;
        }
        // A 5-byte chunk at 12 has its body at 20 and the next chunk at 26.
        at = body + size + (size & 1u);  // chunks are padded to an even size
        // An odd last chunk may lack its padding byte, which puts `at` one past the end. Without
        // this check the subtraction in the loop condition would wrap to a huge count.
        if (at > bytes.size()) {
            break;
        }
    }
    return Fail(format ? "no data chunk" : "no format chunk");
}

Result<WavInfo> ReadWavInfoFromFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return Fail("cannot be read (" + error.message() + ")");
    }
    if (size > kMaxWavBytes) {
        return Fail("larger than " + std::to_string(kMaxWavBytes >> 20) + " MiB");
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Also catches a file that could not be opened or has shrunk since it was measured. An empty
    // file passes here and is refused by the 12-byte check in `ReadWavInfo`.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        return Fail("cannot be read");
    }
    return ReadWavInfo(bytes);
}

}  // namespace tuvelo
