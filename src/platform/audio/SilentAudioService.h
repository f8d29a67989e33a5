#pragma once

#include <vector>

#include "platform/audio/AudioService.h"

namespace tuvelo {

/// Plays nothing but keeps time: a voice counts as playing for its clip's length (divided by the
/// pitch) of real time, or for ever while it loops. Used in tests and when there is no device.
/// It also records each play, which tests read; the game's own silent runs record nothing, so a
/// long session does not grow.
class SilentAudioService final : public AudioService {
public:
    struct PlayRecord {
        int voice;
        VoiceSettings settings;
    };

    explicit SilentAudioService(bool recordPlays = true) : _recordPlays(recordPlays) {}

    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, const VoiceSettings& settings) override;
    void Stop(int voice) override;
    void Apply(int voice, const VoiceSettings& settings) override;
    bool IsPlaying(int voice) const override;
    bool IsSilent() const override { return true; }
    std::string Describe() const override { return "silent"; }

    void BeginFrame(Scene& scene) override;

    /// Every play, oldest first.
    const std::vector<PlayRecord>& Plays() const { return _plays; }
    /// What the voice plays now (volume and mute as last applied); none for an unknown voice.
    const VoiceSettings* Current(int voice) const;
    int VoiceCount() const;

protected:
    bool LoadSamples(int id, const std::filesystem::path& file, const WavInfo& info,
                     std::string& error) override;

private:
    struct Voice {
        bool live = false;
        bool playing = false;
        VoiceSettings settings;
        float endsAt = 0;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;

    std::vector<Voice> _voices;
    std::vector<PlayRecord> _plays;
    bool _recordPlays;
    float _now = 0;
};

}  // namespace tuvelo
