// The batch loop on fuzzed input: one output row per input record in the input's own
// dialect and encoding, each row's fields given back (by position or by column name)
// with the calculation's outcome and a note where it is not ok, the exact reports and
// summary on the error stream, and memory bounded however long the input runs. Run
// again with the measurement check, the batch gives the same rows, reports and summary,
// each row with seven more fields: a verdict and well-formed figures after an answer,
// nothing after any other outcome.
//
// Input: one selector byte (bits 0-1: reader buffer size, 2-3: record byte limit,
// 4: field limit, 5-6: bytes per read, 7: run the memory check instead), then the bytes.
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

bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

bool ConvertsAsNumber(const std::string& text) { return !HoldsNul(text) && ParseFloatText(text).has_value(); }

// What a line is to the table's layout (csv_model.h's LineJudge), by the batch's names.
int JudgeLine(const std::vector<std::string>& fields) {
  const batch::FirstRowReading reading = batch::ReadFirstRow(fields);
  if (reading.kind == batch::FirstRowReading::Kind::kColumnNames) return 0;
  if (fields.size() >= 6 && std::all_of(fields.begin(), fields.begin() + 6, ConvertsAsNumber)) return 1;
  return reading.kind == batch::FirstRowReading::Kind::kBadColumnNames ? 2 : 3;
}

constexpr const char* kOutcomes[] = {"ok", "bad-input", "zero-elevation", "no-solution", "overflow", "bad-row"};
constexpr std::string_view kCheckNames[] = {
    "station1_height", "station2_height", "closure_percent",      "verdict",   "foot_x",
    "foot_y",          "height_error_m",  "height_error_percent", "check_note"};
constexpr std::size_t kCheckColumns = std::size(kCheckNames);
constexpr std::string_view kVerdictNames[] = {"closed", "open", "weak-geometry", "behind-station", "no-check"};

bool IsOutcome(std::string_view name) {
  return std::find(std::begin(kOutcomes), std::end(kOutcomes), name) != std::end(kOutcomes);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "-12.3": digits, a point and one decimal, a minus sign allowed.
bool IsFigure(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return text.size() >= 3 && text[text.size() - 2] == '.' && std::all_of(text.begin(), text.end() - 2, IsDigit) &&
         IsDigit(text.back());
}

std::string RowText(const std::vector<std::string>& row) {
  std::string text;
  for (const std::string& field : row) text += "[" + field.substr(0, 40) + "]";
  return text;
}

// The check's nine columns of a row with `outcome`: figures, a verdict, a note on all but closed.
std::string CheckProblem(const std::vector<std::string>& check, std::string_view outcome) {
  if (outcome == "outcome")
    return std::equal(check.begin(), check.end(), std::begin(kCheckNames)) ? "" : "check column names";
  if (outcome != "ok")
    return std::all_of(check.begin(), check.end(), [](const std::string& f) { return f.empty(); })
               ? ""
               : "check figures without an answer";
  if (std::find(std::begin(kVerdictNames), std::end(kVerdictNames), check[3]) == std::end(kVerdictNames))
    return "verdict " + check[3];
  for (const std::size_t figure : {0u, 1u, 2u, 4u, 5u, 6u, 7u}) {
    if (!check[figure].empty() && !IsFigure(check[figure])) return "figure " + check[figure];
  }
  const bool closed = check[3] == "closed";
  if ((check[3] == "closed" || check[3] == "open") == check[2].empty()) return "closure with " + check[3];
  if (!closed && !check[6].empty()) return "a band where the stations do not agree";
  return closed == check[8].empty() ? "" : "check note with " + check[3];
}

// What one run of the batch gave.
struct Run {
  batch::BatchResult result;
  std::string out;
  std::string err;
};

Run RunOnce(const Setup& setup, std::string_view bytes, std::optional<double> check) {
  MeteredSource source(bytes, bytes.size(), setup.read_size);
  batch::StringSink out;
  batch::StringSink err;
  EnterControlWord(kComputationControlWord);
  Run run{batch::RunBatch({source, std::string(kInputName), setup.limits, '\0', check}, out, err), out.Text(),
          err.Text()};
  const FpuSnapshot after = TakeFpuSnapshot();
  LeaveToComputationWord();
  REQUIRE(after.control_word == kComputationControlWord && (after.exception_flags & kFaultFlags) == 0,
          DescribeFpuSnapshot(after));
  return run;
}

// The output as text in the batch's own terms: its mark checked and removed, UTF-16
// decoded. A file without a mark may come back with UTF-8's.
std::string OutputText(const std::string& output, const ModelInput& input) {
  if (input.mark.empty()) return output.starts_with("\xEF\xBB\xBF") ? output.substr(3) : output;
  if (input.records.empty() && output.empty()) return output;
  REQUIRE(output.starts_with(input.mark), "output does not start with the input's byte order mark");
  const std::string_view rest = std::string_view(output).substr(input.mark.size());
  return input.utf16 ? DecodeUtf16(rest, input.little_endian) : std::string(rest);
}

// Whether the model's reading of the input can be held against the output field by
// field: UTF-16 the batch mends, and bytes beyond ASCII that are no UTF-8 (which it
// judges and may convert), cannot.
bool FieldsComparable(std::string_view bytes, const ModelInput& input) {
  if (input.utf16) return !input.damaged;
  if (!input.mark.empty()) bytes.remove_prefix(input.mark.size());
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether the batch may take a file without a mark for UTF-16 by its zero bytes.
bool MayBeUnmarkedUtf16(std::string_view bytes, const ModelInput& input) {
  if (!input.mark.empty()) return false;
  const std::string_view start = bytes.substr(0, 4096);
  std::size_t zeros[2] = {0, 0};
  for (std::size_t at = 0; at < start.size(); ++at) zeros[at % 2] += start[at] == '\0' ? 1U : 0U;
  const std::size_t pairs = start.size() / 2;
  return pairs >= 2 && (zeros[0] * 3 >= pairs * 2 || zeros[1] * 3 >= pairs * 2);
}

// Every input line comes back in its place: as it stands, or as a row of its fields
// (or of empty ones, over the limits) with the batch's columns after them.
void CheckLines(const ModelInput& input, const std::vector<std::vector<std::string>>& rows, const Run& run,
                bool comparable, std::size_t added) {
  REQUIRE(rows.size() == input.records.size(),
          std::to_string(rows.size()) + " lines out for " + std::to_string(input.records.size()) + " in");
  std::size_t answered = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ModelRecord& record = input.records[i];
    if (comparable && !record.AnyProblem() && rows[i] == record.fields) continue;  // passed through
    if (!comparable && (rows[i].size() < added + 1 || !IsOutcome(rows[i][rows[i].size() - added]))) continue;
    REQUIRE(rows[i].size() > added, "line " + std::to_string(i) + ": " + RowText(rows[i]));
    const std::string& outcome = rows[i][rows[i].size() - added];
    if (outcome == "outcome") continue;  // the header
    REQUIRE(IsOutcome(outcome), "line " + std::to_string(i) + ": outcome " + outcome);
    ++answered;
    const std::string& answer = rows[i][rows[i].size() - added + 1];
    const std::string& note = rows[i][rows[i].size() - added + 2];
    REQUIRE((outcome == "ok") == !answer.empty() && (outcome == "ok") == note.empty(),
            "line " + std::to_string(i) + ": " + RowText(rows[i]));
    REQUIRE(answer.empty() || HeightTextShapeProblem(answer).empty(), "answer " + answer);
    if (!comparable || record.AnyProblem()) continue;
    const std::size_t prefix = std::min(record.fields.size(), rows[i].size() - added);
    REQUIRE(
        std::equal(rows[i].begin(), rows[i].begin() + static_cast<std::ptrdiff_t>(prefix), record.fields.begin()),
        "line " + std::to_string(i) + ": " + RowText(rows[i]) + " for " + RowText(record.fields));
  }
  REQUIRE(answered == run.result.tally.Rows(), "RunBatch counted " + std::to_string(run.result.tally.Rows()) +
                                                   " rows, the output has " + std::to_string(answered));
  if (comparable)
    REQUIRE(answered + run.result.tally.PassedLines() + 1 >= rows.size(),
            "lines neither answered nor passed through");
}

void CheckChecked(const std::vector<std::vector<std::string>>& plain,
                  const std::vector<std::vector<std::string>>& checked) {
  REQUIRE(plain.size() == checked.size(), "with the check: a different number of lines");
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (checked[i] == plain[i]) continue;
    REQUIRE(checked[i].size() == plain[i].size() + kCheckColumns && plain[i].size() >= 3,
            "with the check, line " + std::to_string(i) + ": " + RowText(checked[i]));
    REQUIRE(
        std::equal(plain[i].begin(), plain[i].end(), checked[i].begin()),
        "with the check, line " + std::to_string(i) + ": " + RowText(checked[i]) + " for " + RowText(plain[i]));
    const std::vector<std::string> check(checked[i].end() - static_cast<std::ptrdiff_t>(kCheckColumns),
                                         checked[i].end());
    const std::string problem = CheckProblem(check, plain[i][plain[i].size() - 3]);
    REQUIRE(problem.empty(), "line " + std::to_string(i) + ": " + problem + " in " + RowText(checked[i]));
  }
}

std::vector<std::vector<std::string>> RowsOf(const Run& run, const ModelInput& input) {
  const std::string text = OutputText(run.out, input);
  return ReadOutput(text, input.delimiter);
}

void CheckBatch(const Setup& setup, std::string_view bytes) {
  const CsvModelLimits limits{setup.limits.buffer_bytes, setup.limits.max_record_bytes, setup.limits.max_fields};
  const ModelInput input = ReadModelInput(bytes, limits, '\0', JudgeLine);
  const Run plain = RunOnce(setup, bytes, std::nullopt);
  REQUIRE(plain.err.ends_with("\n"), "the error stream does not end a line");
  if (plain.result.stopped) {
    REQUIRE(plain.out.empty(), "output after the batch stopped");
    return;
  }
  REQUIRE(plain.err.find(std::string("\n") + std::string(kInputName) + ": ") != std::string::npos ||
              plain.err.starts_with(std::string(kInputName) + ": "),
          "no summary:\n" + plain.err);
  // UTF-16 the batch mends (or finds to be UTF-8 after all), a file it may take for
  // UTF-16 without a mark, and bytes beyond ASCII that it judges and may convert are
  // read in ways the model does not follow: for them, the runs must not fail, nor the
  // check change what was read.
  const bool comparable = FieldsComparable(bytes, input) && !MayBeUnmarkedUtf16(bytes, input);
  const auto rows = comparable ? RowsOf(plain, input) : std::vector<std::vector<std::string>>();
  if (comparable) CheckLines(input, rows, plain, true, 3);
  const Run checked = RunOnce(setup, bytes, kDefaultReadingErrorDegrees);
  REQUIRE(
      checked.result.stopped == plain.result.stopped && checked.result.tally.Rows() == plain.result.tally.Rows(),
      "the check changed what was read");
  if (comparable) CheckChecked(rows, RowsOf(checked, input));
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

constexpr std::size_t kStreamBytes = std::size_t{32} << 10;
constexpr std::size_t kStreamRecordBytes = 512;
constexpr std::size_t kStreamFields = 16;
constexpr std::size_t kStreamBufferBytes = 2048;
constexpr std::size_t kStreamLookAhead = 1024;
// Fixed buffers (the output's and the error stream's, the decoder's for UTF-16, two
// readers'), the start kept to tell the dialect, the current record with its field
// table twice over for growth, and small change.
constexpr std::size_t kFixedBuffers = 2 * (std::size_t{1} << 16) + 4096 + 2 * kStreamBufferBytes;
constexpr std::size_t kWorkingSetBound = kFixedBuffers + 2 * (kStreamRecordBytes + kStreamBufferBytes) +
                                         3 * kStreamRecordBytes + 48 * kStreamFields + 8192 +
                                         // the look-ahead, the held output, the judge's and the decoder's chunks
                                         4 * kStreamLookAhead + 5 * 4096 + 4 * kStreamBufferBytes;
constexpr std::size_t kTransientSlack = 512;

void CheckMemory(const Setup& setup, std::string_view bytes) {
  CsvReaderLimits limits = setup.limits;
  limits.max_record_bytes = kStreamRecordBytes;
  limits.max_fields = kStreamFields;
  limits.buffer_bytes = std::min(limits.buffer_bytes, kStreamBufferBytes);
  // The look-ahead that judges the encoding and the output held while it is open are
  // bounded: small here, so that they are filled in the stream's first half.
  limits.look_ahead_bytes = kStreamLookAhead;
  limits.hold_bytes = kStreamLookAhead;
  MeteredSource source(bytes, kStreamBytes, setup.read_size);
  RowCountingSink out;
  batch::DiscardSink err;
  const batch::BatchResult result = batch::RunBatch({source, std::string(kInputName), limits}, out, err);
  LeaveToComputationWord();
  const std::size_t growth = PeakLiveBytes() - source.Baseline();
  REQUIRE(growth <= kWorkingSetBound, "memory grew by " + std::to_string(growth) + " bytes on a long stream");
  // Wrong column names stop the batch at the first row; an empty stream has no second half.
  // The closing work (the last flush, a UTF-16 output's conversion, the summary) comes
  // once, after the input: the bound above holds it.
  if (result.stopped || bytes.empty()) return;
  REQUIRE(source.EndPeak() <= source.HalfwayPeak() + kTransientSlack,
          "memory grew by " + std::to_string(source.EndPeak() - source.HalfwayPeak()) +
              " bytes in the second half of a long stream");
  // The model reads the stream after the batch, its memory outside what was measured.
  std::string stream;
  while (stream.size() < kStreamBytes) stream.append(bytes);
  stream.resize(kStreamBytes);
  const CsvModelLimits model_limits{limits.buffer_bytes, kStreamRecordBytes, kStreamFields};
  const ModelInput input = ReadModelInput(stream, model_limits, '\0', JudgeLine);
  const std::size_t records = input.records.size();
  // Rows are counted by their line ends, which UTF-16 output hides among other bytes.
  // (and bytes beyond ASCII, which the batch judges and may convert, the model does not follow)
  if (!input.utf16 && FieldsComparable(stream, input) && !MayBeUnmarkedUtf16(stream, input)) {
    REQUIRE(out.Rows() == records,
            std::to_string(out.Rows()) + " rows out of a long stream of " + std::to_string(records) + " records");
  }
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
  // One property set an input, so that each input runs fast: the memory check on a long
  // stream (for one in eight of the inputs that ask for it: it reads thirty-two kilobytes),
  // or the rows with and without the measurement check.
  if (setup.check_memory && size % 8 == 0) {
    CheckMemory(setup, bytes);
  } else {
    CheckBatch(setup, bytes);
  }
  return 0;
}
