#include "cli/platform/program_arguments.h"

#include <windows.h>
// shellapi.h needs the types windows.h declares first.
#include <shellapi.h>

#include "batch/platform/wide_text.h"

namespace tsubasami::cli {

std::vector<std::string> ProgramArguments(int /*argc*/, char* /*argv*/[]) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  if (wide == nullptr) return arguments;
  for (int index = 1; index < count; ++index) arguments.push_back(batch::Utf8FromWide(wide[index]));
  LocalFree(wide);
  return arguments;
}

}  // namespace tsubasami::cli
