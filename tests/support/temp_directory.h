#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "store/read_errors.h"

namespace parvolo::test {

// A fresh directory for one test, removed with everything in it afterwards.
class TempDirectory {
  public:
    TempDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "parvolo-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary directory");
        }
        path_ = pattern;
    }
    ~TempDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Keeps every read error it is told of.
class RecordingReporter final : public ReadErrorReporter {
  public:
    void ReportReadError(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

}  // namespace parvolo::test
