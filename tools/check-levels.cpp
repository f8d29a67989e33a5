// Checks the shipped levels the way the game reads them: every word a dictionary word spelled
// in the alphabet and formable from its own level's tiles, no word longer than the player's
// row, no level with more tiles than the box holds, pictures named by their code points. Prints
// a line per level of its tile count and words. See --help.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "match/field/LevelContent.h"
#include "match/field/MatchSettings.h"
#include "match/words/WordContent.h"
#include "match/words/WordDictionary.h"
#include "platform/Layers.h"
#include "platform/physics/PhysicsSettings.h"

namespace {

using namespace tuvelo;

/// Layers of flat tiles a heap may have before most letters are out of sight.
constexpr float kLayersTheBoxHolds = 1.5f;

/// The most tiles a level may lay into the box, as they lie there (at the field's scale).
int TilesTheBoxHolds(const MatchSettings& match) {
    const float scale = MatchSettings::TileValues::kFieldScale;
    // The floor of 0.01 keeps a zero tile size from causing a division by zero below.
    const float tileX = std::max(match.tile.size.x * scale, 0.01f);
    const float tileZ = std::max(match.tile.size.z * scale, 0.01f);
    // Each axis is cut to whole tiles before multiplying, since part of a tile does not fit. A box
    // of 10 by 8 with scaled tiles of 1.5 by 2 gives 6 * 4 = 24 for one layer, and 36 for the one
    // and a half layers allowed.
    const int perLayer =
        static_cast<int>(match.box.width / tileX) * static_cast<int>(match.box.depth / tileZ);
    return static_cast<int>(static_cast<float>(perLayer) * kLayersTheBoxHolds);
}

// Carries the limits and the running problem count through all levels. It keeps references, so the
// word content and the dictionary must outlive it. main fills it by position, so the order of the
// first four fields matters.
struct Checker {
    const WordContent& words;
    const WordDictionary& dictionary;
    int boxHolds = 0;
    int rowHolds = 0;
    int problems = 0;

    // Reports and carries on, so one run lists the problems of every level. The level is its
    // zero-based index, and the count decides the exit code.
    void Problem(int level, const std::string& what) {
        std::cerr << "levels.json: /levels/" << level << ": " << what << "\n";
        ++problems;
    }

    /// The level's tiles; checks each word and picture on the way.
    std::map<std::string, int> CheckWords(int l, const EmojiGroup& group, std::string& line) {
        // Sums the tiles over all words of the level: words of A B and B C give A 1, B 2, C 1.
        std::map<std::string, int> tiles;
        // Lives for one level, so the same picture may appear again in another.
        std::set<std::string> pictures;
        for (int p = 0; p < group.Count(); ++p) {
            const Emoji& emoji = group[p];
            if (!IsEmojiPictureID(emoji.Sprite()))
                Problem(l, "picture '" + emoji.Sprite() + "' of " + emoji.ID() +
                               " is not hex code points joined by '-'");
            if (!pictures.insert(emoji.Sprite()).second)
                Problem(l, "picture '" + emoji.Sprite() + "' comes twice");
            for (const std::string& word : emoji.emojiWord) {
                // Splits a word into tile IDs, which may be longer than one character, so lengths
                // are compared in tiles. CheckFormable must split with the same two settings or
                // its counts would not match these.
                const std::vector<std::string> ids = WordDictionary::GetWordInArray(
                    word, words.containSplitterChar, words.splitterChar);
                line += " " + word;
                for (const std::string& id : ids) {
                    // Counted even when the ID turns out invalid, so the tile total still covers
                    // the whole level.
                    ++tiles[id];
                    if (!words.Alphabet()->IsValid(id))
                        Problem(l, "'" + id + "' of '" + word + "' (" + emoji.ID() +
                                       ") is not in the alphabet");
                }
                if (!dictionary.IsTrueWord(ids))
                    Problem(l, "'" + word + "' (" + emoji.ID() + ") is not a dictionary word");
                if (static_cast<int>(ids.size()) > rowHolds)
                    Problem(l, "'" + word + "' has " + std::to_string(ids.size()) +
                                   " tiles; the player's row holds " + std::to_string(rowHolds));
            }
        }
        return tiles;
    }

    void CheckFormable(int l, const EmojiGroup& group, const std::map<std::string, int>& tiles) {
        for (int p = 0; p < group.Count(); ++p) {
            for (const std::string& word : group[p].emojiWord) {
                // Counts repeats within one word, so A B A needs two tiles of A and finding the ID
                // once is not enough. Every word is held against the full heap by itself, as if no
                // other word had used tiles.
                std::map<std::string, int> need;
                for (const std::string& id : WordDictionary::GetWordInArray(
                         word, words.containSplitterChar, words.splitterChar)) {
                    ++need[id];
                }
                for (const auto& [id, count] : need) {
                    const auto have = tiles.find(id);
                    if (have == tiles.end() || have->second < count)
                        Problem(l, "'" + word + "' cannot be formed from the level's tiles");
                }
            }
        }
    }

    /// The level's tile count.
    int Check(int l, const EmojiGroup& group, std::string& line) {
        // An empty level is reported but still goes through the rest, which finds nothing and
        // returns 0.
        if (group.Count() == 0)
            Problem(l, "the level has no pictures");
        const std::map<std::string, int> tiles = CheckWords(l, group, line);
        CheckFormable(l, group, tiles);
        // Adds up the copies, not the distinct IDs. A total equal to the limit passes.
        int count = 0;
        for (const auto& entry : tiles)
            count += entry.second;
        if (count > boxHolds)
            Problem(l, std::to_string(count) + " tiles; the box holds " + std::to_string(boxHolds));
        return count;
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = DefaultContentDir();
    bool quiet = false;
    CLI::App app(
        "Reads levels.json, match.json and the word list of CONTENT-DIR and checks every level: "
        "each word is a dictionary word whose tile IDs are in the alphabet and that the level's "
        "own tiles can form, no word is longer than the player's row holds, the level's tiles "
        "fit the box (one and a half layers of tiles lying flat on its floor: a deeper heap "
        "hides most letters), each picture is named by hex code points and no picture comes "
        "twice in a level. Prints one line per level (tiles and words); exits 1 on a problem.",
        "check-levels");
    app.add_option("CONTENT-DIR", root, "the content folder")->capture_default_str();
    app.add_flag("--quiet", quiet, "print only the problems");
    CLI11_PARSE(app, argc, argv);

    // match.json names physics layers, which the physics settings define.
    const auto physics = PhysicsSettings::Load("physics.json", root);
    // The layers must be defined before match.json is loaded; without the physics settings that
    // load is skipped and the run ends below.
    if (physics) {
        for (const auto& [number, name] : physics->layers)
            Layers::Define(number, name);
    }
    const auto match = physics ? LoadMatchSettings("match.json", root) : std::nullopt;
    const auto levels = LoadLevelContent("levels.json", root);
    WordContent words;
    // The word content is loaded here, and only once the other two have succeeded.
    if (!match || !levels || !words.Load(root, WordContent::Parts::Dictionary))
        return 1;
    WordDictionary dictionary;
    // The dictionary takes its setup from the loaded content, and these three steps come before
    // the checker's first word lookup.
    words.Configure(dictionary);
    dictionary.InitializeHeap();
    dictionary.FinishLoading();

    // A missing holder counts as a row of 0 tiles, so every word that has tiles is reported as too
    // long.
    const MatchSettings::HolderValues* row = match->FindHolder("player holder");
    Checker checker{words, dictionary, TilesTheBoxHolds(*match), row ? row->capacity : 0};
    int most = 0;
    for (int l = 0; l < levels->Count(); ++l) {
        // Fresh for each level; CheckWords appends every word with a space before it, which is why
        // the output below has none after the colon.
        std::string line;
        const int tiles = checker.Check(l, levels->Item(l), line);
        most = std::max(most, tiles);
        if (!quiet)
            std::cout << "level " << l << ": " << tiles << " tiles:" << line << "\n";
    }
    // Problems and this total go to the error stream even with --quiet, which silences the
    // standard output alone.
    if (checker.problems > 0) {
        std::cerr << "check-levels: " << checker.problems << " problem(s)\n";
        return 1;
    }
    // Reached only with no problems found, which is what lets the summary speak for all words.
    if (!quiet) {
        std::cout << levels->Count() << " levels, all words in the dictionary; at most " << most
                  << " tiles of the " << checker.boxHolds << " the box holds\n";
    }
    return 0;
}
