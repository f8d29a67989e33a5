/*
 * Answers word questions from a command line and writes results to one stream and errors to
 * another. The arguments are parsed into a single Options, which decides how much word content is
 * loaded; a word list given by the user then replaces the shipped words before anything is looked
 * up. The check and stats commands go through a WordDictionary configured from that content, while
 * find and formable split their operand into tiles, check them against the alphabet and hand them
 * to a WordSearch over the indexes. The exit status is 0 for any answer, even a negative one, 1
 * when words cannot be loaded and 2 for bad input.
 */
#include "words/WordsTool.h"

#include <CLI/CLI.hpp>
#include <algorithm>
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

// CLI11 writes into these fields through references taken in Describe, so the object must stay in
// place until parsing ends. Three subcommands share operands, which works because only one can be
// given. A length of 0 means --length was absent, since the option accepts only 1 to 1000.
struct Options {
    std::filesystem::path content = DefaultContentDir();
    std::optional<std::filesystem::path> words;
    std::string command;
    std::vector<std::string> operands;
    int length = 0;
    bool random = false;
    std::optional<std::uint64_t> seed;
};

/// The one table of the command line: both the parsing and `--help` come from it.
void Describe(CLI::App& app, Options& o) {
    app.description(
        "Asks the game's dictionary and word search, over the shipped word content or over the "
        "word list FILE (one word a line, in letters; its indexes are built in memory). Words are "
        "printed as they are stored: tile IDs joined by \".\".");
    // Lets --content and --words also come after the subcommand's name. Subcommands inherit this
    // setting when they are created, so it has to be set before the first add_subcommand.
    app.fallthrough();
    app.require_subcommand(1);
    app.add_option("--content", o.content, "the content folder with the word content")
        ->type_name("DIR")
        ->capture_default_str();
    app.add_option("--words", o.words, "a word list to use instead of the shipped words")
        ->type_name("FILE");

    CLI::App* check = app.add_subcommand(
        "check", "prints \"WORD yes\" or \"WORD no\": is WORD, letter by letter, a word");
    check->add_option("WORD", o.operands, "the words to check")->required();

    CLI::App* find = app.add_subcommand(
        "find",
        "prints the word the search finds in the tiles (one string of letters, each a tile), or "
        "nothing");
    // The target is a vector, which would otherwise take many values; expected(1) is what makes
    // operands[0] the whole input.
    find->add_option("TILES", o.operands, "the tiles, as one string of letters")
        ->required()
        ->expected(1);
    find->add_option("--length", o.length, "ask for a word of N tiles")
        ->type_name("N")
        ->check(CLI::Range(1, 1000));
    CLI::Option* random =
        find->add_flag("--random", o.random, "try the groups in random order (seed 0 by default)");
    // Giving --seed without --random is a parse error, so a seed is never silently ignored.
    find->add_option("--seed", o.seed, "the seed of --random")->type_name("S")->needs(random);

    CLI::App* formable = app.add_subcommand(
        "formable", "prints, sorted, every indexed word the search counts as possible");
    formable->add_option("TILES", o.operands, "the tiles, as one string of letters")
        ->required()
        ->expected(1);

    app.add_subcommand("stats", "prints the words, tree nodes, groups per index and memory");
}

/// The tiles of a TILES operand, or an error text when one is not in the alphabet.
std::optional<std::string> Tiles(const std::string& letters, const IDList& alphabet,
                                 std::vector<std::string>& tiles) {
    // The output is filled before the check, so it holds tiles even when an error is returned;
    // only the first tile outside the alphabet is reported.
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
    // Holds a view, not a copy, so the characters must outlive both the sort and the returned
    // list.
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
            // The first byte lands in the highest bits, so comparing numbers compares texts from
            // the left: "CAB" gives high 0x4341420000000000 and low 0. Missing bytes count as 0,
            // which puts a prefix before its longer words. Without the unsigned char cast, a byte
            // of 0x80 or more could be sign-extended and spill over its neighbours.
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
        // Reached when the first 16 bytes agree, as with longer words that differ only later on.
        return a.text < b.text;
    });
    std::vector<std::string_view> sorted;
    sorted.reserve(keyed.size());
    for (const Keyed& k : keyed) {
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
        // The result is dropped: the call is made for its effect on the index, and it has to stay
        // ahead of the MemoryBytes call below.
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
    CLI::App app("", "tuvelo-words");
    Describe(app, options);
    try {
        // CLI11 takes the arguments last first.
        app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
    } catch (const CLI::CallForHelp&) {
        // Help is a kind of ParseError in CLI11, so its handler must come first; otherwise --help
        // would be reported as an error with status 2.
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "tuvelo-words: error: " << e.what() << "\n"
            << "Run tuvelo-words --help for the commands.\n";
        return 2;
    }
    // The parser insists on exactly one subcommand, so front() exists here.
    options.command = app.get_subcommands().front()->get_name();

    const std::string& command = options.command;
    // Without --words, stats keeps All, because it reports on both the dictionary and the indexes.
    WordContent::Parts parts = WordContent::Parts::All;
    if (options.words) {
        parts = WordContent::Parts::Alphabet;  // the words and their indexes come from FILE
    } else if (command == "check") {
        parts = WordContent::Parts::Dictionary;
    } else if (command == "find" || command == "formable") {
        parts = WordContent::Parts::Indexes;
    }
    WordContent content;
    // Runs even with --words, since the alphabet still comes from the content folder.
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
        content.UseWordList(std::move(words), wordfiles::kShippedLengths);
    }

    // The alphabet may not have been loaded on its own, in which case the one the first index
    // refers to serves. The pointer is borrowed, so content must outlive its use. It can still be
    // null here; only find and formable need it, and they test for that below.
    const IDList* alphabet = content.Alphabet();
    if (alphabet == nullptr && !content.Indexes().empty()) {
        alphabet = content.Indexes().front()->alphabets;
    }
    // These commands return before the tile check, so a word with letters outside the alphabet
    // does not bring the error that find would give.
    if (command == "check" || command == "stats") {
        WordDictionary dictionary;
        content.Configure(dictionary);
        dictionary.InitializeHeap();
        if (command == "stats") {
            PrintStats(content, dictionary, out);
            return 0;
        }
        for (const std::string& word : options.operands) {
            out << word << (dictionary.IsTrueWord(LetterTiles(word)) ? " yes" : " no") << "\n";
        }
        return 0;
    }

    std::vector<std::string> tiles;
    if (alphabet == nullptr) {
        err << "tuvelo-words: error: no word index is loaded\n";
        return 1;
    }
    // Status 2, as for a parse error, because the fault lies in the operand and not in the
    // content.
    if (auto problem = Tiles(options.operands[0], *alphabet, tiles)) {
        err << "tuvelo-words: error: " << *problem << "\n";
        return 2;
    }
    WordSearch search;
    search.wordIndices = content.Indexes();
    if (command == "find") {
        if (options.random) {
            // Seeding just before the search, with 0 when no seed is given, makes a --random run
            // repeatable.
            Random::Seed(options.seed.value_or(0));
        }
        const std::string word = search.GetTrueWordWith(tiles, options.length, options.random);
        // Finding nothing prints nothing and still returns 0, so a calling script has to look at
        // the output, not the status.
        if (!word.empty()) {
            out << word << "\n";
        }
        return 0;
    }
    std::string text;
    // The vector from FormableWords is gone once the loop starts, so the views must point at
    // characters stored outside it. Sorting does not remove duplicates. The lines are gathered in
    // one string and written in a single call.
    for (std::string_view word : SortedTexts(search.FormableWords(tiles))) {
        text.append(word).push_back('\n');
    }
    out << text;
    return 0;
}

}  // namespace tuvelo
