#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tuvelo {

/// Numbers as text in one fixed form whatever the process locale: "." as the decimal mark, no
/// grouping. Saved notes and position texts travel between devices, so they must not follow the
/// locale of the one that wrote them.
namespace InvariantNumber {

/// The shortest text that reads back as the same float ("1.5", "2", "-0.25", "1e-05").
std::string FormatFloat(float value);

/// A float written with "." as the decimal mark, with optional surrounding white space and an
/// optional sign; none for anything else (a "," mark, grouping, trailing text, out of range).
std::optional<float> ParseFloat(std::string_view text);

/// A decimal 32-bit integer with optional surrounding white space and an optional sign; none for
/// anything else (a fraction, grouping, trailing text, a value beyond 32 bits).
std::optional<int> ParseInt32(std::string_view text);

}  // namespace InvariantNumber

}  // namespace tuvelo
