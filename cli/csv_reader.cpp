/*
 * Parses records on demand with a state machine that works through one reused buffer. The unread
 * bytes lie between pos_ and end_; HasByte refills the buffer when they run out, and ReadRecord
 * calls Step only with at least one byte there. Since the state survives a refill, a field or a
 * quote pair may be split across reads. Field contents are gathered back to back in content_, with
 * field_ends_ marking the boundaries, and Publish hands out views into it that last until the next
 * record is read.
 */
#include "cli/csv_reader.h"

#include <algorithm>
#include <cstring>

#include "cli/delimiter_choice.h"

namespace tsubasami::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Room for the byte order mark and a little more.
constexpr std::size_t kMinimumBufferBytes = 4;

// A buffer too small for the mark would fill up and ask the source for zero bytes, and a count of
// zero is taken as the end of the input.
CsvReaderLimits WithUsableBuffer(CsvReaderLimits limits) {
  limits.buffer_bytes = std::max(limits.buffer_bytes, kMinimumBufferBytes);
  return limits;
}

// Where char is signed, '\xEF' is -17; the cast makes it index 239.
std::size_t ByteIndex(char byte) { return static_cast<unsigned char>(byte); }

}  // namespace

CsvReader::CsvReader(ByteSource& source, CsvReaderLimits limits)
    : source_(source), limits_(WithUsableBuffer(limits)), buffer_(new char[limits_.buffer_bytes]) {
  pos_ = end_ = buffer_.get();
  // Both possible delimiters stop a run until SetDelimiter rules one out.
  for (char byte : {',', '\t', '\n', '\r'}) ends_unquoted_run_[ByteIndex(byte)] = true;
}

// Overwrites the buffer from its start, so it may be called only when no unread bytes are left.
bool CsvReader::Refill() {
  if (at_input_end_) return false;
  const std::size_t count = source_.Read(buffer_.get(), limits_.buffer_bytes);
  pos_ = buffer_.get();
  end_ = pos_ + count;
  at_input_end_ = (count == 0);
  return count > 0;
}

// The mark may arrive split over several reads from a pipe: gather up to its length.
void CsvReader::DropByteOrderMark() {
  std::size_t have = 0;
  char* start = buffer_.get();
  while (have < kByteOrderMark.size()) {
    const std::size_t count = source_.Read(start + have, limits_.buffer_bytes - have);
    if (count == 0) {
      at_input_end_ = true;
      break;
    }
    have += count;
  }
  pos_ = start;
  end_ = start + have;
  // Bytes that are not the mark stay unread and are parsed as data.
  if (std::string_view(start, have).starts_with(kByteOrderMark)) pos_ += kByteOrderMark.size();
}

bool CsvReader::Next(CsvRecord& record) {
  if (at_input_start_) {
    at_input_start_ = false;
    DropByteOrderMark();
  }
  // Comments are skipped again after each blank line, since one may follow it. They are passed
  // before the delimiter is chosen, so a tab in them does not count.
  for (;;) {
    if (!SkipCommentLines()) return false;
    if (delimiter_ == '\0') ChooseDelimiter();
    ReadRecord();
    if (!IsBlank()) break;
  }
  Publish(record);
  return true;
}

// Moves the unread bytes to the front and reads more behind them; false when the
// buffer is full or the input has ended.
bool CsvReader::ReadMore() {
  char* const start = buffer_.get();
  const auto unread = static_cast<std::size_t>(end_ - pos_);
  std::memmove(start, pos_, unread);
  pos_ = start;
  end_ = start + unread;
  if (at_input_end_ || unread == limits_.buffer_bytes) return false;
  const std::size_t count = source_.Read(start + unread, limits_.buffer_bytes - unread);
  end_ += count;
  at_input_end_ = (count == 0);
  return count > 0;
}

// Looks through the coming rows, as far as the buffer holds them, until one decides
// the delimiter (see DelimiterChoice); undecided, a comma.
void CsvReader::ChooseDelimiter() {
  DelimiterChoice choice;
  std::size_t scanned = 0;
  do {
    for (const char* byte = pos_ + scanned; byte != end_; ++byte) {
      if (const char delimiter = choice.Feed(*byte); delimiter != '\0') {
        SetDelimiter(delimiter);
        return;
      }
    }
    // Kept as an offset from pos_, because ReadMore moves the unread bytes: after 100 bytes fed,
    // the scan resumes at pos_ + 100. Nothing is consumed here, so ReadRecord still sees these
    // bytes.
    scanned = static_cast<std::size_t>(end_ - pos_);
  } while (ReadMore());
  if (pos_ != end_) SetDelimiter(',');
}

void CsvReader::SetDelimiter(char delimiter) {
  delimiter_ = delimiter;
  // The delimiter not chosen becomes ordinary text, so with tabs "1,5" stays one field.
  ends_unquoted_run_[ByteIndex(delimiter == ',' ? '\t' : ',')] = false;
}

// Skips lines that start with '#'; false when the input ends first.
bool CsvReader::SkipCommentLines() {
  while (HasByte()) {
    if (*pos_ != '#') return true;
    for (;;) {
      const auto available = static_cast<std::size_t>(end_ - pos_);
      const char* newline = static_cast<const char*>(std::memchr(pos_, '\n', available));
      if (newline != nullptr) {
        pos_ = newline + 1;
        ++line_;
        break;
      }
      // No line end in the buffer: drop it all and go on, so a comment may be longer than the
      // buffer.
      pos_ = end_;
      if (!Refill()) return false;
    }
  }
  return false;
}

void CsvReader::ReadRecord() {
  content_.clear();
  field_ends_.clear();
  state_ = State::kFieldStart;
  after_closing_quote_ = false;
  record_had_quote_ = false;
  problems_ = {};
  // Taken before any byte is consumed, as quoted line breaks advance line_.
  record_line_ = line_;
  for (;;) {
    if (!HasByte()) break;
    if (Step()) return;
  }
  // The input ended inside the record.
  if (state_ == State::kQuoted) problems_.unclosed_quote = true;
  // Ends the last field when the final line end is missing: "a," gives "a" and an empty field. A
  // CR still pending at this point is dropped.
  EndField();
}

// Consumes bytes in the current state; true when the record has ended.
bool CsvReader::Step() {
  switch (state_) {
    case State::kFieldStart: return StepFieldStart();
    case State::kUnquoted: return StepUnquoted();
    case State::kQuoted: return StepQuoted();
    case State::kQuoteInQuoted: return StepQuoteInQuoted();
    case State::kCarriageReturn: return StepCarriageReturn();
  }
  return false;
}

bool CsvReader::StepFieldStart() {
  if (*pos_ == '"') {
    ++pos_;
    record_had_quote_ = true;
    state_ = State::kQuoted;
  } else {
    // The byte is left unread for StepUnquoted, which ends an empty field if it is a delimiter.
    state_ = State::kUnquoted;
  }
  return false;
}

bool CsvReader::StepUnquoted() {
  const char* run_end = pos_;
  while (run_end != end_ && !ends_unquoted_run_[ByteIndex(*run_end)]) ++run_end;
  Store(pos_, run_end);
  pos_ = run_end;
  // The run reached the end of the buffer, not of the field; the state stays and the next call
  // continues it.
  if (pos_ == end_) return false;
  return EndOfTextOutsideQuotes(*pos_++);
}

bool CsvReader::StepQuoted() {
  const auto available = static_cast<std::size_t>(end_ - pos_);
  const char* quote = static_cast<const char*>(std::memchr(pos_, '"', available));
  const char* run_end = quote != nullptr ? quote : end_;
  line_ += static_cast<std::size_t>(std::count(pos_, run_end, '\n'));
  Store(pos_, run_end);
  pos_ = run_end;
  if (quote != nullptr) {
    ++pos_;
    state_ = State::kQuoteInQuoted;
  }
  return false;
}

// Only the byte after a quote tells a doubled quote from a closing one: "a""b" in quotes yields
// a"b.
bool CsvReader::StepQuoteInQuoted() {
  const char byte = *pos_++;
  if (byte == '"') {
    Store('"');
    state_ = State::kQuoted;
    return false;
  }
  after_closing_quote_ = true;
  return EndOfTextOutsideQuotes(byte);
}

bool CsvReader::StepCarriageReturn() {
  if (*pos_ == '\n') {
    ++pos_;
    ++line_;
    EndField();
    return true;
  }
  // A lone CR is text.
  if (after_closing_quote_) problems_.text_after_quote = true;
  Store('\r');
  state_ = State::kUnquoted;
  return false;
}

// Handles a byte met outside quotes that may end the field or the record.
bool CsvReader::EndOfTextOutsideQuotes(char byte) {
  // Shared by unquoted text and the byte after a closing quote.
  if (byte == '\n') {
    ++line_;
    EndField();
    return true;
  }
  if (byte == '\r') {
    state_ = State::kCarriageReturn;
    return false;
  }
  if (byte == delimiter_ && delimiter_ != '\0') {
    EndField();
    // The next field starts with a fresh judgement.
    after_closing_quote_ = false;
    state_ = State::kFieldStart;
    return false;
  }
  // The stray text is kept: a quoted a followed by b gives the field ab and sets the problem.
  if (after_closing_quote_) problems_.text_after_quote = true;
  Store(byte);
  state_ = State::kUnquoted;
  return false;
}

void CsvReader::Store(const char* begin, const char* end) {
  const auto count = static_cast<std::size_t>(end - begin);
  // A record that is too long is still scanned to its end, but nothing more is stored.
  if (count == 0 || problems_.too_long) return;
  // content_ stays within the limit, so the subtraction cannot wrap. With a limit of 10 and 8
  // bytes held, a run of 3 exceeds the 2 left.
  if (count > limits_.max_record_bytes - content_.size()) {
    MarkTooLong();
    return;
  }
  content_.append(begin, count);
}

void CsvReader::EndField() {
  if (problems_.too_long) return;
  if (field_ends_.size() == limits_.max_fields) {
    MarkTooLong();
    return;
  }
  // Ends are cumulative: "ab,c" records 2 and 3.
  field_ends_.push_back(content_.size());
}

void CsvReader::MarkTooLong() {
  problems_.too_long = true;
  content_.clear();
  field_ends_.clear();
}

// An empty line still yields one empty field; the quote flag tells it from a line holding "".
bool CsvReader::IsBlank() const {
  return !problems_.Any() && !record_had_quote_ && field_ends_.size() == 1 && content_.empty();
}

// Views are made only once the record is complete, because appending to content_ could move its
// bytes.
void CsvReader::Publish(CsvRecord& record) const {
  record.fields.clear();
  std::size_t begin = 0;
  for (const std::size_t end : field_ends_) {
    record.fields.emplace_back(content_.data() + begin, end - begin);
    begin = end;
  }
  record.first_line = record_line_;
  record.problems = problems_;
}

}  // namespace tsubasami::cli
