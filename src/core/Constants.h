#pragma once

#include <string>
#include <string_view>

#include "platform/Log.h"

namespace tuvelo {

/// The log prefixes of the game and the two helpers that put them in front of a description.
struct Constants {
    static constexpr std::string_view LogPrefix = Log::kLogPrefix;
    static constexpr std::string_view ErrorPrefix = Log::kErrorPrefix;
    static constexpr std::string_view WarningPrefix = Log::kWarningPrefix;

    static std::string GenerateError(std::string_view description) {
        return std::string(ErrorPrefix) + std::string(description);
    }
    static std::string GenerateWarning(std::string_view description) {
        return std::string(WarningPrefix) + std::string(description);
    }
};

}  // namespace tuvelo
