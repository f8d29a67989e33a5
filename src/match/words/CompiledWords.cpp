/*
 * Writes and reads the word list and its tree as one binary file: a fixed header, then a payload
 * of list ID, word ends, joined letters and tree. The reader takes the parts in exactly the order
 * the writer puts them, so the two functions must change together. It checks the header, then the
 * payload's size and hash, and only then decodes, returning a Failure at the first thing that does
 * not fit.
 */
#include "match/words/CompiledWords.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "match/words/PackedBytes.h"

namespace tuvelo {
namespace {

// Bumped whenever the layout below or the tree's own changes: an old file is then refused as
// made by another version, never misread.
constexpr char kMagic[8] = {'T', 'U', 'V', 'W', 'O', 'R', 'D', 'S'};
constexpr std::uint32_t kVersion = 1;
constexpr std::uint64_t kMaxWords = 10'000'000;

// Copied to and from the file as raw bytes, so the order and widths of the fields are part of the
// format.
struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t reserved;
    std::uint64_t sourcesHash;
    std::uint64_t payloadHash;
    std::uint64_t payloadSize;
};

Failure Refused(const std::filesystem::path& file, const std::string& why) {
    return Failure{file.string() + ": " + why};
}

}  // namespace

std::uint64_t HashText(std::string_view text, std::uint64_t seed) {
    // Eight bytes a step, multiplied and folded: a byte changed anywhere changes the hash.
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    // The length goes in first, so a text and the same text with zero bytes added start from
    // different values.
    std::uint64_t hash = (seed ^ text.size()) * kMultiplier;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        // Copied with memcpy because the text need not be aligned. The bytes keep the machine's
        // own order, so hashes agree only between machines of the same byte order.
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    }
    // The last 0 to 7 bytes, filled up with zeros: 11 bytes make one full step and a tail of 3.
    std::uint64_t tail = 0;
    if (at < text.size())
        std::memcpy(&tail, text.data() + at, text.size() - at);
    hash = (hash ^ tail) * kMultiplier;
    return hash ^ (hash >> 32);
}

std::uint64_t WordSourcesHash(std::uint64_t alphabetHash, std::uint64_t wordsHash,
                              bool containSplitterChar, char splitterChar) {
    std::string sources;
    packed::Put(sources, alphabetHash);
    packed::Put(sources, wordsHash);
    sources += containSplitterChar ? '1' : '0';
    sources += splitterChar;
    // With the version as seed, a new kVersion changes this hash too, even for unchanged word
    // files.
    return HashText(sources, kVersion);
}

std::string WriteCompiledWords(std::uint64_t sourcesHash, const IDList& words,
                               const WordTree& tree) {
    std::string payload;
    packed::PutText(payload, words.ID());
    // Holds where each word stops in the joined letters: "AB" and "CDE" give the letters "ABCDE"
    // and the ends 2 and 5. Each start is the end before it, so it needs no place in the file.
    std::vector<std::uint32_t> ends;
    ends.reserve(static_cast<std::size_t>(words.Count()));
    std::string letters;
    for (const Acceptable& word : words.Items()) {
        letters += word.ValidID();
        ends.push_back(static_cast<std::uint32_t>(letters.size()));
    }
    packed::PutArray(payload, ends);
    packed::PutText(payload, letters);
    tree.AppendTo(payload);

    // The braces zero the reserved field, so equal input gives equal header bytes.
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kVersion;
    header.sourcesHash = sourcesHash;
    header.payloadHash = HashText(payload);
    header.payloadSize = payload.size();
    std::string bytes;
    packed::Put(bytes, header);
    return bytes + payload;
}

Result<CompiledWords> ReadCompiledWords(const std::filesystem::path& file,
                                        std::uint64_t sourcesHash) {
    // One read of the whole file: it is a few megabytes, all of which is used.
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr)
        return Refused(file, std::string("cannot be read (") + std::strerror(errno) + ")");
    Header header{};
    const bool hasHeader = std::fread(&header, sizeof header, 1, in) == 1;
    if (!hasHeader || std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) {
        std::fclose(in);
        return Refused(file, "not a compiled word file");
    }
    if (header.version != kVersion) {
        std::fclose(in);
        return Refused(file, "made by another version of the game (format " +
                                 std::to_string(header.version) + ")");
    }
    if (header.sourcesHash != sourcesHash) {
        std::fclose(in);
        return Refused(file, "made from other word files");
    }
    // Stays empty when the header claims 64 MiB or more, so a damaged size cannot cause a huge
    // allocation; the size comparison below then fails.
    std::string payload;
    if (header.payloadSize < (64u << 20))
        payload.resize(static_cast<std::size_t>(header.payloadSize));
    // The fgetc must meet the end of the file: bytes beyond the stated size count as damage, just
    // as missing ones do.
    const bool whole = payload.size() == header.payloadSize &&
                       std::fread(payload.data(), 1, payload.size(), in) == payload.size() &&
                       std::fgetc(in) == EOF;
    std::fclose(in);
    if (!whole || HashText(payload) != header.payloadHash)
        return Refused(file, "damaged (its bytes do not match its hash)");

    packed::Reader reader(payload);
    std::string_view listId, letters;
    std::vector<std::uint32_t> ends;
    if (!reader.GetText(listId) || !reader.GetArray(ends, kMaxWords) || !reader.GetText(letters))
        return Refused(file, "damaged (the word list does not read)");
    std::vector<Acceptable> items;
    items.reserve(ends.size());
    std::uint32_t start = 0;
    for (const std::uint32_t end : ends) {
        // Ends may repeat, which gives an empty word, but never go back. As each accepted end is
        // within the letters, the next start is too, and substr cannot throw.
        if (end < start || end > letters.size())
            return Refused(file, "damaged (word " + std::to_string(items.size()) +
                                     " lies outside the letters)");
        items.emplace_back(std::string(letters.substr(start, end - start)));
        start = end;
    }
    Result<WordTree> tree = WordTree::ReadFrom(reader);
    if (!tree)
        return Refused(file, "damaged (" + tree.Error() + ")");
    if (!reader.AtEnd())
        return Refused(file, "damaged (bytes after the tree)");
    CompiledWords compiled;
    compiled.words = std::make_unique<IDList>(std::string(listId), std::move(items));
    compiled.tree = std::move(*tree);
    return compiled;
}

}  // namespace tuvelo
