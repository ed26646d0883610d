// The batch loop on fuzzed input: one output row per input record, each row's fields
// given back as read with the calculation's outcome, the exact reports on the error
// stream, and memory bounded however long the input runs.
//
// Input: one selector byte (bits 0-1: reader buffer size, 2-3: record byte limit,
// 4: field limit, 5-6: bytes per read, 7: also run the memory check), then the bytes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/exceptions.h"
#include "calc/fpu.h"
#include "calc/parse_float_text.h"
#include "calc/run_calculation.h"
#include "calc/x87_math.h"
#include "cli/batch.h"
#include "cli/byte_stream.h"
#include "fuzz/allocation_meter.h"
#include "fuzz/csv_model.h"
#include "fuzz/domain_report_counter.h"
#include "fuzz/fpu_probe.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/height_text_shape.h"

namespace tsubasami::fuzz {
namespace {

using cli::CsvReaderLimits;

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
// takes a reading of the meter at the first read and halfway.
class MeteredSource final : public cli::ByteSource {
 public:
  MeteredSource(std::string_view bytes, std::size_t total, std::size_t read_size)
      : bytes_(bytes), total_(bytes.empty() ? 0 : total), read_size_(read_size) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    if (served_ == 0) ResetPeakLiveBytes(), baseline_ = LiveBytes();
    if (served_ >= total_ / 2 && halfway_peak_ == 0) halfway_peak_ = PeakLiveBytes();
    const std::size_t count = std::min({capacity, read_size_, total_ - served_});
    for (std::size_t i = 0; i < count; ++i) buffer[i] = bytes_[(served_ + i) % bytes_.size()];
    served_ += count;
    return count;
  }
  std::size_t Baseline() const { return baseline_; }
  std::size_t HalfwayPeak() const { return halfway_peak_; }

 private:
  std::string_view bytes_;
  std::size_t total_;
  std::size_t read_size_;
  std::size_t served_ = 0;
  std::size_t baseline_ = 0;
  std::size_t halfway_peak_ = 0;
};

struct ExpectedBatch {
  std::vector<std::vector<std::string>> rows;  // as the output should read back
  std::size_t data_rows = 0;
  std::string err;
};

bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

bool IsColumnNames(const ModelRecord& record) {
  if (record.AnyProblem()) return false;
  return std::none_of(record.fields.begin(), record.fields.end(), [](const std::string& field) {
    return !HoldsNul(field) && ParseFloatText(field).has_value();
  });
}

void Report(ExpectedBatch& batch, std::size_t line, std::string_view text) {
  batch.err += std::string(kInputName) + ":" + std::to_string(line) + ": " + std::string(text) + "\n";
}

// The outcome name and answer of a row of six values, reports added to `batch`.
std::vector<std::string> Calculate(const ModelRecord& record, ExpectedBatch& batch) {
  const std::vector<std::string>& f = record.fields;
  if (std::any_of(f.begin(), f.end(), [](const std::string& field) { return HoldsNul(field); })) {
    return {"bad-input", ""};
  }
  g_domain_reports = 0;
  TCalcReply reply;
  bool overflow = false;
  try {
    reply = RunCalculation({f[0], f[1], f[2], f[3], f[4], f[5]});
  } catch (const EOverflow&) {
    overflow = true;
  }
  LeaveToComputationWord();
  for (int i = 0; i < g_domain_reports; ++i) Report(batch, record.first_line, "sqrt: DOMAIN error");
  if (overflow) return {"overflow", ""};
  switch (reply.outcome) {
    case coResult:
      return {"ok", reply.text};
    case coBadInput:
      return {"bad-input", ""};
    case coZeroElevation:
      return {"zero-elevation", ""};
    case coNoSolution:
      return {"no-solution", ""};
  }
  return {};
}

std::vector<std::string> OutcomeOf(const ModelRecord& record, ExpectedBatch& batch) {
  if (record.text_after_quote) Report(batch, record.first_line, "text after a closing quote");
  if (record.unclosed_quote)
    Report(batch, record.first_line, "quoted field not closed at the end of the input");
  if (record.too_long) Report(batch, record.first_line, "row too long; its fields are left out");
  if (record.AnyProblem() || record.fields.size() != 6) return {"bad-row", ""};
  return Calculate(record, batch);
}

ExpectedBatch Expect(const std::vector<ModelRecord>& records) {
  ExpectedBatch batch;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ModelRecord& record = records[i];
    std::vector<std::string> row = record.too_long ? std::vector<std::string>{""} : record.fields;
    const bool names = i == 0 && IsColumnNames(record);
    const std::vector<std::string> outcome =
        names ? std::vector<std::string>{"outcome", "answer"} : OutcomeOf(record, batch);
    row.insert(row.end(), outcome.begin(), outcome.end());
    batch.rows.push_back(std::move(row));
    batch.data_rows += names ? 0 : 1;
  }
  return batch;
}

std::string RowText(const std::vector<std::string>& row) {
  std::string text;
  for (const std::string& field : row) text += "[" + field.substr(0, 40) + "]";
  return text;
}

void CheckRows(const std::vector<std::vector<std::string>>& rows, const ExpectedBatch& expected) {
  REQUIRE(rows.size() == expected.rows.size(), std::to_string(rows.size()) + " rows out for " +
                                                   std::to_string(expected.rows.size()) + " records in");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    REQUIRE(rows[i] == expected.rows[i],
            "row " + std::to_string(i) + ": " + RowText(rows[i]) + ", expected " + RowText(expected.rows[i]));
    const std::string& answer = rows[i].back();
    REQUIRE(answer.empty() || i == 0 || HeightTextShapeProblem(answer).empty(), "answer " + answer);
  }
}

void CheckBatch(const Setup& setup, std::string_view bytes) {
  const CsvModelLimits limits{setup.limits.buffer_bytes, setup.limits.max_record_bytes,
                              setup.limits.max_fields};
  const ExpectedBatch expected = Expect(ReadModelRecords(bytes, limits));
  MeteredSource source(bytes, bytes.size(), setup.read_size);
  cli::StringSink out;
  cli::StringSink err;
  EnterControlWord(kComputationControlWord);
  const std::size_t data_rows = cli::RunBatch({source, std::string(kInputName), setup.limits}, out, err);
  const FpuState after = ReadFpuState();
  LeaveToComputationWord();
  REQUIRE(after.control_word == kComputationControlWord && (after.flags & kFaultFlags) == 0,
          DescribeFpuState(after));
  REQUIRE(data_rows == expected.data_rows, "RunBatch counted " + std::to_string(data_rows) + " rows");
  std::string problem;
  const std::vector<std::vector<std::string>> rows = ReadStrictOutput(out.Text(), problem);
  REQUIRE(problem.empty(), "output: " + problem);
  CheckRows(rows, expected);
  REQUIRE(err.Text() == expected.err, "error stream:\n" + err.Text() + "expected:\n" + expected.err);
}

// Counts the rows of the output as it streams past, keeping none of it.
class RowCountingSink final : public cli::ByteSink {
 public:
  void Write(std::string_view bytes) override {
    for (const char c : bytes) {
      if (c == '"') quoted_ = !quoted_;
      if (c == '\n' && !quoted_) ++rows_;
    }
  }
  std::size_t Rows() const { return rows_; }

 private:
  bool quoted_ = false;
  std::size_t rows_ = 0;
};

constexpr std::size_t kStreamBytes = std::size_t{16} << 10;
constexpr std::size_t kStreamRecordBytes = 512;
constexpr std::size_t kStreamFields = 16;
// The delimiter is chosen from the first buffer's worth; the check of the second half
// needs most of the stream read after that.
constexpr std::size_t kStreamBufferBytes = 2048;
// The current record with its field table, twice over for growth, and small change.
constexpr std::size_t kWorkingSetBound = 2 * kStreamRecordBytes + 48 * kStreamFields + 4096;
constexpr std::size_t kTransientSlack = 512;

void CheckMemory(const Setup& setup, std::string_view bytes) {
  CsvReaderLimits limits = setup.limits;
  limits.max_record_bytes = kStreamRecordBytes;
  limits.max_fields = kStreamFields;
  limits.buffer_bytes = std::min(limits.buffer_bytes, kStreamBufferBytes);
  std::string stream;
  while (!bytes.empty() && stream.size() < kStreamBytes) stream.append(bytes);
  stream.resize(std::min(stream.size(), kStreamBytes));
  const std::size_t records =
      ReadModelRecords(stream, {limits.buffer_bytes, kStreamRecordBytes, kStreamFields}).size();
  MeteredSource source(bytes, kStreamBytes, setup.read_size);
  RowCountingSink out;
  cli::DiscardSink err;
  cli::RunBatch({source, std::string(kInputName), limits}, out, err);
  LeaveToComputationWord();
  REQUIRE(out.Rows() == records, std::to_string(out.Rows()) + " rows out of a long stream of " +
                                     std::to_string(records) + " records");
  const std::size_t growth = PeakLiveBytes() - source.Baseline();
  REQUIRE(growth <= kWorkingSetBound, "memory grew by " + std::to_string(growth) + " bytes on a long stream");
  REQUIRE(PeakLiveBytes() <= source.HalfwayPeak() + kTransientSlack,
          "memory grew by " + std::to_string(PeakLiveBytes() - source.HalfwayPeak()) +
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
