#include <gtest/gtest.h>

#include <fstream>

#include "../files/FileTestSupport.h"
#include "platform/modules/Module.h"
#include "platform/net/NetModule.h"

namespace tuvelo {
namespace {

using testing::TempFolder;

void Touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

/// A build tree's module beside the program wins; an install's is found in its lib folder;
/// nothing else (the working folder, a folder named in a like path) is looked at.
TEST(ModuleTest, AModuleIsFoundBesideTheProgramOrInTheInstallsLibFolderOnly) {
    TempFolder root;
    const std::filesystem::path program = root.File("prefix/bin/tuvelo");
    Touch(program);
    const std::filesystem::path installed = root.File("prefix/lib/tuvelo/tuvelo-net.so");
    EXPECT_EQ(FindModule("tuvelo-net.so", program, "../lib/tuvelo"), "");
    Touch(root.File("prefix/tuvelo-net.so"));
    Touch(root.File("prefix/lib/tuvelo-net.so"));
    EXPECT_EQ(FindModule("tuvelo-net.so", program, "../lib/tuvelo"), "");
    Touch(installed);
    EXPECT_EQ(FindModule("tuvelo-net.so", program, "../lib/tuvelo"), installed);
    Touch(root.File("prefix/bin/tuvelo-net.so"));
    EXPECT_EQ(FindModule("tuvelo-net.so", program, "../lib/tuvelo"),
              root.File("prefix/bin/tuvelo-net.so"));
    // A folder of that name is no module.
    std::filesystem::create_directories(root.File("prefix/bin/tuvelo-window.so"));
    EXPECT_EQ(FindModule("tuvelo-window.so", program, "../lib/tuvelo"), "");
}

/// The test program has no module beside it: the refusal names the file and both places.
TEST(ModuleTest, AMissingModuleIsRefusedWithItsNameAndWhereItWasLookedFor) {
    const Result<const void*> table =
        LoadModuleTable("tuvelo-nothing.so", "tuvelo_nothing", ModuleStamp{ModuleStamp::kAbi, 8});
    ASSERT_FALSE(table);
    EXPECT_NE(table.Error().find("tuvelo-nothing.so is neither beside "), std::string::npos)
        << table.Error();
    EXPECT_NE(table.Error().find("tuvelo"), std::string::npos);
}

/// The tests link the web module's code: it is used as it is, stamped as the loader expects.
TEST(ModuleTest, ALinkedModuleIsUsedWithoutLoading) {
    const Result<const NetModule*>& net = OpenNetModule();
    ASSERT_TRUE(net) << net.Error();
    EXPECT_EQ((*net)->stamp.abi, ModuleStamp::kAbi);
    EXPECT_EQ((*net)->stamp.size, sizeof(NetModule));
}

}  // namespace
}  // namespace tuvelo
