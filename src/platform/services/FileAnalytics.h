#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/services/Analytics.h"

namespace tuvelo {

/// Appends one JSON object per event to `analytics.jsonl` in the data folder:
/// {"event":"progression","status":"start","name":"Level_3","time":"2024-03-05T06:07:08Z"}.
/// Each line is flushed when written; a file that cannot be written is reported once and the
/// game goes on without analytics.
class FileAnalytics final : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit FileAnalytics(std::filesystem::path folder,
                           Clock clock = &std::chrono::system_clock::now);

    const std::filesystem::path& FilePath() const { return _path; }

protected:
    bool Start() override;
    void Record(const AnalyticsEvent& event) override;

private:
    std::filesystem::path _path;
    Clock _clock;
    std::ofstream _out;
    bool _failed = false;
};

}  // namespace tuvelo
