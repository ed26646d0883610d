/*
 * Runs a program to its end with its standard streams on files, and returns its exit code and what
 * it wrote. RunProcess fills the input file, prepares streams, arguments and environment, spawns
 * the child, waits, and only then reads the results. With files in place of pipes, the child
 * cannot block on a full pipe while the parent waits.
 */
#include "process_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string_view>

#include "stream_files.h"
#include "whole_file.h"

namespace tsubasami::cli::test_support {
namespace {

// The pointers lead into texts, which must therefore outlive them and stay unchanged until the
// spawn.
std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The test's own environment (sanitizer options among it) without its locale
// settings, then the request's variables.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& requested) {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view text(*variable);
    // The equals signs limit the match to LANG and LANGUAGE themselves; other names that begin
    // with LANG are kept.
    if (text.starts_with("LC_") || text.starts_with("LANG=") || text.starts_with("LANGUAGE=")) continue;
    environment.emplace_back(text);
  }
  environment.insert(environment.end(), requested.begin(), requested.end());
  return environment;
}

int WaitForExit(pid_t pid) {
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const ProcessRequest& request) {
  const StreamFiles files;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the child opens it.
  std::ofstream(files.In(), std::ios::binary) << request.standard_input;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, files.In().c_str(), O_RDONLY, 0);
  const bool collect_output = request.standard_output.empty();
  const std::string out_path = collect_output ? files.Out().string() : request.standard_output;
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, files.Err().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  std::vector<std::string> argv_texts = {program};
  argv_texts.insert(argv_texts.end(), request.arguments.begin(), request.arguments.end());
  std::vector<std::string> environment = ChildEnvironment(request.environment);
  std::vector<char*> argv = NullTerminated(argv_texts);
  std::vector<char*> envp = NullTerminated(environment);

  pid_t pid = 0;
  const int spawn_error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ProcessResult result;
  // ASSERT cannot be used in a function that returns a value, so the failure is recorded here and
  // the next line returns with exit_code still -1.
  EXPECT_EQ(spawn_error, 0) << "cannot start " << program;
  if (spawn_error != 0) return result;
  result.exit_code = WaitForExit(pid);
  if (collect_output) result.out = ReadWholeFile(files.Out());
  result.err = ReadWholeFile(files.Err());
  return result;
}

}  // namespace tsubasami::cli::test_support
