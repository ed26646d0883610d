// A script that writes one row to the batch and waits for its answer before the next.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <string_view>

#ifndef TSUBASAMI_CALC_PATH
#error "TSUBASAMI_CALC_PATH must name the built tsubasami-calc"
#endif

namespace tsubasami::cli {
namespace {

constexpr int kPatienceMs = 10000;

class Coprocess {
 public:
  Coprocess() {
    int to_child[2];
    int from_child[2];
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
    started_ = ::posix_spawn(&pid_, program, &actions, nullptr, arguments, environment) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(to_child[0]);
    ::close(from_child[1]);
    in_ = to_child[1];
    out_ = from_child[0];
  }
  ~Coprocess() {
    CloseInput();
    if (out_ >= 0) ::close(out_);
    if (started_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool Started() const { return started_; }
  void Send(std::string_view text) { ASSERT_EQ(::write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size())); }
  void CloseInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
  }
  // One line of output, or what came before the patience ran out.
  std::string ReadLine() {
    std::string line;
    char byte = 0;
    while (byte != '\n') {
      pollfd request{out_, POLLIN, 0};
      if (::poll(&request, 1, kPatienceMs) <= 0 || ::read(out_, &byte, 1) != 1) break;
      line += byte;
    }
    return line;
  }

 private:
  pid_t pid_ = -1;
  bool started_ = false;
  int in_ = -1;
  int out_ = -1;
};

TEST(CoprocessTest, EachRowIsAnsweredBeforeTheNextIsWritten) {
  Coprocess batch;
  ASSERT_TRUE(batch.Started());
  batch.Send("L1,L2,θ1,θ2,φ1,φ2\n");
  EXPECT_EQ(batch.ReadLine(), "L1,L2,θ1,θ2,φ1,φ2,outcome,answer,note\n");
  batch.Send("100,100,45,45,45,45\n");
  EXPECT_EQ(batch.ReadLine(), "100,100,45,45,45,45,ok,70.7,\n");
  batch.Send("0,0,0,0,0,0\r\n");
  EXPECT_EQ(batch.ReadLine(), "0,0,0,0,0,0,zero-elevation,,φ1 and φ2 are 0\n");
  batch.CloseInput();
  EXPECT_EQ(batch.ReadLine(), "");
}

TEST(CoprocessTest, ShortFirstRowIsAnsweredAtOnce) {
  Coprocess batch;
  ASSERT_TRUE(batch.Started());
  batch.Send("1\n");
  EXPECT_EQ(batch.ReadLine(), "1,bad-row,,\"1 field, 6 expected\"\n");
}

}  // namespace
}  // namespace tsubasami::cli
