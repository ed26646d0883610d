// RunProcess on Windows: CreateProcessW with the standard streams on files, the
// arguments quoted as the C runtime splits them again.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "batch/platform/wide_text.h"
#include "process_runner.h"
#include "stream_files.h"
#include "whole_file.h"

namespace tsubasami::cli::test_support {
namespace {

namespace fs = std::filesystem;

// One argument as CommandLineToArgvW and the C runtime read it back: quoted when it
// holds blanks or quotes (or is empty), backslashes doubled before a quote.
std::wstring Quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    quoted += c;
    backslashes = 0;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

std::wstring CommandLine(const std::string& program, const std::vector<std::string>& arguments) {
  std::wstring line = Quoted(batch::WideFromUtf8(program));
  for (const std::string& argument : arguments) line += L" " + Quoted(batch::WideFromUtf8(argument));
  return line;
}

// The test's own environment without its locale settings, then the request's
// variables: NUL-separated, ending in an empty entry.
std::wstring EnvironmentBlock(const std::vector<std::string>& requested) {
  std::wstring block;
  wchar_t* own = GetEnvironmentStringsW();
  for (const wchar_t* variable = own; *variable != L'\0'; variable += std::wcslen(variable) + 1) {
    const std::wstring_view text(variable);
    if (text.starts_with(L"LC_") || text.starts_with(L"LANG=") || text.starts_with(L"LANGUAGE=")) continue;
    block.append(text) += L'\0';
  }
  FreeEnvironmentStringsW(own);
  for (const std::string& variable : requested) block.append(batch::WideFromUtf8(variable)) += L'\0';
  return block + L'\0';
}

HANDLE InheritableFile(const fs::path& path, bool write) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(path.wstring().c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ, &inherit,
                     write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Wine now and then fails to start a process that starts on the next try (error 1359,
// ERROR_INTERNAL_ERROR, under load): a start that fails is tried again a few times.
// The child never ran, so trying again changes nothing it would have done.
bool StartProcess(const std::string& program, std::wstring command_line, std::wstring environment,
                  STARTUPINFOW& startup, PROCESS_INFORMATION& process, DWORD& error) {
  constexpr DWORD kAttempts = 5;
  for (DWORD attempt = 1; attempt <= kAttempts; ++attempt) {
    if (CreateProcessW(batch::WideFromUtf8(program).c_str(), command_line.data(), nullptr, nullptr, TRUE,
                       CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup, &process)) {
      return true;
    }
    error = GetLastError();
    Sleep(100 * attempt);
  }
  return false;
}

int WaitForExit(HANDLE process) {
  DWORD code = 0;
  if (WaitForSingleObject(process, INFINITE) != WAIT_OBJECT_0 || !GetExitCodeProcess(process, &code)) return -1;
  return static_cast<int>(code);
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const ProcessRequest& request) {
  const StreamFiles files;
  std::ofstream(files.In(), std::ios::binary) << request.standard_input;

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = InheritableFile(files.In(), false);
  startup.hStdOutput = InheritableFile(files.Out(), true);
  startup.hStdError = InheritableFile(files.Err(), true);
  PROCESS_INFORMATION process{};
  DWORD error = 0;
  const bool started = StartProcess(program, CommandLine(program, request.arguments),
                                    EnvironmentBlock(request.environment), startup, process, error);
  for (const HANDLE stream : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) CloseHandle(stream);
  ProcessResult result;
  EXPECT_TRUE(started) << "cannot start " << program << " (error " << error << ")";
  if (!started) return result;
  result.exit_code = WaitForExit(process.hProcess);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  result.out = ReadWholeFile(files.Out());
  result.err = ReadWholeFile(files.Err());
  return result;
}

}  // namespace tsubasami::cli::test_support
