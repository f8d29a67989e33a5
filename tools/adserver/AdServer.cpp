/*
 * Serves house ads over HTTP from memory and counts what becomes of them. Load must succeed first,
 * since it fills the creatives and pictures and then registers the handlers; Bind takes the port,
 * and Listen blocks until the server ends. An ad request that wins its roll gets the next creative
 * in turn and a response ID, which is good for one later impression report. Handlers run on the
 * library's worker threads, so the served ads, counts, random generator and log share one mutex,
 * while creatives and pictures stay unchanged after Load.
 */
#include "AdServer.h"

#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace tuvelo::adserver {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxBody = 16 * 1024;
// The error text in Load states this limit as 1 MiB, so change both together.
constexpr std::size_t kMaxPicture = 1024 * 1024;
constexpr std::size_t kMaxServed = 10000;

// A steady clock has no fixed epoch, so only the difference of two readings means anything.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

json ParseBody(const httplib::Request& request) {
    // With exceptions off, malformed text gives a discarded value. That, an array or a bare number
    // all come back as null, which the readers below treat as having no fields.
    json body = json::parse(request.body, nullptr, false);
    return body.is_object() ? body : json();
}

/// The consent flag a request carried: true, false, or null when it carried none.
json ConsentOf(const json& body) {
    if (body.is_object()) {
        const auto it = body.find("consent");
        if (it != body.end() && it->is_boolean())
            return *it;
    }
    return nullptr;
}

std::string StringOf(const json& body, const char* name) {
    if (!body.is_object())
        return {};
    const auto it = body.find(name);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Takes 1 to 64 characters, the same set and length as the picture route's pattern, so a file name
// that Load accepts can also be requested. The logger applies it to formats and response IDs too.
bool IsPlacementId(const std::string& id) {
    if (id.empty() || id.size() > 64)
        return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

void Answer(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxPicture)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Inserting the buffer leaves this stream's own flags alone, so what shows here is a failed
    // open. An empty file passes and gives an empty string.
    if (!in && !in.eof())
        return std::nullopt;
    return bytes.str();
}

}  // namespace

// Members are initialised in the header's order, so _options is already filled when _random reads
// the seed from it.
AdServer::AdServer(Options options)
    : _options(std::move(options)),
      _server(std::make_unique<httplib::Server>()),
      _random(_options.seed),
      _startMs(NowMs()) {}

// Defined here because the header only forward-declares httplib::Server, and unique_ptr needs the
// complete type to delete it.
AdServer::~AdServer() = default;

std::string AdServer::Load() {
    const std::filesystem::path index = _options.creatives / "creatives.json";
    std::ifstream in(index);
    if (!in)
        return index.string() + ": cannot be read";
    const json root = json::parse(in, nullptr, false);
    if (!root.is_object() || !root.contains("creatives") || !root["creatives"].is_array())
        return index.string() + ": expected an object with an array \"creatives\"";
    for (std::size_t i = 0; i < root["creatives"].size(); ++i) {
        const json& entry = root["creatives"][i];
        const std::string where = index.string() + ": /creatives/" + std::to_string(i);
        Creative c{StringOf(entry, "name"), StringOf(entry, "text"), StringOf(entry, "poster"),
                   StringOf(entry, "banner")};
        if (c.name.empty() || c.text.empty() || !IsPlacementId(c.poster) ||
            !IsPlacementId(c.banner)) {
            return where + ": expected \"name\", \"text\", \"poster\" and \"banner\" texts";
        }
        // The braces copy both names, so c can still be moved into the list afterwards. A picture
        // named by several creatives is read again and replaces its own entry.
        for (const std::string& file : {c.poster, c.banner}) {
            auto bytes = ReadSmallFile(_options.creatives / file);
            if (!bytes)
                return where + ": " + file + " cannot be read (or is larger than 1 MiB)";
            _pictures[file] = std::move(*bytes);
        }
        _creatives.push_back(std::move(c));
    }
    // NextCreative indexes the list and takes a remainder by its size, so an empty list must stop
    // here.
    if (_creatives.empty())
        return index.string() + ": expected at least one creative";
    if (!_options.logFile.empty()) {
        _log.open(_options.logFile, std::ios::app);
        if (!_log)
            return _options.logFile + ": cannot be written";
    }
    Routes();
    return {};
}

std::optional<int> AdServer::Bind(std::string& error) {
    // Both library calls are brought to one form, a port or a negative number. With port 0 the
    // system's choice is returned, otherwise the requested port itself.
    const int port =
        _options.port == 0
            ? _server->bind_to_any_port(_options.host)
            : (_server->bind_to_port(_options.host, _options.port) ? _options.port : -1);
    if (port < 0) {
        error = "cannot listen on " + _options.host + ":" + std::to_string(_options.port);
        return std::nullopt;
    }
    return port;
}

void AdServer::Listen() {
    _server->listen_after_bind();
}

void AdServer::Stop() {
    // Set before the stop, so handlers still sleeping out their latency leave the loop at their
    // next 5 ms step. The flag is never cleared.
    _stopping = true;
    _server->stop();
}

bool AdServer::IsRunning() const {
    return _server->is_running();
}

// Returns a copy made under the lock. The mutex is not recursive, so a caller must not already
// hold it.
Counts AdServer::GetCounts() const {
    std::lock_guard lock(_mutex);
    return _counts;
}

// The caller holds _mutex, which keeps lines whole. Without a log file the stream was never opened
// and nothing is written.
void AdServer::Log(const std::string& line) {
    if (!_log.is_open())
        return;
    _log << line << '\n';
    _log.flush();
}

// The draw lies in 0 up to but not including 1, so a share of 0 never succeeds and 1 always does;
// with 0.25, a draw of 0.1 succeeds and 0.25 fails. Fill and show rolls take from one generator,
// so their order matters for repeating a run. Call it with _mutex held.
bool AdServer::Roll(double share) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(_random) < share;
}

// Goes round the list: three creatives come as 0, 1, 2, 0. The reference stays valid because the
// list does not change after Load. Call it with _mutex held.
const Creative& AdServer::NextCreative() {
    const Creative& c = _creatives[_nextCreative];
    _nextCreative = (_nextCreative + 1) % _creatives.size();
    return c;
}

void AdServer::Routes() {
    _server->set_payload_max_length(kMaxBody);
    _server->set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        // In small steps, so a stopping server does not wait out every answer's latency.
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(_options.latencyMs);
        while (std::chrono::steady_clock::now() < until && !_stopping)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Unhandled lets the request go on to its route.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Every request is logged once, after its answer, with the consent flag it carried; the
    // account key is never written.
    _server->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        const json body = request.method == "POST" ? ParseBody(request) : json();
        json line{{"ms", NowMs() - _startMs},
                  {"method", request.method},
                  {"path", request.path},
                  {"consent", ConsentOf(body)},
                  {"status", response.status}};
        // Values that fail the ID rule are left out, which bounds what a request can add to a
        // line.
        for (const char* name : {"placement", "format", "responseID"}) {
            if (const std::string value = StringOf(body, name); IsPlacementId(value))
                line[name] = value;
        }
        // The route's handler has returned and released the mutex by now, so taking it here cannot
        // deadlock.
        std::lock_guard lock(_mutex);
        Log(line.dump());
    });

    _server->Post("/v1/init", [](const httplib::Request& request, httplib::Response& response) {
        if (StringOf(ParseBody(request), "gameID").empty()) {
            Answer(response, 400, {{"error", "expected an account key (gameID)"}});
            return;
        }
        Answer(response, 200, {{"message", "house ads ready"}});
    });

    _server->Post("/v1/ads", [this](const httplib::Request& request, httplib::Response& response) {
        const json body = ParseBody(request);
        const std::string placement = StringOf(body, "placement");
        const std::string format = StringOf(body, "format");
        // Rejected before the count, so requests covers well-formed ones alone.
        if (!IsPlacementId(placement) ||
            (format != "rewarded" && format != "interstitial" && format != "banner")) {
            Answer(response, 400, {{"error", "expected a placement and a format"}});
            return;
        }
        // Held to the end, so the roll, the creative's turn, the new ID and its record form one
        // step.
        std::lock_guard lock(_mutex);
        ++_counts.requests;
        if (!Roll(_options.fill)) {
            response.status = 204;
            return;
        }
        ++_counts.fills;
        const Creative& c = NextCreative();
        const std::string id = "r" + std::to_string(_nextResponse++);
        // Bounds the memory by forgetting everything at once: the fill after 10000 stored ones
        // starts an empty map, and an older ID still waiting for its impression then gets 410.
        if (_served.size() >= kMaxServed)
            _served.clear();
        _served[id] = {format, placement, c.name, false};
        const std::string& picture = format == "banner" ? c.banner : c.poster;
        Answer(response, 200,
               {{"responseID", id}, {"text", c.text}, {"picture", "/v1/creatives/" + picture}});
    });

    _server->Post("/v1/impressions",
                  [this](const httplib::Request& request, httplib::Response& response) {
                      const std::string id = StringOf(ParseBody(request), "responseID");
                      std::lock_guard lock(_mutex);
                      const auto it = _served.find(id);
                      if (it == _served.end() || it->second.shown) {
                          Answer(response, 410, {{"error", "unknown or used response ID"}});
                          return;
                      }
                      // Marked before the roll, so a failed show uses up the ID as well and a
                      // retry gets 410.
                      it->second.shown = true;
                      if (Roll(_options.failShow)) {
                          ++_counts.failedShows;
                          Answer(response, 500, {{"error", "show failed"}});
                          return;
                      }
                      ++_counts.impressions;
                      ++_counts.impressionsByCreative[it->second.creative];
                      ++_counts.impressionsByFormat[it->second.format];
                      Answer(response, 200, {{"shown", true}});
                  });

    _server->Get(R"(/v1/creatives/([A-Za-z0-9._-]{1,64}))",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     // Needs no lock, since the map is filled before listening starts and only
                     // read afterwards. The lookup is in memory, so a picture changed on disk
                     // appears after a restart.
                     const auto it = _pictures.find(request.matches[1].str());
                     if (it == _pictures.end()) {
                         Answer(response, 404, {{"error", "no such picture"}});
                         return;
                     }
                     response.set_content(it->second, "image/png");
                 });

    _server->Get("/v1/stats", [this](const httplib::Request&, httplib::Response& response) {
        const Counts c = GetCounts();
        Answer(response, 200,
               {{"requests", c.requests},
                {"fills", c.fills},
                {"impressions", c.impressions},
                {"failedShows", c.failedShows},
                {"impressionsByCreative", c.impressionsByCreative},
                {"impressionsByFormat", c.impressionsByFormat}});
    });
}

}  // namespace tuvelo::adserver
