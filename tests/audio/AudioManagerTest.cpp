/*
 * Drives the audio manager through a scene whose audio service makes no noise but lists each play
 * with its voice and settings, so the tests read plain data. The fixture writes two short clips,
 * loads them through that service, switches on a notepad holding the sound and vibration notes and
 * installs recording OS services. Tests then build a manager from a list of sounds, call it by
 * sound name, move time on with RunFor and compare the recorded plays with the names the manager
 * still tracks. The manager reads its settings at start-up, so notes and saved state must be in
 * place before Create.
 */
#include <gtest/gtest.h>

#include <set>

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "core/Utilities.h"
#include "core/notepad/Notepad.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/audio/WavBytes.h"
#include "platform/services/RecordingOsServices.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/TempFolder.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

class AudioManagerTest : public test::SceneTest {
protected:
    // The order matters: the files must exist before LoadClip opens them, and the service must be
    // in the scene before there is anything to load with. The sample counts fix the lengths at
    // 8000 samples a second, so 4000 / 8000 = 0.5 s and 800 / 8000 = 0.1 s; the waits in the tests
    // are chosen around these two numbers.
    AudioManagerTest() {
        folder.Write("half.wav", test::AsText(test::WavBytes(4000)));  // 0.5 s
        folder.Write("tenth.wav", test::AsText(test::WavBytes(800)));  // 0.1 s
        audio = scene->AddSystem(std::make_unique<SilentAudioService>());
        half = *audio->LoadClip("half", folder / "half.wav");
        tenth = *audio->LoadClip("tenth", folder / "tenth.wav");
        notepad.Enable();
        Utilities::SetOsServices(&os);
    }

    Sound Make(std::string name, const AudioClip& clip, bool pool, bool loop = false,
               bool mute = false) {
        Sound sound(std::move(name), clip, 0.8f, 1.0f, loop, nullptr);
        sound.UsePool = pool;
        sound.MuteSound = mute;
        return sound;
    }

    // The fields are filled after AddComponent, yet the sounds have their sources once this
    // returns: start-up runs when the Build guard leaves scope. Without the guard the manager
    // could start with an empty list and no notepad.
    AudioManager* Create(std::vector<Sound> sounds, bool gameIsMute = false) {
        Scene::Build build(*scene);
        auto* manager = scene->CreateObject("Audio Manager")->AddComponent<AudioManager>();
        manager->infoCenter = &notepad;
        manager->sounds = std::move(sounds);
        manager->GameIsMute = gameIsMute;
        return manager;
    }

    // Covers the combinations the tests need: own source or pool, looping or not, muted or not.
    // "submit", "music" and "loud" share one clip, and "Impact", "hidden" and "whistle" share the
    // other.
    AudioManager* CreateStandard() {
        return Create({Make("submit", half, false), Make("Impact", tenth, true),
                       Make("music", half, false, true), Make("hidden", tenth, true, false, true),
                       Make("loud", half, false, false, true), Make("whistle", tenth, false)});
    }

    // Throws for an unknown name, so a typing error in a test fails there instead of yielding a
    // bad reference. The sound must already have its source, which is so after Create.
    const AudioSource& Own(AudioManager& manager, std::string_view name) {
        for (const Sound& s : manager.Sounds()) {
            if (s.Name == name)
                return *s.Source;
        }
        throw std::logic_error("no such sound");
    }

    // Counts by clip and not by sound, so the result stands for one sound only while no other
    // sound with the same clip has been played.
    std::size_t PlaysOf(const AudioClip& clip) const {
        std::size_t count = 0;
        for (const auto& play : audio->Plays())
            count += play.settings.clip == clip ? 1 : 0;
        return count;
    }

    TempFolder folder;
    SilentAudioService* audio = nullptr;
    AudioClip half, tenth;
    // Declared before the notepad because the notepad is given its address and must not outlive
    // it.
    MemorySettingsStore store;
    Notepad notepad{"main",
                    {"sound state", "vibration state"},
                    {{"sound state", "True"}, {"vibration state", "True"}},
                    &store};
    RecordingOsServices os;
};

TEST_F(AudioManagerTest, StartUpGivesEverySoundASourceAndBuildsThePool) {
    AudioManager* manager = CreateStandard();
    EXPECT_EQ(AudioManager::Instance(), manager);
    // A set keeps each pointer once, so its size equals the number of sounds only if no two of
    // them share a source. Pool sounds get one too: 6 own sources and 100 pool sources make 106
    // components.
    std::set<const AudioSource*> sources;
    for (const Sound& sound : manager->Sounds()) {
        ASSERT_NE(sound.Source, nullptr) << sound.Name;
        EXPECT_EQ(sound.Source->Clip(), sound.Clip);
        EXPECT_EQ(sound.Source->Loop(), sound.Loop);
        EXPECT_FLOAT_EQ(sound.Source->Volume(), sound.Volume);
        sources.insert(sound.Source);
    }
    EXPECT_EQ(sources.size(), manager->Sounds().size());
    EXPECT_EQ(manager->PoolAudioSource().Count(), AudioManager::kPoolSize);
    EXPECT_TRUE(manager->PoolAudioSource().IsRounder());
    EXPECT_EQ(manager->Object().GetComponents<AudioSource>().size(),
              manager->Sounds().size() + AudioManager::kPoolSize);
}

TEST_F(AudioManagerTest, OwnSoundIsNotRestartedWhileItsClipLasts) {
    AudioManager* manager = CreateStandard();
    manager->Play("submit");
    manager->Play("submit");
    EXPECT_EQ(PlaysOf(half), 1u);
    EXPECT_TRUE(manager->IsInPlayList("submit"));

    // At 0.45 s the 0.5 s clip is still tracked and the call is ignored. The ignored call does not
    // prolong the tracking either: at 0.55 s the name is gone, where a restart at 0.45 s would
    // have kept it until 0.95 s.
    scene->RunFor(0.45f);
    manager->Play("submit");
    EXPECT_EQ(PlaysOf(half), 1u);
    scene->RunFor(0.1f);
    EXPECT_FALSE(manager->IsInPlayList("submit"));
    manager->Play("submit");
    EXPECT_EQ(PlaysOf(half), 2u);
}

TEST_F(AudioManagerTest, TrackingWaitsInGameTime) {
    AudioManager* manager = CreateStandard();
    manager->Play("submit");
    Utilities::Pause(true);
    // Two seconds is four times the clip's length, so a wait in real time would have ended here.
    // After the pause the full 0.55 s is run, since none of the wait has passed yet.
    scene->RunFor(2.0f);
    EXPECT_TRUE(manager->IsInPlayList("submit")) << "scaled waits stand still at time scale 0";
    Utilities::Pause(false);
    scene->RunFor(0.55f);
    EXPECT_FALSE(manager->IsInPlayList("submit"));
}

TEST_F(AudioManagerTest, PoolCyclesAndCutsOffTheOldestUse) {
    AudioManager* manager = CreateStandard();
    for (int i = 0; i < AudioManager::kPoolSize + 1; ++i)
        manager->Play("Impact");
    const auto& plays = audio->Plays();
    ASSERT_EQ(plays.size(), 101u);
    std::set<int> voices;
    for (int i = 0; i < 100; ++i)
        voices.insert(plays[static_cast<std::size_t>(i)].voice);
    EXPECT_EQ(voices.size(), 100u) << "each of the 100 sources once";
    EXPECT_EQ(plays[100].voice, plays[0].voice) << "the 101st play reuses the first source";
    // The pointer counts on and is not wrapped when stored: after 101 plays it reads 101, and 101
    // mod 100 = 1 picks the second source for the next play.
    EXPECT_EQ(manager->PoolAudioSource().Pointer(), 101);
    EXPECT_TRUE(manager->GetSoundNameInPlayList().empty()) << "pool sounds are not tracked";

    manager->Play("submit");  // its own source: the pool does not move
    manager->Play("Impact");
    EXPECT_EQ(audio->Plays().back().voice, plays[1].voice) << "then the second, and so on";
}

TEST_F(AudioManagerTest, MuteSoundSilencesPoolPlaysOnly) {
    AudioManager* manager = CreateStandard();
    manager->Play("hidden");
    EXPECT_TRUE(audio->Plays().empty());
    EXPECT_EQ(manager->PoolAudioSource().Pointer(), 0) << "a skipped play uses no source";
    // "loud" carries the same flag as "hidden" but has its own source, and there the flag changes
    // nothing: the play is recorded and is not muted.
    manager->Play("loud");
    ASSERT_EQ(audio->Plays().size(), 1u);
    EXPECT_FALSE(audio->Plays()[0].settings.mute);
}

TEST_F(AudioManagerTest, StopLeavesLoopingAndPoolSoundsAlone) {
    AudioManager* manager = CreateStandard();
    manager->Play("music");
    manager->Play("Impact");
    manager->Play("submit");
    // Three sounds were played but only "submit" is listed, because looping and pool sounds are
    // not tracked. Stop acts on tracked names, which is why the next two calls leave "music"
    // running.
    EXPECT_EQ(manager->GetSoundNameInPlayList(), (std::vector<std::string>{"submit"}));
    manager->Stop("music");
    manager->Stop("Impact");
    EXPECT_TRUE(Own(*manager, "music").IsPlaying());
    manager->Stop("submit");
    EXPECT_FALSE(Own(*manager, "submit").IsPlaying());
    EXPECT_FALSE(manager->IsInPlayList("submit"));
    manager->Stop("submit");  // not tracked any more: nothing
    manager->Stop("no such sound");
}

TEST_F(AudioManagerTest, StopAllAndItsExceptions) {
    AudioManager* manager = CreateStandard();
    auto playBoth = [&] {
        manager->Play("submit");
        manager->Play("whistle");
    };
    playBoth();
    manager->StopAll();
    EXPECT_TRUE(manager->GetSoundNameInPlayList().empty());
    EXPECT_FALSE(Own(*manager, "submit").IsPlaying());

    playBoth();
    manager->StopAll("whistle");
    EXPECT_EQ(manager->GetSoundNameInPlayList(), (std::vector<std::string>{"whistle"}));
    EXPECT_TRUE(Own(*manager, "whistle").IsPlaying());
    EXPECT_FALSE(Own(*manager, "submit").IsPlaying());

    // Clears "whistle", which the step above left tracked. Otherwise playBoth would start only
    // "submit", since a tracked sound is not played again.
    manager->StopAll();
    playBoth();
    manager->StopAll(std::vector<std::string>{"submit", "whistle"});
    EXPECT_EQ(manager->GetSoundNameInPlayList(), (std::vector<std::string>{"submit", "whistle"}));
    // An empty list of exceptions spares nothing, so this does the same as StopAll without
    // arguments.
    manager->StopAll(std::vector<std::string>{});
    EXPECT_TRUE(manager->GetSoundNameInPlayList().empty());
}

// The first play would end its tracking at 0.5 s. It is stopped at 0.3 s and played again, so the
// new tracking must last until 0.8 s; the check at 0.6 s fails if the first wait still removes the
// name. The last Play is then ignored, which leaves two plays.
TEST_F(AudioManagerTest, AStoppedSoundPlayedAgainIsTrackedForItsWholeClip) {
    AudioManager* manager = CreateStandard();
    manager->Play("submit");
    scene->RunFor(0.3f);
    manager->StopAll();
    manager->Play("submit");
    scene->RunFor(0.3f);  // the first play's removal would have fallen here
    EXPECT_TRUE(manager->IsInPlayList("submit"));
    manager->Play("submit");
    EXPECT_EQ(PlaysOf(half), 2u);
}

TEST_F(AudioManagerTest, MuteCoversEverySourceThePoolIncluded) {
    AudioManager* manager = CreateStandard();
    // Started before muting, so that there is a running voice, the first in the list, on which to
    // see that the change reaches sounds already playing and not just later ones.
    manager->Play("music");
    manager->ChangeMuteState(true);
    EXPECT_TRUE(manager->IsMuted());
    for (const Sound& sound : manager->Sounds())
        EXPECT_TRUE(sound.Source->Mute()) << sound.Name;
    for (const AudioSource* source : manager->PoolAudioSource())
        EXPECT_TRUE(source->Mute());
    EXPECT_TRUE(audio->Current(audio->Plays()[0].voice)->mute) << "a playing loop goes silent";
    manager->Play("Impact");
    EXPECT_TRUE(audio->Plays().back().settings.mute);

    manager->ChangeMuteState(false);
    manager->Play("Impact");
    EXPECT_FALSE(audio->Plays().back().settings.mute);
    manager->MuteGame();
    EXPECT_TRUE(manager->PoolAudioSource().First()->Mute());
    manager->UnmuteGame();
    EXPECT_FALSE(Own(*manager, "submit").Mute());
}

// The manager starts muted if either the saved switch is on or the note is something other than
// "true"; letter case in the note does not count, as "TRUE" shows.
TEST_F(AudioManagerTest, SavedSwitchAndSoundNoteApplyAtStart) {
    struct Case {
        const char* soundState;
        bool gameIsMute, muted;
    };
    const Case cases[] = {{"True", false, false}, {"true", false, false}, {"False", false, true},
                          {"False", true, true},  {"True", true, true},   {"TRUE", false, false}};
    for (const Case& c : cases) {
        // The note is read at start-up, so each case needs a new manager in a new scene. The new
        // scene has a new audio service with an empty list of plays, so "half" is loaded again and
        // indexes 0 and 1 are this case's own plays.
        Statics::ResetAll();
        scene = std::make_unique<Scene>();
        audio = scene->AddSystem(std::make_unique<SilentAudioService>());
        half = *audio->LoadClip("half", folder / "half.wav");
        notepad.Add("sound state", c.soundState, false);
        AudioManager* manager =
            Create({Make("submit", half, false), Make("Impact", half, true)}, c.gameIsMute);
        EXPECT_EQ(manager->IsMuted(), c.muted) << c.soundState << " " << c.gameIsMute;
        manager->Play("Impact");
        manager->Play("submit");
        ASSERT_EQ(audio->Plays().size(), 2u);
        EXPECT_EQ(audio->Plays()[0].settings.mute, c.muted);
        EXPECT_EQ(audio->Plays()[1].settings.mute, c.muted);
    }
}

TEST_F(AudioManagerTest, SavedGameMuteSwitchIsReadFromTheGameManager) {
    TempFolder data;
    {
        Scene::Build build(*scene);
        auto* game = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
        game->dataFolder = data.Path();
    }
    GameManager::Instance()->GetGameState().GameIsMute = true;
    // Create passes false for the switch and the sound note says "True", so the mute seen below
    // can only come from the game state set just before. The game manager must therefore exist
    // first.
    AudioManager* manager = Create({Make("submit", half, false)});
    EXPECT_TRUE(manager->GameIsMute);
    EXPECT_TRUE(manager->IsMuted());
}

TEST_F(AudioManagerTest, VibrationFollowsItsNote) {
    AudioManager* manager = CreateStandard();
    struct Case {
        const char* state;
        bool vibrates;
    };
    // One manager serves all the cases, so the note must be looked up at each call and not kept
    // from start-up. Only "true" in any letter case turns vibration on; empty or other text counts
    // as off.
    for (const Case& c : {Case{"True", true}, Case{"False", false}, Case{"tRUE", true},
                          Case{"", false}, Case{"yes", false}}) {
        os.vibrations.clear();
        notepad.Add("vibration state", c.state, false);
        manager->Vibrate(50);
        EXPECT_EQ(os.vibrations.size(), c.vibrates ? 1u : 0u) << '"' << c.state << '"';
    }
    notepad.Remove("vibration state");
    os.vibrations.clear();
    manager->Vibrate(50);
    EXPECT_TRUE(os.vibrations.empty()) << "a missing note is off";
    notepad.Add("vibration state", "True", false);
    manager->Vibrate(50);
    EXPECT_EQ(os.vibrations, (std::vector<std::int64_t>{50}));
}

TEST_F(AudioManagerTest, LengthsAndUnknownNames) {
    CreateStandard();
    EXPECT_FLOAT_EQ(AudioManager::GetSoundLenght("submit"), 0.5f);
    EXPECT_FLOAT_EQ(AudioManager::GetSoundLenght("Impact"), 0.1f);

    LogCapture log;
    EXPECT_EQ(AudioManager::GetSoundLenght("Submit"), 0.0f) << "names match exactly";
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("GetSoundLenght: no sound named 'Submit'; its length reads 0"));

    log.Clear();
    AudioManager::Instance()->Play("nothing");
    EXPECT_TRUE(log.Lines().empty());
    // An unknown name given to Play is reported only in dev mode, while GetSoundLenght above
    // reports it at once. Dev mode is switched off again directly after the call, as it is shared
    // by the whole process.
    Log::SetDevMode(true);
    AudioManager::Instance()->Play("nothing");
    Log::SetDevMode(false);
    EXPECT_TRUE(log.Contains("[Tuvelo] nothing Not Found"));
    EXPECT_TRUE(audio->Plays().empty());
}

TEST_F(AudioManagerTest, VolumeAndPitchChangesKeepTheirLimits) {
    AudioManager* manager = CreateStandard();
    manager->ModifySoundVolume("submit", 0.3f);
    // A negative volume is ignored and not clamped to 0, so 0.3 stays; in the same way a pitch of
    // 0 leaves 1.5 in place.
    manager->ModifySoundVolume("submit", -1.0f);
    manager->ModifySoundPitch("submit", 1.5f);
    manager->ModifySoundPitch("submit", 0.0f);
    EXPECT_FLOAT_EQ(Own(*manager, "submit").Volume(), 0.3f);
    EXPECT_FLOAT_EQ(Own(*manager, "submit").Pitch(), 1.5f);

    LogCapture log;
    manager->ModifySoundVolume("ghost", 0.5f);
    manager->ModifySoundPitch("ghost", 0.5f);
    EXPECT_TRUE(log.Contains("ModifySoundVolume: no sound named 'ghost'"));
    EXPECT_TRUE(log.Contains("ModifySoundPitch: no sound named 'ghost'"));
}

// Being off also keeps the name out of the play list. A name tracked without a play would make the
// sound count as running although nothing was started.
TEST_F(AudioManagerTest, ManagerThatIsOffPlaysAndTracksNothing) {
    AudioManager* manager = CreateStandard();
    manager->Object().SetActive(false);
    LogCapture log;
    manager->Play("submit");
    manager->Play("Impact");
    EXPECT_TRUE(audio->Plays().empty());
    EXPECT_FALSE(manager->IsInPlayList("submit"));
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace tuvelo
