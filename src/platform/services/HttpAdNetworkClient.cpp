/*
 * Talks to the ad server over HTTP: start, request, picture, impression. Each step is handed to a
 * worker and goes on in its answer handler, run from Poll. A successful start opens the way for
 * requests; a request's answer is checked, its picture stored on disk, and the record kept under
 * its response ID before the caller hears of it. Show takes the record out, reports the impression
 * and, once the server agrees, presents the ad. Start and request failures found before sending
 * are queued on the worker too, so they also come in a later Poll.
 */
#include "platform/services/HttpAdNetworkClient.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <system_error>

#include "platform/files/FileIO.h"
#include "platform/net/HttpWorker.h"
#include "platform/sprites/PngSize.h"

namespace tuvelo {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxAnswerBytes = 16 * 1024;
constexpr std::size_t kMaxPictureBytes = 1024 * 1024;
constexpr int kMaxPictureSide = 2048;
constexpr std::size_t kMaxIdLength = 64;
constexpr std::size_t kMaxTextBytes = 160;
constexpr std::size_t kMaxPathLength = 160;
constexpr std::size_t kMaxLoaded = 128;

bool IsIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

// 64 characters pass and 65 do not. An empty ID is refused, so a missing member, which reads as
// empty, cannot pass as one.
bool IsId(const std::string& text) {
    if (text.empty() || text.size() > kMaxIdLength)
        return false;
    for (char c : text) {
        if (!IsIdChar(c))
            return false;
    }
    return true;
}

/// A path on the ad server itself ("/v1/creatives/gallery.png"): never another host, never
/// a step up.
bool IsServerPath(const std::string& path) {
    if (path.size() < 2 || path.size() > kMaxPathLength || path[0] != '/')
        return false;
    // The alphabet below allows single dots and slashes, so doubled ones are refused here:
    // "/v1/../x.png" and "/v1//x.png" both fail.
    if (path.find("..") != std::string::npos || path.find("//") != std::string::npos)
        return false;
    for (char c : path) {
        if (!IsIdChar(c) && c != '/')
            return false;
    }
    return true;
}

/// A line to show: no control characters, bounded. The JSON reader already refused
/// malformed UTF-8.
bool IsShowableText(const std::string& text) {
    // Counts bytes, not characters: 160 bytes hold 80 two-byte letters.
    if (text.empty() || text.size() > kMaxTextBytes)
        return false;
    for (char c : text) {
        // The cast keeps bytes of 0x80 and up, found in UTF-8 text beyond ASCII, from being
        // negative where char is signed and so refused.
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return true;
}

std::optional<json> ParseObject(const std::string& body) {
    // The false argument makes bad JSON come back as discarded instead of throwing. Valid JSON of
    // another kind, such as [1], is refused as well.
    json parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    return parsed;
}

// A missing member and one that is not a string both read as empty, so {"text": 5} is treated like
// {}.
std::string StringMember(const json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

/// The reason a response is no usable answer: the transfer's, or the status with the
/// server's own short error text when it gave one.
std::string Reason(const HttpResponse& response) {
    if (!response.error.empty())
        return response.error;
    std::string reason = "status " + std::to_string(response.status);
    if (auto object = ParseObject(response.body)) {
        const std::string error = StringMember(*object, "error");
        // Status 503 with {"error": "busy"} gives "status 503: busy"; a missing or too long error
        // text leaves "status 503".
        if (IsShowableText(error))
            reason += ": " + error;
    }
    return reason;
}

// The 64-bit FNV-1a hash: xor first, then multiply, wrapping on overflow. It names the stored
// pictures, so a change here would leave pictures already on disk unrecognised.
std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Fills from the right, four bits a step, and keeps leading zeros, so the names have one length:
// 42 gives fourteen zeros and then "2a".
std::string Hex(std::uint64_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = digits[value & 0xF];
    return text;
}

}  // namespace

// The checks run in order and the first failure gives the text. An empty picture passes, as an ad
// may be text alone; a picture member that is not a string reads as empty too.
Result<AdAnswer> ReadAdAnswer(const std::string& body) {
    const std::string refused = "the ad server's answer is not understood: ";
    const auto object = ParseObject(body);
    if (!object)
        return Failure{refused + "expected a JSON object"};
    AdAnswer answer{StringMember(*object, "responseID"), StringMember(*object, "text"),
                    StringMember(*object, "picture")};
    if (!IsId(answer.responseID))
        return Failure{refused + "expected a \"responseID\" of 1 to 64 letters, digits, . - _"};
    if (!IsShowableText(answer.text))
        return Failure{refused + "expected a \"text\" line of 1 to 160 bytes"};
    if (!answer.picture.empty() && !IsServerPath(answer.picture))
        return Failure{refused + "expected a \"picture\" path on the ad server"};
    return answer;
}

// Trailing slashes go, so that the paths, which begin with one, join without doubling it. A bad
// address does not stop construction; its error waits for Initialize.
HttpAdNetworkClient::HttpAdNetworkClient(std::string serverUrl, std::filesystem::path pictureFolder)
    : _pictureFolder(std::move(pictureFolder)), _worker(std::make_unique<HttpWorker>()) {
    while (!serverUrl.empty() && serverUrl.back() == '/')
        serverUrl.pop_back();
    _urlError = CheckServerUrl(serverUrl);
    _url = std::move(serverUrl);
}

// Defined here because destroying the owned worker needs its complete type.
HttpAdNetworkClient::~HttpAdNetworkClient() = default;

std::string HttpAdNetworkClient::CheckServerUrl(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        return "the ad server's address must start with http:// or https://";
    if (url.size() > 256)
        return "the ad server's address is longer than 256 characters";
    for (char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            return "the ad server's address holds a space or a character outside ASCII";
    }
    return {};
}

int HttpAdNetworkClient::Pending() const {
    return _worker->Pending();
}

void HttpAdNetworkClient::Poll() {
    _worker->Poll();
}

void HttpAdNetworkClient::Post(const std::string& path, std::string body,
                               std::function<void(const HttpResponse&)> done) {
    HttpRequest request;
    request.method = "POST";
    request.url = _url + path;
    request.body = std::move(body);
    request.maxBytes = kMaxAnswerBytes;
    _worker->Submit(std::move(request),
                    [done = std::move(done)](HttpResponse response) { done(response); });
}

void HttpAdNetworkClient::Initialize(const std::string& gameID,
                                     std::function<void(std::string)> started, Failed failed) {
    if (!_urlError.empty() || gameID.empty()) {
        // Answered like the network's answers, on a later frame.
        const std::string why = gameID.empty() ? "no account key" : _urlError;
        _worker->Answer({}, [failed, why](HttpResponse) { failed({AdError::Network, why}); });
        return;
    }
    // Consent is read when the body is built, so a later SetConsent affects only later calls.
    json body{{"gameID", gameID}, {"consent", _consent}};
    Post("/v1/init", body.dump(), [this, started, failed](const HttpResponse& response) {
        if (!response.Ok()) {
            failed({AdError::Network, Reason(response)});
            return;
        }
        const auto object = ParseObject(response.body);
        const std::string message = object ? StringMember(*object, "message") : "";
        if (!object || !IsShowableText(message)) {
            failed({AdError::BadAnswer, "the ad server's start answer is not understood"});
            return;
        }
        // Set before the callback, so `started` may request ads right away.
        _started = true;
        started(message);
    });
}

void HttpAdNetworkClient::Request(AdFormat format, const std::string& placementID,
                                  std::function<void(const AdRecord&)> loaded, Failed failed) {
    if (!_started) {
        _worker->Answer({}, [failed](HttpResponse) {
            failed({AdError::Network, "the ad client has not started"});
        });
        return;
    }
    json body{{"placement", placementID}, {"format", ToWireName(format)}, {"consent", _consent}};
    if (format == AdFormat::Banner) {
        body["width"] = 320;
        body["height"] = 50;
    }
    Post("/v1/ads", body.dump(),
         [this, format, placementID, loaded, failed](const HttpResponse& response) {
             // Must come before ReadAdAnswer: a 204 has no body, and would otherwise be reported
             // as an error instead of no fill.
             if (response.error.empty() && response.status == 204) {
                 failed({AdError::NoFill, "no fill"});
                 return;
             }
             if (!response.Ok()) {
                 failed({AdError::Network, Reason(response)});
                 return;
             }
             const Result<AdAnswer> answer = ReadAdAnswer(response.body);
             if (!answer) {
                 failed({AdError::BadAnswer, answer.Error()});
                 return;
             }
             AdRecord record;
             record.format = format;
             record.placementID = placementID;
             record.responseID = answer->responseID;
             record.creative.text = answer->text;
             const std::string picture = answer->picture;
             if (picture.empty()) {
                 // Kept first, so that `loaded` can show the ad at once by its ID.
                 Keep(record);
                 loaded(record);
                 return;
             }
             FetchPicture(std::move(record), picture, loaded, failed);
         });
}

// Second half of a request whose ad has a picture. The record is kept only after the picture is
// fetched, measured and on disk, so a failure here fails the whole request.
void HttpAdNetworkClient::FetchPicture(AdRecord record, std::string picturePath,
                                       std::function<void(const AdRecord&)> loaded, Failed failed) {
    HttpRequest request;
    request.url = _url + picturePath;
    request.maxBytes = kMaxPictureBytes;
    _worker->Submit(std::move(request), [this, record, loaded, failed](HttpResponse response) {
        if (!response.Ok()) {
            failed({AdError::Network, "the ad's picture: " + Reason(response)});
            return;
        }
        // A view into `response.body`, valid only while this handler runs.
        const std::span<const std::uint8_t> bytes(
            reinterpret_cast<const std::uint8_t*>(response.body.data()), response.body.size());
        const Result<PngSize> size = ReadPngSize(bytes);
        if (!size || size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
            failed({AdError::BadAnswer, "the ad's picture is not a PNG picture of at most " +
                                            std::to_string(kMaxPictureSide) + " pixels a side"});
            return;
        }
        // Named by its bytes, so a creative seen before is not written again.
        const std::filesystem::path file = _pictureFolder / (Hex(Fnv1a(bytes)) + ".png");
        std::error_code ec;
        // With `ec` a failed check does not throw; the file counts as absent, and the write then
        // reports any trouble.
        if (!std::filesystem::exists(file, ec)) {
            std::filesystem::create_directories(_pictureFolder, ec);
            if (const Status written = WriteFileAtomically(file, bytes); !written) {
                failed({AdError::Network, written.Error()});
                return;
            }
        }
        AdRecord ready = record;
        ready.creative.picturePath = file.string();
        ready.creative.width = size->width;
        ready.creative.height = size->height;
        Keep(ready);
        loaded(ready);
    });
}

// Making room before inserting keeps at most 128 records. A record whose ID is already held
// replaces the old one.
void HttpAdNetworkClient::Keep(const AdRecord& record) {
    if (_loaded.size() >= kMaxLoaded)
        _loaded.erase(_loaded.begin());
    _loaded[record.responseID] = record;
}

void HttpAdNetworkClient::Show(const std::string& responseID, AdShowCallbacks callbacks) {
    const auto it = _loaded.find(responseID);
    if (it == _loaded.end()) {
        if (callbacks.failed)
            callbacks.failed({AdError::NotLoaded, "no loaded ad has this response ID"});
        return;
    }
    // An ad is shown once: the network counts its impression and forgets it.
    AdRecord record = it->second;
    // Taken out before the server answers, so a second Show with this ID is told NotLoaded, and a
    // refused impression does not bring the ad back.
    _loaded.erase(it);
    json body{{"responseID", responseID}, {"consent", _consent}};
    Post("/v1/impressions", body.dump(), [this, record, callbacks](const HttpResponse& response) {
        if (!response.Ok()) {
            if (callbacks.failed)
                callbacks.failed({AdError::ShowFailed, Reason(response)});
            return;
        }
        // Reached only when the impression was accepted; the show can still fail here if there is
        // no presenter or another ad is up.
        Present(record, callbacks);
    });
}

}  // namespace tuvelo
