#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/lists/IDList.h"
#include "match/words/WordTree.h"
#include "platform/Result.h"

namespace tuvelo {

/// The word list and its tree as the build compiles them (tools/compile-words.cpp): read at
/// start in a few milliseconds, where reading the list's JSON and building the tree take tens.
/// The file keeps a hash of the word files it was made from and one of its own bytes, so a
/// file made from other words, or damaged, is refused and the words are read from their JSON.
struct CompiledWords {
    std::unique_ptr<IDList> words;
    WordTree tree;
};

/// A 64-bit hash of `text` for telling files apart (not for security).
std::uint64_t HashText(std::string_view text, std::uint64_t seed = 0);

/// The hash a compiled file keeps of what it was made from: the `HashText` of the alphabet's and
/// of the word list's file, and the dictionary's splitter settings.
std::uint64_t WordSourcesHash(std::uint64_t alphabetHash, std::uint64_t wordsHash,
                              bool containSplitterChar, char splitterChar);

/// The bytes of the compiled file; `tree` must be laid out (compact).
std::string WriteCompiledWords(std::uint64_t sourcesHash, const IDList& words,
                               const WordTree& tree);

/// The compiled words in `file`, when it was made from sources hashing to `sourcesHash`. A
/// failure names the file and why it is not used: unreadable, made from other word files, or
/// damaged (with the part that does not read).
Result<CompiledWords> ReadCompiledWords(const std::filesystem::path& file,
                                        std::uint64_t sourcesHash);

}  // namespace tuvelo
