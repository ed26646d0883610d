// A file's bytes, whole: how the process tests read a child's output and their inputs.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tsubasami::cli::test_support {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace tsubasami::cli::test_support
