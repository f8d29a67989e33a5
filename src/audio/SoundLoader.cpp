/*
 * Turns the sound records of a content file into Sound values with their clips loaded, all or
 * nothing. A failure noted on a nested reader shows in `top`, so the loop and the final result
 * test that one reader instead of every value read. LoadSounds supplies the file and the sounds
 * folder, and ReadSounds does the checking.
 */
#include "audio/SoundLoader.h"

#include <algorithm>
#include <set>

#include "platform/Log.h"
#include "platform/audio/AudioService.h"

namespace tuvelo {

namespace {

constexpr std::size_t kMaxSounds = 256;
/// The pitches the backends can play.
constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 4.0f;

/// A plain file name inside the sounds folder: no folders, no way out of it.
bool IsPlainFileName(std::string_view name) {
    // The backslash is refused on every platform, so content behaves alike everywhere. A null
    // character would end the path early in C file calls.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace

Result<std::vector<Sound>> ReadSounds(const ContentFile& file, AudioService& audio,
                                      const std::filesystem::path& soundsFolder) {
    if (!file.IsValid()) {
        return Failure{file.Error()};
    }
    const JsonReader top = file.Reader();
    top.OnlyMembers({"sounds"});
    const JsonReader list = top.Member("sounds");
    // Asks for 1 to 256 records, so an empty list is refused as well.
    const std::size_t count = list.Array(1, kMaxSounds);

    std::vector<Sound> sounds;
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < count && top.IsValid(); ++i) {
        const JsonReader item = list.Index(i);
        item.OnlyMembers({"name", "clip", "volume", "pitch", "pool", "mute", "loop"});
        Sound sound;
        const JsonReader name = item.Member("name");
        sound.Name = name.String();
        // Validity is asked first, so a name that could not be read gets no second complaint.
        // Inserting a second "click" returns false, which refuses the repeated name.
        if (name.IsValid() && sound.Name.empty()) {
            name.Fail("expected a non-empty string");
        } else if (name.IsValid() && !names.insert(sound.Name).second) {
            name.Fail("expected a sound name not used before");
        }
        const JsonReader clip = item.Member("clip");
        const std::string clipFile = clip.String();
        if (clip.IsValid() && !IsPlainFileName(clipFile)) {
            clip.Fail("expected the file name of a clip in the sounds folder");
        }
        sound.Volume = item.Member("volume").Float(0.0f, 1.0f);
        sound.Pitch = item.Member("pitch").Float(kMinPitch, kMaxPitch);
        sound.UsePool = item.Member("pool").Bool();
        sound.MuteSound = item.Member("mute").Bool();
        sound.Loop = item.Member("loop").Bool();
        // Leaves before the clip is loaded: only past this point is clipFile known to be a plain
        // file name.
        if (!top.IsValid()) {
            break;
        }
        Result<AudioClip> loaded = audio.LoadClip(clipFile, soundsFolder / clipFile);
        if (!loaded) {
            // Failed on the clip's reader, so that the error belongs to that member and carries
            // the audio service's reason.
            clip.Fail("expected a playable WAV file (" + loaded.Error() + ")");
            break;
        }
        sound.Clip = *loaded;
        sounds.push_back(std::move(sound));
    }
    if (!top.IsValid()) {
        return Failure{top.Error()};
    }
    return sounds;
}

std::optional<std::vector<Sound>> LoadSounds(AudioService& audio,
                                             const std::filesystem::path& root) {
    return LoadContentFile("sounds.json", root, [&](const ContentFile& file) {
        return ReadSounds(file, audio, root / "sounds");
    });
}

}  // namespace tuvelo
