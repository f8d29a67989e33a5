// Compiles the dictionary's word list and its tree into the file the game reads at start
// instead of the list's JSON (see src/match/words/CompiledWords.h); the build runs it.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "match/words/CompiledWords.h"
#include "match/words/WordContent.h"
#include "platform/files/FileIO.h"

int main(int argc, char** argv) {
    std::filesystem::path root = tuvelo::DefaultContentDir();
    // Has no default, so the option is required and the parser ends the run without it.
    std::filesystem::path output;
    CLI::App app(
        "Compiles the word list and the tree that words/dictionary.json names into one "
        "file the game reads at start.",
        "compile-words");
    app.add_option("--content", root, "the content folder")
        ->type_name("DIR")
        ->capture_default_str();
    app.add_option("--output", output, "the file to write")->type_name("FILE")->required();
    CLI11_PARSE(app, argc, argv);

    tuvelo::WordContent content;
    if (!content.Load(root, tuvelo::WordContent::Parts::Dictionary)) {
        std::fprintf(stderr, "error: the dictionary content could not be loaded (see above)\n");
        return 1;
    }
    // The tree is held in a local because it is needed twice, for the compiled bytes and for the
    // node count printed at the end.
    const tuvelo::WordTree tree = content.TakeTree();
    const std::string bytes =
        tuvelo::WriteCompiledWords(content.SourcesHash(), *content.WordList(), tree);
    // The result is not examined. A bare name such as words.bin has an empty parent, so there is
    // no folder to create, and a folder that could not be made shows up as a failed write just
    // below.
    std::error_code error;
    std::filesystem::create_directories(output.parent_path(), error);
    // The span borrows the string's memory, so bytes must stay alive and unchanged during the
    // write.
    const tuvelo::Status written = tuvelo::WriteFileAtomically(
        output, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!written) {
        std::fprintf(stderr, "error: %s\n", written.Error().c_str());
        return 1;
    }
    std::printf("wrote %s: %d words, %zu tree nodes, %zu bytes\n", output.string().c_str(),
                content.WordList()->Count(), tree.NodeCount(), bytes.size());
    return 0;
}
