/*
 * Reads the submission settings from a JSON content file under the given root, logging an error
 * and returning nothing if the file or its members are not valid.
 */
#include "match/submission/SubmissionContent.h"

#include "platform/Log.h"

namespace tuvelo {

std::optional<SubmissionSettings> LoadSubmissionSettings(const std::filesystem::path& root) {
    const ContentFile file = ContentFile::Load("submission.json", root);
    if (!file.IsValid()) {
        Log::Error(file.Error());
        return std::nullopt;
    }
    const JsonReader r = file.Reader();
    SubmissionSettings s;
    s.allowedNoActiveDuration = r.Member("allowedNoActiveDuration").Float(1, 600);
    s.alertDuration = r.Member("alertDuration").Float(1, 60);
    const JsonReader button = r.Member("submitButton");
    s.enableColor = button.Member("enableColor").Color();
    s.disableColor = button.Member("disableColor").Color();
    s.labelEnableColor = button.Member("labelEnableColor").Color();
    s.labelDisableColor = button.Member("labelDisableColor").Color();
    // Checked after the last read and before the return, so a partly filled `s` is dropped when
    // the reader reports an error.
    if (!r.IsValid()) {
        Log::Error(r.Error());
        return std::nullopt;
    }
    return s;
}

}  // namespace tuvelo
