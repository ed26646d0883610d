#include "batch/batch.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_row_writer.h"
#include "batch/column_names.h"
#include "batch/dialect.h"
#include "batch/encoding/file_text.h"
#include "batch/encoding/text_encoding.h"
#include "batch/io/buffered_writer.h"
#include "batch/io/flushing_source.h"
#include "batch/row_calculation.h"
#include "batch/row_note.h"
#include "calc/fpu.h"
#include "calc/measurement_check.h"
#include "calc/scoped_math_error_reporter.h"

namespace tsubasami::batch {
namespace {

constexpr std::size_t kErrorBufferBytes = 4096;

// The fields up to the last one that is not empty.
std::size_t FieldsInUse(std::span<const std::string_view> fields) {
  std::size_t count = fields.size();
  while (count > 0 && fields[count - 1].empty()) --count;
  return count;
}

class BatchRun {
 public:
  BatchRun(const BatchInput& input, ByteSink& out, ByteSink& err);
  BatchResult Run();

 private:
  bool ReadFirstRecord(const CsvRecord& record);
  void AnswerRecord(const CsvRecord& record);
  std::optional<std::string> FitProblem(std::span<const std::string_view> fields) const;
  void WriteBadRow(const CsvRecord& record, std::string note);
  void WriteAnswer(const CsvRecord& record, RowVerdict verdict);
  std::optional<TMeasurementCheck> CheckOf(const TextConversion& conversion) const;
  void Report(std::size_t line, std::string_view text);
  void ReportQuietly(std::string_view text);
  void Flush();

  const BatchInput& input_;
  // One set-up of the unit for every row; the flags the rows raise are cleared once, at
  // the end, so the caller finds none pending.
  const ScopedControlWord flags_cleared_at_the_end_{kComputationControlWord};
  const ComputationScope computation_;
  FlushingSource flushing_;
  DecodingSource decoded_;
  EncodingSink encoded_out_;
  BufferedWriter out_buffer_;
  BufferedWriter err_buffer_;
  DialectReader reader_;
  FileText text_;
  BatchRowWriter rows_;
  ColumnMap map_;
  bool named_columns_ = false;
  std::size_t current_line_ = 0;
  BatchResult result_;
};

BatchRun::BatchRun(const BatchInput& input, ByteSink& out, ByteSink& err)
    : input_(input),
      flushing_(input.source),
      decoded_(flushing_),
      encoded_out_(out, decoded_.Mark()),
      out_buffer_(encoded_out_),
      err_buffer_(err, kErrorBufferBytes),
      reader_(decoded_, input.delimiter, input.limits, decoded_.Mark() != ByteOrderMark::kNone),
      text_(!reader_.GetDialect().utf8),
      rows_(out_buffer_, reader_.GetDialect(), text_, input.check_reading_error.has_value()) {
  flushing_.BeforeWaiting([this] { Flush(); });
}

BatchResult BatchRun::Run() {
  const ScopedMathErrorReporter reporter([this](const std::string& text) { ReportQuietly(text); });
  CsvRecord record;
  for (bool first = true; reader_.Next(record); first = false) {
    current_line_ = record.first_line;
    if (first && ReadFirstRecord(record)) {
      if (result_.stopped) break;
      continue;
    }
    AnswerRecord(record);
  }
  if (!result_.stopped) {
    out_buffer_.Flush();
    encoded_out_.Finish();
    err_buffer_.Append(result_.tally.Summary(input_.name) + "\n");
  }
  err_buffer_.Flush();
  return std::move(result_);
}

void BatchRun::Flush() {
  out_buffer_.Flush();
  err_buffer_.Flush();
}

// True when the first record is column names, good or bad, rather than data.
bool BatchRun::ReadFirstRecord(const CsvRecord& record) {
  if (record.problems.Any()) return false;
  std::vector<std::string> names;
  for (const std::string_view field : record.fields) names.push_back(text_.ToUtf8(field));
  const FirstRowReading reading = ReadFirstRow(names);
  switch (reading.kind) {
    case FirstRowReading::Kind::kData: return false;
    case FirstRowReading::Kind::kBadColumnNames:
      Report(record.first_line, reading.problem);
      result_.stopped = true;
      return true;
    case FirstRowReading::Kind::kColumnNames: break;
  }
  map_ = reading.map;
  named_columns_ = true;
  rows_.WriteColumnNames(record.fields);
  return true;
}

void BatchRun::AnswerRecord(const CsvRecord& record) {
  if (record.problems.Any()) return WriteBadRow(record, LayoutNote(record.problems));
  const std::span<const std::string_view> fields = record.fields;
  if (std::optional<std::string> problem = FitProblem(fields)) return WriteBadRow(record, std::move(*problem));
  const auto& column = map_.column_of_input;
  const TCalcTexts texts{fields[column[0]], fields[column[1]], fields[column[2]],
                         fields[column[3]], fields[column[4]], fields[column[5]]};
  const RowResult result = CalculateRow(computation_, texts);
  if (result.outcome == Outcome::kOk)
    return WriteAnswer(record,
                       {OutcomeName(Outcome::kOk), result.reply.text, {}, CheckOf(result.reply.conversion)});
  WriteAnswer(record, {OutcomeName(result.outcome), "", CalculationNote(texts, result, text_)});
}

// The measurement check of a row with an answer, when the batch checks; it sees the
// values the answer came from and leaves the answer as it is.
std::optional<TMeasurementCheck> BatchRun::CheckOf(const TextConversion& conversion) const {
  if (!input_.check_reading_error) return std::nullopt;
  return CheckMeasurement(conversion.values, *input_.check_reading_error);
}

// Why a row's fields do not fit the columns, if they do not.
std::optional<std::string> BatchRun::FitProblem(std::span<const std::string_view> fields) const {
  const std::size_t needed = *std::max_element(map_.column_of_input.begin(), map_.column_of_input.end()) + 1;
  if (fields.size() < needed) return FieldCountNote(fields.size(), map_.width);
  if (const std::size_t in_use = FieldsInUse(fields); in_use > map_.width)
    return FieldCountNote(in_use, map_.width);
  return std::nullopt;
}

void BatchRun::WriteBadRow(const CsvRecord& record, std::string note) {
  Report(record.first_line, note);
  const std::size_t fields = record.fields.size();
  result_.tally.Count(kBadRowOutcome);
  const RowVerdict verdict{kBadRowOutcome, "", std::move(note)};
  // Without column names the row is written as read; a row over the limits keeps one empty field.
  if (!named_columns_) return rows_.WriteRow(record, fields, 1, verdict);
  rows_.WriteRow(record, std::max(FieldsInUse(record.fields), std::min(map_.width, fields)), map_.width, verdict);
}

// Named columns are written as wide as the column-name row: padding beyond it is dropped.
void BatchRun::WriteAnswer(const CsvRecord& record, RowVerdict verdict) {
  const std::size_t fields = record.fields.size();
  result_.tally.Count(verdict.outcome);
  if (!named_columns_) return rows_.WriteRow(record, fields, 0, verdict);
  rows_.WriteRow(record, std::min(fields, map_.width), map_.width, verdict);
}

void BatchRun::Report(std::size_t line, std::string_view text) {
  err_buffer_.Append(input_.name);
  err_buffer_.Append(':');
  err_buffer_.Append(std::to_string(line));
  err_buffer_.Append(": ");
  err_buffer_.Append(text);
  err_buffer_.Append('\n');
}

// For the domain error report, which must not throw.
void BatchRun::ReportQuietly(std::string_view text) {
  try {
    Report(current_line_, text);
  } catch (const IoError&) {
    // Standard error is gone; the row's outcome still says what happened.
  }
}

}  // namespace

BatchResult RunBatch(const BatchInput& input, ByteSink& out, ByteSink& err) {
  BatchRun run(input, out, err);
  return run.Run();
}

}  // namespace tsubasami::batch
