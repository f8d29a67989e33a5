/*
 * Forwards each web request to the net module, or logs a warning with the reason and answers an
 * empty string when that module could not be opened.
 */
#include "platform/services/HttpGet.h"

#include "platform/Log.h"
#include "platform/net/NetModule.h"

namespace tuvelo {

bool HttpGetAvailable() {
    return OpenNetModule().IsValid();
}

std::string HttpGetStart(std::string_view address, std::size_t characters) {
    const Result<const NetModule*>& net = OpenNetModule();
    if (!net) {
        Log::Warning("No web client (" + net.Error() + "); the request for " +
                     std::string(address) + " answers nothing");
        return {};
    }
    return (*net)->httpGetStart(address, characters);
}

}  // namespace tuvelo
