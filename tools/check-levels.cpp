// Checks the shipped levels the way the game reads them: every word a dictionary word spelled
// in the alphabet, with a line per level of its tile count and words. See --help.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "match/field/LevelContent.h"
#include "match/words/WordContent.h"
#include "match/words/WordDictionary.h"
#include "match/words/WordText.h"

namespace {

using namespace tuvelo;

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = DefaultContentDir();
    bool quiet = false;
    CLI::App app(
        "Reads levels.json and the word list of CONTENT-DIR and checks that every word of every "
        "level is a dictionary word whose tile IDs are in the alphabet. Prints one line per level "
        "(tiles and words); exits 1 on a problem.",
        "check-levels");
    app.add_option("CONTENT-DIR", root, "the content folder")->capture_default_str();
    app.add_flag("--quiet", quiet, "print only the problems");
    CLI11_PARSE(app, argc, argv);

    const auto levels = LoadLevelContent("levels.json", root);
    WordContent words;
    if (!levels || !words.Load(root, WordContent::Parts::Dictionary))
        return 1;
    WordDictionary dictionary;
    words.Configure(dictionary);
    dictionary.InitializeHeap();
    dictionary.FinishLoading();

    int problems = 0;
    for (int l = 0; l < levels->Count(); ++l) {
        const EmojiGroup& group = levels->Item(l);
        std::size_t tiles = 0;
        std::string line;
        for (int p = 0; p < group.Count(); ++p) {
            const Emoji& emoji = group[p];
            for (const std::string& word : emoji.emojiWord) {
                const std::vector<std::string> ids = WordDictionary::GetWordInArray(
                    word, words.containSplitterChar, words.splitterChar);
                tiles += ids.size();
                line += " " + word;
                for (const std::string& id : ids) {
                    if (!words.Alphabet()->IsValid(id)) {
                        std::cerr << "levels.json: /levels/" << l << ": '" << id << "' of '" << word
                                  << "' (" << emoji.ID() << ") is not in the alphabet\n";
                        ++problems;
                    }
                }
                if (!dictionary.IsTrueWord(ids)) {
                    std::cerr << "levels.json: /levels/" << l << ": '" << word << "' ("
                              << emoji.ID() << ") is not a dictionary word\n";
                    ++problems;
                }
            }
        }
        if (!quiet)
            std::cout << "level " << l << ": " << tiles << " tiles:" << line << "\n";
    }
    if (problems > 0) {
        std::cerr << "check-levels: " << problems << " problem(s)\n";
        return 1;
    }
    if (!quiet)
        std::cout << levels->Count() << " levels, all words in the dictionary\n";
    return 0;
}
