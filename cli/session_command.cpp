/*
 * Carries one session run from input to CSV. The whole input is read into memory and taken either
 * as a session file or as a flight table; both ways end in a SessionInput, and an empty one means
 * the reason has already gone to standard error. Problems in the session stop the run before any
 * output. After that the flights are evaluated, the standings are computed from those results, and
 * the optional session file, the optional PDF and the CSV are written in that order.
 */
#include "cli/session_command.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch/encoding/file_text.h"
#include "batch/encoding/text_encoding.h"
#include "batch/io/buffered_writer.h"
#include "batch/io/file_stream.h"
#include "batch/messages/messages.h"
#include "calc/decimal_separator.h"
#include "cli/exit_codes.h"
#include "cli/session_setup.h"
#include "cli/sheets_pdf.h"
#include "cli/tool_language.h"
#include "cli/usage.h"
#include "session/session_csv.h"
#include "session/session_file.h"
#include "session/session_problems.h"
#include "session/session_texts.h"
#include "session/sheets/sheets.h"
#include "session/standings.h"
#include "session/table_row_source.h"

namespace tsubasami::cli {
namespace {

// 64 shifted left by 20 is 67,108,864 bytes, the 64 MiB that ReadAll's message names.
constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;

// What was read, and the form its CSV is written back in.
struct SessionInput {
  // A session file fills only this member and keeps the defaults of the other two; a table sets
  // all three.
  session::Session session = {};
  session::CsvForm form = {};
  batch::OutputEncoding encoding = batch::OutputEncoding::kUtf8;
};

std::string ReadAll(batch::ByteSource& source, const std::string& name) {
  std::string text;
  char buffer[1 << 16];
  for (std::size_t count; (count = source.Read(buffer, sizeof buffer)) > 0;) {
    text.append(buffer, count);
    // Checked after each chunk, so the text exceeds the limit by at most one buffer of 65,536
    // bytes before the throw. Exactly 64 MiB still passes.
    if (text.size() > kMaxInputBytes)
      throw std::runtime_error(batch::Format(batch::Tr("{1} is larger than 64 MiB"), {name}));
  }
  return text;
}

void ReportUsage(batch::ByteSink& err, std::string_view problem) {
  err.Write(std::string(kProgramName) + ": " + std::string(problem) + "\n");
  err.Write(UsageText());
}

void Say(batch::ByteSink& err, const std::string& name, std::string_view text) {
  err.Write(name + ": " + std::string(text) + "\n");
}

std::optional<SessionInput> ReadSessionText(const std::string& text, const std::string& name,
                                            const CommandLine& command, const ToolStreams& streams) {
  if (HasSetupOptions(command.session)) {
    ReportUsage(streams.err, batch::Tr("a session file has its own setup: leave out the setup options"));
    return std::nullopt;
  }
  session::SessionReadResult read = session::ReadSessionFile(text);
  if (const auto* error = std::get_if<session::FileError>(&read)) {
    Say(streams.err, name, session::FileErrorText(*error, ToolLanguage()));
    return std::nullopt;
  }
  return SessionInput{std::move(std::get<session::Session>(read))};
}

std::optional<SessionInput> ReadTable(const std::string& text, const std::string& name, const CommandLine& command,
                                      const ToolStreams& streams) {
  const std::variant<session::TableSetup, std::string> setup = TableSetupFrom(command.session, DecimalSeparator());
  if (const auto* problem = std::get_if<std::string>(&setup)) {
    ReportUsage(streams.err, *problem);
    return std::nullopt;
  }
  batch::MemorySource bytes(text);
  // The rows are drawn from `bytes`, so the source has to outlive them; the dialect and the
  // encoding plan are asked of `rows` again after the import.
  session::TableRowSource rows(bytes, {.name = name, .delimiter = command.delimiter});
  if (!rows.Refusal().empty()) {
    Say(streams.err, name, rows.Refusal());
    return std::nullopt;
  }
  session::TableImport import =
      session::ImportFlightTable(rows, std::get<session::TableSetup>(setup), DecimalSeparator());
  // Printed before Usable() is asked, so a table that is given up still tells why, and a usable
  // one still names its problems.
  for (const session::TableProblem& problem : import.problems)
    Say(streams.err, name + ":" + std::to_string(problem.line),
        session::TableProblemText(problem, ToolLanguage()));
  if (!import.Usable()) return std::nullopt;
  const batch::Dialect& dialect = rows.GetDialect();
  const char* line_end = dialect.line_end == batch::LineEnd::kCrLf ? "\r\n"
                         : dialect.line_end == batch::LineEnd::kCr ? "\r"
                                                                   : "\n";
  // The plan has to be finished before the next line dereferences its Output().
  rows.Plan().Finish();  // an input of ASCII alone is written as it is
  return SessionInput{std::move(import.session), {dialect.delimiter, line_end}, *rows.Plan().Output()};
}

// Reports every problem found, not just the first, and returns true if there was one, which ends
// the run with kExitTrouble.
bool ReportProblems(const session::Session& s, const std::string& name, batch::ByteSink& err) {
  const std::vector<session::Problem> problems = session::FindProblems(s);
  for (const session::Problem& problem : problems) Say(err, name, session::ProblemText(problem, ToolLanguage()));
  return !problems.empty();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  // The path's bytes are UTF-8. A char8_t string makes std::filesystem::path read them as such,
  // where on Windows plain chars would be taken in the legacy code page.
  const std::u8string utf8(reinterpret_cast<const char8_t*>(path.data()), path.size());
  std::ofstream file(std::filesystem::path(utf8), std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a late write error shows in the state tested next.
  // A failed open or write leaves the same state set, so one test covers all three.
  file.close();
  if (!file)
    throw batch::IoError(batch::Format(batch::Tr("cannot write to {1}: {2}"), {path, std::strerror(errno)}));
}

// The CSV in the input's own form: its delimiter and line end, its encoding and mark
// (a CP1252 table's as UTF-8 with a mark, as the batch writes it).
void WriteCsv(const SessionInput& input, const std::vector<session::FlightResult>& results,
              const std::vector<session::EventStandings>& standings, bool want_standings, batch::ByteSink& out) {
  // The CSV is first built whole in UTF-8 and only then converted, which keeps the session writers
  // free of the output encoding.
  batch::StringSink utf8;
  {
    batch::BufferedWriter writer(utf8);
    if (want_standings) {
      session::WriteStandingsCsv(input.session, standings, writer, input.form);
    } else {
      session::WriteFlightsCsv(input.session, results, writer, input.form);
    }
    // Without this, rows still held in the writer could be absent from utf8.Text() below.
    writer.Flush();
  }
  batch::EncodingPlan plan({.output = input.encoding});
  batch::EncodingSink encoded(out, plan, 0);
  encoded.Write(utf8.Text());
  encoded.Finish();
}

}  // namespace

int RunSessionCommand(const CommandLine& command, const ToolStreams& streams) {
  // Both a missing name and "-" mean standard input.
  const bool from_standard_input = command.values.empty() || command.values[0] == "-";
  const std::string name = from_standard_input ? batch::Tr("(standard input)") : std::string(command.values[0]);
  std::string text;
  if (from_standard_input) {
    text = ReadAll(streams.in, name);
  } else {
    batch::FileDescriptorSource file = batch::FileDescriptorSource::Open(name);
    text = ReadAll(file, name);
  }
  const std::optional<SessionInput> input = session::LooksLikeSessionFile(text)
                                                ? ReadSessionText(text, name, command, streams)
                                                : ReadTable(text, name, command, streams);
  // An empty input is tested first, which keeps the dereference in the second condition valid.
  if (!input || ReportProblems(input->session, name, streams.err)) return kExitTrouble;
  // Asked before anything is written, so a build without PDF output does not leave a session file
  // behind from a run that then fails.
  if (command.session.sheets && !SheetsPdfAvailable())
    throw std::runtime_error(batch::Tr("this tsubasami-calc was built without PDF output (cairo and pango)"));
  const std::vector<session::FlightResult> results = session::EvaluateFlights(input->session);
  const std::vector<session::EventStandings> standings = session::ComputeStandings(input->session, results);
  if (command.session.save_session)
    WriteFile(std::string(*command.session.save_session), session::WriteSessionFile(input->session));
  if (command.session.sheets) {
    const std::vector<session::SheetPage> pages =
        session::DescribeSheets(input->session, results, standings, ToolLanguage());
    WriteSheetsPdf(pages, std::string(*command.session.sheets));
  }
  // Comes last: a session file or PDF that cannot be written throws first, and then no CSV reaches
  // standard output.
  WriteCsv(*input, results, standings, command.session.standings, streams.out);
  return kExitSuccess;
}

}  // namespace tsubasami::cli
