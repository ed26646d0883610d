/*
 * Keeps one child process running behind two pipes, its error output discarded. The constructor
 * spawns it and stores the parent's pipe ends in Pipes; Send writes to one and ReadLine polls the
 * other, so a test can alternate between them. The destructor closes both ends, then kills and
 * reaps the child.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "coprocess.h"

namespace tsubasami::cli::test_support {
namespace {

constexpr int kPatienceMs = 10000;

}  // namespace

struct Coprocess::Pipes {
  pid_t pid = -1;
  bool started = false;
  int in = -1;
  int out = -1;
};

Coprocess::Coprocess() : pipes_(std::make_unique<Pipes>()) {
  int to_child[2];
  int from_child[2];
  // O_CLOEXEC keeps the parent's ends out of the child: if it held a copy of its own input's write
  // end, CloseInput would never give it end-of-file. The dup2 copies do not carry the flag.
  if (::pipe2(to_child, O_CLOEXEC) != 0 || ::pipe2(from_child, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char program[] = TSUBASAMI_CALC_PATH;
  char batch[] = "--batch";
  char* arguments[] = {program, batch, nullptr};
  char locale[] = "LC_ALL=C";
  char* environment[] = {locale, nullptr};
  pipes_->started = ::posix_spawn(&pipes_->pid, program, &actions, nullptr, arguments, environment) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(to_child[0]);
  ::close(from_child[1]);
  pipes_->in = to_child[1];
  pipes_->out = from_child[0];
}

Coprocess::~Coprocess() {
  CloseInput();
  if (pipes_->out >= 0) ::close(pipes_->out);
  // Without a started child pid may still be -1, and kill with -1 signals every process it may
  // reach.
  if (pipes_->started) {
    ::kill(pipes_->pid, SIGKILL);
    ::waitpid(pipes_->pid, nullptr, 0);
  }
}

bool Coprocess::Started() const { return pipes_->started; }

void Coprocess::Send(std::string_view text) {
  ASSERT_EQ(::write(pipes_->in, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

void Coprocess::CloseInput() {
  if (pipes_->in >= 0) ::close(pipes_->in);
  pipes_->in = -1;
}

std::string Coprocess::ReadLine() {
  std::string line;
  char byte = 0;
  while (byte != '\n') {
    pollfd request{pipes_->out, POLLIN, 0};
    // The timeout starts afresh for each byte, so it limits silence, not the whole line.
    if (::poll(&request, 1, kPatienceMs) <= 0 || ::read(pipes_->out, &byte, 1) != 1) break;
    line += byte;
  }
  return line;
}

}  // namespace tsubasami::cli::test_support
