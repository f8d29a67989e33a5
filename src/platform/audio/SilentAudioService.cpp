/*
 * Imitates playback with a clock: a play stores when the clip would end, and IsPlaying compares
 * that with the real time read at the start of the frame. Time therefore stands still within a
 * frame, and a time scale of 0 does not hold sounds back. Voice numbers index a table whose freed
 * slots are reused.
 */
#include "platform/audio/SilentAudioService.h"

#include <algorithm>

namespace tuvelo {

int SilentAudioService::CreateVoice() {
    for (std::size_t i = 0; i < _voices.size(); ++i) {
        if (!_voices[i].live) {
            _voices[i] = Voice{};
            _voices[i].live = true;
            return static_cast<int>(i);
        }
    }
    _voices.emplace_back().live = true;
    return static_cast<int>(_voices.size() - 1);
}

void SilentAudioService::DestroyVoice(int voice) {
    if (Voice* v = Find(voice)) {
        *v = Voice{};
    }
}

void SilentAudioService::Play(int voice, const VoiceSettings& settings) {
    Voice* v = Find(voice);
    if (v == nullptr) {
        return;
    }
    v->settings = settings;
    v->playing = true;
    // Zero or negative pitch counts as 1, which avoids dividing by zero. A 3-second clip at pitch
    // 2 started at 10 ends at 11.5.
    const float pitch = settings.pitch > 0 ? settings.pitch : 1.0f;
    v->endsAt = _now + ClipLength(settings.clip) / pitch;
    if (_recordPlays)
        _plays.push_back({voice, settings});
}

void SilentAudioService::Stop(int voice) {
    if (Voice* v = Find(voice)) {
        v->playing = false;
    }
}

void SilentAudioService::Apply(int voice, const VoiceSettings& settings) {
    if (Voice* v = Find(voice)) {
        // Pitch and loop are left alone, so the end time worked out by Play still holds.
        v->settings.volume = settings.volume;
        v->settings.mute = settings.mute;
    }
}

bool SilentAudioService::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    // `playing` stays true after a clip runs out; the time test ends it, exactly at `endsAt`. A
    // clip of length 0 counts as playing only when looped.
    return v != nullptr && v->playing && (v->settings.loop || _now < v->endsAt);
}

void SilentAudioService::BeginFrame(Scene& scene) {
    _now = scene.GetTime().unscaledTime;
}

// The settings remain after a stop. The pointer leads into `_voices`, so a CreateVoice that grows
// the table can invalidate it.
const VoiceSettings* SilentAudioService::Current(int voice) const {
    const Voice* v = Find(voice);
    return v != nullptr ? &v->settings : nullptr;
}

int SilentAudioService::VoiceCount() const {
    return static_cast<int>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.live; }));
}

bool SilentAudioService::LoadSamples(int, const std::filesystem::path&, const WavInfo&,
                                     std::string&) {
    // There are no samples to prepare; LoadClip already has the length from the header.
    return true;
}

SilentAudioService::Voice* SilentAudioService::Find(int voice) {
    if (voice < 0 || static_cast<std::size_t>(voice) >= _voices.size()) {
        return nullptr;
    }
    Voice* v = &_voices[static_cast<std::size_t>(voice)];
    return v->live ? v : nullptr;
}

const SilentAudioService::Voice* SilentAudioService::Find(int voice) const {
    // Casting const away is sound here because the other overload changes nothing.
    return const_cast<SilentAudioService*>(this)->Find(voice);
}

}  // namespace tuvelo
