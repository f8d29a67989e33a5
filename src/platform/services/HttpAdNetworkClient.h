#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/Result.h"
#include "platform/services/AdNetworkClient.h"

namespace tuvelo {

class HttpWorker;
struct HttpResponse;

/// What the ad server's answer to an ad request says, every value checked: an ID of letters,
/// digits, ".", "-" and "_"; a showable line of at most 160 bytes; and optionally the path of
/// the picture on the server itself.
struct AdAnswer {
    std::string responseID;
    std::string text;
    /// "/v1/creatives/gallery.png"; empty when the ad has no picture.
    std::string picture;
};

/// The answer, or why it is refused ("the ad server's answer is not understood: ...").
Result<AdAnswer> ReadAdAnswer(const std::string& body);

/// The ad network's client over HTTP to an ad server (tools/adserver speaks the same JSON):
/// POST /v1/init, /v1/ads and /v1/impressions, and GET of the creative's picture. Exchanges
/// run on worker threads with connect and total time limits. Everything the server sends is
/// checked (sizes, types, the characters of IDs and paths, the picture's PNG header) and an
/// answer that fails a check is a failed request.
class HttpAdNetworkClient final : public AdNetworkClient {
public:
    /// `serverUrl`: "http://host:port" (a trailing "/" is dropped). Pictures are kept in
    /// `pictureFolder`, under names made from their bytes.
    HttpAdNetworkClient(std::string serverUrl, std::filesystem::path pictureFolder);
    ~HttpAdNetworkClient() override;

    /// Empty when `url` can be used as the server's address, else why not.
    static std::string CheckServerUrl(const std::string& url);

    void Initialize(const std::string& gameID, std::function<void(std::string)> started,
                    Failed failed) override;
    void SetConsent(bool personalised) override { _consent = personalised; }
    void Request(AdFormat format, const std::string& placementID,
                 std::function<void(const AdRecord&)> loaded, Failed failed) override;
    void Show(const std::string& responseID, AdShowCallbacks callbacks) override;
    void Poll() override;

    /// Exchanges sent whose answers have not been handed on yet.
    int Pending() const;

private:
    void Post(const std::string& path, std::string body,
              std::function<void(const HttpResponse&)> done);
    /// Remembers a loaded ad until it is shown; the oldest goes when too many are kept.
    void Keep(const AdRecord& record);
    void FetchPicture(AdRecord record, std::string picturePath,
                      std::function<void(const AdRecord&)> loaded, Failed failed);

    std::string _url;
    std::string _urlError;
    std::filesystem::path _pictureFolder;
    bool _consent = false;
    bool _started = false;
    std::map<std::string, AdRecord> _loaded;
    std::unique_ptr<HttpWorker> _worker;
};

}  // namespace tuvelo
