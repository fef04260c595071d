// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kd::test {

// Makes a uniquely named folder under the system temporary folder, named after the current test,
// and removes it with its contents on destruction. Copying is deleted so that only one object
// removes the folder.
class TempDir {
  public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("kd-") + (info ? info->name() : "test") + "-XXXXXX";
        // A parameterised test's name holds a slash.
        std::replace(name.begin(), name.end(), '/', '-');
        path_ = std::filesystem::temp_directory_path() / name;
        std::string pattern = path_.string();
        // mkdtemp replaces the six X's in place with a unique suffix and creates the folder, so it
        // needs a writable buffer.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file without newline translation; a file that cannot be opened gives an
    // empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace kd::test
