#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace tuvelo {

/// The `tuvelo-words` command line over the shipped word content (or another word list):
/// check, find, formable and stats. Answers the process exit code: 0, 1 when the content cannot
/// be loaded, 2 for bad arguments.
int RunWordsTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace tuvelo
