// Streaming reader of delimited records (RFC 4180 quoting): the one place where the
// batch input's grammar lives.
//
// Reads from a ByteSource through one fixed buffer and keeps only the current record,
// so memory is bounded by the longest record (itself capped by CsvReaderLimits), never
// by the length of the input.
//
// - Fields end at any of the reader's delimiters (normally one of ',' ';' '\t'; the
//   dialect detection reads a first row with all three, see batch/dialect.h). Other
//   bytes, the other candidates among them, are text.
// - A field that starts with '"' is quoted: it may hold delimiters, line breaks and
//   doubled quotes ("" for one "); text after its closing quote belongs to the field,
//   as spreadsheets take it. A '"' inside an unquoted field is ordinary text.
// - Records end at LF, CRLF or CR, and at the end of the input. The reader never looks
//   past a record's line end before it is asked for the next record, so a writer that
//   sends one row and waits gets it back at once.
// - Every line is a record, empty ones too (one empty field). A line whose first byte
//   is '#' is a comment: one field, the line's bytes as they stand, quotes and
//   delimiters included; the batch decides whether it is a row after all.
// - NUL and every other byte are data; byte order marks are the input decoder's business.
//   a,b\n          -> ["a", "b"]
//   1,5;2\r\n      -> ["1,5", "2"]        (with the delimiter ';')
//   "say ""hi"""   -> ["say \"hi\""]
//   "風" 強い       -> ["風 強い"]
//   # a,"b         -> ["# a,\"b"], a comment
//   "open          -> ["open"] with problems.unclosed_quote
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "batch/io/byte_stream.h"

namespace tsubasami::batch {

// The bytes that may separate fields, in the order the dialect detection prefers them.
inline constexpr std::string_view kDelimiterCandidates = "\t;,";

// What was wrong with a record's layout.
struct RecordProblems {
  bool unclosed_quote = false;  // the input ended inside a quoted field
  bool too_long = false;        // over the limits; the record's fields are not kept

  bool Any() const { return unclosed_quote || too_long; }
  friend bool operator==(const RecordProblems&, const RecordProblems&) = default;
};

// How a record's line ended.
enum class LineEnd { kNone, kLf, kCr, kCrLf };

struct CsvRecord {
  std::vector<std::string_view> fields;  // valid until the next call of Next
  // The fields in one piece, with the delimiter that ended each field but the last after
  // it; `fields` are views into it. Empty when the record is too long.
  std::string_view joined;
  // The reader's delimiter when no field was quoted and none holds a quote or a
  // candidate that kDelimiterCandidates puts before it: with that delimiter, the fields
  // are written back as they stand. '\0' otherwise, and always for a reader with
  // several delimiters.
  char plain_delimiter = '\0';
  std::size_t first_line = 0;  // 1-based line on which the record starts
  std::size_t last_line = 0;   // and the line on which it ends
  bool quoted = false;         // a field of it was quoted
  bool comment = false;        // a line starting with '#', held whole in its one field
  RecordProblems problems;
};

struct CsvReaderLimits {
  std::size_t max_record_bytes = std::size_t{16} << 20;  // field contents together (--help says 16 MiB)
  std::size_t max_fields = 4096;
  std::size_t buffer_bytes = std::size_t{1} << 16;
  // The batch's, around the reader: how far it looks ahead to judge a file's encoding,
  // and how much output it holds back while the output's encoding is still open
  // (batch/encoding/encoding_plan.h).
  std::size_t look_ahead_bytes = std::size_t{1} << 20;
  std::size_t hold_bytes = std::size_t{1} << 20;
  // And a workbook's: the file, read whole, and any one part of it unpacked.
  std::size_t max_workbook_bytes = std::size_t{64} << 20;
  std::size_t max_workbook_part_bytes = std::size_t{256} << 20;
};

class CsvReader {
 public:
  // `delimiters` holds the bytes that end a field outside quotes (one or more); without
  // `comment_lines`, a line starting with '#' is read like any other.
  CsvReader(ByteSource& source, std::string_view delimiters, CsvReaderLimits limits = {},
            bool comment_lines = true);

  // Reads the next record; false at the end of the input.
  bool Next(CsvRecord& record);

  // The delimiters that ended a field of the last record, in the order first met
  // (kept only when the reader has more than one).
  const std::string& DelimitersMet() const { return delimiters_met_; }
  // Bytes read from the source but not yet taken by a record.
  std::size_t BytesAhead() const { return static_cast<std::size_t>(end_ - pos_); }
  // How the last record's line ended; a CR is told from a CRLF by looking at the next
  // byte when it is there or can be read without waiting (else the line ended in CR).
  LineEnd LastLineEnd();
  // Whether reading the next record would wait for input before its first byte.
  bool MayWait() const { return pos_ == end_ && !at_input_end_ && source_.WouldWait(); }

 private:
  enum class State { kFieldStart, kUnquoted, kQuoted, kQuoteInQuoted };

  bool Refill();
  bool HasByte() { return pos_ != end_ || Refill(); }
  void SkipLineFeedAfterCarriageReturn();
  void ReadCommentLine();
  void StartRecord();
  void ReadRecord();
  bool Step();
  bool StepFieldStart();
  bool StepUnquoted();
  bool StepQuoted();
  bool StepQuoteInQuoted();
  bool EndOfTextOutsideQuotes(char byte);
  bool IsTextInUnquotedField(char byte) const {
    return byte != '\n' && byte != '\r' && !is_delimiter_[static_cast<unsigned char>(byte)];
  }
  // True when `at` is a delimiter followed, in the buffer, by a field that is not quoted.
  bool PlainFieldFollows(const char* at) const {
    return end_ - at >= 2 && is_delimiter_[static_cast<unsigned char>(*at)] && at[1] != '"';
  }
  void NoteDelimiter(char byte) {
    if (delimiters_.size() > 1 && delimiters_met_.find(byte) == std::string::npos) delimiters_met_ += byte;
  }
  void Store(const char* begin, const char* end, std::size_t separators = 0);
  void Store(char byte) { Store(&byte, &byte + 1); }
  void EndField() { EndFieldAt(content_.size()); }
  void EndFieldAt(std::size_t end);
  void EndFieldAtDelimiter(char byte);
  void MarkTooLong();
  void Publish(CsvRecord& record) const;

  ByteSource& source_;
  CsvReaderLimits limits_;
  std::string delimiters_;
  bool comment_lines_;
  std::unique_ptr<char[]> buffer_;
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  bool at_input_end_ = false;

  std::array<bool, 256> ends_unquoted_run_{};  // delimiters, line ends and what makes a record not plain
  std::array<bool, 256> is_delimiter_{};
  std::size_t line_ = 1;
  bool after_carriage_return_ = false;  // the last line ended with CR; an LF may follow
  bool quoted_after_carriage_return_ = false;

  State state_ = State::kFieldStart;
  bool record_had_quote_ = false;
  bool comment_ = false;
  bool record_had_text_to_quote_ = false;  // a quote or candidate delimiter as text, unquoted
  LineEnd line_end_ = LineEnd::kNone;
  std::size_t record_line_ = 1;
  std::size_t record_last_line_ = 1;
  RecordProblems problems_;
  std::string delimiters_met_;
  // The record's fields so far, each ended field followed by its delimiter; field_ends_
  // holds where each ended field stops.
  std::string content_;
  std::vector<std::size_t> field_ends_;
};

}  // namespace tsubasami::batch
