/*
 * Opens a log file for appending and writes each event to it as one line of JSON. A failure to
 * open or to write is logged and sets a flag that stops later writes.
 */
#include "platform/services/FileAnalytics.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Timestamp.h"

namespace tuvelo {

FileAnalytics::FileAnalytics(std::filesystem::path folder, Clock clock)
    : _path(std::move(folder) / kFileName), _clock(std::move(clock)) {}

bool FileAnalytics::Start() {
    std::error_code error;
    // The result is not checked here: the open below decides, and this error, if set, is the
    // reason given in the log.
    std::filesystem::create_directories(_path.parent_path(), error);
    _out.open(_path, std::ios::binary | std::ios::app);
    if (!_out) {
        Log::Error(_path.string() + ": cannot be written (" +
                   (error ? error.message() : std::string(std::strerror(errno))) +
                   "); analytics are off for this run");
        _failed = true;
        return false;
    }
    return true;
}

void FileAnalytics::Record(const AnalyticsEvent& event) {
    if (_failed) {
        return;
    }
    // Keeps insertion order, so a line reads event, fields, time. Names are unique keys: of two
    // equal ones the later value stays, in the place of the first.
    nlohmann::ordered_json line;
    line["event"] = event.kind;
    for (const auto& [name, value] : event.fields) {
        line[name] = value;
    }
    line["time"] = UtcTimestamp(_clock());
    // Replacing bad UTF-8 keeps one odd text (an ad error record, say) from losing the line.
    _out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    _out.flush();
    if (!_out) {
        Log::Error(_path.string() + ": cannot be written (" + std::strerror(errno) +
                   "); analytics are off for this run");
        _failed = true;
    }
}

}  // namespace tuvelo
