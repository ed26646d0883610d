// The built tsubasami-calc --batch under LC_ALL=C with pipes on both sides, so that a
// test can write rows and read answers while the tool runs.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tsubasami::cli::test_support {

class Coprocess {
 public:
  Coprocess();
  ~Coprocess();
  Coprocess(const Coprocess&) = delete;
  Coprocess& operator=(const Coprocess&) = delete;

  bool Started() const;
  // Writes all of `text` to the tool's standard input; fails the test if it cannot.
  void Send(std::string_view text);
  // Ends the tool's input.
  void CloseInput();
  // One line of output, or what came before ten seconds of silence or the end.
  std::string ReadLine();

 private:
  struct Pipes;
  std::unique_ptr<Pipes> pipes_;
};

}  // namespace tsubasami::cli::test_support
