#include "batch/csv_writer.h"

#include <span>

namespace tsubasami::batch {
namespace {

std::size_t ByteIndex(char byte) { return static_cast<unsigned char>(byte); }

}  // namespace

CsvRowWriter::CsvRowWriter(BufferedWriter& out, char delimiter, std::string_view line_end)
    : out_(out), delimiter_(delimiter), line_end_(line_end) {
  for (const char byte : {'"', '\r', '\n', delimiter}) needs_quotes_[ByteIndex(byte)] = true;
  // Candidates before this delimiter in the order of choice would take its place.
  for (const char candidate : kDelimiterCandidates) {
    if (candidate == delimiter) break;
    needs_quotes_[ByteIndex(candidate)] = true;
  }
}

void CsvRowWriter::Field(std::string_view text) {
  if (!at_row_start_) out_.Append(delimiter_);
  if (NeedsQuotes(text)) {
    AppendQuoted(text);
  } else {
    out_.Append(text);
  }
  at_row_start_ = false;
}

void CsvRowWriter::Fields(const CsvRecord& record, std::size_t count) {
  if (const std::optional<std::string_view> as_read = AsRead(record, count)) {
    if (!at_row_start_) out_.Append(delimiter_);
    out_.Append(*as_read);
    at_row_start_ = false;
    return;
  }
  for (const std::string_view field : std::span(record.fields).first(count)) Field(field);
}

// The record's first `count` fields as read, when that is how Field writes them: the
// record is plain with this writer's delimiter, so no field needs quotes, and the
// delimiters between the fields are this writer's.
std::optional<std::string_view> CsvRowWriter::AsRead(const CsvRecord& record, std::size_t count) const {
  if (count == 0 || record.plain_delimiter != delimiter_) return std::nullopt;
  const std::span<const std::string_view> fields = std::span(record.fields).first(count);
  std::size_t length = fields[0].size();
  for (const std::string_view field : fields.subspan(1)) {
    if (length >= record.joined.size() || record.joined[length] != delimiter_) return std::nullopt;
    length += 1 + field.size();
  }
  const std::string_view as_read = record.joined.substr(0, length);
  if (at_row_start_ && as_read.starts_with('#')) return std::nullopt;
  return as_read;
}

void CsvRowWriter::EndRow() {
  out_.Append(line_end_);
  at_row_start_ = true;
}

bool CsvRowWriter::NeedsQuotes(std::string_view text) const {
  if (at_row_start_ && text.starts_with('#')) return true;
  for (const char byte : text) {
    if (needs_quotes_[ByteIndex(byte)]) return true;
  }
  return false;
}

void CsvRowWriter::AppendQuoted(std::string_view text) {
  out_.Append('"');
  for (;;) {
    const std::size_t quote = text.find('"');
    if (quote == std::string_view::npos) break;
    out_.Append(text.substr(0, quote + 1));
    out_.Append('"');
    text.remove_prefix(quote + 1);
  }
  out_.Append(text);
  out_.Append('"');
}

}  // namespace tsubasami::batch
