/*
 * Puts the platform's descriptor calls behind the ByteSource and ByteSink interfaces. Failures
 * become an IoError with the stream's name and the system's reason, while an interrupted read
 * becomes Interrupted.
 */
#include "batch/io/file_stream.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "batch/messages/messages.h"
#include "batch/platform/descriptors.h"
#include "batch/platform/interruption.h"

namespace tsubasami::batch {
namespace {

// `what` is a pattern such as "cannot open {1}: {2}".
[[noreturn]] void ThrowSystemError(const char* what, const std::string& name, int error) {
  throw IoError(Format(what, {name, std::strerror(error)}));
}

}  // namespace

FileDescriptorSource::FileDescriptorSource(int fd, std::string name)
    : FileDescriptorSource(fd, std::move(name), false) {}

FileDescriptorSource::FileDescriptorSource(int fd, std::string name, bool owned)
    : fd_(fd), name_(std::move(name)), owned_(owned) {}

FileDescriptorSource FileDescriptorSource::Open(const std::string& path) {
  const int fd = OpenForReading(path);
  if (fd < 0) ThrowSystemError(Tr("cannot open {1}: {2}"), path, errno);
  return FileDescriptorSource(fd, path, true);
}

// The moved-from source gives up ownership, so the descriptor is closed only once.
FileDescriptorSource::FileDescriptorSource(FileDescriptorSource&& other) noexcept
    : fd_(other.fd_), name_(std::move(other.name_)), owned_(std::exchange(other.owned_, false)) {}

FileDescriptorSource::~FileDescriptorSource() {
  if (owned_) CloseDescriptor(fd_);
}

std::size_t FileDescriptorSource::Read(char* buffer, std::size_t capacity) {
  // A signal that came between two reads interrupts no system call, so it is looked for before a
  // read that might wait.
  if (const int signal = CaughtInterruption()) throw Interrupted(signal);
  const std::ptrdiff_t count = ReadDescriptor(fd_, buffer, capacity);
  // Tested before the general failure, or the user's interruption would be reported as a read
  // error.
  if (count < 0 && errno == EINTR) throw Interrupted(CaughtInterruption());
  if (count < 0) ThrowSystemError(Tr("cannot read {1}: {2}"), name_, errno);
  return static_cast<std::size_t>(count);
}

bool FileDescriptorSource::WouldWait() { return ReadWouldWait(fd_); }

FileDescriptorSink::FileDescriptorSink(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

void FileDescriptorSink::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::ptrdiff_t count = WriteDescriptor(fd_, bytes.data(), bytes.size());
    if (count < 0) ThrowSystemError(Tr("cannot write to {1}: {2}"), name_, errno);
    // The system may take only part of the span: if 4 of 10 bytes are written, the loop goes on
    // with the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

}  // namespace tsubasami::batch
