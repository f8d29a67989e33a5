/*
 * Drives the SDL audio service on SDL's dummy and disk drivers, so the tests need no sound
 * hardware. SDL picks its driver from the environment, so each test sets the variables through
 * ScopedEnv before it opens the service. A refused open returns null and puts the reason in the
 * string passed in; OpenAudioService turns such a refusal into a silent service and a log line.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/Log.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/WavBytes.h"
#include "platform/settings/TempFolder.h"

namespace tuvelo {
namespace {

/// Sets an environment variable for one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may not stay
        // valid once the variable changes.
        if (const char* old = getenv(name))
            _old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    // Not copied, and used again in the destructor, so the name must outlive this object; string
    // literals do.
    const char* _name;
    // Empty means the variable was not set at all. That differs from being set to an empty text,
    // so the destructor then removes it.
    std::optional<std::string> _old;
};

TEST(SdlAudioService, DummyDriverFallsBackToSilence) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::string why;
    EXPECT_EQ(OpenSdlAudioService(why), nullptr);
    EXPECT_EQ(why, "no audio device (the \"dummy\" driver)");

    LogCapture log;
    std::unique_ptr<AudioService> audio = OpenAudioService();
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->IsSilent());
    EXPECT_TRUE(log.Contains("Sound off: no audio device"));
}

TEST(SdlAudioService, TheFileDriverServesTheGameOnlyWhenItsFileIsNamed) {
    TempFolder folder;
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    {
        // An empty file name counts as none. Leaving this block undoes the setting before the
        // outer guard names a real file.
        ScopedEnv file("SDL_DISKAUDIOFILE", "");
        std::string why;
        EXPECT_EQ(OpenSdlAudioService(why), nullptr);
        EXPECT_EQ(why, "the \"disk\" driver without SDL_DISKAUDIOFILE naming its file");
    }
    ScopedEnv file("SDL_DISKAUDIOFILE", (folder / "out.raw").string());
    std::string why;
    std::unique_ptr<AudioService> audio = OpenSdlAudioService(why);
    ASSERT_NE(audio, nullptr) << why;
    EXPECT_FALSE(audio->IsSilent());
}

// The real mixer, on SDL's driver that writes the mix to a file instead of a device.
TEST(SdlAudioService, MixerPlaysStopsAndResamplesOnTheFileDriver) {
    // Locals are destroyed in reverse order, so the service goes first, then the two variables,
    // and the folder with the output file last.
    TempFolder folder;
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", (folder / "out.raw").string());
    folder.Write("tone.wav", test::AsText(test::WavBytes(22050, 22050)));  // 1 s
    folder.Write("text.wav", "not a sound");

    std::string why;
    std::unique_ptr<AudioService> audio = OpenSdlAudioService(why, true);
    ASSERT_NE(audio, nullptr) << why;
    EXPECT_FALSE(audio->IsSilent());
    EXPECT_TRUE(audio->Describe().starts_with("SDL2_mixer on the disk driver"))
        << audio->Describe();

    Result<AudioClip> tone = audio->LoadClip("tone", folder / "tone.wav");
    ASSERT_TRUE(tone.IsValid()) << tone.Error();
    EXPECT_FLOAT_EQ(tone->length, 1.0f);
    EXPECT_FALSE(audio->LoadClip("text", folder / "text.wav").IsValid());

    const int a = audio->CreateVoice();
    const int b = audio->CreateVoice();
    EXPECT_NE(a, b);
    audio->Play(a, VoiceSettings{*tone, 0.5f, 1.0f, false, false});
    audio->Play(b, VoiceSettings{*tone, 1.0f, 1.5f, true, true});
    EXPECT_TRUE(audio->IsPlaying(a));
    EXPECT_TRUE(audio->IsPlaying(b));
    audio->Apply(b, VoiceSettings{*tone, 0.2f, 1.5f, true, false});
    audio->Stop(a);
    EXPECT_FALSE(audio->IsPlaying(a));
    // No Stop comes first, and asking about the number afterwards must answer false.
    audio->DestroyVoice(b);
    EXPECT_FALSE(audio->IsPlaying(b));
    EXPECT_EQ(audio->CreateVoice(), a < b ? b : a) << "a freed voice is reused";
}

}  // namespace
}  // namespace tuvelo
