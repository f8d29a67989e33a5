#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/JsonReader.h"

namespace tuvelo {

/// Where the store's page of this game is. All three are settings, never built in: the page's
/// address is `detailsPrefix` + `ownPackage`, opened in the store app `storePackage`.
struct StorePage {
    std::string detailsPrefix;
    std::string ownPackage;
    std::string storePackage;
    /// Where a desktop without the store app shows the same page: an https:// prefix, or "".
    std::string webPrefix;

    std::string Address() const { return detailsPrefix + ownPackage; }
    /// The page in a web browser; "" when there is no web prefix.
    std::string WebAddress() const { return webPrefix.empty() ? "" : webPrefix + ownPackage; }
    /// Reads {"detailsPrefix": ..., "ownPackage": ..., "storePackage": ...}, all non-empty,
    /// and an optional "webPrefix" of an https:// address.
    static StorePage Read(const JsonReader& reader);
};

/// The connectivity test's settings: a well-known page and a text that page is known to hold.
struct ConnectivityCheck {
    std::string address;
    std::string marker;

    /// Reads {"address": "http(s)://...", "marker": ...}, the marker non-empty.
    static ConnectivityCheck Read(const JsonReader& reader);
};

/// The answer of a web request made off the main thread: `ready` turns true once `html` holds
/// it (written before `ready`, read after it).
struct WebAnswer {
    std::atomic<bool> ready{false};
    std::string html;
};

/// What the game asks of the operating system. Nothing here throws; failures come back as values.
class OsServices {
public:
    /// The web request's answer is this many characters long.
    static constexpr std::size_t kHtmlCharacters = 80;

    virtual ~OsServices() = default;

    virtual void Vibrate(std::int64_t milliseconds) = 0;
    /// Opens the store's details page of this game; "" when it opened, else the failure's message.
    virtual std::string OpenStorePage(const StorePage& page) = 0;
    /// One GET of `address`. With a status from 200 to 298, the first 80 characters of the body,
    /// padded to 80 with zero characters; "" for any other status and for any failure.
    virtual std::string GetHtmlFromUri(std::string_view address) = 0;
    /// The same request on a thread of its own, so the frame never waits for the network; the
    /// answer arrives within the request's time limits. The base answers at once, on this
    /// thread (services without a network).
    virtual std::shared_ptr<WebAnswer> GetHtmlFromUriAsync(std::string address);
};

/// Whether the well-known page answers and holds its marker text.
bool CheckInternetConnection(OsServices& os, const ConnectivityCheck& check);

}  // namespace tuvelo
