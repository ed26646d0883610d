#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "batch/platform/descriptors.h"
#include "batch/platform/wide_text.h"

namespace tsubasami::batch {
namespace {

// The C runtime counts bytes in an unsigned int; larger requests go in parts.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

unsigned TransferSize(std::size_t size) { return static_cast<unsigned>(std::min(size, kLargestTransfer)); }

}  // namespace

void UseBinaryStandardStreams() {
  for (const int fd : {kStandardInput, kStandardOutput, kStandardError}) _setmode(fd, _O_BINARY);
}

int OpenForReading(const std::string& path) {
  const std::wstring wide_path = WideFromUtf8(path);
  const int fd = _wopen(wide_path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  // Windows denies opening a folder; say what it is, as POSIX's read does.
  if (fd < 0 && errno == EACCES) {
    const DWORD attributes = GetFileAttributesW(wide_path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) errno = EISDIR;
  }
  return fd;
}

std::ptrdiff_t ReadDescriptor(int fd, char* buffer, std::size_t capacity) {
  return _read(fd, buffer, TransferSize(capacity));
}

std::ptrdiff_t WriteDescriptor(int fd, const char* bytes, std::size_t size) {
  return _write(fd, bytes, TransferSize(size));
}

void CloseDescriptor(int fd) { _close(fd); }

bool IsTerminal(int fd) { return _isatty(fd) != 0; }

bool SameFile(int first, int second) {
  BY_HANDLE_FILE_INFORMATION a{};
  BY_HANDLE_FILE_INFORMATION b{};
  const auto handle_a = reinterpret_cast<HANDLE>(_get_osfhandle(first));
  const auto handle_b = reinterpret_cast<HANDLE>(_get_osfhandle(second));
  if (GetFileType(handle_a) != FILE_TYPE_DISK || GetFileType(handle_b) != FILE_TYPE_DISK) return false;
  if (!GetFileInformationByHandle(handle_a, &a) || !GetFileInformationByHandle(handle_b, &b)) return false;
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// Files never wait; a pipe waits while it holds no bytes and its writer is there;
// a console waits for its user.
bool ReadWouldWait(int fd) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) return false;
  switch (GetFileType(handle)) {
    case FILE_TYPE_PIPE: {
      DWORD available = 0;
      return PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) && available == 0;
    }
    case FILE_TYPE_CHAR: return true;
    default: return false;
  }
}

}  // namespace tsubasami::batch
