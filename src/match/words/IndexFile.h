#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "match/words/Words.h"

namespace tuvelo {

/// A word index file as written, read as a stream of JSON events: the word indexes are the
/// biggest content files, and building a document of them only to copy it out took longer than
/// all the rest of a search command. Shape errors are reported as the content reader reports
/// them: "words/index-3.json: /groups/7/1: expected a string".
struct IndexFile {
    /// What messages call the file.
    std::string name;
    std::string id;
    std::string alphabets;  // content path of the alphabet
    std::string idList;     // content path of the word list
    int wordNumbers = 0;
    /// Each group's key in `id`, then its words, as written (not yet checked against anything).
    std::vector<Words> groups;
    /// The first problem, "" when the file has the right shape.
    std::string error;

    bool IsValid() const { return error.empty(); }

    /// Groups and words a file may hold; counts come from what is read, not from the file.
    static constexpr std::size_t kMaxGroups = 4'000'000;
    static constexpr std::size_t kMaxGroupWords = 100'000;
    static constexpr int kMaxWordTiles = 1'000;

    /// Reads `text`; `name` is what messages call the file.
    static IndexFile Parse(std::string name, std::string_view text);
    /// Reads `relativePath` below the content folder `root` (a path that leaves it is refused).
    static IndexFile Load(std::string_view relativePath, const std::filesystem::path& root);
};

}  // namespace tuvelo
