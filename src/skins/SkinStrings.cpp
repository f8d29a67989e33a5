/*
 * Writes a catalogue's cursors and owned flags as the two saved texts, and cuts such texts back
 * into indices. Writing ends in Join and reading starts from Split and ReadIndex, so a group is
 * tied to its list just by its position in the text. Nothing here changes a list or logs a bad
 * piece: OwnedIndices drops it and CurrentIndex answers -1.
 */
#include "skins/SkinStrings.h"

#include <charconv>

#include "skins/SkinList.h"

namespace tuvelo::SkinStrings {
namespace {

// An empty group still gets its separators, so later groups keep their positions: "0-3", "" and
// "1" joined by '.' give "0-3..1".
std::string Join(const std::vector<std::string>& groups, char separator) {
    std::string text;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i > 0)
            text += separator;
        text += groups[i];
    }
    return text;
}

// The whole piece must be a number that fits an int. "3x" is refused by the check on `end`, yet
// `value` is already 3 by then, so callers test the result before using it.
bool ReadIndex(std::string_view piece, int& value) {
    if (piece.empty())
        return false;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    return error == std::errc{} && end == piece.data() + piece.size();
}

}  // namespace

std::string CreateRawSkinString(const SkinsLists& lists) {
    return Join(std::vector<std::string>(lists.Lists().size(), "0"), '.');
}

std::string CreateOwnedSkinsString(const SkinList& list) {
    std::vector<std::string> owned;
    for (std::size_t i = 0; i < list.Skins().size(); ++i) {
        if (list.Skins()[i].AbleToUse)
            owned.push_back(std::to_string(i));
    }
    return Join(owned, '-');
}

std::string CreateCurrentSkinsString(const SkinsLists& lists) {
    std::vector<std::string> groups;
    for (const SkinList& list : lists.Lists())
        groups.push_back(std::to_string(list.Player().Pointer()));
    return Join(groups, '.');
}

std::string CreateOwnedSkinsString(const SkinsLists& lists) {
    std::vector<std::string> groups;
    for (const SkinList& list : lists.Lists())
        groups.push_back(CreateOwnedSkinsString(list));
    return Join(groups, '.');
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // The rest after the last separator is a piece even when empty: "0." gives "0" and "".
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<int> OwnedIndices(std::string_view group, int count) {
    std::vector<int> indices;
    for (const std::string& piece : Split(group, '-')) {
        int index = 0;
        // The bound drops indices beyond the list: "0-7-2" with a count of 3 gives 0 and 2.
        // Repeated indices stay repeated.
        if (ReadIndex(piece, index) && index >= 0 && index < count)
            indices.push_back(index);
    }
    return indices;
}

int CurrentIndex(std::string_view group) {
    int index = 0;
    // No upper bound is applied here: "9" gives 9 however short the list is.
    return ReadIndex(group, index) ? index : -1;
}

}  // namespace tuvelo::SkinStrings
