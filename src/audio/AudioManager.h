#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "audio/Sound.h"
#include "core/MonoSingleton.h"
#include "core/lists/ListPlayer.h"
#include "platform/Event.h"
#include "platform/Routine.h"

namespace tuvelo {

class AudioSource;
class Notepad;

/// Plays the game's named sounds and gates vibration by the "vibration state" note. A sound
/// either has its own source, and is then not restarted while its clip lasts, or plays on the
/// next of a ring of 100 shared sources, cutting off the oldest use. At start-up it applies the
/// saved mute switch and the "sound state" note.
class AudioManager : public MonoSingleton<AudioManager> {
public:
    static constexpr int kPoolSize = 100;

    /// Set by the scene assembly before the scene starts.
    Notepad* infoCenter = nullptr;
    std::vector<Sound> sounds;
    /// The saved mute switch; taken from the saved game at start-up when there is one.
    bool GameIsMute = false;

    /// Plays the first sound of that name; `once` changes nothing. An unknown name plays
    /// nothing (" Not Found" in the development log).
    void Play(std::string_view name, bool once = false);
    /// Every known sound the game asks to play, muted or not (the trace listens).
    static Event<const std::string&> OnSoundPlayed;
    /// Stops a tracked sound (its own source, not looping, still playing); others are left.
    void Stop(std::string_view name);
    /// Stops every tracked sound, or every one but the named ones.
    void StopAll();
    void StopAll(std::string_view exceptName);
    void StopAll(const std::vector<std::string>& exceptNames);
    /// Changes the sound's own source; volumes below 0 and pitches of 0 or less are ignored.
    void ModifySoundVolume(std::string_view name, float newVolume);
    void ModifySoundPitch(std::string_view name, float newPitch);
    std::vector<std::string> GetSoundNameInPlayList() const;
    bool IsInPlayList(std::string_view name) const;

    /// Mute or unmute every source, the shared pool included. The game has one mute, shown by
    /// both the mute button and the settings' sound switch: it is kept in the saved game's
    /// `GameIsMute` and in the "sound state" note alike, and announced on `OnMuteChanged`.
    void MuteGame() { ChangeMuteState(true); }
    void UnmuteGame() { ChangeMuteState(false); }
    void ChangeMuteState(bool mute);
    /// Raised with the new mute after every change, so each control shows it.
    static Event<bool> OnMuteChanged;
    bool IsMuted() const { return _muted; }

    /// Vibrates only while the "vibration state" note reads "true" in any letter case.
    void Vibrate(std::int64_t milliseconds);
    /// A vibration the switch did not allow, with its length (the trace listens).
    static Event<std::int64_t> OnVibrationRefused;
    /// The "vibration state" note allows vibrations.
    bool VibrationAllowed() const;

    /// Seconds of the named sound's clip; 0 (logged) for a name without a sound.
    static float GetSoundLenght(std::string_view soundID);
    const std::vector<Sound>& Sounds() const { return sounds; }
    /// The shared sources, in the order they are used.
    const ListPlayer<AudioSource*>& PoolAudioSource() const { return _poolAudioSource; }

protected:
    void Initialize() override;

private:
    struct Tracked {
        std::size_t sound;  // index into `sounds`
        RoutineHandle removal;
    };

    int FindIndex(std::string_view name) const;
    void PlayOnPool(const Sound& sound);
    void PlayOwn(std::size_t index);
    Routine RemoveAfter(std::size_t index, float seconds);
    void StopTracked(const std::vector<std::string>& exceptNames);
    void ApplyMute();
    /// Writes the mute to the saved game and the note where they differ from it.
    void StoreMute();

    std::vector<Tracked> _inPlayList;
    ListPlayer<AudioSource*> _poolAudioSource{true};
    bool _muted = false;
};

}  // namespace tuvelo
