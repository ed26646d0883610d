// Byte sources and sinks on open file descriptors: standard input and output, pipes,
// regular files. Reads and writes go straight to the system in the caller's chunks;
// buffering is the caller's business (see BufferedWriter).
#pragma once

#include <string>

#include "batch/io/byte_stream.h"

namespace tsubasami::batch {

class FileDescriptorSource final : public ByteSource {
 public:
  // Reads from `fd` without owning it; `name` appears in error messages.
  FileDescriptorSource(int fd, std::string name);
  // Opens `path` for reading and owns the descriptor; throws IoError if it cannot.
  static FileDescriptorSource Open(const std::string& path);

  FileDescriptorSource(FileDescriptorSource&& other) noexcept;
  FileDescriptorSource& operator=(FileDescriptorSource&&) = delete;
  ~FileDescriptorSource() override;

  std::size_t Read(char* buffer, std::size_t capacity) override;
  bool WouldWait() override;
  const std::string& Name() const { return name_; }
  int Descriptor() const { return fd_; }

 private:
  FileDescriptorSource(int fd, std::string name, bool owned);

  int fd_;
  std::string name_;
  bool owned_;
};

// Writes to `fd` without owning it.
class FileDescriptorSink final : public ByteSink {
 public:
  FileDescriptorSink(int fd, std::string name);
  void Write(std::string_view bytes) override;

 private:
  int fd_;
  std::string name_;
};

}  // namespace tsubasami::batch
