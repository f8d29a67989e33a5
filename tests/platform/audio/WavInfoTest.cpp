/*
 * Checks that the WAV reader takes a file's format and length from its chunks and refuses what it
 * cannot handle with an exact message. Most inputs come from WavBytes and some are then damaged at
 * fixed offsets, so these tests depend on its layout: the format chunk starts at byte 12, its size
 * field is at 16 and the data chunk starts at 36.
 */
#include <gtest/gtest.h>

#include "platform/audio/WavBytes.h"
#include "platform/audio/WavInfo.h"
#include "platform/settings/TempFolder.h"

namespace tuvelo {
namespace {

using test::WavBytes;

TEST(WavInfo, LengthComesFromTheHeader) {
    struct Case {
        int frames, rate, channels, bits;
        float seconds;
    };
    // Length is frames divided by rate, whatever the channels and bits: 22050 / 44100 = 0.5 s.
    // Here that is 22050 * 2 * 2 = 88200 data bytes at 176400 bytes per second.
    for (const Case& c : {Case{8000, 8000, 1, 16, 1.0f}, Case{22050, 44100, 2, 16, 0.5f},
                          Case{4800, 48000, 1, 24, 0.1f}, Case{1000, 8000, 2, 8, 0.125f}}) {
        Result<WavInfo> read = ReadWavInfo(WavBytes(c.frames, c.rate, c.channels, c.bits));
        ASSERT_TRUE(read.IsValid()) << read.Error();
        EXPECT_EQ(read->channels, c.channels);
        EXPECT_EQ(read->sampleRate, c.rate);
        EXPECT_FLOAT_EQ(read->Length(), c.seconds);
    }
}

TEST(WavInfo, SkipsOtherChunksAndTrustsNoSizeBeyondTheFile) {
    std::vector<std::uint8_t> bytes = WavBytes(800);
    // A "LIST" chunk of odd size (padded) between the format and the data.
    const std::vector<std::uint8_t> list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is just past the RIFF header (12 bytes) and the format chunk (8 + 16). The chunk
    // says 3 bytes but takes up 4, so a reader that skips the pad byte wrongly would miss the data
    // tag.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    Result<WavInfo> read = ReadWavInfo(bytes);
    ASSERT_TRUE(read.IsValid()) << read.Error();
    EXPECT_FLOAT_EQ(read->Length(), 0.1f);

    std::vector<std::uint8_t> cut = WavBytes(800);
    // 800 frames of 16 bits are 1600 data bytes. The file shrinks from 1644 to 844 bytes, of which
    // 44 are header.
    cut.resize(cut.size() - 800);  // half the data is missing
    read = ReadWavInfo(cut);
    EXPECT_EQ(read.Error(),
              "the data chunk is cut short: the header says 1600 bytes, the file holds 800");
}

TEST(WavInfo, RefusesWhatIsNotPcmWave) {
    std::vector<std::uint8_t> noData = WavBytes(0);
    // Keeps the RIFF header and the format chunk and drops even the header of the data chunk.
    noData.resize(36);
    std::vector<std::uint8_t> hugeFormat = WavBytes(10);
    // Bytes 16 to 19 hold the format chunk's size, lowest byte first, so it becomes 0x7FFFFFFF.
    // Adding that to an offset in a signed 32-bit integer would overflow.
    hugeFormat[16] = 0xFF;
    hugeFormat[17] = 0xFF;
    hugeFormat[18] = 0xFF;
    hugeFormat[19] = 0x7F;
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    const Case cases[] = {
        {{}, "not a RIFF/WAVE file"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE file"},
        {WavBytes(10, 8000, 1, 16, 3), "not uncompressed PCM (format 3)"},
        {WavBytes(10, 8000, 9), "expected 1 to 8 channels, found 9"},
        {WavBytes(10, 10), "expected a sample rate from 1000 to 384000 Hz, found 10"},
        {WavBytes(10, 8000, 1, 12), "expected 8, 16, 24 or 32 bits per sample, found 12"},
        {noData, "no data chunk"},
        {hugeFormat, "no data chunk"},  // the format chunk claims more than the file holds
    };
    for (const Case& c : cases) {
        Result<WavInfo> read = ReadWavInfo(c.bytes);
        EXPECT_FALSE(read.IsValid());
        EXPECT_EQ(read.Error(), c.error);
    }
}

TEST(WavInfo, ReadsFiles) {
    TempFolder folder;
    folder.Write("a.wav", test::AsText(WavBytes(4000)));
    Result<WavInfo> read = ReadWavInfoFromFile(folder / "a.wav");
    ASSERT_TRUE(read.IsValid()) << read.Error();
    EXPECT_FLOAT_EQ(read->Length(), 0.5f);
    // The reason after this prefix is not compared, only shown when the check fails.
    read = ReadWavInfoFromFile(folder / "missing.wav");
    EXPECT_FALSE(read.IsValid());
    EXPECT_TRUE(read.Error().starts_with("cannot be read")) << read.Error();
}

}  // namespace
}  // namespace tuvelo
