/*
 * Copies CSV records to an output with an outcome and an answer added to each. RunBatch builds a
 * BatchRun, whose loop pulls records from a CsvReader, passes a first row without numbers through
 * as column names, and calculates the rows that have a sound layout and six fields. Rows go
 * through one buffered writer and messages through another, and both are flushed once the input
 * has ended. The current line number is kept as a member so that a math error raised inside a
 * calculation can be reported against its row.
 */
#include "cli/batch.h"

#include <span>
#include <string>
#include <string_view>

#include "cli/buffered_writer.h"
#include "cli/csv_writer.h"
#include "cli/math_error_report.h"
#include "cli/row_calculation.h"

namespace tsubasami::cli {
namespace {

constexpr std::size_t kValuesPerRow = 6;
constexpr std::string_view kBadRowOutcome = "bad-row";

// One convertible field is enough to make the row data: "L1,100,45" is not a row of names because
// of "100".
bool IsColumnNames(const CsvRecord& record) {
  if (record.problems.Any() || record.fields.empty()) return false;
  for (const std::string_view field : record.fields) {
    if (ConvertsAsNumber(field)) return false;
  }
  return true;
}

// Indexes without checking, so the caller must have made sure of six fields.
TCalcTexts TextsOf(std::span<const std::string_view> fields) {
  return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
}

class BatchRun {
 public:
  BatchRun(const BatchInput& input, ByteSink& out, ByteSink& err)
      : input_(input), out_buffer_(out), err_buffer_(err, 4096), rows_(out_buffer_) {}

  std::size_t Run();

 private:
  void WriteColumnNames(const CsvRecord& record);
  void WriteRow(const CsvRecord& record);
  void WriteOutcome(std::string_view outcome, std::string_view answer);
  void ReportProblems(const CsvRecord& record);
  void Report(std::size_t line, std::string_view text);
  void ReportQuietly(std::string_view text);

  const BatchInput& input_;
  BufferedWriter out_buffer_;
  BufferedWriter err_buffer_;
  // Declared after out_buffer_, which its constructor takes.
  CsvRowWriter rows_;
  // Start line of the record being handled; ReportQuietly reads it, so Run sets it before the row
  // is calculated.
  std::size_t current_line_ = 0;
};

std::size_t BatchRun::Run() {
  const ScopedMathErrorReporter reporter([this](const std::string& text) { ReportQuietly(text); });
  CsvReader reader(input_.source, input_.limits);
  CsvRecord record;
  std::size_t data_rows = 0;
  // The step clause also runs after `continue`, so only the very first record can be taken for
  // column names.
  for (bool first = true; reader.Next(record); first = false) {
    current_line_ = record.first_line;
    if (first && IsColumnNames(record)) {
      WriteColumnNames(record);
      continue;
    }
    WriteRow(record);
    ++data_rows;
  }
  out_buffer_.Flush();
  err_buffer_.Flush();
  return data_rows;
}

void BatchRun::WriteColumnNames(const CsvRecord& record) {
  for (const std::string_view field : record.fields) rows_.Field(field);
  WriteOutcome("outcome", "answer");
}

void BatchRun::WriteRow(const CsvRecord& record) {
  // The reader has already dropped the fields of such a record, so this one stands in for them and
  // the row becomes ",bad-row,".
  if (record.problems.too_long) rows_.Field("");
  for (const std::string_view field : record.fields) rows_.Field(field);
  if (record.problems.Any()) {
    ReportProblems(record);
    WriteOutcome(kBadRowOutcome, "");
    return;
  }
  // A wrong count shows only in the outcome; nothing goes to the error output for it.
  if (record.fields.size() != kValuesPerRow) {
    WriteOutcome(kBadRowOutcome, "");
    return;
  }
  const RowResult result = CalculateRow(TextsOf(record.fields));
  const bool answered = result.outcome == RowOutcome::kOk;
  WriteOutcome(OutcomeName(result.outcome), answered ? std::string_view(result.text) : "");
}

void BatchRun::WriteOutcome(std::string_view outcome, std::string_view answer) {
  rows_.Field(outcome);
  rows_.Field(answer);
  rows_.EndRow();
}

// One record can have several problems and gets a line for each, numbered by where the record
// starts even if the trouble is further down.
void BatchRun::ReportProblems(const CsvRecord& record) {
  const RecordProblems& problems = record.problems;
  if (problems.text_after_quote) Report(record.first_line, "text after a closing quote");
  if (problems.unclosed_quote) Report(record.first_line, "quoted field not closed at the end of the input");
  if (problems.too_long) Report(record.first_line, "row too long; its fields are left out");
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

std::size_t RunBatch(const BatchInput& input, ByteSink& out, ByteSink& err) {
  BatchRun run(input, out, err);
  return run.Run();
}

}  // namespace tsubasami::cli
