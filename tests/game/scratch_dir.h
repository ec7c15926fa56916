// A directory of its own for each test, under the system's temporary
// directory, removed with everything in it afterwards; and whole files
// written and read in it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace zandrik {

class ScratchDirTest : public ::testing::Test {
  protected:
    explicit ScratchDirTest(std::string prefix) : prefix_(std::move(prefix)) {}

    // ctest runs each test in a process of its own: the process id keeps
    // parallel tests apart.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / (prefix_ + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // Open to all, so that a child that gave up root can work here too.
        std::filesystem::permissions(dir_, std::filesystem::perms::all);
    }
    // A test may have taken its permissions away.
    void TearDown() override {
        std::filesystem::permissions(dir_, std::filesystem::perms::all);
        std::filesystem::remove_all(dir_);
    }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    std::filesystem::path dir_;

  private:
    std::string prefix_;
};

}  // namespace zandrik
