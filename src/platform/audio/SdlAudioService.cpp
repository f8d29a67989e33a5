// The audio device through SDL2_mixer, in the module tuvelo-window.so. The only file that sees
// SDL types for sound.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>

#include "platform/audio/AudioModule.h"

namespace tuvelo {

namespace {

// These are requests: the service works with the rate and channel count that Mix_QuerySpec reports
// after opening. At 44100 Hz, 1024 frames are about 23 ms of sound per mixing step.
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;

/// SDL_mixer has no pitch: a clip played at another pitch is resampled once and kept.
struct PitchedChunk {
    // Mix_QuickLoad_RAW does not copy, so `chunk` points into this vector, which must not be
    // resized or freed while the chunk is in use.
    std::vector<Uint8> samples;
    Mix_Chunk* chunk = nullptr;
};

// Voice numbers are mixer channel numbers and clip ids index `_chunks`, so Play only has to find a
// chunk and start it on the channel of the same number. Constructed after the mixer is open, it
// takes over closing it.
class SdlAudioService final : public AudioService {
public:
    SdlAudioService(std::string driver, int frequency, int channels, bool sixteenBit)
        : _driver(std::move(driver)),
          _frequency(frequency),
          _outputChannels(channels),
          _sixteenBit(sixteenBit) {}

    ~SdlAudioService() override {
        // Channels stop before their chunks are freed, and chunks are freed before the mixer
        // closes. Freeing a pitched chunk leaves its samples alone; they go with the map after
        // this body.
        Mix_HaltChannel(-1);
        for (auto& [key, pitched] : _pitched) {
            Mix_FreeChunk(pitched.chunk);
        }
        for (Mix_Chunk* chunk : _chunks) {
            Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        // Balances the SDL_InitSubSystem call in OpenMixer.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int CreateVoice() override {
        // Freed numbers are used first, so live voices keep their channels and the table stays
        // small: with voices 0, 1 and 2, destroying 1 makes the next voice 1.
        for (std::size_t i = 0; i < _live.size(); ++i) {
            if (!_live[i]) {
                _live[i] = true;
                return static_cast<int>(i);
            }
        }
        _live.push_back(true);
        // The mixer must have as many channels as `_live` has entries, or playing on the new voice
        // would fail.
        Mix_AllocateChannels(static_cast<int>(_live.size()));
        return static_cast<int>(_live.size() - 1);
    }

    void DestroyVoice(int voice) override {
        if (IsLive(voice)) {
            Mix_HaltChannel(voice);
            _live[static_cast<std::size_t>(voice)] = false;
        }
    }

    void Play(int voice, const VoiceSettings& settings) override {
        if (!IsLive(voice)) {
            return;
        }
        // Halting comes before the lookup, so a clip without a chunk still silences what the voice
        // was playing.
        Mix_HaltChannel(voice);
        Mix_Chunk* chunk = ChunkFor(settings.clip, settings.pitch);
        if (chunk == nullptr) {
            return;
        }
        // A channel keeps its last volume, perhaps from an earlier owner of the number, so it is
        // set before the sound starts.
        Mix_Volume(voice, VolumeOf(settings));
        // The argument counts repeats: -1 repeats without end, 0 plays once.
        Mix_PlayChannel(voice, chunk, settings.loop ? -1 : 0);
    }

    void Stop(int voice) override {
        if (IsLive(voice)) {
            Mix_HaltChannel(voice);
        }
    }

    void Apply(int voice, const VoiceSettings& settings) override {
        if (IsLive(voice)) {
            Mix_Volume(voice, VolumeOf(settings));
        }
    }

    bool IsPlaying(int voice) const override { return IsLive(voice) && Mix_Playing(voice) != 0; }

    bool IsSilent() const override { return false; }

    std::string Describe() const override {
        return "SDL2_mixer on the " + _driver + " driver, " + std::to_string(_frequency) + " Hz, " +
               std::to_string(_outputChannels) + " channels";
    }

protected:
    bool LoadSamples(int id, const std::filesystem::path& file, const WavInfo&,
                     std::string& error) override {
        // Mix_LoadWAV converts the samples to the format of the open device, which is why Resample
        // can read them with the output's channel count.
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (chunk == nullptr) {
            error = std::string("SDL_mixer cannot load it (") + Mix_GetError() + ")";
            return false;
        }
        if (static_cast<std::size_t>(id) >= _chunks.size()) {
            // Slots opened up by the growth stay null, which ChunkFor passes on as nothing to
            // play.
            _chunks.resize(static_cast<std::size_t>(id) + 1, nullptr);
        }
        _chunks[static_cast<std::size_t>(id)] = chunk;
        return true;
    }

private:
    // SDL_mixer takes channel -1 to mean all channels, so this check also keeps an unset voice
    // from halting every sound.
    bool IsLive(int voice) const {
        return voice >= 0 && static_cast<std::size_t>(voice) < _live.size() &&
               _live[static_cast<std::size_t>(voice)];
    }

    static int VolumeOf(const VoiceSettings& settings) {
        // Muting only sets the volume to 0; the channel runs on, so the clip still ends at its
        // usual time.
        if (settings.mute) {
            return 0;
        }
        // A negative value would make Mix_Volume report the volume without changing it. With
        // MIX_MAX_VOLUME at 128, a volume of 0.5 becomes 64.
        const float volume = std::clamp(settings.volume, 0.0f, 1.0f);
        return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
    }

    // Returns the loaded chunk at normal pitch, otherwise a resampled copy made on first request.
    // Pitch 1.234 is rounded to 123 hundredths, and the limits 10 and 400 hold speed between 0.1
    // and 4, so zero or negative pitch plays at 0.1.
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch) {
        if (clip.id < 0 || static_cast<std::size_t>(clip.id) >= _chunks.size()) {
            return nullptr;
        }
        Mix_Chunk* original = _chunks[static_cast<std::size_t>(clip.id)];
        // Pitches are kept in hundredths, so a slowly changing pitch does not fill memory.
        const int hundredths = std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), 10, 400);
        // Resample reads 16-bit samples only, so on a device with another format the clip plays at
        // its original pitch.
        if (original == nullptr || hundredths == 100 || !_sixteenBit) {
            return original;
        }
        // Copies are kept until the service is destroyed, at most 390 for a clip: 10 to 400
        // without 100.
        const auto key = std::make_pair(clip.id, hundredths);
        auto found = _pitched.find(key);
        if (found != _pitched.end()) {
            return found->second.chunk;
        }
        // Map entries do not move when others are added, so the sample pointer given to the mixer
        // below stays valid.
        PitchedChunk& pitched = _pitched[key];
        pitched.samples = Resample(*original, hundredths / 100.0);
        pitched.chunk =
            Mix_QuickLoad_RAW(pitched.samples.data(), static_cast<Uint32>(pitched.samples.size()));
        return pitched.chunk;
    }

    /// Linear resampling of the device-format chunk (signed 16-bit frames of the output).
    std::vector<Uint8> Resample(const Mix_Chunk& chunk, double speed) const {
        const std::size_t channels = static_cast<std::size_t>(_outputChannels);
        // A frame is one sample for each channel: 4 bytes in 16-bit stereo, so 4096 bytes are 1024
        // frames.
        const std::size_t frames = chunk.alen / (sizeof(Sint16) * channels);
        std::vector<Sint16> in(frames * channels);
        std::memcpy(in.data(), chunk.abuf, in.size() * sizeof(Sint16));
        // Speed 2 turns 1000 frames into 500, and 0.5 turns them into 2000. With no input the
        // output is empty too, so the loop never evaluates `frames - 1` on zero.
        const std::size_t outFrames =
            frames == 0 ? 0 : static_cast<std::size_t>(static_cast<double>(frames) / speed);
        std::vector<Sint16> out(outFrames * channels);
        for (std::size_t f = 0; f < outFrames; ++f) {
            const double at = static_cast<double>(f) * speed;
            // At speed 1.5, output frame 1 reads position 1.5: i is 1, j is 2 and t is 0.5, the
            // mean of both frames. On the last input frame j equals i, so nothing past the end is
            // read.
            const std::size_t i = std::min(static_cast<std::size_t>(at), frames - 1);
            const std::size_t j = std::min(i + 1, frames - 1);
            const double t = at - static_cast<double>(i);
            for (std::size_t c = 0; c < channels; ++c) {
                const double a = in[i * channels + c];
                const double b = in[j * channels + c];
                // The result lies between two 16-bit samples, so the narrowing cast cannot
                // overflow.
                out[f * channels + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
            }
        }
        std::vector<Uint8> bytes(out.size() * sizeof(Sint16));
        std::memcpy(bytes.data(), out.data(), bytes.size());
        return bytes;
    }

    std::string _driver;
    int _frequency;
    int _outputChannels;
    bool _sixteenBit;                 // the device format the resampler reads
    std::vector<Mix_Chunk*> _chunks;  // by clip id
    std::map<std::pair<int, int>, PitchedChunk> _pitched;
    std::vector<bool> _live;  // by voice (= mixer channel)
};

// Each refusal after the subsystem has started shuts it down again before returning null; on
// success that duty passes to the service's destructor.
std::unique_ptr<AudioService> OpenMixer(std::string& why, bool acceptFileDriver) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("no audio subsystem (") + SDL_GetError() + ")";
        return nullptr;
    }
    const char* current = SDL_GetCurrentAudioDriver();
    const std::string driver = current != nullptr ? current : "";
    const bool fileDriver = driver == "disk";
    // The "disk" driver is only ever chosen by name (SDL_AUDIODRIVER); it writes the mix to
    // the file SDL_DISKAUDIOFILE names, and to "sdlaudio.raw" in the working folder when none
    // is named, which is refused rather than left lying about.
    const char* diskFile = SDL_getenv("SDL_DISKAUDIOFILE");
    // A variable that is set but empty counts as not named.
    const bool fileNamed = diskFile != nullptr && *diskFile != '\0';
    if (driver.empty() || driver == "dummy" || (fileDriver && !fileNamed && !acceptFileDriver)) {
        why = fileDriver
                  ? std::string("the \"disk\" driver without SDL_DISKAUDIOFILE naming its file")
                  : "no audio device (the \"" + driver + "\" driver)";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // -1 means the driver cannot list its devices; opening is then the only test.
    if (!fileDriver && SDL_GetNumAudioDevices(0) == 0) {
        why = "no audio output device";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkFrames) != 0) {
        why = std::string("the audio device would not open (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device may have been opened with another rate or channel count than requested, so the
    // real values are read back for the resampler and the description.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // SDL_mixer opens with 8 channels; dropping them makes the channel count match the service's
    // empty voice table.
    Mix_AllocateChannels(0);
    return std::make_unique<SdlAudioService>(driver, frequency, channels,
                                             format == AUDIO_S16SYS && channels > 0);
}

}  // namespace
}  // namespace tuvelo

// The name must equal AudioModule::kEntry, and C linkage keeps it unmangled so that it can be
// found by that name.
extern "C" const void* tuvelo_audio_module() {
    // `stamp` keeps its default, which carries the ABI number and table size this module was built
    // with. The table is static because callers keep the pointer.
    static const tuvelo::AudioModule table{.open = &tuvelo::OpenMixer};
    return &table;
}
