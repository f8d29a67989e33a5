/*
 * Checks how sound records become Sound values, both for the shipped list and for small lists
 * written in the tests. LoadSounds finds the file itself, logs a failure and returns an empty
 * optional, while ReadSounds takes parsed content and returns a Result whose error names the file,
 * the place and the expected value. The fixture feeds ReadSounds from strings and keeps one real
 * clip on disk, so a record fails only for the part a case has changed.
 */
#include <gtest/gtest.h>

#include "audio/SoundLoader.h"
#include "platform/Log.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/audio/WavBytes.h"
#include "platform/settings/TempFolder.h"

namespace tuvelo {
namespace {

TEST(SoundLoader, ShippedSoundsCoverEveryNameTheGamePlays) {
    SilentAudioService audio;
    std::optional<std::vector<Sound>> sounds = LoadSounds(audio);
    ASSERT_TRUE(sounds);
    // Names are matched exactly, including case and odd spellings such as "Faild", so a name
    // changed here must be changed in the sound list as well.
    const char* names[] = {"Click",       "Tile Pickup",
                           "push",        "Placing In Holder",
                           "Back",        "Impact",
                           "tile appear", "submit",
                           "firework",    "Tower Block Add",
                           "whistle",     "typing",
                           "type",        "Win",
                           "timeout",     "Faild",
                           "Obstacle",    "Get Coins",
                           "Coin Pickup", "Pop",
                           "Star"};
    for (const char* name : names) {
        auto it = std::find_if(sounds->begin(), sounds->end(),
                               [&](const Sound& s) { return s.Name == name; });
        ASSERT_NE(it, sounds->end()) << name;
        EXPECT_GT(it->Clip.length, 0.02f) << name;
        EXPECT_LT(it->Clip.length, 2.0f) << name << " should be a short effect";
        EXPECT_FALSE(it->Loop) << name << ": nothing in the game stops a loop";
    }
    // All 21 different names were found above, so an equal size also rules out extra and doubled
    // records.
    EXPECT_EQ(sounds->size(), std::size(names));
}

class SoundLoaderFileTest : public testing::Test {
protected:
    // The only clip on disk; a record that names another file is refused for its clip.
    SoundLoaderFileTest() { folder.Write("a.wav", test::AsText(test::WavBytes(800))); }

    // The text never goes to disk. The name passed to Parse is what error messages begin with, and
    // the folder is used to find the clips.
    Result<std::vector<Sound>> Read(std::string_view text) {
        return ReadSounds(ContentFile::Parse("sounds.json", text), audio, folder.Path());
    }

    TempFolder folder;
    SilentAudioService audio;
};

TEST_F(SoundLoaderFileTest, ReadsEveryField) {
    Result<std::vector<Sound>> load =
        Read(R"({"sounds": [{"name": "Pop", "clip": "a.wav", "volume": 0.5,
        "pitch": 1.25, "pool": true, "mute": true, "loop": false}]})");
    ASSERT_TRUE(load.IsValid()) << load.Error();
    // Volume and pitch differ, and two flags are true while one is false, so most mix-ups between
    // fields would show. The 800 samples give 0.1 s. Source stays null because the audio manager
    // assigns it at start-up.
    const Sound& pop = load->at(0);
    EXPECT_EQ(pop.Name, "Pop");
    EXPECT_FLOAT_EQ(pop.Clip.length, 0.1f);
    EXPECT_FLOAT_EQ(pop.Volume, 0.5f);
    EXPECT_FLOAT_EQ(pop.Pitch, 1.25f);
    EXPECT_TRUE(pop.UsePool);
    EXPECT_TRUE(pop.MuteSound);
    EXPECT_FALSE(pop.Loop);
    EXPECT_EQ(pop.Source, nullptr);
}

TEST_F(SoundLoaderFileTest, BrokenRecordsAreRefusedNamingWhereAndWhat) {
    // The valid tail of a record, to be put after name and clip. The cases about volume, pitch and
    // the missing "loop" write their fields out instead, since they have to change one of them.
    const std::string good =
        R"("volume": 1, "pitch": 1, "pool": false, "mute": false, "loop": false)";
    struct Case {
        std::string text;
        std::string error;
    };
    // Places are counted from 0, so a repeated name is reported at /sounds/1, the second record
    // and not the first. A clip with a path in it gets another message than a missing file: it is
    // refused for its form. The "volum" case still contains a proper "volume", so the unknown
    // member is its only error.
    const Case cases[] = {
        {R"({"sounds": []})", "sounds.json: /sounds: expected an array of 1 to 256 items"},
        {R"({"sounds": [{"name": "", "clip": "a.wav", )" + good + "}]}",
         "sounds.json: /sounds/0/name: expected a non-empty string"},
        {R"({"sounds": [{"name": "x", "clip": "a.wav", )" + good +
             R"(}, {"name": "x", "clip": "a.wav", )" + good + "}]}",
         "sounds.json: /sounds/1/name: expected a sound name not used before"},
        {R"({"sounds": [{"name": "x", "clip": "../a.wav", )" + good + "}]}",
         "sounds.json: /sounds/0/clip: expected the file name of a clip in the sounds folder"},
        {R"({"sounds": [{"name": "x", "clip": "/etc/passwd", )" + good + "}]}",
         "sounds.json: /sounds/0/clip: expected the file name of a clip in the sounds folder"},
        {R"({"sounds": [{"name": "x", "clip": "missing.wav", )" + good + "}]}",
         "sounds.json: /sounds/0/clip: expected a playable WAV file ("},
        {R"({"sounds": [{"name": "x", "clip": "a.wav", "volume": 2, "pitch": 1, "pool": false, "mute": false, "loop": false}]})",
         "sounds.json: /sounds/0/volume: expected a number from 0 to 1"},
        {R"({"sounds": [{"name": "x", "clip": "a.wav", "volume": 1, "pitch": 0, "pool": false, "mute": false, "loop": false}]})",
         "sounds.json: /sounds/0/pitch: expected a number from 0.1 to 4"},
        {R"({"sounds": [{"name": "x", "clip": "a.wav", "volume": 1, "pitch": 1, "pool": false, "mute": false}]})",
         "sounds.json: /sounds/0: expected a member \"loop\""},
        {R"({"sounds": [{"name": "x", "clip": "a.wav", "volum": 1, )" + good + "}]}",
         "sounds.json: /sounds/0: unexpected member \"volum\""},
    };
    for (const Case& c : cases) {
        Result<std::vector<Sound>> load = Read(c.text);
        EXPECT_FALSE(load.IsValid()) << c.text;
        // Only the start is compared, because the message for an unplayable clip goes on after the
        // bracket with a reason that the table leaves out.
        EXPECT_TRUE(load.Error().starts_with(c.error))
            << load.Error() << "\n  expected: " << c.error;
    }
}

TEST(SoundLoaderLog, MissingFileIsOneErrorLine) {
    TempFolder folder;
    SilentAudioService audio;
    LogCapture log;
    // The folder is new and empty. The failure must show both as an empty result and as exactly
    // one line, so that callers need not log it again.
    EXPECT_FALSE(LoadSounds(audio, folder.Path()));
    EXPECT_EQ(log.Count("[Tuvelo -- ERROR] sounds.json: cannot be read"), 1u);
}

}  // namespace
}  // namespace tuvelo
