#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tuvelo {

/// Whether the web client (libcurl, in the module tuvelo-net.so) can be had; without it every
/// request answers "".
bool HttpGetAvailable();

/// One GET of an http:// or https:// address, following redirects, with a connect limit of 5 s
/// and a whole-request limit of 10 s. With a final status from 200 to 298, answers the body's
/// first `characters` UTF-8 characters padded to that many with '\0'; else "".
std::string HttpGetStart(std::string_view address, std::size_t characters);

}  // namespace tuvelo
