// Streaming reader of comma- or tab-separated records (RFC 4180 quoting).
//
// Reads from a ByteSource through one fixed buffer and keeps only the current record,
// so memory is bounded by the longest record (itself capped by CsvReaderLimits), never
// by the length of the input.
//
// - The delimiter is a tab when the first record that is not blank holds a tab outside
//   quotes (looking no further than one buffer's worth of bytes; see DelimiterChoice),
//   else a comma; the other one is ordinary text. So "1,5<TAB>2" is two fields with a comma decimal
//   separator, and "1,2" two fields of a comma-separated input.
// - A field that starts with '"' is quoted: it may hold the delimiter, line breaks and
//   doubled quotes ("" for one "). A '"' inside an unquoted field is ordinary text.
// - Records end at LF or CRLF, and at the end of the input.
// - Empty lines (also "\r\n") and lines whose first byte is '#' are skipped; a line
//   holding "" is a record of one empty field, not a blank line.
// - A UTF-8 byte order mark at the very start is dropped.
// - NUL and every other byte are data.
//   a,b\n          -> ["a", "b"]
//   1,5\t2\r\n     -> ["1,5", "2"]       (tab-separated from here on)
//   "say ""hi"""   -> ["say \"hi\""]
//   "open          -> ["open"] with problems.unclosed_quote
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/byte_stream.h"

namespace tsubasami::cli {

// What was wrong with a record's layout.
struct RecordProblems {
  bool text_after_quote = false;  // bytes between a closing quote and the next delimiter or line end
  bool unclosed_quote = false;    // the input ended inside a quoted field
  bool too_long = false;          // over the limits; the record's fields are not kept

  bool Any() const { return text_after_quote || unclosed_quote || too_long; }
  friend bool operator==(const RecordProblems&, const RecordProblems&) = default;
};

struct CsvRecord {
  std::vector<std::string_view> fields;  // valid until the next call of Next
  std::size_t first_line = 0;            // 1-based line on which the record starts
  RecordProblems problems;
};

struct CsvReaderLimits {
  std::size_t max_record_bytes = std::size_t{16} << 20;  // field contents together (--help says 16 MiB)
  std::size_t max_fields = 4096;
  std::size_t buffer_bytes = std::size_t{1} << 16;
};

class CsvReader {
 public:
  explicit CsvReader(ByteSource& source, CsvReaderLimits limits = {});

  // Reads the next record; false at the end of the input.
  bool Next(CsvRecord& record);

  // ',' or '\t' once the first record that is not blank has been read; '\0' before.
  char Delimiter() const { return delimiter_; }

 private:
  enum class State { kFieldStart, kUnquoted, kQuoted, kQuoteInQuoted, kCarriageReturn };

  bool Refill();
  bool HasByte() { return pos_ != end_ || Refill(); }
  bool ReadMore();
  void ChooseDelimiter();
  void SetDelimiter(char delimiter);
  void DropByteOrderMark();
  bool SkipCommentLines();
  void ReadRecord();
  bool Step();
  bool StepFieldStart();
  bool StepUnquoted();
  bool StepQuoted();
  bool StepQuoteInQuoted();
  bool StepCarriageReturn();
  bool EndOfTextOutsideQuotes(char byte);
  void Store(const char* begin, const char* end);
  void Store(char byte) { Store(&byte, &byte + 1); }
  void EndField();
  void MarkTooLong();
  bool IsBlank() const;
  void Publish(CsvRecord& record) const;

  ByteSource& source_;
  CsvReaderLimits limits_;
  std::unique_ptr<char[]> buffer_;
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  bool at_input_start_ = true;
  bool at_input_end_ = false;

  char delimiter_ = '\0';
  std::array<bool, 256> ends_unquoted_run_{};
  std::size_t line_ = 1;

  State state_ = State::kFieldStart;
  bool after_closing_quote_ = false;
  bool record_had_quote_ = false;
  std::size_t record_line_ = 1;
  RecordProblems problems_;
  std::string content_;
  std::vector<std::size_t> field_ends_;
};

}  // namespace tsubasami::cli
