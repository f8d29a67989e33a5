// The editor action "generate indexes" as a program: reads the dictionary's alphabet and word
// list from the content folder and writes one word index file per length, and the list of them.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <vector>

#include "match/words/WordContent.h"
#include "platform/files/FileIO.h"

int main(int argc, char** argv) {
    std::filesystem::path root = tuvelo::DefaultContentDir();
    // A copy, because the parser replaces the vector's contents when --lengths is given.
    std::vector<int> lengths(std::begin(tuvelo::wordfiles::kShippedLengths),
                             std::end(tuvelo::wordfiles::kShippedLengths));
    CLI::App app(
        "Writes words/index-N.json for each length and words/indexes.json into the content "
        "folder, from the alphabet and the word list that words/dictionary.json names.",
        "build-word-indexes");
    app.add_option("--content", root, "the content folder")
        ->type_name("DIR")
        ->capture_default_str();
    // The comma splits one argument into several numbers and the range applies to each, so 3,4,5
    // gives three lengths while 0,4 is refused before any content is read.
    app.add_option("--lengths", lengths, "the word lengths to index, in tiles")
        ->type_name("N[,N...]")
        ->delimiter(',')
        ->check(CLI::Range(1, 100))
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    tuvelo::WordContent content;
    if (!content.Load(root, tuvelo::WordContent::Parts::Dictionary)) {
        std::fprintf(stderr, "error: the dictionary content could not be loaded (see above)\n");
        return 1;
    }
    for (const auto& [path, text] : tuvelo::MakeIndexFiles(content, lengths)) {
        // Views the text as raw bytes without copying, so text must live until the write returns,
        // as it does within this loop pass.
        const auto bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        const tuvelo::Status written =
            tuvelo::WriteFileAtomically(root / path, std::span(bytes, text.size()));
        // Stops at the first failure. Files written in earlier passes stay, so the folder can then
        // hold a mix of new and old indexes until a run succeeds.
        if (!written) {
            std::fprintf(stderr, "error: %s\n", written.Error().c_str());
            return 1;
        }
        std::printf("wrote %s\n", (root / path).string().c_str());
    }
    return 0;
}
