/*
 * Runs the word tool's command line inside the test process and compares its exit code, output and
 * error text with what is expected. Tool passes the arguments to RunWordsTool with string streams
 * in place of the console and returns the results as a ToolRun. The tests go from the shipped
 * dictionary to word lists written into the temporary folder, then to bad arguments and missing
 * content. Bad arguments must give exit code 2, and content or a word list that cannot be read
 * must give 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Statics.h"
#include "platform/content/ContentDir.h"
#include "words/WordsTool.h"

namespace tuvelo {
namespace {

struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

ToolRun Tool(std::vector<std::string> args) {
    // Resetting before and after the run keeps state left by an earlier test out of this one, and
    // this run's state out of the next.
    Statics::ResetAll();
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunWordsTool(args, out, err);
    Statics::ResetAll();
    return {code, out.str(), err.str()};
}

TEST(WordsToolTest, CheckAnswersByTheDictionarysRules) {
    // "tac" is refused although "cat" and "act" have the same letters, so the spelling counts and
    // not just the tiles. A "no" is an ordinary answer and leaves the exit code at 0.
    const ToolRun run = Tool({"check", "cat", "tac", "act", "ca", "c", "cats", "zzz"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "cat yes\ntac no\nact yes\nca yes\nc no\ncats yes\nzzz no\n");
}

TEST(WordsToolTest, FindAndFormableAnswerAsTheSearch) {
    ToolRun run = Tool({"find", "tca"});
    EXPECT_EQ(run.code, 0) << run.err;
    // Both words use the same three tiles and find prints just one of them, so either is right;
    // formable, further down, must list both.
    EXPECT_TRUE(run.out == "a.c.t\n" || run.out == "c.a.t\n") << run.out;
    EXPECT_EQ(Tool({"find", "qqxz"}).out, "") << "nothing when no word is possible";
    // A group's word is drawn at random even in order: any ordering of the four tiles.
    std::string four = Tool({"find", "tasc", "--length", "4"}).out;
    // Without the dots the characters are sorted, and the newline comes before the letters:
    // "c.a.t.s\n" turns into "\nacst", as does any other order of the tiles.
    std::erase(four, '.');
    std::sort(four.begin(), four.end());
    EXPECT_EQ(four, "\nacst");
    EXPECT_EQ(Tool({"formable", "tca"}).out, "a.c.t\nc.a.t\n");
    const ToolRun first = Tool({"find", "etaoinshrdlu", "--random", "--seed", "5"});
    EXPECT_EQ(Tool({"find", "etaoinshrdlu", "--random", "--seed", "5"}).out, first.out);
    // Two empty outputs would also compare equal, so the seeded draw must have found something.
    EXPECT_FALSE(first.out.empty());
}

TEST(WordsToolTest, StatsNameWordsNodesGroupsAndMemory) {
    const ToolRun run = Tool({"stats"});
    EXPECT_EQ(run.code, 0) << run.err;
    // Labels and group sizes are matched but not the totals, so the word list can grow without
    // breaking the test.
    for (const char* line : {"words: ", "tree nodes: ", "tree memory: ", "index-3: 3 tiles, ",
                             "index-8: 8 tiles, ", "index memory: "}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    }
}

TEST(WordsToolTest, AnotherWordListGetsIndexesBuiltInMemory) {
    const auto file = std::filesystem::temp_directory_path() / "tuvelo-words-tool-list.txt";
    // The unnamed stream closes at the end of the statement, so the whole list is on disk before
    // the tool opens it.
    std::ofstream(file) << "tea\neat\nbee\nab\n";
    EXPECT_EQ(Tool({"--words", file.string(), "check", "eat", "cat", "ab"}).out,
              "eat yes\ncat no\nab yes\n");
    // "bee" needs a second e and is left out. "ab" is not listed either, although its tiles are
    // there and check accepts it. The option works after the subcommand as well as before it.
    EXPECT_EQ(Tool({"formable", "aetb", "--words", file.string()}).out, "e.a.t\nt.e.a\n");
    std::filesystem::remove(file);
    const ToolRun missing = Tool({"--words", file.string(), "check", "eat"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("cannot read the word list"), std::string::npos) << missing.err;
}

TEST(WordsToolTest, AWordListOfOnesOwnNeedsNoShippedWordsOrIndexes) {
    // Only the dictionary's settings and its alphabet: no word list, no index files.
    const auto content = std::filesystem::temp_directory_path() / "tuvelo-words-tool-alphabet";
    std::filesystem::create_directories(content / "words");
    // Overwriting lets the copy succeed when an interrupted run has left its files behind.
    for (const char* file : {"words/dictionary.json", "words/alphabet.json"})
        std::filesystem::copy_file(DefaultContentDir() / file, content / file,
                                   std::filesystem::copy_options::overwrite_existing);
    const auto list = content / "list.txt";
    std::ofstream(list) << "tea\neat\nbee\n";
    const ToolRun run =
        Tool({"--content", content.string(), "--words", list.string(), "formable", "aetb"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "e.a.t\nt.e.a\n");
    std::filesystem::remove_all(content);
}

TEST(WordsToolTest, BadArgumentsGetAClearErrorAndExitCode2) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each message is searched for directly after the program's error prefix, so the tool may
    // print more text behind it, such as a usage hint.
    const Case cases[] = {
        {{}, "A subcommand is required"},
        {{"spell", "cat"}, "A subcommand is required"},
        {{"check"}, "WORD is required"},
        {{"find"}, "TILES is required"},
        {{"formable", "ab", "cd"}, "TILES: At Most 1 required but received 2"},
        {{"find", "cat", "--length", "x"}, "--length: Value x not in range 1 to 1000"},
        {{"find", "cat", "--length", "0"}, "--length: Value 0 not in range 1 to 1000"},
        {{"find", "cat", "--length"}, "--length: 1 required"},
        {{"find", "cat", "--seed", "3"}, "--seed requires --random"},
        {{"check", "cat", "--random"}, "The following argument was not expected: --random"},
        {{"find", "cAt"}, "the tile \"A\" of \"cAt\" is not in the alphabet"},
        {{"stats", "--fast"}, "The following argument was not expected: --fast"},
        {{"stats", "now"}, "The following argument was not expected: now"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.code, 2) << c.message;
        EXPECT_NE(run.err.find("tuvelo-words: error: " + c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // Help that was asked for is a success: it goes to the output stream with code 0, while the
    // errors above leave that stream empty.
    const ToolRun help = Tool({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("Usage: tuvelo-words [OPTIONS] SUBCOMMAND"), std::string::npos);
    const ToolRun findHelp = Tool({"find", "--help"});
    EXPECT_EQ(findHelp.code, 0);
    EXPECT_NE(findHelp.out.find("Usage: tuvelo-words find [OPTIONS] TILES"), std::string::npos);
}

TEST(WordsToolTest, AMissingContentFolderExitsWith1) {
    const ToolRun run = Tool({"--content", "/nonexistent/tuvelo", "check", "cat"});
    // The arguments are well formed here and the loading fails, hence 1 and not 2.
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("could not be loaded"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace tuvelo
