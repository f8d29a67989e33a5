#pragma once

#include <string>
#include <vector>

namespace tuvelo {

/// One group of a word index: the words made of the same tiles, under their index key.
class Words {
public:
    Words() = default;
    /// The key and a first word (not added when it is the empty text).
    Words(std::string key, const std::string& firstWord);

    /// Appends a word not yet in the group; answers whether it did.
    bool Add(const std::string& newWord);
    /// A word drawn uniformly from the group (one draw of the shared generator); "" when empty.
    const std::string& GetRandom() const;

    const std::string& ID() const { return id; }
    const std::vector<std::string>& List() const { return words; }
    bool operator==(const Words& other) const = default;

    std::string id;
    std::vector<std::string> words;
};

}  // namespace tuvelo
