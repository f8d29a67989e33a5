/*
 * Gives each test its own folder on disk: the constructor builds an empty one, Write, Read and the
 * path operators work inside it, and the destructor deletes it.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tuvelo {

/// A fresh folder under the system's temporary folder, named after the running test and removed
/// with everything in it when the test ends.
class TempFolder {
public:
    TempFolder() {
        // There is a current test only while one runs, so create this inside a test or as a
        // fixture member.
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        // Parameterized tests have slashes in their names, which would otherwise nest folders.
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        _path = std::filesystem::temp_directory_path() /
                ("tuvelo-" + std::to_string(getpid()) + "-" + name);
        // Clears leftovers from an earlier process that had the same id.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        // The error_code overload reports failures without throwing, as a destructor must not
        // throw.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    void Write(const std::string& name, std::string_view text) const {
        std::ofstream(_path / name, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(_path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path _path;
};

}  // namespace tuvelo
