// The system's file descriptors as the tool uses them: open a file for reading, read,
// write, close, and ask whether a read would wait. POSIX and Windows (its C runtime's
// descriptors) each have their file; the build picks one.
// Errors come back as -1 with errno set, as the C library reports them.
#pragma once

#include <cstddef>
#include <string>

namespace tsubasami::batch {

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// Makes the standard streams carry bytes as they are (no "\n" -> "\r\n" on Windows).
void UseBinaryStandardStreams();

// Opens `path` (UTF-8) for reading in binary, not inherited by child processes.
int OpenForReading(const std::string& path);

// At most `capacity` bytes; 0 at the end; interrupted calls are retried unless an
// interruption was caught (batch/platform/interruption.h): then -1 with EINTR.
std::ptrdiff_t ReadDescriptor(int fd, char* buffer, std::size_t capacity);

// Some of `size` bytes; interrupted calls are retried.
std::ptrdiff_t WriteDescriptor(int fd, const char* bytes, std::size_t size);

void CloseDescriptor(int fd);

// Whether `fd` is a terminal (a console on Windows).
bool IsTerminal(int fd);

// Whether both descriptors are the same regular file.
bool SameFile(int first, int second);

// Whether reading `fd` now would wait for its writer (an empty pipe or terminal).
bool ReadWouldWait(int fd);

}  // namespace tsubasami::batch
