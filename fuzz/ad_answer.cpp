// The ad server's answers to ad requests: whatever comes, an answer or a refusal, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/HttpAdNetworkClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const tuvelo::Result<tuvelo::AdAnswer> answer = tuvelo::ReadAdAnswer(body);
    if (answer && answer->responseID.empty())
        __builtin_trap();  // an accepted answer always has an ID
    return 0;
}
