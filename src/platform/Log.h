#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"

namespace tuvelo {

enum class LogLevel { Info, Warning, Error };

/// The one place every log line goes through. Lines carry the game's prefixes; the editor-only
/// lines are written only when the game runs with `--dev`.
class Log {
public:
    static constexpr std::string_view kLogPrefix = "[Tuvelo] ";
    static constexpr std::string_view kWarningPrefix = "[Tuvelo -- WARNING] ";
    static constexpr std::string_view kErrorPrefix = "[Tuvelo -- ERROR] ";

    /// A line as it is written, prefix included.
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    /// Writes `text` exactly as given (callers that built the prefixed line themselves).
    static void Raw(LogLevel level, std::string_view text);

    /// Editor-only lines: written only in dev mode.
    static void InfoInEditor(std::string_view text);
    static void WarningInEditor(std::string_view text);
    static void ErrorInEditor(std::string_view text);

    static void SetDevMode(bool dev);
    static bool DevMode();

    /// Replaces where lines go (stderr by default); an empty sink restores stderr.
    static void SetSink(Sink sink);
    /// Every line written, prefix included, wherever it goes (the trace listens).
    static Event<LogLevel, const std::string&>& OnLine();
};

/// Collects every log line while it lives; tests use it to check messages.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
    LogCapture* _previous;
};

}  // namespace tuvelo
