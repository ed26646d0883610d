// The batch loop on fuzzed input: one output row per input record in the input's own
// dialect and encoding, each row's fields given back (by position or by column name)
// with the calculation's outcome and a note where it is not ok, the exact reports and
// summary on the error stream, and memory bounded however long the input runs. Run
// again with the measurement check, the batch gives the same rows, reports and summary,
// each row with seven more fields: a verdict and well-formed figures after an answer,
// nothing after any other outcome.
//
// Input: one selector byte (bits 0-1: reader buffer size, 2-3: record byte limit,
// 4: field limit, 5-6: bytes per read, 7: also run the memory check), then the bytes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "batch/batch.h"
#include "batch/column_names.h"
#include "batch/encoding/file_text.h"
#include "batch/io/byte_stream.h"
#include "calc/exceptions.h"
#include "calc/fpu.h"
#include "calc/math_functions.h"
#include "calc/measurement_check.h"
#include "calc/parse_float_text.h"
#include "calc/run_calculation.h"
#include "fuzz/allocation_meter.h"
#include "fuzz/csv_model.h"
#include "fuzz/domain_report_counter.h"
#include "fuzz/fpu_probe.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/height_text_shape.h"

namespace tsubasami::fuzz {
namespace {

using batch::CsvReaderLimits;

constexpr std::string_view kInputName = "fuzz-input";
constexpr std::size_t kBufferChoices[] = {4, 5, 17, std::size_t{1} << 16};
constexpr std::size_t kRecordLimitChoices[] = {8, 100, 1024, std::size_t{16} << 20};
constexpr std::size_t kFieldLimitChoices[] = {7, 4096};
constexpr std::size_t kReadSizeChoices[] = {1, 3, 64, SIZE_MAX};

struct Setup {
  CsvReaderLimits limits;
  std::size_t read_size = SIZE_MAX;
  bool check_memory = false;
};

Setup SetupFrom(std::uint8_t selector) {
  Setup setup;
  setup.limits.buffer_bytes = kBufferChoices[selector & 3u];
  setup.limits.max_record_bytes = kRecordLimitChoices[(selector >> 2) & 3u];
  setup.limits.max_fields = kFieldLimitChoices[(selector >> 4) & 1u];
  setup.read_size = kReadSizeChoices[(selector >> 5) & 3u];
  setup.check_memory = (selector & 0x80u) != 0;
  return setup;
}

// Serves `bytes`, repeated until `total` bytes, at most `read_size` at a time, and
// takes a reading of the meter at the first read, halfway and when the batch asks for
// more at the end.
class MeteredSource final : public batch::ByteSource {
 public:
  MeteredSource(std::string_view bytes, std::size_t total, std::size_t read_size)
      : bytes_(bytes), total_(bytes.empty() ? 0 : total), read_size_(read_size) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    if (served_ == 0) ResetPeakLiveBytes(), baseline_ = LiveBytes();
    if (served_ >= total_ / 2 && halfway_peak_ == 0) halfway_peak_ = PeakLiveBytes();
    if (served_ == total_ && end_peak_ == 0) end_peak_ = PeakLiveBytes();
    const std::size_t count = std::min({capacity, read_size_, total_ - served_});
    for (std::size_t i = 0; i < count; ++i) buffer[i] = bytes_[(served_ + i) % bytes_.size()];
    served_ += count;
    return count;
  }
  std::size_t Baseline() const { return baseline_; }
  std::size_t HalfwayPeak() const { return halfway_peak_; }
  // The peak up to the end of the input, before the batch's closing work.
  std::size_t EndPeak() const { return end_peak_ != 0 ? end_peak_ : PeakLiveBytes(); }

 private:
  std::string_view bytes_;
  std::size_t total_;
  std::size_t read_size_;
  std::size_t served_ = 0;
  std::size_t baseline_ = 0;
  std::size_t halfway_peak_ = 0;
  std::size_t end_peak_ = 0;
};

struct ExpectedBatch {
  std::vector<std::vector<std::string>> rows;  // as the output should read back
  std::size_t rows_read = 0;
  bool stopped = false;
  std::string err;
};

bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

bool ConvertsAsNumber(const std::string& text) { return !HoldsNul(text) && ParseFloatText(text).has_value(); }

// Column names are read through CP932 in a file that is not UTF-8 (batch/encoding/file_text.h).
std::vector<std::string> NamesOf(const std::vector<std::string>& fields, bool utf8) {
  const batch::FileText text(!utf8);
  std::vector<std::string> names;
  for (const std::string& field : fields) names.push_back(text.ToUtf8(field));
  return names;
}

// Whether a first row names the six inputs or starts with six numbers.
bool LooksRight(const std::vector<std::string>& fields, bool utf8) {
  const std::vector<std::string> names = NamesOf(fields, utf8);
  if (batch::ReadFirstRow(names).kind == batch::FirstRowReading::Kind::kColumnNames) return true;
  return names.size() >= 6 && std::all_of(names.begin(), names.begin() + 6, ConvertsAsNumber);
}

void Report(ExpectedBatch& batch, std::size_t line, std::string_view text) {
  batch.err += std::string(kInputName) + ":" + std::to_string(line) + ": " + std::string(text) + "\n";
}

constexpr const char* kOutcomeOrder[] = {"ok",          "bad-input", "zero-elevation",
                                         "no-solution", "overflow",  "bad-row"};

std::string Summary(const std::vector<std::string>& outcomes) {
  const auto count = [&outcomes](std::string_view name) {
    return static_cast<std::size_t>(std::count(outcomes.begin(), outcomes.end(), name));
  };
  std::string line = std::string(kInputName) + ": " + std::to_string(outcomes.size()) +
                     (outcomes.size() == 1 ? " row read, " : " rows read, ") + std::to_string(count("ok")) + " ok";
  for (const char* name : kOutcomeOrder) {
    if (std::string_view(name) != "ok" && count(name) > 0) line += ", " + std::to_string(count(name)) + " " + name;
  }
  return line + "\n";
}

// The outcome and answer of six texts, reports added to `batch`.
std::pair<std::string, std::string> Calculate(const TCalcTexts& texts, std::size_t line, ExpectedBatch& batch) {
  for (const std::string_view text : {texts.L1, texts.L2, texts.T1, texts.T2, texts.P1, texts.P2}) {
    if (HoldsNul(text)) return {"bad-input", ""};
  }
  g_domain_reports = 0;
  TCalcReply reply;
  bool overflow = false;
  try {
    reply = RunCalculation(texts);
  } catch (const EOverflow&) {
    overflow = true;
  }
  LeaveToComputationWord();
  for (int i = 0; i < g_domain_reports; ++i) Report(batch, line, "sqrt: DOMAIN error");
  if (overflow) return {"overflow", ""};
  switch (reply.outcome) {
    case coResult: return {"ok", reply.text};
    case coBadInput: return {"bad-input", ""};
    case coZeroElevation: return {"zero-elevation", ""};
    case coNoSolution: return {"no-solution", ""};
  }
  return {};
}

std::string LayoutNote(const ModelRecord& record) {
  std::string note;
  const auto add = [&note](std::string_view text) { note += (note.empty() ? "" : "; ") + std::string(text); };
  if (record.text_after_quote) add("text after a closing quote");
  if (record.unclosed_quote) add("quoted field not closed at the end of the input");
  if (record.too_long) add("row too long; its fields are left out");
  return note;
}

std::string CountNote(std::size_t fields, std::size_t expected) {
  return std::to_string(fields) + (fields == 1 ? " field, " : " fields, ") + std::to_string(expected) +
         " expected";
}

// How the columns are taken: by name from a first row, or six by position.
struct Columns {
  bool named = false;
  std::array<std::size_t, 6> of_input{0, 1, 2, 3, 4, 5};
  std::size_t width = 6;
};

std::size_t InUse(const std::vector<std::string>& fields) {
  std::size_t n = fields.size();
  while (n > 0 && fields[n - 1].empty()) --n;
  return n;
}

// The row written for one data record; the note only as far as it is known here: the
// exact text for bad-row, "?" for another failing outcome, empty for ok.
std::vector<std::string> ExpectRow(const ModelRecord& record, const Columns& columns, ExpectedBatch& batch,
                                   std::vector<std::string>& outcomes) {
  std::vector<std::string> fields = record.fields;
  std::string problem = record.AnyProblem() ? LayoutNote(record) : "";
  const std::size_t needed = *std::max_element(columns.of_input.begin(), columns.of_input.end()) + 1;
  if (problem.empty() && fields.size() < needed) problem = CountNote(fields.size(), columns.width);
  if (problem.empty() && InUse(fields) > columns.width) problem = CountNote(InUse(fields), columns.width);
  std::string outcome = "bad-row", answer, note = problem;
  if (problem.empty()) {
    const auto& c = columns.of_input;
    std::tie(outcome, answer) =
        Calculate({fields[c[0]], fields[c[1]], fields[c[2]], fields[c[3]], fields[c[4]], fields[c[5]]},
                  record.first_line, batch);
    note = outcome == "ok" ? "" : "?";
  } else {
    Report(batch, record.first_line, problem);
  }
  if (columns.named) {
    const std::size_t keep = problem.empty() ? std::min(fields.size(), columns.width)
                                             : std::max(InUse(fields), std::min(columns.width, fields.size()));
    fields.resize(std::max(keep, columns.width));
  } else if (fields.empty()) {
    fields.push_back("");
  }
  outcomes.push_back(outcome);
  fields.insert(fields.end(), {outcome, answer, note});
  return fields;
}

ExpectedBatch Expect(const ModelInput& input) {
  ExpectedBatch batch;
  Columns columns;
  std::vector<std::string> outcomes;
  for (std::size_t i = 0; i < input.records.size(); ++i) {
    const ModelRecord& record = input.records[i];
    if (i == 0 && !record.AnyProblem()) {
      const batch::FirstRowReading reading = batch::ReadFirstRow(NamesOf(record.fields, input.utf8));
      if (reading.kind == batch::FirstRowReading::Kind::kBadColumnNames) {
        Report(batch, record.first_line, reading.problem);
        batch.stopped = true;
        return batch;
      }
      if (reading.kind == batch::FirstRowReading::Kind::kColumnNames) {
        columns = {true, reading.map.column_of_input, reading.map.width};
        std::vector<std::string> row = record.fields;
        row.insert(row.end(), {"outcome", "answer", "note"});
        batch.rows.push_back(std::move(row));
        continue;
      }
    }
    batch.rows.push_back(ExpectRow(record, columns, batch, outcomes));
  }
  batch.rows_read = outcomes.size();
  batch.err += Summary(outcomes);
  return batch;
}

std::string RowText(const std::vector<std::string>& row) {
  std::string text;
  for (const std::string& field : row) text += "[" + field.substr(0, 40) + "]";
  return text;
}

// Rows agree when every field does, but a note known only as "?" just has to be there.
bool SameRow(const std::vector<std::string>& row, const std::vector<std::string>& expected) {
  if (row.size() != expected.size()) return false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const bool unknown_note = i + 1 == row.size() && expected[i] == "?";
    if (unknown_note ? row[i].empty() : row[i] != expected[i]) return false;
  }
  return true;
}

void CheckRows(const std::vector<std::vector<std::string>>& rows, const ExpectedBatch& expected) {
  REQUIRE(rows.size() == expected.rows.size(),
          std::to_string(rows.size()) + " rows out for " + std::to_string(expected.rows.size()) + " records in");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    REQUIRE(SameRow(rows[i], expected.rows[i]),
            "row " + std::to_string(i) + ": " + RowText(rows[i]) + ", expected " + RowText(expected.rows[i]));
    const std::string& answer = rows[i][rows[i].size() - 2];
    REQUIRE(answer.empty() || answer == "answer" || HeightTextShapeProblem(answer).empty(), "answer " + answer);
  }
}

constexpr std::string_view kCheckNames[] = {"station1_height", "station2_height", "closure_percent", "verdict",
                                            "foot_x",          "foot_y",          "height_error"};
constexpr std::size_t kCheckColumns = std::size(kCheckNames);
constexpr std::string_view kVerdictNames[] = {"closed", "open", "weak-geometry", "behind-station", "no-check"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "-12.3": digits, a point and one decimal, a minus sign allowed.
bool IsFigure(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return text.size() >= 3 && text[text.size() - 2] == '.' && std::all_of(text.begin(), text.end() - 2, IsDigit) &&
         IsDigit(text.back());
}

// "±2.7 m" or "±2.7 m (1.3 %)", the "±" in the file's own encoding.
bool IsBand(std::string_view text, bool utf8) {
  const std::string_view plus_minus = utf8 ? "\xC2\xB1" : "\x81\x7D";
  if (!text.starts_with(plus_minus)) return false;
  text.remove_prefix(plus_minus.size());
  const std::size_t metres_end = text.find(" m");
  if (metres_end == std::string_view::npos || !IsFigure(text.substr(0, metres_end))) return false;
  text.remove_prefix(metres_end + 2);
  if (text.empty()) return true;
  return text.starts_with(" (") && text.ends_with(" %)") && IsFigure(text.substr(2, text.size() - 5));
}

std::string CheckProblem(const std::vector<std::string>& check, std::string_view outcome, bool utf8) {
  if (outcome == "outcome") {
    return std::equal(check.begin(), check.end(), std::begin(kCheckNames)) ? "" : "check column names";
  }
  if (outcome != "ok") {
    return std::all_of(check.begin(), check.end(), [](const std::string& f) { return f.empty(); })
               ? ""
               : "check figures without an answer";
  }
  if (std::find(std::begin(kVerdictNames), std::end(kVerdictNames), check[3]) == std::end(kVerdictNames)) {
    return "verdict " + check[3];
  }
  for (const std::size_t figure : {0u, 1u, 2u, 4u, 5u}) {
    if (!check[figure].empty() && !IsFigure(check[figure])) return "figure " + check[figure];
  }
  if (!check[6].empty() && !IsBand(check[6], utf8)) return "height error " + check[6];
  const bool closes = check[3] == "closed" || check[3] == "open";
  return closes == !check[2].empty() ? "" : "closure with " + check[3];
}

// The rows with the check: the rows without it, each with the check's columns after.
void CheckCheckedRows(const std::vector<std::vector<std::string>>& rows, const ExpectedBatch& expected,
                      bool utf8) {
  REQUIRE(rows.size() == expected.rows.size(), "with the check: " + std::to_string(rows.size()) +
                                                   " rows out for " + std::to_string(expected.rows.size()) +
                                                   " records in");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string>& plain = expected.rows[i];
    REQUIRE(rows[i].size() == plain.size() + kCheckColumns,
            "with the check, row " + std::to_string(i) + ": " + RowText(rows[i]));
    const std::vector<std::string> own(rows[i].begin(),
                                       rows[i].begin() + static_cast<std::ptrdiff_t>(plain.size()));
    REQUIRE(SameRow(own, plain),
            "with the check, row " + std::to_string(i) + ": " + RowText(rows[i]) + ", expected " + RowText(plain));
    const std::vector<std::string> check(rows[i].end() - static_cast<std::ptrdiff_t>(kCheckColumns),
                                         rows[i].end());
    const std::string problem = CheckProblem(check, plain[plain.size() - 3], utf8);
    REQUIRE(problem.empty(), "row " + std::to_string(i) + ": " + problem + " in " + RowText(rows[i]));
  }
}

// The output as text in the batch's own terms: its mark checked and removed, UTF-16 decoded.
std::string OutputText(const std::string& output, const ModelInput& input) {
  if (input.records.empty() && output.empty()) return output;
  REQUIRE(output.starts_with(input.mark), "output does not start with the input's byte order mark");
  const std::string_view rest = std::string_view(output).substr(input.mark.size());
  return input.utf16 ? DecodeUtf16(rest, input.little_endian) : std::string(rest);
}

// Runs the batch on `bytes` as the setup says, with the check when `check` is set, and
// gives its rows read back, having checked everything but the rows against `expected`.
std::vector<std::vector<std::string>> RunAndReadBack(const Setup& setup, std::string_view bytes,
                                                     const ModelInput& input, const ExpectedBatch& expected,
                                                     std::optional<double> check) {
  const std::string mode = check ? "with the check: " : "";
  MeteredSource source(bytes, bytes.size(), setup.read_size);
  batch::StringSink out;
  batch::StringSink err;
  EnterControlWord(kComputationControlWord);
  const batch::BatchResult result =
      batch::RunBatch({source, std::string(kInputName), setup.limits, '\0', check}, out, err);
  const FpuSnapshot after = TakeFpuSnapshot();
  LeaveToComputationWord();
  REQUIRE(after.control_word == kComputationControlWord && (after.exception_flags & kFaultFlags) == 0,
          mode + DescribeFpuSnapshot(after));
  REQUIRE(result.stopped == expected.stopped, mode + "stopped differs");
  REQUIRE(err.Text() == expected.err, mode + "error stream:\n" + err.Text() + "expected:\n" + expected.err);
  if (expected.stopped) {
    REQUIRE(out.Text().empty(), mode + "output after wrong column names");
    return {};
  }
  REQUIRE(result.tally.Rows() == expected.rows_read,
          "RunBatch counted " + std::to_string(result.tally.Rows()) + " rows");
  std::string problem;
  std::vector<std::vector<std::string>> rows =
      ReadStrictOutput(OutputText(out.Text(), input), input.delimiter, input.line_end, problem);
  REQUIRE(problem.empty(), mode + "output: " + problem);
  return rows;
}

void CheckBatch(const Setup& setup, std::string_view bytes) {
  const CsvModelLimits limits{setup.limits.buffer_bytes, setup.limits.max_record_bytes, setup.limits.max_fields};
  const ModelInput input = ReadModelInput(bytes, limits, '\0', LooksRight);
  const ExpectedBatch expected = Expect(input);
  CheckRows(RunAndReadBack(setup, bytes, input, expected, std::nullopt), expected);
  if (expected.stopped) return;
  CheckCheckedRows(RunAndReadBack(setup, bytes, input, expected, kDefaultReadingErrorDegrees), expected,
                   input.utf8);
}

// Counts the rows of the output as it streams past, keeping none of it: line ends
// outside quotes, a CRLF once.
class RowCountingSink final : public batch::ByteSink {
 public:
  void Write(std::string_view bytes) override {
    for (const char c : bytes) {
      if (c == '"') quoted_ = !quoted_;
      if (!quoted_ && (c == '\r' || (c == '\n' && last_ != '\r'))) ++rows_;
      last_ = c;
    }
  }
  std::size_t Rows() const { return rows_; }

 private:
  bool quoted_ = false;
  char last_ = '\0';
  std::size_t rows_ = 0;
};

constexpr std::size_t kStreamBytes = std::size_t{16} << 10;
constexpr std::size_t kStreamRecordBytes = 512;
constexpr std::size_t kStreamFields = 16;
constexpr std::size_t kStreamBufferBytes = 2048;
// Fixed buffers (the output's and the error stream's, the decoder's for UTF-16, two
// readers'), the start kept to tell the dialect, the current record with its field
// table twice over for growth, and small change.
constexpr std::size_t kFixedBuffers = 2 * (std::size_t{1} << 16) + 4096 + 2 * kStreamBufferBytes;
constexpr std::size_t kWorkingSetBound = kFixedBuffers + 2 * (kStreamRecordBytes + kStreamBufferBytes) +
                                         3 * kStreamRecordBytes + 48 * kStreamFields + 8192;
constexpr std::size_t kTransientSlack = 512;

void CheckMemory(const Setup& setup, std::string_view bytes) {
  CsvReaderLimits limits = setup.limits;
  limits.max_record_bytes = kStreamRecordBytes;
  limits.max_fields = kStreamFields;
  limits.buffer_bytes = std::min(limits.buffer_bytes, kStreamBufferBytes);
  std::string stream;
  while (!bytes.empty() && stream.size() < kStreamBytes) stream.append(bytes);
  stream.resize(std::min(stream.size(), kStreamBytes));
  const CsvModelLimits model_limits{limits.buffer_bytes, kStreamRecordBytes, kStreamFields};
  const ModelInput input = ReadModelInput(stream, model_limits, '\0', LooksRight);
  MeteredSource source(bytes, kStreamBytes, setup.read_size);
  RowCountingSink out;
  batch::DiscardSink err;
  const batch::BatchResult result = batch::RunBatch({source, std::string(kInputName), limits}, out, err);
  LeaveToComputationWord();
  const std::size_t records = input.records.size();
  // Rows are counted by their line ends, which UTF-16 output hides among other bytes.
  if (!input.utf16 && !result.stopped) {
    REQUIRE(out.Rows() == records,
            std::to_string(out.Rows()) + " rows out of a long stream of " + std::to_string(records) + " records");
  }
  const std::size_t growth = PeakLiveBytes() - source.Baseline();
  REQUIRE(growth <= kWorkingSetBound, "memory grew by " + std::to_string(growth) + " bytes on a long stream");
  // Wrong column names stop the batch at the first row; an empty stream has no second half.
  // The closing work (the last flush, a UTF-16 output's conversion, the summary) comes
  // once, after the input: the bound above holds it.
  if (result.stopped || bytes.empty()) return;
  REQUIRE(source.EndPeak() <= source.HalfwayPeak() + kTransientSlack,
          "memory grew by " + std::to_string(source.EndPeak() - source.HalfwayPeak()) +
              " bytes in the second half of a long stream");
}

}  // namespace
}  // namespace tsubasami::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tsubasami::fuzz::CountDomainReports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tsubasami::fuzz;
  if (size == 0) return 0;
  const Setup setup = SetupFrom(data[0]);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  CheckBatch(setup, bytes);
  if (setup.check_memory) CheckMemory(setup, bytes);
  return 0;
}
