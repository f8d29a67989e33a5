#pragma once

#include "platform/Component.h"
#include "platform/audio/AudioService.h"

namespace tuvelo {

/// Plays one clip at a time through the scene's audio service, with its own volume, pitch, loop
/// and mute. Without an audio service in the scene it plays nothing and never counts as playing.
/// It stops when it is disabled.
class AudioSource : public Component {
public:
    const AudioClip& Clip() const { return _settings.clip; }
    void SetClip(AudioClip clip) { _settings.clip = std::move(clip); }
    float Volume() const { return _settings.volume; }
    /// Kept within 0 to 1; applies to a sound already playing.
    void SetVolume(float volume);
    float Pitch() const { return _settings.pitch; }
    /// Applies from the next play.
    void SetPitch(float pitch) { _settings.pitch = pitch; }
    bool Loop() const { return _settings.loop; }
    void SetLoop(bool loop) { _settings.loop = loop; }
    bool Mute() const { return _settings.mute; }
    /// Applies to a sound already playing: it goes on, silently.
    void SetMute(bool mute);

    /// Starts the clip from the beginning, cutting off what this source was playing. A source
    /// that is not active and enabled plays nothing.
    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override;

private:
    AudioService* Service();
    void ApplyLive();

    VoiceSettings _settings;
    AudioService* _service = nullptr;
    int _voice = -1;
};

}  // namespace tuvelo
