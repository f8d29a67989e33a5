/*
 * Keeps one group's words free of repeats by a linear scan on each Add, which also gives each word
 * one share in the random draw.
 */
#include "match/words/Words.h"

#include <algorithm>

#include "platform/Random.h"

namespace tuvelo {

namespace {
// GetRandom answers by reference, so the empty answer must outlive the call.
const std::string kNoWord;
}  // namespace

Words::Words(std::string key, const std::string& firstWord) : id(std::move(key)) {
    if (!firstWord.empty()) {
        words.push_back(firstWord);
    }
}

bool Words::Add(const std::string& newWord) {
    if (std::find(words.begin(), words.end(), newWord) != words.end()) {
        return false;
    }
    words.push_back(newWord);
    return true;
}

const std::string& Words::GetRandom() const {
    if (words.empty()) {
        return kNoWord;
    }
    return words[static_cast<std::size_t>(Random::Range(0, static_cast<int>(words.size())))];
}

}  // namespace tuvelo
