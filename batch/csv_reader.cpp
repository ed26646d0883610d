#include "batch/csv_reader.h"

#include <algorithm>
#include <cstring>

namespace tsubasami::batch {
namespace {

constexpr std::size_t kMinimumBufferBytes = 4;

CsvReaderLimits WithUsableBuffer(CsvReaderLimits limits) {
  limits.buffer_bytes = std::max(limits.buffer_bytes, kMinimumBufferBytes);
  return limits;
}

std::size_t ByteIndex(char byte) { return static_cast<unsigned char>(byte); }

}  // namespace

CsvReader::CsvReader(ByteSource& source, std::string_view delimiters, CsvReaderLimits limits, bool comment_lines)
    : source_(source),
      limits_(WithUsableBuffer(limits)),
      delimiters_(delimiters),
      comment_lines_(comment_lines),
      buffer_(new char[limits_.buffer_bytes]) {
  pos_ = end_ = buffer_.get();
  for (const char byte : {'\n', '\r', '"'}) ends_unquoted_run_[ByteIndex(byte)] = true;
  // Candidates that would need quotes when written back with this delimiter.
  for (const char candidate : kDelimiterCandidates) {
    if (delimiters_.size() == 1 && candidate == delimiters_[0]) break;
    ends_unquoted_run_[ByteIndex(candidate)] = true;
  }
  for (const char byte : delimiters_) {
    ends_unquoted_run_[ByteIndex(byte)] = true;
    is_delimiter_[ByteIndex(byte)] = true;
  }
}

bool CsvReader::Refill() {
  if (at_input_end_) return false;
  const std::size_t count = source_.Read(buffer_.get(), limits_.buffer_bytes);
  pos_ = buffer_.get();
  end_ = pos_ + count;
  at_input_end_ = (count == 0);
  return count > 0;
}

bool CsvReader::Next(CsvRecord& record) {
  SkipLineFeedAfterCarriageReturn();
  if (!HasByte()) return false;
  StartRecord();
  if (*pos_ == '#' && comment_lines_) {
    ReadCommentLine();
  } else {
    ReadRecord();
  }
  record_last_line_ = line_end_ == LineEnd::kNone ? line_ : line_ - 1;
  Publish(record);
  return true;
}

LineEnd CsvReader::LastLineEnd() {
  const bool next_byte_there = pos_ != end_ || (!at_input_end_ && !source_.WouldWait() && HasByte());
  if (line_end_ == LineEnd::kCr && after_carriage_return_ && next_byte_there && *pos_ == '\n') {
    line_end_ = LineEnd::kCrLf;
  }
  return line_end_;
}

// The LF of a CRLF belongs to the line the CR ended.
void CsvReader::SkipLineFeedAfterCarriageReturn() {
  if (!after_carriage_return_) return;
  after_carriage_return_ = false;
  if (HasByte() && *pos_ == '\n') ++pos_;
}

void CsvReader::StartRecord() {
  content_.clear();
  field_ends_.clear();
  delimiters_met_.clear();
  state_ = State::kFieldStart;
  record_had_quote_ = false;
  record_had_text_to_quote_ = false;
  comment_ = false;
  line_end_ = LineEnd::kNone;
  problems_ = {};
  record_line_ = line_;
}

// A line that starts with '#': its bytes up to the line end, as one field.
void CsvReader::ReadCommentLine() {
  comment_ = true;
  for (;;) {
    const char* line_end = std::find_if(pos_, end_, [](char byte) { return byte == '\n' || byte == '\r'; });
    Store(pos_, line_end);
    pos_ = line_end;
    if (line_end != end_) {
      EndOfTextOutsideQuotes(*pos_++);
      return;
    }
    if (!Refill()) break;
  }
  EndField();
}

void CsvReader::ReadRecord() {
  for (;;) {
    if (!HasByte()) break;
    if (Step()) return;
  }
  // The input ended inside the record.
  if (state_ == State::kQuoted) problems_.unclosed_quote = true;
  EndField();
}

// Consumes bytes in the current state; true when the record has ended.
bool CsvReader::Step() {
  switch (state_) {
    case State::kFieldStart: return StepFieldStart();
    case State::kUnquoted: return StepUnquoted();
    case State::kQuoted: return StepQuoted();
    case State::kQuoteInQuoted: return StepQuoteInQuoted();
  }
  return false;
}

bool CsvReader::StepFieldStart() {
  if (*pos_ == '"') {
    ++pos_;
    record_had_quote_ = true;
    quoted_after_carriage_return_ = false;
    state_ = State::kQuoted;
  } else {
    state_ = State::kUnquoted;
  }
  return false;
}

// Unquoted text runs to a delimiter or a line end; a quote or a candidate delimiter
// that would need quotes in it is text that makes the record not plain. A plain field after the
// delimiter, already in the buffer, is read in the same pass, so that a record of plain
// fields is stored in one piece.
bool CsvReader::StepUnquoted() {
  const char* const begin = pos_;
  const std::size_t begin_offset = content_.size();
  std::size_t separators = 0;
  const char* run_end = pos_;
  for (;;) {
    while (run_end != end_ && !ends_unquoted_run_[ByteIndex(*run_end)]) ++run_end;
    if (run_end != end_ && IsTextInUnquotedField(*run_end)) {
      record_had_text_to_quote_ = true;
      ++run_end;
      continue;
    }
    // The field limit is left to EndField, after the loop.
    if (!PlainFieldFollows(run_end) || field_ends_.size() == limits_.max_fields) break;
    NoteDelimiter(*run_end);
    if (!problems_.too_long) field_ends_.push_back(begin_offset + static_cast<std::size_t>(run_end - begin));
    ++separators;
    ++run_end;
  }
  Store(begin, run_end, separators);
  pos_ = run_end;
  if (pos_ == end_) return false;
  return EndOfTextOutsideQuotes(*pos_++);
}

// Line breaks inside quotes are data but still count as lines: CR, LF and CRLF alike.
bool CsvReader::StepQuoted() {
  const char* run_end = pos_;
  for (; run_end != end_ && *run_end != '"'; ++run_end) {
    const char byte = *run_end;
    if (byte == '\r' || (byte == '\n' && !quoted_after_carriage_return_)) ++line_;
    quoted_after_carriage_return_ = byte == '\r';
  }
  Store(pos_, run_end);
  pos_ = run_end;
  if (pos_ != end_) {
    ++pos_;
    state_ = State::kQuoteInQuoted;
  }
  return false;
}

bool CsvReader::StepQuoteInQuoted() {
  const char byte = *pos_++;
  if (byte == '"') {
    Store('"');
    quoted_after_carriage_return_ = false;
    state_ = State::kQuoted;
    return false;
  }
  return EndOfTextOutsideQuotes(byte);
}

// Handles a byte met outside quotes that may end the field or the record.
bool CsvReader::EndOfTextOutsideQuotes(char byte) {
  if (byte == '\n' || byte == '\r') {
    ++line_;
    after_carriage_return_ = byte == '\r';
    line_end_ = byte == '\r' ? LineEnd::kCr : LineEnd::kLf;
    EndField();
    return true;
  }
  if (is_delimiter_[ByteIndex(byte)]) {
    NoteDelimiter(byte);
    EndFieldAtDelimiter(byte);
    state_ = State::kFieldStart;
    return false;
  }
  // Text after a closing quote, or a quote in unquoted text: the field goes on.
  if (byte == '"') record_had_text_to_quote_ = true;
  Store(byte);
  state_ = State::kUnquoted;
  return false;
}

// Stores bytes of the record; `separators` of them are delimiters after fields whose
// ends field_ends_ already holds, and do not count towards the limit.
void CsvReader::Store(const char* begin, const char* end, std::size_t separators) {
  const auto count = static_cast<std::size_t>(end - begin);
  if (count == 0 || problems_.too_long) return;
  const std::size_t stored = content_.size() + separators - field_ends_.size();
  if (count - separators > limits_.max_record_bytes - stored) {
    MarkTooLong();
    return;
  }
  content_.append(begin, count);
}

void CsvReader::EndFieldAt(std::size_t end) {
  if (problems_.too_long) return;
  if (field_ends_.size() == limits_.max_fields) return MarkTooLong();
  field_ends_.push_back(end);
}

void CsvReader::EndFieldAtDelimiter(char byte) {
  EndField();
  if (!problems_.too_long) content_ += byte;
}

void CsvReader::MarkTooLong() {
  problems_.too_long = true;
  content_.clear();
  field_ends_.clear();
}

void CsvReader::Publish(CsvRecord& record) const {
  record.fields.resize(field_ends_.size());
  std::size_t begin = 0;
  for (std::size_t field = 0; field < field_ends_.size(); ++field) {
    const std::size_t end = field_ends_[field];
    record.fields[field] = std::string_view(content_.data() + begin, end - begin);
    begin = end + 1;
  }
  record.joined = content_;
  const bool plain =
      delimiters_.size() == 1 && !record_had_quote_ && !record_had_text_to_quote_ && !problems_.Any() && !comment_;
  record.plain_delimiter = plain ? delimiters_[0] : '\0';
  record.first_line = record_line_;
  record.last_line = record_last_line_;
  record.quoted = record_had_quote_;
  record.comment = comment_;
  record.problems = problems_;
}

}  // namespace tsubasami::batch
