/*
 * Writes each output line of the batch: a row's own fields, padding, the outcome, answer and note,
 * then the check's columns if the writer was built with the check. The header and the rows draw on
 * the same list of added columns, but WriteCheck writes its fields by hand, so a change to that
 * list needs the same change there or the columns slip. Passed-through lines without quotes or
 * problems bypass the CSV writer and go straight to the shared buffer.
 */
#include "batch/batch_row_writer.h"

#include <cmath>

#include "batch/encoding/encoding_judge.h"
#include "present/figure_text.h"

namespace tsubasami::batch {
namespace {

using present::OneDecimal;

// The texts are literals, so the returned views stay valid. An input without a line end gets a
// line feed, so the rows written are still separated.
std::string_view LineEndText(LineEnd line_end) {
  switch (line_end) {
    case LineEnd::kCrLf: return "\r\n";
    case LineEnd::kCr: return "\r";
    case LineEnd::kLf:
    case LineEnd::kNone: break;
  }
  return "\n";
}

// A missing, infinite or NaN value becomes an empty field.
std::string Figure(std::optional<double> value) {
  return value && std::isfinite(*value) ? OneDecimal(*value) : std::string();
}

// The band in metres and in per cent of the height, where the stations agree.
std::optional<double> BandMetres(const TMeasurementCheck& check) {
  if (check.verdict != cvClosed || !check.band.rss || !std::isfinite(*check.band.rss)) return std::nullopt;
  return check.band.rss;
}

std::optional<double> BandPercent(const TMeasurementCheck& check) {
  const std::optional<double> metres = BandMetres(check);
  // Written as a negated comparison so that a NaN height is turned away too, along with zero and
  // negative ones. A band of 2.7 m on a height of 203.0 m gives 1.3 per cent.
  if (!metres || !check.height || !(*check.height > 0)) return std::nullopt;
  return *metres / *check.height * 100;
}

}  // namespace

// The buffer, the text converter and the plan are held by reference and must outlive the writer.
BatchRowWriter::BatchRowWriter(BufferedWriter& out, const Dialect& dialect, const FileText& text,
                               EncodingPlan& plan, bool with_check)
    : rows_(out, dialect.delimiter, LineEndText(dialect.line_end)),
      out_(out),
      text_(text),
      plan_(plan),
      line_end_(LineEndText(dialect.line_end)),
      added_columns_(std::span(kAddedColumns).first(with_check ? kAddedColumns.size() : kOutcomeColumnCount)) {}

void BatchRowWriter::WriteColumnNames(std::span<const std::string_view> names) {
  for (const std::string_view name : names) rows_.Field(name);
  for (const std::string_view added : added_columns_) rows_.Field(added);
  rows_.EndRow();
}

// Text of the batch's own, in UTF-8, as a field in the file's encoding.
void BatchRowWriter::OwnText(const std::string& utf8) {
  if (utf8.empty()) return rows_.Field(utf8);  // an ok row's note, a million times over
  // The plan has to hear before the field is written; plain ASCII notes do not concern it.
  if (FirstBeyondAscii(utf8) != utf8.size()) plan_.BeforeOwnText();
  rows_.Field(text_.FromUtf8(utf8));
}

void BatchRowWriter::WriteRow(const CsvRecord& record, std::size_t count, std::size_t width,
                              const RowVerdict& verdict) {
  rows_.Fields(record, count);
  // Keeps the outcome under its column name: three fields under a six-column header get three
  // empty ones. A width of 0 pads nothing.
  for (std::size_t column = count; column < width; ++column) rows_.Field("");
  rows_.Field(verdict.outcome);
  rows_.Field(verdict.answer);
  OwnText(verdict.note);
  if (added_columns_.size() > kOutcomeColumnCount) WriteCheck(verdict.check, verdict.check_note);
  rows_.EndRow();
}

void BatchRowWriter::WriteLine(const CsvRecord& record) {
  if (record.comment || (!record.quoted && !record.problems.Any())) {
    // Without quotes, the fields and their delimiters are the line's bytes.
    out_.Append(record.comment ? (record.fields.empty() ? std::string_view() : record.fields[0]) : record.joined);
    out_.Append(line_end_);
    return;
  }
  rows_.Fields(record, record.fields.size());
  rows_.EndRow();
}

// station1_height … check_note, in the order of kAddedColumns.
void BatchRowWriter::WriteCheck(const std::optional<TMeasurementCheck>& check, const std::string& note) {
  // Nine empty fields, 12 added columns less the 3 already written, keep the row as wide as the
  // header.
  if (!check) {
    for (std::size_t column = kOutcomeColumnCount; column < kAddedColumns.size(); ++column) rows_.Field("");
    return;
  }
  const std::optional<TTriangulation>& sighting = check->sighting;
  rows_.Field(Figure(sighting ? std::optional(sighting->h1) : std::nullopt));
  rows_.Field(Figure(sighting ? std::optional(sighting->h2) : std::nullopt));
  rows_.Field(Figure(check->closurePercent));
  rows_.Field(VerdictName(check->verdict));
  rows_.Field(Figure(sighting ? std::optional(sighting->foot.x) : std::nullopt));
  rows_.Field(Figure(sighting ? std::optional(sighting->foot.y) : std::nullopt));
  rows_.Field(Figure(BandMetres(*check)));
  rows_.Field(Figure(BandPercent(*check)));
  OwnText(note);
}

}  // namespace tsubasami::batch
