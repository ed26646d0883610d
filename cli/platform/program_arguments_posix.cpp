#include "cli/platform/program_arguments.h"

namespace tsubasami::cli {

// argc may be 0 when a program starts this one with an empty argument list.
std::vector<std::string> ProgramArguments(int argc, char* argv[]) {
  std::vector<std::string> arguments;
  for (int index = 1; index < argc; ++index) arguments.emplace_back(argv[index]);
  return arguments;
}

}  // namespace tsubasami::cli
