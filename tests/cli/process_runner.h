// Runs the built tsubasami-calc as a separate process and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace tsubasami::cli::test_support {

struct ProcessResult {
  int exit_code = -1;  // -1 when the process did not exit normally
  std::string out;
  std::string err;
};

struct ProcessRequest {
  std::vector<std::string> arguments = {};  // without the program name
  std::string standard_input = {};          // fed from a file; empty input if empty
  // Added to the test's environment, whose locale variables are left out.
  std::vector<std::string> environment = {"LC_ALL=C"};
  // Where standard output goes instead of being collected (for example /dev/full).
  std::string standard_output = {};
};

// Runs `program` with `request`; fails the current test if it cannot start it.
ProcessResult RunProcess(const std::string& program, const ProcessRequest& request);

}  // namespace tsubasami::cli::test_support
