/*
 * Sends every log line through Write, which raises OnLine and then passes the line to the sink, or
 * to stderr when there is none. LogCapture objects form a stack through gCapture and _previous, so
 * they must be destroyed in reverse order of creation.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace tuvelo {
namespace {

bool gDevMode = false;
Log::Sink gSink;
LogCapture* gCapture = nullptr;

void Write(LogLevel level, std::string line) {
    // Content is read on more than one thread at start-up; lines never interleave.
    static std::recursive_mutex mutex;
    // The mutex is recursive, so a listener or sink that logs from inside this call re-enters on
    // its own thread instead of deadlocking.
    const std::lock_guard lock(mutex);
    Log::OnLine().Raise(level, line);
    if (gSink) {
        gSink(level, line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

std::string Prefixed(std::string_view prefix, std::string_view text) {
    std::string line(prefix);
    line += text;
    return line;
}

}  // namespace

void Log::Raw(LogLevel level, std::string_view text) {
    Write(level, std::string(text));
}
void Log::Info(std::string_view text) {
    Write(LogLevel::Info, Prefixed(kLogPrefix, text));
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, Prefixed(kWarningPrefix, text));
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, Prefixed(kErrorPrefix, text));
}

void Log::InfoInEditor(std::string_view text) {
    if (gDevMode)
        Info(text);
}
void Log::WarningInEditor(std::string_view text) {
    if (gDevMode)
        Warning(text);
}
void Log::ErrorInEditor(std::string_view text) {
    if (gDevMode)
        Error(text);
}

void Log::SetDevMode(bool dev) {
    gDevMode = dev;
}
bool Log::DevMode() {
    return gDevMode;
}
void Log::SetSink(Sink sink) {
    gSink = std::move(sink);
}
Event<LogLevel, const std::string&>& Log::OnLine() {
    // Created on first use, so it is ready even for code that logs during static initialisation.
    static Event<LogLevel, const std::string&> onLine;
    return onLine;
}

LogCapture::LogCapture() : _previous(gCapture) {
    gCapture = this;
    // Reads gCapture at call time, so the sink serves whichever capture is innermost; outer
    // captures do not receive those lines.
    Log::SetSink([](LogLevel, const std::string& line) {
        if (gCapture)
            gCapture->_lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    gCapture = _previous;
    if (!gCapture)
        Log::SetSink({});
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
size_t LogCapture::Count(std::string_view fragment) const {
    size_t n = 0;
    for (const auto& line : _lines) {
        if (line.find(fragment) != std::string::npos)
            ++n;
    }
    return n;
}

}  // namespace tuvelo
