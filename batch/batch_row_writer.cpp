#include "batch/batch_row_writer.h"

#include <cmath>

#include "present/check_texts.h"
#include "present/figure_text.h"

namespace tsubasami::batch {
namespace {

using present::OneDecimal;

std::string_view LineEndText(LineEnd line_end) {
  switch (line_end) {
    case LineEnd::kCrLf: return "\r\n";
    case LineEnd::kCr: return "\r";
    case LineEnd::kLf:
    case LineEnd::kNone: break;
  }
  return "\n";
}

std::string Figure(std::optional<double> value) {
  return value && std::isfinite(*value) ? OneDecimal(*value) : std::string();
}

// "±2.7 m (1.3 %)", as the check shows the band in English (the columns' names and
// figures are the same in every language); empty without a band.
std::string HeightError(const TMeasurementCheck& check) {
  if (!check.band.rss || !std::isfinite(*check.band.rss)) return {};
  return present::BandFigure(check.band.rss, check.height, present::Language::kEnglish);
}

}  // namespace

BatchRowWriter::BatchRowWriter(BufferedWriter& out, const Dialect& dialect, const FileText& text, bool with_check)
    : rows_(out, dialect.delimiter, LineEndText(dialect.line_end)),
      text_(text),
      added_columns_(std::span(kAddedColumns).first(with_check ? kAddedColumns.size() : kOutcomeColumnCount)) {}

void BatchRowWriter::WriteColumnNames(std::span<const std::string_view> names) {
  for (const std::string_view name : names) rows_.Field(name);
  for (const std::string_view added : added_columns_) rows_.Field(added);
  rows_.EndRow();
}

void BatchRowWriter::WriteRow(const CsvRecord& record, std::size_t count, std::size_t width,
                              const RowVerdict& verdict) {
  rows_.Fields(record, count);
  for (std::size_t column = count; column < width; ++column) rows_.Field("");
  rows_.Field(verdict.outcome);
  rows_.Field(verdict.answer);
  rows_.Field(verdict.note.empty() ? verdict.note : text_.FromUtf8(verdict.note));
  if (added_columns_.size() > kOutcomeColumnCount) WriteCheck(verdict.check);
  rows_.EndRow();
}

// station1_height … height_error, in the order of kAddedColumns.
void BatchRowWriter::WriteCheck(const std::optional<TMeasurementCheck>& check) {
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
  rows_.Field(text_.FromUtf8(HeightError(*check)));
}

}  // namespace tsubasami::batch
