/*
 * Reads camera-poses.json into a list of follower settings, one ReadPose call per entry. Failures
 * gather in the readers rather than being returned, so ReadPose may hand back a half-filled
 * setting; LoadCameraPoses tests the root reader after the loop and then drops the whole list.
 */
#include "effects/followers/FollowerContent.h"

#include "platform/Log.h"

namespace tuvelo {
namespace {

constexpr std::size_t kMaxPoses = 64;

FollowerSetting ReadPose(const JsonReader& r) {
    r.OnlyMembers({"id", "state", "position", "direction", "follow"});
    FollowerSetting s;
    s.id = r.Member("id").NonEmptyString();
    const JsonReader state = r.Member("state");
    // A state that isn't a readable string has failed already, so the name check adds its refusal
    // just for a string that names no state.
    if (auto parsed = ParseAppState(state.String()))
        s.relatedState = *parsed;
    else if (state.IsValid())
        state.Fail("expected an application state such as \"MAIN_MENU\"");
    s.positionDirection = {r.Member("position").Vector3(), r.Member("direction").Vector3()};
    // The flags are read in x, y, z order; without this member all three axes follow.
    if (r.Has("follow")) {
        const JsonReader follow = r.Member("follow");
        if (follow.Array(3, 3) == 3) {
            s.followInX = follow.Index(0).Bool();
            s.followInY = follow.Index(1).Bool();
            s.followInZ = follow.Index(2).Bool();
        }
    }
    return s;
}

}  // namespace

std::optional<FollowerSettings> LoadCameraPoses(const std::filesystem::path& root) {
    const ContentFile file = ContentFile::Load("camera-poses.json", root);
    if (!file.IsValid()) {
        Log::Error(file.Error());
        return std::nullopt;
    }
    const JsonReader reader = file.Reader();
    reader.OnlyMembers({"poses"});
    const JsonReader poses = reader.Member("poses");
    FollowerSettings settings("camera poses");
    const std::size_t count = poses.Array(1, kMaxPoses);
    for (std::size_t i = 0; i < count && reader.IsValid(); ++i)
        settings.Add(ReadPose(poses.Index(i)));
    if (!reader.IsValid()) {
        Log::Error(reader.Error());
        return std::nullopt;
    }
    return settings;
}

}  // namespace tuvelo
