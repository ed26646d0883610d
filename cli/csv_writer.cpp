#include "cli/csv_writer.h"

namespace tsubasami::cli {

void CsvRowWriter::Field(std::string_view text) {
  if (!at_row_start_) out_.Append(',');
  if (NeedsQuotes(text)) {
    AppendQuoted(text);
  } else {
    out_.Append(text);
  }
  at_row_start_ = false;
}

void CsvRowWriter::EndRow() {
  out_.Append('\n');
  at_row_start_ = true;
}

bool CsvRowWriter::NeedsQuotes(std::string_view text) const {
  if (at_row_start_ && text.starts_with('#')) return true;
  for (const char byte : text) {
    if (byte == ',' || byte == '\t' || byte == '"' || byte == '\n' || byte == '\r') return true;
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

}  // namespace tsubasami::cli
