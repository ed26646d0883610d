#include "batch/dialect.h"

#include <vector>

#include "batch/column_names.h"
#include "batch/encoding/file_text.h"
#include "batch/encoding/utf8.h"
#include "batch/row_calculation.h"

namespace tsubasami::batch {
namespace {

std::vector<std::string> FirstRowWith(const std::string& start, char delimiter, const FileText& text,
                                      CsvReaderLimits limits) {
  MemorySource source(start);
  CsvReader reader(source, std::string_view(&delimiter, 1), limits);
  CsvRecord record;
  std::vector<std::string> fields;
  if (!reader.Next(record)) return fields;
  for (const std::string_view field : record.fields) fields.push_back(text.ToUtf8(field));
  return fields;
}

bool ReadsWell(const std::vector<std::string>& fields) {
  if (ReadFirstRow(fields).kind == FirstRowReading::Kind::kColumnNames) return true;
  if (fields.size() < kInputCount) return false;
  for (std::size_t i = 0; i < kInputCount; ++i) {
    if (!ConvertsAsNumber(fields[i])) return false;
  }
  return true;
}

char ChooseDelimiter(const std::string& start, const std::string& met, const FileText& text,
                     CsvReaderLimits limits) {
  std::string present;
  for (const char candidate : kDelimiterCandidates) {
    if (met.find(candidate) != std::string::npos) present += candidate;
  }
  if (present.empty()) return ',';
  if (present.size() == 1) return present[0];
  for (const char candidate : present) {
    if (ReadsWell(FirstRowWith(start, candidate, text, limits))) return candidate;
  }
  return present[0];
}

}  // namespace

DialectReader::DialectReader(ByteSource& source, char forced_delimiter, CsvReaderLimits limits,
                             bool marked_unicode) {
  RecordingSource recording(source, limits.max_record_bytes + limits.buffer_bytes);
  CsvReader probe(recording, kDelimiterCandidates, limits);
  CsvRecord first;
  std::string met;
  std::size_t first_row_end = 0;
  if (probe.Next(first)) {
    met = probe.DelimitersMet();
    first_row_end = recording.Size() - probe.BytesAhead();
    const LineEnd line_end = probe.LastLineEnd();
    if (line_end != LineEnd::kNone) dialect_.line_end = line_end;
  }
  std::string start = recording.Take();
  // Up to the end of the first row, whatever the reads brought beyond it.
  dialect_.utf8 = marked_unicode || IsUtf8(std::string_view(start).substr(0, first_row_end), true);
  const FileText text(!dialect_.utf8);
  dialect_.delimiter = forced_delimiter != '\0' ? forced_delimiter : ChooseDelimiter(start, met, text, limits);
  replay_ = std::make_unique<ReplaySource>(std::move(start), source);
  reader_ = std::make_unique<CsvReader>(*replay_, std::string_view(&dialect_.delimiter, 1), limits);
}

}  // namespace tsubasami::batch
