// The program's arguments as UTF-8, without the program's name. POSIX passes them
// as they are; Windows gives main() its legacy code page, so they are read again
// from the wide command line.
#pragma once

#include <string>
#include <vector>

namespace tsubasami::cli {

std::vector<std::string> ProgramArguments(int argc, char* argv[]);

}  // namespace tsubasami::cli
