/*
 * Writes fields as delimited rows into a BufferedWriter. The constructor fills a table of the
 * bytes that force quoting, Field consults it for each text, and EndRow sets the row-start flag
 * again, which governs both the delimiter and the treatment of a leading '#'.
 */
#include "cli/csv_writer.h"

#include "cli/dialect.h"

namespace tsubasami::cli {
namespace {

// A plain char may be negative above 0x7F; the cast keeps the index within 0 to 255.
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
  // Cleared even after an empty field, so the next one still gets its delimiter.
  at_row_start_ = false;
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
    // Each pass copies up to and including a quote, then adds a second one: a"b becomes a"" and
    // the rest, b, follows after the loop.
    const std::size_t quote = text.find('"');
    if (quote == std::string_view::npos) break;
    out_.Append(text.substr(0, quote + 1));
    out_.Append('"');
    text.remove_prefix(quote + 1);
  }
  out_.Append(text);
  out_.Append('"');
}

}  // namespace tsubasami::cli
