/*
 * Plays sounds by name, keeps one mute in step across two stores and lets a note gate vibration.
 * Play looks the name up and hands the sound to the shared pool or to its own source. Only plays
 * on an own source that does not loop enter _inPlayList, from which Stop and StopAll work; a timed
 * routine takes each entry out again. Entries hold indexes into sounds, so that vector must not be
 * reordered or shortened while something is tracked.
 */
#include "audio/AudioManager.h"

#include <algorithm>
#include <cctype>

#include "core/Callbacks.h"
#include "core/GameManager.h"
#include "core/Utilities.h"
#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/audio/AudioSource.h"

namespace tuvelo {

namespace {

// "True" and "TRUE" pass; "" and "true " do not. The sizes are compared first because std::equal
// reads as many characters of kTrue as the text has.
bool IsTrue(std::string_view text) {
    constexpr std::string_view kTrue = "true";
    return text.size() == kTrue.size() &&
           std::equal(text.begin(), text.end(), kTrue.begin(), [](char a, char b) {
               // The cast is needed because std::tolower is undefined for negative char values,
               // which bytes outside ASCII can have.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

}  // namespace

// The sources and the pool have to exist before ApplyMute runs, since it reaches only those
// already made.
void AudioManager::Initialize() {
    for (Sound& sound : sounds) {
        if (sound.Source == nullptr) {
            sound.Source = Object().AddComponent<AudioSource>();
        }
        sound.Source->SetClip(sound.Clip);
        sound.Source->SetLoop(sound.Loop);
        sound.Source->SetVolume(sound.Volume);
        sound.Source->SetPitch(sound.Pitch);
    }
    _poolAudioSource = ListPlayer<AudioSource*>(true);
    for (int i = 0; i < kPoolSize; ++i) {
        _poolAudioSource.Add(Object().AddComponent<AudioSource>());
    }
    _inPlayList.clear();

    // Without a game manager, GameIsMute keeps the value it was set up with.
    if (GameManager* game = GameManager::Instance()) {
        GameIsMute = game->GetGameState().GameIsMute;
    }
    // Sound is on unless the saved switch mutes it or the settings switch is off.
    const bool soundOn =
        infoCenter == nullptr || IsTrue(infoCenter->GetMessage("sound state", "True"));
    // Either store can mute. A saved game that is not muted with a note of "False" starts muted,
    // and StoreMute then writes the mute to the saved game. A missing note counts as "True".
    _muted = GameIsMute || !soundOn;
    ApplyMute();
    StoreMute();  // from here on the two stores agree
}

// The first match wins, so a later sound of the same name is never reached; -1 when there is none.
int AudioManager::FindIndex(std::string_view name) const {
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        if (sounds[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Event<const std::string&> AudioManager::OnSoundPlayed;
Event<bool> AudioManager::OnMuteChanged;
Event<std::int64_t> AudioManager::OnVibrationRefused;
// The events are static and outlive any one manager; clearing them keeps listeners of an earlier
// game from being called in the next.
static StaticReset gSoundReset{[] {
    AudioManager::OnSoundPlayed.Clear();
    AudioManager::OnMuteChanged.Clear();
    AudioManager::OnVibrationRefused.Clear();
}};

void AudioManager::Play(std::string_view name, bool once) {
    static_cast<void>(once);
    const int index = FindIndex(name);
    if (index < 0) {
        Log::InfoInEditor(std::string(name) + " Not Found");
        return;
    }
    const Sound& sound = sounds[static_cast<std::size_t>(index)];
    // Raised before the checks of the two play paths, so a sound that is then skipped or still
    // playing is announced too.
    ExecuteActionIfNotNull(OnSoundPlayed, sound.Name, DebugCode{""});
    if (sound.UsePool) {
        PlayOnPool(sound);
    } else {
        PlayOwn(static_cast<std::size_t>(index));
    }
}

void AudioManager::PlayOnPool(const Sound& sound) {
    // A skipped play leaves the ring where it is and uses up no source.
    if (sound.MuteSound || _poolAudioSource.Count() == 0) {
        return;
    }
    AudioSource* source = _poolAudioSource.Current();
    // The source still holds what its previous sound left, so clip, volume and pitch are set for
    // each play.
    source->SetClip(sound.Clip);
    source->SetVolume(sound.Volume);
    source->SetPitch(sound.Pitch);
    source->Play();
    // Moves on only after a play: with 100 sources, the 101st play takes the first one again.
    _poolAudioSource.Next(true);
}

void AudioManager::PlayOwn(std::size_t index) {
    if (IsInPlayList(sounds[index].Name)) {
        return;  // still playing: not restarted
    }
    AudioSource* source = sounds[index].Source;
    // A manager that is off has its sources off too: nothing plays and nothing is tracked.
    if (source == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    source->Play();
    // A looping sound has no end to wait for, so it stays out of the list and the stop methods do
    // not reach it.
    if (source->Loop()) {
        return;
    }
    _inPlayList.push_back({index, {}});
    // With a clip of 1.5 seconds, a second request after 1 second is ignored and one after 2
    // seconds plays. The handle is kept in the entry so that stopping can cancel the removal.
    RoutineHandle removal = StartRoutine(RemoveAfter(index, sounds[index].Clip.length));
    _inPlayList.back().removal = removal;
}

// The entry is searched for after the wait because its position may have changed meanwhile;
// `index` counts in sounds, not in the list.
Routine AudioManager::RemoveAfter(std::size_t index, float seconds) {
    co_await WaitForSeconds(seconds);
    auto it = std::find_if(_inPlayList.begin(), _inPlayList.end(),
                           [index](const Tracked& t) { return t.sound == index; });
    if (it != _inPlayList.end()) {
        _inPlayList.erase(it);
    }
}

void AudioManager::Stop(std::string_view name) {
    auto it = std::find_if(_inPlayList.begin(), _inPlayList.end(),
                           [&](const Tracked& t) { return sounds[t.sound].Name == name; });
    if (it == _inPlayList.end()) {
        return;
    }
    if (AudioSource* source = sounds[it->sound].Source) {
        source->Stop();
    }
    // Its pending removal would otherwise end a later play of the same sound early.
    StopRoutine(it->removal);
    // Comes last, because erasing invalidates `it`, which the steps above still read.
    _inPlayList.erase(it);
}

void AudioManager::StopAll() {
    StopTracked({});
}

void AudioManager::StopAll(std::string_view exceptName) {
    StopTracked({std::string(exceptName)});
}

void AudioManager::StopAll(const std::vector<std::string>& exceptNames) {
    StopTracked(exceptNames);
}

// Spared entries move to a new list with their removal still pending; the others are stopped and
// their removal cancelled. A name that is not tracked has no effect.
void AudioManager::StopTracked(const std::vector<std::string>& exceptNames) {
    std::vector<Tracked> kept;
    for (Tracked& tracked : _inPlayList) {
        const Sound& sound = sounds[tracked.sound];
        if (std::find(exceptNames.begin(), exceptNames.end(), sound.Name) != exceptNames.end()) {
            kept.push_back(tracked);
            continue;
        }
        if (sound.Source != nullptr) {
            sound.Source->Stop();
        }
        StopRoutine(tracked.removal);
    }
    _inPlayList = std::move(kept);
}

void AudioManager::ModifySoundVolume(std::string_view name, float newVolume) {
    const int index = FindIndex(name);
    if (index < 0) {
        Log::Warning("ModifySoundVolume: no sound named '" + std::string(name) + "'");
        return;
    }
    // Changes the source and not the Sound record, so plays on the pool, which read the record,
    // keep their volume.
    if (newVolume >= 0 && sounds[static_cast<std::size_t>(index)].Source != nullptr) {
        sounds[static_cast<std::size_t>(index)].Source->SetVolume(newVolume);
    }
}

void AudioManager::ModifySoundPitch(std::string_view name, float newPitch) {
    const int index = FindIndex(name);
    if (index < 0) {
        Log::Warning("ModifySoundPitch: no sound named '" + std::string(name) + "'");
        return;
    }
    if (newPitch > 0 && sounds[static_cast<std::size_t>(index)].Source != nullptr) {
        sounds[static_cast<std::size_t>(index)].Source->SetPitch(newPitch);
    }
}

std::vector<std::string> AudioManager::GetSoundNameInPlayList() const {
    std::vector<std::string> names;
    for (const Tracked& tracked : _inPlayList) {
        names.push_back(sounds[tracked.sound].Name);
    }
    return names;
}

bool AudioManager::IsInPlayList(std::string_view name) const {
    return std::any_of(_inPlayList.begin(), _inPlayList.end(),
                       [&](const Tracked& t) { return sounds[t.sound].Name == name; });
}

// Both stores are written before the event is raised, so a listener reading either finds the new
// value. It is raised even when the mute was already so.
void AudioManager::ChangeMuteState(bool mute) {
    _muted = mute;
    ApplyMute();
    StoreMute();
    OnMuteChanged.Raise(mute);
}

void AudioManager::StoreMute() {
    GameIsMute = _muted;
    if (GameManager* game = GameManager::Instance()) {
        GameState& saved = game->GetGameState();
        // Saves only on a real change, so a start-up where both agree writes nothing.
        if (saved.GameIsMute != _muted) {
            saved.GameIsMute = _muted;
            saved.Save();
        }
    }
    const bool soundOn = !_muted;
    // A missing note reads as off here: with sound on it is written as "True", while a muted game
    // leaves it missing.
    if (infoCenter != nullptr && IsTrue(infoCenter->GetMessage("sound state", "")) != soundOn)
        infoCenter->Add("sound state", soundOn ? "True" : "False", false);
}

void AudioManager::ApplyMute() {
    for (Sound& sound : sounds) {
        if (sound.Source != nullptr) {
            sound.Source->SetMute(_muted);
        }
    }
    for (AudioSource* source : _poolAudioSource) {
        source->SetMute(_muted);
    }
}

void AudioManager::Vibrate(std::int64_t milliseconds) {
    if (VibrationAllowed()) {
        Utilities::Vibrate(milliseconds);
    } else {
        OnVibrationRefused.Raise(milliseconds);
    }
}

bool AudioManager::VibrationAllowed() const {
    // A missing note means no vibration, whereas a missing "sound state" means sound at start-up.
    return infoCenter != nullptr && IsTrue(infoCenter->GetMessage("vibration state", ""));
}

// Without a manager, each name is treated as unknown: a warning and 0.
float AudioManager::GetSoundLenght(std::string_view soundID) {
    const AudioManager* manager = Instance();
    const int index = manager != nullptr ? manager->FindIndex(soundID) : -1;
    if (index < 0) {
        Log::Warning("GetSoundLenght: no sound named '" + std::string(soundID) +
                     "'; its length reads 0");
        return 0;
    }
    return manager->sounds[static_cast<std::size_t>(index)].Clip.length;
}

}  // namespace tuvelo
