#include "batch/batch.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_row_writer.h"
#include "batch/check_note.h"
#include "batch/column_names.h"
#include "batch/encoding/text_encoding.h"
#include "batch/input_pipeline.h"
#include "batch/io/buffered_writer.h"
#include "batch/io/flushing_source.h"
#include "batch/messages/messages.h"
#include "batch/messages/shown_text.h"
#include "batch/platform/interruption.h"
#include "batch/row_calculation.h"
#include "batch/row_note.h"
#include "batch/workbook/workbook_error.h"
#include "calc/fpu.h"
#include "calc/measurement_check.h"
#include "calc/outcome.h"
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

bool IsSpaces(std::string_view field) { return field.find_first_not_of(" \t") == std::string_view::npos; }

// Nothing but separators and spaces: a line spreadsheets leave, not a row.
bool IsBlank(const CsvRecord& record) {
  const bool starts_with_text = !record.fields.empty() && !record.fields[0].empty() &&
                                record.fields[0][0] != ' ' && record.fields[0][0] != '\t';
  if (starts_with_text) return false;  // the rows of a table, at once
  return !record.comment && !record.quoted && !record.problems.Any() &&
         std::all_of(record.fields.begin(), record.fields.end(), IsSpaces);
}

std::string DamageText(EncodingDamage::Kind kind) {
  switch (kind) {
    case EncodingDamage::Kind::kBrokenUnit: return Tr("broken UTF-16 (a lone surrogate), shown as U+FFFD");
    case EncodingDamage::Kind::kOutOfStep:
      return Tr("broken UTF-16: a byte too many or too few on this line; the lines after it are read as they are");
    case EncodingDamage::Kind::kBrokenAtEnd: return Tr("broken UTF-16 at the end of the input, left out");
    case EncodingDamage::Kind::kUtf8AfterUtf16Mark: break;
  }
  return Tr("the file starts with a UTF-16 byte order mark but holds UTF-8; read as UTF-8");
}

class BatchRun {
 public:
  BatchRun(const BatchInput& input, ByteSink& out, ByteSink& err);
  BatchResult Run();

 private:
  bool Open();
  bool StopsBeforeTheTable();
  void ReadRecords();
  void TakeRecord(std::size_t index, CsvRecord& record);
  void WriteHeader(const CsvRecord& record);
  void PassThrough(const CsvRecord& record);
  bool AnswerCommentRow(const CsvRecord& comment);
  void DropOwnColumns(CsvRecord& record) const;
  void AnswerRecord(const CsvRecord& record);
  std::optional<std::string> FitProblem(std::span<const std::string_view> fields) const;
  void WriteBadRow(const CsvRecord& record, std::string note);
  void WriteAnswer(const CsvRecord& record, const RowVerdict& verdict);
  void CheckRow(const TextConversion& conversion, RowVerdict& verdict);
  void ReportDamage(std::size_t up_to_line);
  void Finish();
  void Report(std::size_t line, std::string_view text);
  void ReportQuietly(std::string_view text);
  void Flush();

  const BatchInput& input_;
  const std::string shown_name_;
  // One set-up of the unit for every row; the flags the rows raise are cleared once, at
  // the end, so the caller finds none pending.
  const ScopedControlWord flags_cleared_at_the_end_{kComputationControlWord};
  const ComputationScope computation_;
  FlushingSource flushing_;
  EncodingPlan plan_;
  EncodingSink encoded_out_;
  BufferedWriter out_buffer_;
  BufferedWriter err_buffer_;
  std::unique_ptr<InputPipeline> pipeline_;
  std::unique_ptr<BatchRowWriter> rows_;
  std::deque<EncodingDamage>* damage_ = nullptr;  // the pipeline's, looked up once
  const TableLayout* layout_ = nullptr;
  ColumnMap map_;
  bool named_columns_ = false;
  std::size_t current_line_ = 0;
  BatchResult result_;
};

BatchRun::BatchRun(const BatchInput& input, ByteSink& out, ByteSink& err)
    : input_(input),
      shown_name_(ShownText(input.name, kShownWhole)),
      flushing_(input.source),
      plan_(input.options.encodings),
      encoded_out_(out, plan_, input.limits.hold_bytes),
      out_buffer_(encoded_out_),
      err_buffer_(err, kErrorBufferBytes) {
  flushing_.BeforeWaiting([this] { Flush(); });
}

BatchResult BatchRun::Run() {
  const ScopedMathErrorReporter reporter([this](const std::string& text) { ReportQuietly(text); });
  try {
    if (Open()) ReadRecords();
  } catch (const Interrupted& interruption) {
    result_.interrupted_by = interruption.Signal();
  } catch (const WorkbookError& error) {
    // A sheet broken after its first rows: what was read stands, and the batch says why it ends.
    err_buffer_.Append(shown_name_ + ": " + error.what() + "\n");
    result_.broken = true;
  }
  if (!result_.stopped) Finish();
  err_buffer_.Flush();
  return std::move(result_);
}

// Builds the input's layers; false when the batch stops before the table.
bool BatchRun::Open() {
  pipeline_ = std::make_unique<InputPipeline>(flushing_, input_, plan_);
  if (!pipeline_->Refusal().empty()) {
    err_buffer_.Append(shown_name_ + ": " + pipeline_->Refusal() + "\n");
    result_.stopped = true;
    return false;
  }
  rows_ = std::make_unique<BatchRowWriter>(out_buffer_, pipeline_->Records().GetDialect(), pipeline_->Text(),
                                           plan_, input_.check_reading_error.has_value());
  return !StopsBeforeTheTable();
}

// A header that names some inputs but not all, or no table at all: said once, nothing written.
bool BatchRun::StopsBeforeTheTable() {
  const TableLayout& layout = pipeline_->Records().Layout();
  if (layout.kind == TableLayout::Kind::kBadHeader) {
    Report(layout.start_line, layout.header.problem);
  } else if (layout.kind == TableLayout::Kind::kNoTable) {
    err_buffer_.Append(shown_name_ + ": " +
                       Format(Tr("no line among the first {1} names the inputs L1 L2 θ1 θ2 φ1 φ2, and none holds "
                                 "six numbers: name the columns in a header line or with --columns"),
                              {std::to_string(kLayoutLines)}) +
                       "\n");
  } else {
    if (layout.kind == TableLayout::Kind::kRows) map_ = layout.header.map;
    return false;
  }
  result_.stopped = true;
  return true;
}

void BatchRun::ReadRecords() {
  RecordSource& records = pipeline_->Records();
  damage_ = pipeline_->Damage();
  layout_ = &records.Layout();
  CsvRecord record;
  for (std::size_t index = 0; records.Next(record); ++index) {
    current_line_ = record.first_line;
    if (damage_ != nullptr && !damage_->empty()) ReportDamage(record.last_line);
    TakeRecord(index, record);
    if (const int signal = CaughtInterruption()) throw Interrupted(signal);
  }
  ReportDamage(static_cast<std::size_t>(-1));
}

void BatchRun::TakeRecord(std::size_t index, CsvRecord& record) {
  const TableLayout& layout = *layout_;
  if (index < layout.start) return PassThrough(record);
  if (index == layout.start && layout.kind == TableLayout::Kind::kHeader) return WriteHeader(record);
  if (record.comment && AnswerCommentRow(record)) return;
  // A comment line over the limits lost its text: said like any line over them, not left empty.
  if (IsBlank(record) || (record.comment && !record.problems.Any())) return PassThrough(record);
  DropOwnColumns(record);
  AnswerRecord(record);
}

void BatchRun::Flush() {
  out_buffer_.Flush();
  encoded_out_.Release();
  err_buffer_.Flush();
}

void BatchRun::Finish() {
  out_buffer_.Flush();
  encoded_out_.Finish();
  err_buffer_.Append(result_.tally.Summary(shown_name_, result_.interrupted_by != 0) + "\n");
}

void BatchRun::WriteHeader(const CsvRecord& record) {
  map_ = pipeline_->Records().Layout().header.map;
  named_columns_ = true;
  std::vector<std::string_view> names(record.fields.begin(), record.fields.end());
  const ToolColumns tool = map_.tool_columns;
  names.erase(names.begin() + static_cast<std::ptrdiff_t>(std::min(tool.begin, names.size())),
              names.begin() + static_cast<std::ptrdiff_t>(std::min(tool.end, names.size())));
  rows_->WriteColumnNames(names);
}

void BatchRun::PassThrough(const CsvRecord& record) {
  result_.tally.CountPassedLine();
  rows_->WriteLine(record);
}

// A comment line that fits the table with numbers in its six input cells ("#1,100,…"
// under a "No." column) is a row after all: answered, and true.
bool BatchRun::AnswerCommentRow(const CsvRecord& comment) {
  if (comment.problems.Any() || comment.fields.empty()) return false;
  const char delimiter = pipeline_->Records().GetDialect().delimiter;
  MemorySource line(comment.fields[0]);
  CsvReaderLimits limits = input_.limits;
  limits.buffer_bytes = std::min<std::size_t>(limits.buffer_bytes, 4096);  // the line is all there
  CsvReader reader(line, std::string_view(&delimiter, 1), limits, false);
  CsvRecord record;
  if (!reader.Next(record) || record.problems.Any() || FitProblem(record.fields)) return false;
  std::vector<std::string> fields;
  for (const std::string_view field : record.fields) fields.push_back(pipeline_->Text().ToUtf8(field));
  if (!InputsAreNumbers(fields, map_)) return false;
  record.first_line = comment.first_line;
  record.last_line = comment.last_line;
  AnswerRecord(record);
  return true;
}

// The tool's own columns of an earlier run: in a header's place, or, without one, an
// outcome right after the six values.
void BatchRun::DropOwnColumns(CsvRecord& record) const {
  const ToolColumns tool = map_.tool_columns;
  auto& fields = record.fields;
  if (named_columns_ && tool.Any() && fields.size() > tool.begin) {
    fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(tool.begin),
                 fields.begin() + static_cast<std::ptrdiff_t>(std::min(tool.end, fields.size())));
    record.plain_delimiter = '\0';
  } else if (!named_columns_ && !map_.open_width && fields.size() > kInputCount &&
             fields.size() <= kInputCount + kAddedColumns.size() && IsOutcomeName(fields[kInputCount])) {
    fields.resize(kInputCount);
  }
}

void BatchRun::AnswerRecord(const CsvRecord& record) {
  if (record.problems.Any()) return WriteBadRow(record, LayoutNote(record.problems));
  const std::span<const std::string_view> fields = record.fields;
  if (std::optional<std::string> problem = FitProblem(fields)) return WriteBadRow(record, std::move(*problem));
  const auto& column = map_.column_of_input;
  const TCalcTexts texts{fields[column[0]], fields[column[1]], fields[column[2]],
                         fields[column[3]], fields[column[4]], fields[column[5]]};
  const RowResult result = CalculateRow(computation_, texts);
  if (result.outcome != Outcome::kOk)
    return WriteAnswer(record,
                       {OutcomeName(result.outcome), "", CalculationNote(texts, result, pipeline_->Text())});
  RowVerdict verdict{OutcomeName(Outcome::kOk), result.reply.text, {}};
  CheckRow(result.reply.conversion, verdict);
  WriteAnswer(record, std::move(verdict));
}

// The measurement check of a row with an answer, when the batch checks; it sees the
// values the answer came from and leaves the answer as it is.
void BatchRun::CheckRow(const TextConversion& conversion, RowVerdict& verdict) {
  if (!input_.check_reading_error) return;
  const double reading_error = *input_.check_reading_error;
  verdict.check = CheckMeasurement(conversion.values, reading_error);
  verdict.check_note = CheckNote(*verdict.check, conversion.values, reading_error);
  result_.tally.CountVerdict(verdict.check->verdict);
}

// Why a row's fields do not fit the columns, if they do not.
std::optional<std::string> BatchRun::FitProblem(std::span<const std::string_view> fields) const {
  const std::size_t needed = *std::max_element(map_.column_of_input.begin(), map_.column_of_input.end()) + 1;
  if (fields.size() < needed) return FieldCountNote(fields.size(), map_.open_width ? needed : map_.width);
  if (map_.open_width) return std::nullopt;
  if (const std::size_t in_use = FieldsInUse(fields); in_use > map_.width)
    return FieldCountNote(in_use, map_.width);
  return std::nullopt;
}

void BatchRun::WriteBadRow(const CsvRecord& record, std::string note) {
  Report(record.first_line, note);
  const std::size_t fields = record.fields.size();
  result_.tally.Count(kBadRowOutcome);
  const RowVerdict verdict{kBadRowOutcome, "", std::move(note)};
  // Without column names the row is written as read; a row over the limits keeps the
  // header's columns, empty.
  if (!named_columns_) return rows_->WriteRow(record, fields, fields == 0 ? kInputCount : 1, verdict);
  rows_->WriteRow(record, std::max(FieldsInUse(record.fields), std::min(map_.width, fields)), map_.width, verdict);
}

// Named columns are written as wide as the header: padding beyond it is dropped.
void BatchRun::WriteAnswer(const CsvRecord& record, const RowVerdict& verdict) {
  const std::size_t fields = record.fields.size();
  result_.tally.Count(verdict.outcome);
  if (!named_columns_ || map_.open_width) return rows_->WriteRow(record, fields, 0, verdict);
  rows_->WriteRow(record, std::min(fields, map_.width), map_.width, verdict);
}

// The encoding damage on the lines read so far, each named with its line.
void BatchRun::ReportDamage(std::size_t up_to_line) {
  while (damage_ != nullptr && !damage_->empty() && damage_->front().line <= up_to_line) {
    Report(damage_->front().line, DamageText(damage_->front().kind));
    damage_->pop_front();
  }
}

void BatchRun::Report(std::size_t line, std::string_view text) {
  err_buffer_.Append(shown_name_);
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
