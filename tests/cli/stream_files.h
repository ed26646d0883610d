// Files for a child process's three standard streams, in a folder of their own that is
// removed afterwards.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace tsubasami::cli::test_support {

class StreamFiles {
 public:
  StreamFiles() {
    // A new folder under a random name: create_directory says whether it was new.
    std::random_device random;
    do {
      directory_ = std::filesystem::temp_directory_path() / ("tsubasami-process-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(directory_));
  }
  ~StreamFiles() { std::filesystem::remove_all(directory_); }
  StreamFiles(const StreamFiles&) = delete;
  StreamFiles& operator=(const StreamFiles&) = delete;

  std::filesystem::path In() const { return directory_ / "in"; }
  std::filesystem::path Out() const { return directory_ / "out"; }
  std::filesystem::path Err() const { return directory_ / "err"; }

 private:
  std::filesystem::path directory_;
};

}  // namespace tsubasami::cli::test_support
