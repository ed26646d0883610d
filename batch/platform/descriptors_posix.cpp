/*
 * Thin wrappers over the POSIX calls that hide EINTR from the caller, except where a caught
 * interruption has to end a waiting read.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "batch/platform/descriptors.h"
#include "batch/platform/interruption.h"

namespace tsubasami::batch {

void UseBinaryStandardStreams() {}

int OpenForReading(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

std::ptrdiff_t ReadDescriptor(int fd, char* buffer, std::size_t capacity) {
  ssize_t count;
  do {
    count = ::read(fd, buffer, capacity);
  } while (count < 0 && errno == EINTR && CaughtInterruption() == 0);
  return count;
}

std::ptrdiff_t WriteDescriptor(int fd, const char* bytes, std::size_t size) {
  ssize_t count;
  do {
    count = ::write(fd, bytes, size);
  } while (count < 0 && errno == EINTR);
  return count;
}

void CloseDescriptor(int fd) { ::close(fd); }

bool IsTerminal(int fd) { return ::isatty(fd) == 1; }

bool SameFile(int first, int second) {
  struct stat a {};
  struct stat b {};
  if (::fstat(first, &a) != 0 || ::fstat(second, &b) != 0) return false;
  // Device and inode together identify a file; when they match, checking the type of one is
  // enough.
  return S_ISREG(a.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool ReadWouldWait(int fd) {
  pollfd request{fd, POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&request, 1, 0);
  } while (ready < 0 && errno == EINTR);
  // With a timeout of 0, poll returns 0 only when nothing is pending. A hang-up counts as ready,
  // so the end of a pipe does not look like waiting.
  return ready == 0;
}

}  // namespace tsubasami::batch
