#pragma once

#include <string>
#include <utility>

#include "platform/audio/AudioService.h"

namespace tuvelo {

class AudioSource;

/// One named sound of the game, as set up in content/sounds.json.
struct Sound {
    Sound() = default;
    explicit Sound(std::string name) : Name(std::move(name)) {}
    Sound(std::string name, AudioClip clip, float volume, float pitch, bool loop,
          AudioSource* source)
        : Name(std::move(name)),
          Clip(std::move(clip)),
          Volume(volume),
          Pitch(pitch),
          Loop(loop),
          Source(source) {}

    /// What callers ask for, matched exactly.
    std::string Name;
    AudioClip Clip;
    float Volume = 1;
    float Pitch = 1;
    /// Played on the shared pool of sources, so that many can overlap.
    bool UsePool = false;
    /// Pool plays of this sound are skipped; no effect on its own source.
    bool MuteSound = false;
    /// Applied to its own source.
    bool Loop = false;
    /// Its own source on the audio manager's object, made at start-up when missing.
    AudioSource* Source = nullptr;
};

}  // namespace tuvelo
