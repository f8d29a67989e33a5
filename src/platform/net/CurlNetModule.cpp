// The module tuvelo-net.so: the game's one use of libcurl, for its HTTP exchanges and the short
// web reads of the OS services; everything else speaks HttpTransfer.h and HttpGet.h.
#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/net/NetModule.h"

namespace tuvelo {
namespace {

// Both functions of the module call this first, so whichever thread comes first does the global
// setup and the others wait for it.
void StartCurl() {
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Reached by the callbacks through the WRITEDATA and XFERINFODATA pointers; it must stay in place
// until curl_easy_perform returns.
struct Transfer {
    const HttpRequest* request = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    std::string body;
    bool tooLarge = false;
};

// Checks the limit before appending, so `body` never grows past `maxBytes`: with a limit of 100
// and 90 held, a chunk of 20 is dropped whole. Returning fewer bytes than were offered is how
// libcurl is told to stop.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    if (transfer->body.size() + length > transfer->request->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // stops the transfer
    }
    transfer->body.append(data, length);
    return length;
}

// Polls the caller's flag from inside the transfer; a 1 ends it with an error, which
// `CurlPerformHttp` reports as "cancelled".
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<const Transfer*>(user);
    return transfer->cancel->load() ? 1 : 0;
}

// Owns the easy handle and the headers made for a POST, so an early return leaks neither.
struct CurlHandle {
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    ~CurlHandle() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }
};

// Blocks until the exchange ends. A server's error status, such as 404, is still an answer with
// its body and an empty `error`; when `error` is set, the status is 0 and the body empty.
HttpResponse CurlPerformHttp(const HttpRequest& request, const std::atomic<bool>& cancel) {
    StartCurl();
    HttpResponse response;
    CurlHandle handle;
    CURL* curl = handle.curl;
    if (curl == nullptr) {
        response.error = "the web client could not start";
        return response;
    }
    Transfer transfer{&request, &cancel, {}, false};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Any method other than "POST" goes out as libcurl's default, a GET, and its `body` and
    // `contentType` are not sent.
    if (request.method == "POST") {
        const std::string type = "Content-Type: " + request.contentType;
        handle.headers = curl_slist_append(handle.headers, type.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, handle.headers);
        // POSTFIELDS is not copied by libcurl, so `request.body` must stay unchanged during the
        // transfer.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
    }
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    // Tested before `result`, which would only say that writing failed or that a callback aborted.
    if (transfer.tooLarge) {
        response.error = "answer larger than " + std::to_string(request.maxBytes) + " bytes";
    } else if (cancel.load()) {
        response.error = "cancelled";
    } else if (result != CURLE_OK) {
        response.error = curl_easy_strerror(result);
    }
    if (!response.error.empty())
        response.status = 0;
    else
        response.body = std::move(transfer.body);
    return response;
}

/// Collects the body until it holds `characters` whole characters, then stops the transfer.
struct Collector {
    explicit Collector(std::size_t wanted) : characters(wanted) {}

    std::size_t characters;
    // Lead bytes seen so far; it ends one above `characters` when the transfer was cut short.
    std::size_t counted = 0;
    bool full = false;
    std::string bytes;
};

// UTF-8 continuation bytes have the form 10xxxxxx; every other byte begins a character. Of the two
// bytes C3 A9, only C3 counts.
bool IsLeadByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// Stops at the lead byte after the last wanted character, not at the last wanted one, so that
// character's continuation bytes are still collected. With 4 wanted, the fifth lead byte raises
// `counted` to 5, sets `full` and is not stored. A chunk may end inside a character, since the
// count carries over to the next call.
std::size_t CollectCharacters(char* data, std::size_t size, std::size_t count, void* user) {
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

// Fetches the first `characters` characters of a page; a failed fetch gives an empty string.
std::string CurlHttpGetStart(std::string_view address, std::size_t characters) {
    StartCurl();
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        return {};
    }
    Collector collector(characters);
    std::string url(address);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, so their targets are held to the same two schemes.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CollectCharacters);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &collector);
    CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // A write error is expected when the collector stopped on purpose; any other error means the
    // text is incomplete.
    bool received = result == CURLE_OK || (result == CURLE_WRITE_ERROR && collector.full);
    if (!received || status < 200 || status > 298) {
        return {};
    }
    // A shorter body is padded with zero bytes: with 4 wanted and "ok" received, two are added.
    // The min is needed because `counted` may be one too high.
    std::size_t filled = std::min(collector.counted, characters);
    collector.bytes.append(characters - filled, '\0');
    return collector.bytes;
}

}  // namespace
}  // namespace tuvelo

// The unmangled name is what dlsym looks up. The table is static so that the pointer stays valid,
// and its stamp keeps the default values that the loader compares.
extern "C" const void* tuvelo_net_module() {
    static const tuvelo::NetModule table{.performHttp = &tuvelo::CurlPerformHttp,
                                         .httpGetStart = &tuvelo::CurlHttpGetStart};
    return &table;
}
