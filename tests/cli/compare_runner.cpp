// Runs the built tsubasami-calc on a list of cases and writes everything it answered,
// byte for byte, so that two builds' records can be compared with cmp (see
// scripts/compare_windows_cli.sh). Each line of CASES is one run, its fields
// separated by tabs: the environment entries separated by spaces ("LC_ALL=C"), the
// file fed to standard input ("-" for none), then the arguments. Paths are taken
// relative to the folder of CASES, where the runs start too.
//
// Usage: cli_compare_runner CASES > RECORD
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "batch/platform/descriptors.h"
#include "process_runner.h"
#include "whole_file.h"

namespace {

using tsubasami::cli::test_support::ProcessRequest;
using tsubasami::cli::test_support::ProcessResult;
using tsubasami::cli::test_support::ReadWholeFile;

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

ProcessRequest RequestOf(const std::string& line) {
  const std::vector<std::string> fields = Split(line, '\t');
  ProcessRequest request;
  request.environment = fields.empty() ? std::vector<std::string>() : Split(fields[0], ' ');
  if (fields.size() > 1 && fields[1] != "-") request.standard_input = ReadWholeFile(fields[1]);
  if (fields.size() > 2) request.arguments.assign(fields.begin() + 2, fields.end());
  return request;
}

void Record(std::ostream& out, std::size_t number, const std::string& line, const ProcessResult& result) {
  out << "== case " << number << ": " << line << "\nexit " << result.exit_code << "\nout " << result.out.size()
      << "\n"
      << result.out << "\nerr " << result.err.size() << "\n"
      << result.err << "\n";
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: cli_compare_runner CASES > RECORD\n";
    return 2;
  }
  const std::filesystem::path cases = std::filesystem::absolute(argv[1]);
  std::ifstream lines(cases, std::ios::binary);
  if (!lines) {
    std::cerr << "cannot read " << cases.string() << "\n";
    return 2;
  }
  std::filesystem::current_path(cases.parent_path());
  tsubasami::batch::UseBinaryStandardStreams();  // the record's bytes as they are
  std::ostringstream record;
  std::size_t number = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    Record(record, ++number, line, tsubasami::cli::test_support::RunProcess(TSUBASAMI_CALC_PATH, RequestOf(line)));
  }
  std::fwrite(record.str().data(), 1, record.str().size(), stdout);
  return 0;
}
