#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace tuvelo {

/// One HTTP exchange, as a worker thread performs it. Sizes and times are limits the answer
/// must keep, since what a server sends is outside input.
struct HttpRequest {
    /// "GET" or "POST".
    std::string method = "GET";
    /// An http:// or https:// address; other schemes are refused.
    std::string url;
    /// Sent as the POST body with `contentType`.
    std::string body;
    std::string contentType = "application/json";
    /// A longer body fails the transfer.
    std::size_t maxBytes = 64 * 1024;
    long connectTimeoutMs = 2000;
    long totalTimeoutMs = 5000;
};

struct HttpResponse {
    /// The final status; 0 when no answer came.
    long status = 0;
    std::string body;
    /// Why no usable answer came ("connection refused", "answer larger than 65536 bytes");
    /// empty when one did (of any status).
    std::string error;

    bool Ok() const { return error.empty() && status >= 200 && status <= 299; }
};

/// Performs `request` and waits for its end; call it on a worker thread only. Setting `cancel`
/// from another thread ends the transfer early with an error.
HttpResponse PerformHttp(const HttpRequest& request, const std::atomic<bool>& cancel);

}  // namespace tuvelo
