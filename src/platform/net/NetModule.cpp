#include "platform/net/NetModule.h"

// Defined only where the module's code is linked into the program itself (the tests).
extern "C" const void* tuvelo_net_module() __attribute__((weak));

namespace tuvelo {

const Result<const NetModule*>& OpenNetModule() {
    static const Result<const NetModule*> module =
        LoadModule<NetModule>(NetModule::kFile, NetModule::kEntry, &tuvelo_net_module);
    return module;
}

HttpResponse PerformHttp(const HttpRequest& request, const std::atomic<bool>& cancel) {
    const Result<const NetModule*>& net = OpenNetModule();
    if (!net) {
        HttpResponse response;
        response.error = "no web client: " + net.Error();
        return response;
    }
    return (*net)->performHttp(request, cancel);
}

}  // namespace tuvelo
