// Where the tool's bytes come from and go to: files, pipes or memory.
//
// The tool reads and writes through these two small interfaces so that the batch loop
// and the single calculation run the same way on a terminal, a pipe, a file or a
// string in a test. A source hands out bytes in chunks of the caller's size; a sink
// takes whole spans. Both throw IoError when the system refuses.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tsubasami::batch {

// A read or write the system refused; the message names the file and the reason.
class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A read that stopped because the user interrupted the program (SIGINT, SIGTERM,
// SIGHUP; Ctrl+C on Windows): the batch ends cleanly instead of reading on.
class Interrupted : public std::exception {
 public:
  explicit Interrupted(int signal) : signal_(signal) {}
  int Signal() const { return signal_; }
  const char* what() const noexcept override { return "interrupted"; }

 private:
  int signal_;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills up to `capacity` bytes of `buffer`; returns how many, 0 only at the end.
  virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
  // Whether a Read now would wait for a writer (a pipe or terminal with nothing in it).
  virtual bool WouldWait() { return false; }
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all of `bytes` or throws.
  virtual void Write(std::string_view bytes) = 0;
};

// Serves the bytes of a view that outlives it.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : rest_(bytes) {}
  std::size_t Read(char* buffer, std::size_t capacity) override;

 private:
  std::string_view rest_;
};

// Collects everything written into a string.
class StringSink final : public ByteSink {
 public:
  void Write(std::string_view bytes) override { text_.append(bytes); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Forgets everything written; for measuring the work that leads up to the output.
class DiscardSink final : public ByteSink {
 public:
  void Write(std::string_view /*bytes*/) override {}
};

}  // namespace tsubasami::batch
