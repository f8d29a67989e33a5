#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "platform/modules/Module.h"
#include "platform/net/HttpTransfer.h"

namespace tuvelo {

/// The web client (libcurl), built as the module tuvelo-net.so.
struct NetModule {
    static constexpr const char* kFile = "tuvelo-net.so";
    static constexpr const char* kEntry = "tuvelo_net_module";

    ModuleStamp stamp{ModuleStamp::kAbi, sizeof(NetModule)};
    HttpResponse (*performHttp)(const HttpRequest& request, const std::atomic<bool>& cancel);
    /// As `HttpGetStart`.
    std::string (*httpGetStart)(std::string_view address, std::size_t characters);
};

/// The web module, loaded on the first call from any thread; the same answer ever after.
const Result<const NetModule*>& OpenNetModule();

}  // namespace tuvelo
