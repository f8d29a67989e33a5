/*
 * Ties a component to one voice of the scene's audio service. Settings live here and the voice is
 * created by the first play that passes its checks; until then the setters only store values,
 * which that play hands over together.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/Scene.h"

namespace tuvelo {

AudioService* AudioSource::Service() {
    // When the scene has no service nothing is remembered, so the next play looks again.
    if (_service == nullptr) {
        _service = GetScene().GetSystem<AudioService>();
        if (_service != nullptr) {
            _voice = _service->CreateVoice();
        }
    }
    return _service;
}

void AudioSource::SetVolume(float volume) {
    _settings.volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyLive();
}

void AudioSource::SetMute(bool mute) {
    _settings.mute = mute;
    ApplyLive();
}

void AudioSource::ApplyLive() {
    if (_service != nullptr) {
        _service->Apply(_voice, _settings);
    }
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || !_settings.clip.IsValid()) {
        return;
    }
    if (AudioService* service = Service()) {
        service->Play(_voice, _settings);
    }
}

void AudioSource::Stop() {
    if (_service != nullptr) {
        _service->Stop(_voice);
    }
}

bool AudioSource::IsPlaying() const {
    return _service != nullptr && _service->IsPlaying(_voice);
}

void AudioSource::OnDestroy() {
    if (_service != nullptr) {
        _service->DestroyVoice(_voice);
        // Forgetting the service makes a later Stop or IsPlaying do nothing, instead of reaching a
        // voice number that may by then belong to another source.
        _service = nullptr;
        _voice = -1;
    }
}

}  // namespace tuvelo
