/*
 * Keeps the table of loaded clips for whichever backend is in use, and chooses that backend. A
 * load checks the name, reads the WAV header, has the backend prepare the samples, and records the
 * clip only when both steps succeed. Opening tries the device module first and falls back to
 * silence, so the caller gets a service either way.
 */
#include "platform/audio/AudioService.h"

#include "platform/Log.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/SilentAudioService.h"

// Defined only where the module's code is linked into the program itself (the tests).
extern "C" const void* tuvelo_audio_module() __attribute__((weak));

namespace tuvelo {

Result<AudioClip> AudioService::LoadClip(std::string_view name, const std::filesystem::path& file) {
    // The name alone decides: a known name returns its first clip even when `file` differs.
    if (std::optional<AudioClip> known = FindClip(name)) {
        return *known;
    }
    const Result<WavInfo> wav = ReadWavInfoFromFile(file);
    if (!wav) {
        return Failure{file.string() + ": " + wav.Error()};
    }
    // The id is the index the clip will take in `_clips`; a failed load adds nothing, so the next
    // load uses the same id.
    const int id = static_cast<int>(_clips.size());
    std::string error;
    if (!LoadSamples(id, file, *wav, error)) {
        return Failure{file.string() + ": " + error};
    }
    AudioClip clip{id, std::string(name), wav->Length()};
    _clips.push_back({clip, file});
    return clip;
}

std::optional<AudioClip> AudioService::FindClip(std::string_view name) const {
    for (const Loaded& loaded : _clips) {
        if (loaded.clip.name == name) {
            return loaded.clip;
        }
    }
    return std::nullopt;
}

float AudioService::ClipLength(const AudioClip& clip) const {
    if (clip.id < 0 || static_cast<std::size_t>(clip.id) >= _clips.size()) {
        return 0;
    }
    return _clips[static_cast<std::size_t>(clip.id)].clip.length;
}

std::unique_ptr<AudioService> OpenSdlAudioService(std::string& why, bool acceptFileDriver) {
    // Loaded once per process. A failure is kept too, so later calls give the same reason without
    // trying again. The weak symbol's address is null unless the module is linked in.
    static const Result<const AudioModule*> module =
        LoadModule<AudioModule>(AudioModule::kFile, AudioModule::kEntry, &tuvelo_audio_module);
    if (!module) {
        why = "no sound library (" + module.Error() + ")";
        return nullptr;
    }
    return (*module)->open(why, acceptFileDriver);
}

std::unique_ptr<AudioService> OpenAudioService() {
    std::string why;
    if (std::unique_ptr<AudioService> device = OpenSdlAudioService(why)) {
        Log::Info("Sound: " + device->Describe());
        return device;
    }
    Log::Info("Sound off: " + why + "; the game runs with silent audio");
    // False turns off the record of plays.
    return std::make_unique<SilentAudioService>(false);
}

}  // namespace tuvelo
