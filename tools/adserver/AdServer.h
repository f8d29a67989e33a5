#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace tuvelo::adserver {

/// How the server behaves, as its command line sets it.
struct Options {
    std::string host = "127.0.0.1";
    /// 0 takes a free port.
    int port = 8765;
    /// Share of ad requests answered with an ad, 0..1.
    double fill = 1.0;
    /// Milliseconds every answer waits before it goes out.
    int latencyMs = 0;
    /// Share of shows that fail, 0..1.
    double failShow = 0.0;
    std::uint64_t seed = 1;
    /// One JSON line per request; empty writes none.
    std::string logFile;
    /// Holds creatives.json and the pictures it names.
    std::filesystem::path creatives;
};

/// One house ad: its line of text and its two pictures' bytes.
struct Creative {
    std::string name, text, poster, banner;
};

/// What the server has counted since it started.
struct Counts {
    int requests = 0, fills = 0, impressions = 0, failedShows = 0;
    std::map<std::string, int> impressionsByCreative;
    /// "interstitial", "rewarded", "banner".
    std::map<std::string, int> impressionsByFormat;
};

/// The house-ad server the game's network client speaks to: POST /v1/init, /v1/ads and
/// /v1/impressions, GET /v1/creatives/<file> and /v1/stats. Fills, latency and failed shows
/// follow the options, drawn from a generator seeded with `seed`.
class AdServer {
public:
    explicit AdServer(Options options);
    ~AdServer();
    AdServer(const AdServer&) = delete;
    AdServer& operator=(const AdServer&) = delete;

    /// Reads the creatives and opens the log; empty, or why the server cannot run.
    std::string Load();
    /// Binds the address; the port taken, or none with the reason in `error`.
    std::optional<int> Bind(std::string& error);
    /// Answers requests until `Stop`.
    void Listen();
    void Stop();
    bool IsRunning() const;
    Counts GetCounts() const;

private:
    struct Served {
        std::string format, placement, creative;
        bool shown = false;
    };

    void Routes();
    void Log(const std::string& line);
    bool Roll(double share);
    const Creative& NextCreative();

    Options _options;
    std::vector<Creative> _creatives;
    std::map<std::string, std::string> _pictures;  // file name to PNG bytes
    std::unique_ptr<httplib::Server> _server;
    mutable std::mutex _mutex;
    std::mt19937_64 _random;
    std::map<std::string, Served> _served;
    Counts _counts;
    std::size_t _nextCreative = 0;
    int _nextResponse = 1;
    std::ofstream _log;
    std::int64_t _startMs = 0;
    std::atomic<bool> _stopping{false};
};

}  // namespace tuvelo::adserver
