#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tuvelo {

class SkinList;
class SkinsLists;

/// The two saved skin texts: one group per skin list, in catalogue order, joined by ".". A
/// current group is the index of the list's current skin; an owned group is the indices of its
/// owned skins, ascending, joined by "-" (empty for none): "0-3.0.0-1-2".
namespace SkinStrings {

/// "0" for every list, joined by "."; "" for none.
std::string CreateRawSkinString(const SkinsLists& lists);
/// One owned group: the owned indices of `list`, ascending, joined by "-".
std::string CreateOwnedSkinsString(const SkinList& list);
std::string CreateCurrentSkinsString(const SkinsLists& lists);
std::string CreateOwnedSkinsString(const SkinsLists& lists);
/// `text` cut at every `separator` (an empty text is one empty piece).
std::vector<std::string> Split(std::string_view text, char separator);
/// The indices of one owned group that are skins of a list of `count`; other pieces (empty,
/// not a number, out of range) are skipped.
std::vector<int> OwnedIndices(std::string_view group, int count);
/// A current group as an index, or -1 when it is not a whole number.
int CurrentIndex(std::string_view group);

}  // namespace SkinStrings
}  // namespace tuvelo
