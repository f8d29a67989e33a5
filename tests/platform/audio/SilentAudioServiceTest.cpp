/*
 * Tests AudioSource components against the silent service, which keeps time and state for voices
 * without making sound. The fixture puts the service into the scene as a system and loads a
 * half-second clip, then each test plays the clip through a source on a scene object. Time passes
 * only when a test runs the scene, so the end of a clip can be checked exactly. Plays() shows the
 * settings a voice started with, Current() those it has now.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/audio/WavBytes.h"
#include "platform/settings/TempFolder.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

class SilentAudioTest : public test::SceneTest {
protected:
    // A constructor cannot use ASSERT macros, since they return from the function. A failed load
    // is therefore reported with EXPECT and leaves an empty clip, so the failed result is not
    // dereferenced.
    SilentAudioTest() {
        folder.Write("half.wav", test::AsText(test::WavBytes(4000)));  // 0.5 s at 8 kHz
        folder.Write("broken.wav", "RIFF....WAVE");
        audio = scene->AddSystem(std::make_unique<SilentAudioService>());
        Result<AudioClip> load = audio->LoadClip("half", folder / "half.wav");
        EXPECT_TRUE(load.IsValid()) << load.Error();
        clip = load.IsValid() ? *load : AudioClip{};
    }

    TempFolder folder;
    // Not owned: the unique_ptr went to the scene, so this pointer is good only as long as the
    // scene keeps the system.
    SilentAudioService* audio = nullptr;
    AudioClip clip;
};

TEST_F(SilentAudioTest, ClipsKnowTheirLengthAndNames) {
    EXPECT_FLOAT_EQ(clip.length, 0.5f);
    EXPECT_FLOAT_EQ(audio->ClipLength(clip), 0.5f);
    EXPECT_EQ(audio->FindClip("half"), clip);
    // The file other.wav is never written. The load still succeeds because the name "half" is
    // already known and the path is not read again.
    EXPECT_EQ(*audio->LoadClip("half", folder / "other.wav"), clip) << "a name loads once";
    EXPECT_FALSE(audio->FindClip("other"));

    Result<AudioClip> broken = audio->LoadClip("broken", folder / "broken.wav");
    EXPECT_FALSE(broken.IsValid());
    EXPECT_EQ(broken.Error(), (folder / "broken.wav").string() + ": no format chunk");
    // The whole file is 44 header bytes plus 8000 data bytes, 8044 in all. Half of that is 4022,
    // which leaves 4022 - 44 = 3978 bytes of data.
    std::string cut = test::AsText(test::WavBytes(4000));
    cut.resize(cut.size() / 2);
    folder.Write("cut.wav", cut);
    EXPECT_EQ(audio->LoadClip("cut", folder / "cut.wav").Error(),
              (folder / "cut.wav").string() +
                  ": the data chunk is cut short: the header says 8000 bytes, the file holds 3978");
    EXPECT_EQ(audio->ClipLength(AudioClip{}), 0.0f);
}

TEST_F(SilentAudioTest, SourcePlaysForItsClipLengthOverPitch) {
    auto* source = scene->CreateObject("speaker")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetPitch(2.0f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    scene->RunFor(0.2f);
    EXPECT_TRUE(source->IsPlaying());
    scene->RunFor(0.1f);
    EXPECT_FALSE(source->IsPlaying()) << "0.5 s at pitch 2 lasts 0.25 s";

    source->SetLoop(true);
    source->Play();
    // Three seconds is twelve times the 0.25 s one pass takes at pitch 2, so only looping can keep
    // the source playing.
    scene->RunFor(3.0f);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SilentAudioTest, VolumeAndMuteReachAPlayingVoice) {
    auto* source = scene->CreateObject("speaker")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetVolume(0.4f);
    source->Play();
    // An ASSERT, because the next line indexes the first entry.
    ASSERT_EQ(audio->Plays().size(), 1u);
    const int voice = audio->Plays()[0].voice;
    source->SetMute(true);
    source->SetVolume(3.0f);
    EXPECT_TRUE(audio->Current(voice)->mute);
    EXPECT_FLOAT_EQ(audio->Current(voice)->volume, 1.0f) << "volumes are kept within 0..1";
    // The recorded play keeps the volume from the moment of Play; later changes reach only the
    // current settings.
    EXPECT_FLOAT_EQ(audio->Plays()[0].settings.volume, 0.4f);
}

TEST_F(SilentAudioTest, SourceThatIsOffOrClipLessPlaysNothing) {
    GameObject* speaker = scene->CreateObject("speaker");
    auto* source = speaker->AddComponent<AudioSource>();
    source->Play();  // no clip
    source->SetClip(clip);
    source->SetEnabled(false);
    source->Play();
    EXPECT_TRUE(audio->Plays().empty());

    source->SetEnabled(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    speaker->SetActive(false);
    EXPECT_FALSE(source->IsPlaying()) << "deactivating stops it";
}

TEST_F(SilentAudioTest, DestroyedSourcesGiveTheirVoiceBack) {
    GameObject* speaker = scene->CreateObject("speaker");
    auto* source = speaker->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    EXPECT_EQ(audio->VoiceCount(), 1);
    scene->Destroy(speaker);
    // The voice count is read after a frame has run, not straight after Destroy.
    Frame();
    EXPECT_EQ(audio->VoiceCount(), 0);
}

TEST(AudioSourceWithoutService, PlaysNothingAndNeverCountsAsPlaying) {
    Scene scene;
    auto* source = scene.CreateObject("speaker")->AddComponent<AudioSource>();
    // The clip is made by hand because this scene has no service to load one.
    source->SetClip(AudioClip{0, "x", 1.0f});
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace tuvelo
