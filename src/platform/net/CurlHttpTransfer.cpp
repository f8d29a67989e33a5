// The game's one use of libcurl for its HTTP exchanges: everything else speaks HttpTransfer.h.
#include <curl/curl.h>

#include <mutex>

#include "platform/net/HttpTransfer.h"

namespace tuvelo {
namespace {

// What the two callbacks share with `PerformHttp`. It lives on that function's stack, which is
// enough because curl_easy_perform blocks until the last callback has returned.
struct Transfer {
    const HttpRequest* request = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    std::string body;
    bool tooLarge = false;
};

// Called by libcurl once per received chunk. A body of exactly `maxBytes` still passes: with a
// limit of 65536 and 65000 bytes held, a chunk of 536 is kept and one of 537 stops the transfer.
// `tooLarge` records the cause, since libcurl itself reports only a write error.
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

// A nonzero answer makes libcurl abort the transfer. libcurl also calls this while no data moves,
// so a stalled exchange can still be cancelled.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<const Transfer*>(user);
    return transfer->cancel->load() ? 1 : 0;
}

// Frees the handle and the header list on every return path; both free functions accept null. The
// list must outlive the transfer, as libcurl keeps only a pointer to it.
struct CurlHandle {
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    ~CurlHandle() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }
};

}  // namespace

HttpResponse PerformHttp(const HttpRequest& request, const std::atomic<bool>& cancel) {
    static std::once_flag globalInit;
    // Global setup must not run twice at once, and several worker threads may arrive here
    // together.
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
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
    // A redirect is not followed: its 3xx status comes back as the answer.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    // Keeps libcurl from using signals for timeouts, which would be unsafe with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls `Progress` only when NOPROGRESS is off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    if (request.method == "POST") {
        const std::string type = "Content-Type: " + request.contentType;
        handle.headers = curl_slist_append(handle.headers, type.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, handle.headers);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        // With an explicit size the body may contain zero bytes; without one libcurl would measure
        // it with strlen.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
    }
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    // The specific causes come first, because both callbacks also leave a failing `result` with a
    // vaguer text. An exchange that finished just as `cancel` was set counts as cancelled too.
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

}  // namespace tuvelo
