#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Scene.h"
#include "platform/audio/WavInfo.h"

namespace tuvelo {

/// A sound loaded by the audio service: its name and its length. Lengths come from the WAV
/// header whichever backend plays it, so the game's timing is the same with or without sound.
struct AudioClip {
    int id = -1;
    std::string name;
    /// Seconds, at pitch 1.
    float length = 0;

    bool IsValid() const { return id >= 0; }
    bool operator==(const AudioClip&) const = default;
};

/// How one voice plays its clip.
struct VoiceSettings {
    AudioClip clip;
    /// 0 to 1.
    float volume = 1;
    /// Playback speed; 2 is an octave up and half as long.
    float pitch = 1;
    bool loop = false;
    /// Plays on, silently.
    bool mute = false;
};

/// Audio playback for the scene: clips loaded by name, and voices (one per audio source) that
/// play one clip at a time. Added to the scene as a system; `AudioSource` components find it
/// there. A backend only translates: this base keeps the clips and reads their lengths.
class AudioService : public SceneSystem {
public:
    /// Loads a 16-bit (or 8/24/32-bit) PCM WAV file; a name loaded before answers its clip.
    /// A refusal names the file: "content/sounds/pop.wav: no data chunk".
    Result<AudioClip> LoadClip(std::string_view name, const std::filesystem::path& file);
    /// The clip loaded under `name`, or none.
    std::optional<AudioClip> FindClip(std::string_view name) const;
    /// Seconds of the clip at pitch 1; 0 for a clip this service did not load.
    float ClipLength(const AudioClip& clip) const;

    /// A new voice, silent until played.
    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;
    /// Starts the clip from its beginning, cutting off whatever the voice was playing.
    virtual void Play(int voice, const VoiceSettings& settings) = 0;
    virtual void Stop(int voice) = 0;
    /// Volume and mute apply at once; pitch and loop from the next play.
    virtual void Apply(int voice, const VoiceSettings& settings) = 0;
    virtual bool IsPlaying(int voice) const = 0;

    /// True for the backend that plays nothing.
    virtual bool IsSilent() const = 0;
    /// "SDL2_mixer (pulseaudio)", "silent".
    virtual std::string Describe() const = 0;

protected:
    /// Makes the samples of clip `id` ready to play; false with the reason in `error`.
    virtual bool LoadSamples(int id, const std::filesystem::path& file, const WavInfo& info,
                             std::string& error) = 0;

private:
    struct Loaded {
        AudioClip clip;
        std::filesystem::path file;
    };
    std::vector<Loaded> _clips;
};

/// The audio device through SDL2_mixer, or none (with the reason in `why`) when there is no
/// device: no audio subsystem, the "dummy" driver, the "disk" driver with no SDL_DISKAUDIOFILE
/// named, no output device, or the device would not open. `acceptFileDriver` lets tests run
/// the mixer on the "disk" driver's default file.
std::unique_ptr<AudioService> OpenSdlAudioService(std::string& why, bool acceptFileDriver = false);

/// The device when there is one, else the silent backend; the log says which.
std::unique_ptr<AudioService> OpenAudioService();

}  // namespace tuvelo
