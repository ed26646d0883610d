// Coprocess on Windows: anonymous pipes, the child's ends inherited, and reads that
// wait for a byte by looking into the pipe (PeekNamedPipe) until the patience runs out.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "batch/platform/wide_text.h"
#include "coprocess.h"

namespace tsubasami::cli::test_support {
namespace {

constexpr DWORD kPatienceMs = 10000;
constexpr DWORD kLookEveryMs = 5;

// A pipe whose one end (`child_end`) the child inherits.
bool MakePipe(HANDLE& read_end, HANDLE& write_end, bool child_reads) {
  // Both ends start inheritable and the parent's end then loses the flag. CreateProcessW below
  // passes on every inheritable handle, and a child holding the write end of its own input would
  // never see that input end.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return false;
  return SetHandleInformation(child_reads ? write_end : read_end, HANDLE_FLAG_INHERIT, 0) != 0;
}

void CloseIfOpen(HANDLE& handle) {
  // Null means closed, so a second call does nothing and the destructor can call CloseInput after
  // a test already has.
  if (handle != nullptr) CloseHandle(handle);
  handle = nullptr;
}

// Whether a byte can be read now, waiting for one at most the patience.
bool WaitForByte(HANDLE pipe) {
  // Time is counted in sleeps, not measured: 10000 / 5 gives at most 2000 looks, and the real wait
  // can be somewhat longer.
  for (DWORD waited = 0; waited < kPatienceMs; waited += kLookEveryMs) {
    DWORD available = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) return false;  // the writer is gone
    if (available > 0) return true;
    Sleep(kLookEveryMs);
  }
  return false;
}

}  // namespace

struct Coprocess::Pipes {
  PROCESS_INFORMATION process{};
  bool started = false;
  HANDLE in = nullptr;
  HANDLE out = nullptr;
};

Coprocess::Coprocess() : pipes_(std::make_unique<Pipes>()) {
  HANDLE child_in = nullptr;
  HANDLE child_out = nullptr;
  if (!MakePipe(child_in, pipes_->in, true) || !MakePipe(pipes_->out, child_out, false)) return;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = child_in;
  startup.hStdOutput = child_out;
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  // STARTF_USESTDHANDLES takes all three streams from the struct, so the error stream needs an
  // inheritable handle as well.
  HANDLE null_device = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  startup.hStdError = null_device;
  const std::wstring program = batch::WideFromUtf8(TSUBASAMI_CALC_PATH);
  // CreateProcessW may write into the command line, hence a mutable string; the quotes keep a path
  // with blanks in one piece.
  std::wstring command_line = L"\"" + program + L"\" --batch";
  // The written \0 and the literal's own terminator make the two NULs that end an environment
  // block.
  wchar_t environment[] = L"LC_ALL=C\0";
  pipes_->started =
      CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                     environment, nullptr, &startup, &pipes_->process) != 0;
  CloseIfOpen(child_in);
  // While the parent kept this write end open, PeekNamedPipe would not fail after the child's
  // exit, and ReadLine would wait out the patience instead of stopping at once.
  CloseIfOpen(child_out);
  CloseIfOpen(null_device);
}

Coprocess::~Coprocess() {
  CloseInput();
  CloseIfOpen(pipes_->out);
  if (pipes_->started) {
    TerminateProcess(pipes_->process.hProcess, 1);
    WaitForSingleObject(pipes_->process.hProcess, INFINITE);
    CloseHandle(pipes_->process.hProcess);
    CloseHandle(pipes_->process.hThread);
  }
}

bool Coprocess::Started() const { return pipes_->started; }

void Coprocess::Send(std::string_view text) {
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(pipes_->in, text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
  ASSERT_EQ(written, text.size());
}

void Coprocess::CloseInput() { CloseIfOpen(pipes_->in); }

std::string Coprocess::ReadLine() {
  std::string line;
  char byte = 0;
  DWORD count = 0;
  while (byte != '\n') {
    // ReadFile on an empty pipe blocks without a time limit, so it is called only once a byte is
    // known to be there.
    if (!WaitForByte(pipes_->out) || !ReadFile(pipes_->out, &byte, 1, &count, nullptr) || count != 1) break;
    line += byte;
  }
  return line;
}

}  // namespace tsubasami::cli::test_support
