/*
 * Runs one command line against the dictionary tree or the word indexes. The arguments become an
 * Options value, which decides how much content is loaded; a word list, when given, is then put in
 * its place before the command reads anything. Answers go to `out` and problems to `err`. The exit
 * status is 2 for bad arguments or tiles, 1 when content or a word list cannot be had, and 0
 * otherwise, even when the answer is "no" or nothing was found.
 */
#include "match/words/WordsTool.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

#include "match/words/WordContent.h"
#include "match/words/WordDictionary.h"
#include "match/words/WordSearch.h"
#include "match/words/WordText.h"
#include "platform/Random.h"

namespace tuvelo {

namespace {

constexpr const char* kUsage =
    "usage: tuvelo-words [--content DIR] [--words FILE] COMMAND ...\n"
    "\n"
    "Asks the game's dictionary and word search, over the shipped word content or over the\n"
    "word list FILE (one word a line, in letters; its indexes are built in memory).\n"
    "\n"
    "commands:\n"
    "  check WORD...        prints \"WORD yes\" or \"WORD no\": is WORD, letter by letter, a word\n"
    "  find TILES [--length N] [--random [--seed S]]\n"
    "                       prints the word the search finds in the tiles (one string of\n"
    "                       letters, each a tile), or nothing; --length N asks for N tiles,\n"
    "                       --random tries the groups in random order from seed S (default 0)\n"
    "  formable TILES       prints, sorted, every indexed word the search counts as possible\n"
    "  stats                prints the words, tree nodes, groups per index and memory\n"
    "\n"
    "Words are printed as they are stored: tile IDs joined by \".\".\n";

struct Options {
    std::filesystem::path content = DefaultContentDir();
    std::optional<std::filesystem::path> words;
    std::string command;
    std::vector<std::string> operands;
    int length = 0;
    bool random = false;
    std::optional<std::uint64_t> seed;
    bool help = false;
};

// Takes the text only when all of it is a number: `from_chars` stops at the first character that
// does not fit, so "12x" leaves `ptr` short of `end`. Leading spaces and a plus sign are refused,
// and so is a minus sign for an unsigned type. A number too large for the type is reported through
// `ec`.
template <typename Number>
bool ParseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

/// The options, or an error text.
std::optional<std::string> Parse(std::span<const std::string> args, Options& options) {
    // Help does not end the loop, so a bad option beside it is still reported; only the checks
    // after the loop are skipped.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue =
            arg == "--content" || arg == "--words" || arg == "--length" || arg == "--seed";
        // Checked before the branches, because each of them reads `args[++i]` without looking at
        // the size. The next argument is taken as the value whatever it looks like: "--words
        // --random" names a file "--random".
        if (takesValue && i + 1 >= args.size()) {
            return arg + " needs a value";
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--content") {
            options.content = args[++i];
        } else if (arg == "--words") {
            options.words = args[++i];
        } else if (arg == "--length") {
            // `i` has already moved on, so the message quotes the value and not the option.
            // Refusing 0 here lets a length of 0 mean "not given" further down.
            if (!ParseNumber(args[++i], options.length) || options.length < 1) {
                return "--length wants a whole number of tiles, 1 or more, not \"" + args[i] + "\"";
            }
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!ParseNumber(args[++i], seed)) {
                return "--seed wants a whole number 0 or more, not \"" + args[i] + "\"";
            }
            options.seed = seed;
        } else if (arg == "--random") {
            // Only a double dash marks an unknown option; "-x" falls through and becomes the
            // command or an operand.
            options.random = true;
        } else if (arg.starts_with("--")) {
            return "unknown option " + arg;
        } else if (options.command.empty()) {
            options.command = arg;
        } else {
            options.operands.push_back(arg);
        }
    }
    if (options.help) {
        return std::nullopt;
    }
    const std::string& c = options.command;
    if (c.empty()) {
        return "no command given";
    }
    if (c != "check" && c != "find" && c != "formable" && c != "stats") {
        return "unknown command \"" + c + "\"";
    }
    if (c == "check" && options.operands.empty()) {
        return "check needs one or more words";
    }
    if ((c == "find" || c == "formable") && options.operands.size() != 1) {
        return c + " needs the tiles as one string of letters";
    }
    if (c == "stats" && !options.operands.empty()) {
        return "stats takes no words";
    }
    // The seed is an optional, so an explicit "--seed 0" is noticed here as well.
    if (c != "find" && (options.length != 0 || options.random || options.seed)) {
        return "--length, --random and --seed go with find";
    }
    if (options.seed && !options.random) {
        return "--seed goes with --random";
    }
    return std::nullopt;
}

/// The tiles of a TILES operand, or an error text when one is not in the alphabet.
std::optional<std::string> Tiles(const std::string& letters, const IDList& alphabet,
                                 std::vector<std::string>& tiles) {
    // `tiles` is filled before the check, so it holds the letters even when an error text comes
    // back.
    tiles = LetterTiles(letters);
    for (const std::string& tile : tiles) {
        if (!alphabet.IsValid(tile)) {
            return "the tile \"" + tile + "\" of \"" + letters + "\" is not in the alphabet \"" +
                   alphabet.ID() + "\"";
        }
    }
    return std::nullopt;
}

/// The texts in byte order. Each is sorted by its first 16 bytes packed into two numbers, and
/// only ties compare the texts: tens of thousands of short words sort several times faster so.
std::vector<std::string_view> SortedTexts(const std::vector<std::string_view>& texts) {
    struct Keyed {
        std::uint64_t high = 0;
        std::uint64_t low = 0;
        std::string_view text;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(texts.size());
    for (std::string_view text : texts) {
        Keyed k{0, 0, text};
        for (std::size_t i = 0; i < 16; ++i) {
            // The first byte lands in the top bits, so comparing the numbers compares the bytes in
            // order: "ab" gives a `high` of 0x6162000000000000, and bytes 8 to 15 fill `low` the
            // same way. The cast to unsigned char keeps bytes above 127 from being sign-extended
            // over their neighbours. Texts under 16 bytes are padded with zeros.
            const std::uint64_t byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
            (i < 8 ? k.high : k.low) |= byte << (8 * (7 - i % 8));
        }
        keyed.push_back(k);
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.high != b.high) {
            return a.high < b.high;
        }
        if (a.low != b.low) {
            return a.low < b.low;
        }
        // Reached only when the first 16 bytes agree, padding included; a text that is a prefix of
        // another comes first.
        return a.text < b.text;
    });
    std::vector<std::string_view> sorted;
    sorted.reserve(keyed.size());
    for (const Keyed& k : keyed) {
        // These are still views, so the storage behind the input texts must outlive the result.
        sorted.push_back(k.text);
    }
    return sorted;
}

void PrintStats(const WordContent& content, const WordDictionary& dictionary, std::ostream& out) {
    const WordTree& tree = dictionary.Tree();
    out << "words: " << dictionary.WordCount() << "\n";
    out << "tree nodes: " << tree.NodeCount() << " (" << tree.RootCount() << " roots)\n";
    out << "tree memory: " << tree.MemoryBytes() << " bytes\n";
    std::size_t indexBytes = 0;
    for (WordIndex* index : content.Indexes()) {
        std::size_t words = 0;
        for (const Words& group : index->Items()) {
            words += group.words.size();
        }
        // The result is not used; the call comes before `MemoryBytes` so that the search data is
        // there to be counted.
        index->GetSearchData();
        out << index->ID() << ": " << index->WordNumbers() << " tiles, " << index->Count()
            << " groups, " << words << " words\n";
        indexBytes += index->MemoryBytes();
    }
    out << "index memory: " << indexBytes << " bytes\n";
}

}  // namespace

int RunWordsTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    Options options;
    if (auto problem = Parse(args, options)) {
        err << "tuvelo-words: error: " << *problem << "\n"
            << "Run tuvelo-words --help for the commands.\n";
        return 2;
    }
    if (options.help) {
        out << kUsage;
        return 0;
    }

    const std::string& command = options.command;
    // Only "stats" without a word list keeps all parts, since it reports on both the tree and the
    // indexes.
    WordContent::Parts parts = WordContent::Parts::All;
    if (command == "check" || options.words) {
        parts = WordContent::Parts::Dictionary;  // indexes come from the word list then
    } else if (command == "find" || command == "formable") {
        parts = WordContent::Parts::Indexes;
    }
    WordContent content;
    if (!content.Load(options.content, parts)) {
        err << "tuvelo-words: error: the word content in " << options.content.string()
            << " could not be loaded (see above)\n";
        return 1;
    }
    if (options.words) {
        std::unique_ptr<IDList> words = ReadWordLines(*options.words);
        if (words == nullptr) {
            err << "tuvelo-words: error: cannot read the word list " << options.words->string()
                << "\n";
            return 1;
        }
        // This has to come before the alphabet, the dictionary and the search are taken from
        // `content`, so that they all see the list's words.
        content.UseWordList(std::move(words), wordfiles::kShippedLengths);
    }

    const IDList* alphabet = content.Alphabet();
    // With only the indexes loaded, `content` may have no alphabet of its own; the first index's
    // then serves for checking the tiles.
    if (alphabet == nullptr && !content.Indexes().empty()) {
        alphabet = content.Indexes().front()->alphabets;
    }
    if (command == "check" || command == "stats") {
        WordDictionary dictionary;
        // The dictionary gets its settings first, because `InitializeHeap` works from them.
        content.Configure(dictionary);
        dictionary.InitializeHeap();
        if (command == "stats") {
            PrintStats(content, dictionary, out);
            return 0;
        }
        for (const std::string& word : options.operands) {
            // Letters outside the alphabet are not an error here, unlike for the commands that go
            // through `Tiles`.
            out << word << (dictionary.IsTrueWord(LetterTiles(word)) ? " yes" : " no") << "\n";
        }
        return 0;
    }

    std::vector<std::string> tiles;
    // `Tiles` takes the alphabet by reference, so null has to be ruled out first.
    if (alphabet == nullptr) {
        err << "tuvelo-words: error: no word index is loaded\n";
        return 1;
    }
    if (auto problem = Tiles(options.operands[0], *alphabet, tiles)) {
        err << "tuvelo-words: error: " << *problem << "\n";
        return 2;
    }
    WordSearch search;
    search.wordIndices = content.Indexes();
    if (command == "find") {
        if (options.random) {
            // Seeded even without --seed, so a plain --random run starts from seed 0 instead of an
            // unknown state.
            Random::Seed(options.seed.value_or(0));
        }
        const std::string word = search.GetTrueWordWith(tiles, options.length, options.random);
        if (!word.empty()) {
            out << word << "\n";
        }
        return 0;
    }
    std::string text;
    for (std::string_view word : SortedTexts(search.FormableWords(tiles))) {
        // `append` answers the string itself, so the line break goes onto the same text, which is
        // written out once at the end.
        text.append(word).push_back('\n');
    }
    out << text;
    return 0;
}

}  // namespace tuvelo
