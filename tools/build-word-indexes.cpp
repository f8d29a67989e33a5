// The editor action "generate indexes" as a program: reads the dictionary's alphabet and word
// list from the content folder and writes one word index file per length, and the list of them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "match/words/WordContent.h"
#include "platform/Log.h"

namespace {

constexpr std::string_view kUsage =
    "usage: build-word-indexes [--content DIR] [--lengths N[,N...]]\n"
    "Writes words/index-N.json for each length (default 3,4,5,6,7,8) and words/indexes.json\n"
    "into the content folder (default: the source tree's content/), from the alphabet and the\n"
    "word list that words/dictionary.json names.\n";

bool ParseLengths(std::string_view text, std::vector<int>& lengths) {
    lengths.clear();
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string piece(text.substr(0, comma));
        std::size_t used = 0;
        int value = 0;
        try {
            value = std::stoi(piece, &used);
        } catch (...) {
            return false;
        }
        if (used != piece.size() || value < 1 || value > 100) {
            return false;
        }
        lengths.push_back(value);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return !lengths.empty();
}

/// Writes through a temporary file in the same folder, so a failure leaves the old file.
bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            std::fprintf(stderr, "error: cannot write %s\n", temporary.string().c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::fprintf(stderr, "error: cannot replace %s: %s\n", path.string().c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = tuvelo::DefaultContentDir();
    std::vector<int> lengths(std::begin(tuvelo::wordfiles::kShippedLengths),
                             std::end(tuvelo::wordfiles::kShippedLengths));
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage.data(), stdout);
            return 0;
        }
        if ((arg == "--content" || arg == "--lengths") && i + 1 >= argc) {
            std::fprintf(stderr, "error: %s needs a value\n%s", argv[i], kUsage.data());
            return 2;
        }
        if (arg == "--content") {
            root = argv[++i];
        } else if (arg == "--lengths") {
            if (!ParseLengths(argv[++i], lengths)) {
                std::fprintf(stderr, "error: --lengths wants numbers from 1 to 100 like 3,4,5\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "error: unknown argument %s\n%s", argv[i], kUsage.data());
            return 2;
        }
    }

    tuvelo::WordContent content;
    if (!content.Load(root, tuvelo::WordContent::Parts::Dictionary)) {
        std::fprintf(stderr, "error: the dictionary content could not be loaded (see above)\n");
        return 1;
    }
    for (const auto& [path, text] : tuvelo::MakeIndexFiles(content, lengths)) {
        if (!WriteFile(root / path, text)) {
            return 1;
        }
        std::printf("wrote %s\n", (root / path).string().c_str());
    }
    return 0;
}
