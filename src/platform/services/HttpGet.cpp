#include "platform/services/HttpGet.h"

#include "platform/Log.h"

#if defined(TUVELO_HAVE_CURL)
#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#endif

namespace tuvelo {

#if defined(TUVELO_HAVE_CURL)

namespace {

/// Collects the body until it holds `characters` whole characters, then stops the transfer.
struct Collector {
    explicit Collector(std::size_t wanted) : characters(wanted) {}

    std::size_t characters;
    std::size_t counted = 0;
    bool full = false;
    std::string bytes;
};

bool IsLeadByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* collector = static_cast<Collector*>(user);
    std::size_t length = size * count;
    for (std::size_t i = 0; i < length; ++i) {
        if (IsLeadByte(data[i]) && ++collector->counted > collector->characters) {
            collector->full = true;
            return 0;  // stops the transfer: the rest is not wanted
        }
        collector->bytes += data[i];
    }
    return length;
}

}  // namespace

bool HttpGetAvailable() {
    return true;
}

std::string HttpGetStart(std::string_view address, std::size_t characters) {
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        return {};
    }
    Collector collector(characters);
    std::string url(address);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &collector);
    CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    bool received = result == CURLE_OK || (result == CURLE_WRITE_ERROR && collector.full);
    if (!received || status < 200 || status > 298) {
        return {};
    }
    std::size_t filled = std::min(collector.counted, characters);
    collector.bytes.append(characters - filled, '\0');
    return collector.bytes;
}

#else

bool HttpGetAvailable() {
    return false;
}

std::string HttpGetStart(std::string_view address, std::size_t) {
    Log::Warning("This build has no web client; the request for " + std::string(address) +
                 " answers nothing");
    return {};
}

#endif

}  // namespace tuvelo
