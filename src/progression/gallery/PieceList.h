#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tuvelo {

/// The stored form of a picture's placed and waiting lists: piece indices in list order as
/// decimal numbers joined by ".", the empty list as "" ("3.0.11").
namespace PieceList {

std::string Write(const std::vector<int>& indices);

/// What a stored text yields for a picture of `pieceCount` pieces: every part between full
/// stops that reads as a 32-bit integer (white space and a sign allowed) from 0 to
/// pieceCount - 1, in order, each index once. Anything else is skipped, and `damaged` tells
/// whether anything was; the list never grows past `pieceCount`, whatever the text's length.
struct Read {
    std::vector<int> indices;
    bool damaged = false;
};
Read Parse(std::string_view text, int pieceCount);

/// The integer of one part as the stored lists read it, or false.
bool ParseIndex(std::string_view part, long long& value);

}  // namespace PieceList
}  // namespace tuvelo
