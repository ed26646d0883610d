/*
 * Parses JSON text by recursive descent: one cursor moves forward through the text, and each
 * grammar rule has a method that starts at its first byte and leaves the cursor just past its
 * last. Values are built on the way back up, each marked with the position where it started. A
 * breach of the grammar or of a limit is thrown as a Failure from whatever depth it is found at,
 * and the entry function turns it into an Error result. The cursor, line, column and value count
 * are shared by all the methods, so a Reader serves one document.
 */
#include "session/json/json_reader.h"

#include <set>
#include <string>
#include <utility>

namespace tsubasami::session::json {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Thrown inside the parser and caught in Read, so the recursive methods need not pass errors up by
// hand.
struct Failure {
  Error error;
};

class Reader {
 public:
  Reader(std::string_view text, const Limits& limits) : text_(text), limits_(limits) {}

  Value ReadDocument() {
    if (text_.size() > limits_.max_bytes) Fail(ErrorKind::kTooLarge);
    // The mark takes no column: the first character after it is still 1:1.
    if (text_.starts_with(kByteOrderMark)) Advance(kByteOrderMark.size()), column_ = 1;
    SkipWhitespace();
    Value value = ReadValue(0);
    SkipWhitespace();
    if (pos_ != text_.size()) Fail(ErrorKind::kTrailingText);
    return value;
  }

 private:
  // Reports the cursor's present place, so callers must fail before moving past the offending byte
  // or step back first. Being noreturn, it may end a function that has to return a value.
  [[noreturn]] void Fail(ErrorKind kind) const { throw Failure{{kind, {line_, column_}}}; }

  bool AtEnd() const { return pos_ == text_.size(); }
  // Needs a byte to be there; callers test AtEnd() first.
  char Peek() const { return text_[pos_]; }
  void Advance(std::size_t bytes = 1) {
    pos_ += bytes;
    column_ += bytes;
  }

  void SkipWhitespace() {
    while (!AtEnd()) {
      const char c = Peek();
      if (c == '\n') {
        // The one place that counts lines. That is enough, because a raw newline inside a string
        // is refused as a control character.
        ++pos_, ++line_, column_ = 1;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        Advance();
      } else {
        return;
      }
    }
  }

  void Expect(char c) {
    if (AtEnd()) Fail(ErrorKind::kUnexpectedEnd);
    if (Peek() != c) Fail(ErrorKind::kUnexpectedCharacter);
    Advance();
  }

  // Stops at the first byte that differs. What follows the word is left to the caller: "truex"
  // fails as trailing text.
  void ExpectWord(std::string_view word) {
    for (const char c : word) Expect(c);
  }

  Value ReadValue(std::size_t depth) {
    if (AtEnd()) Fail(ErrorKind::kUnexpectedEnd);
    // Containers count as well as their items, so [1,2] uses three values. Member names are not
    // counted.
    if (++values_ > limits_.max_values) Fail(ErrorKind::kTooLarge);
    // Taken before the value is read, since reading moves the cursor to its end.
    const Position at{line_, column_};
    Value value = ReadValueHere(depth);
    value.SetPosition(at);
    return value;
  }

  Value ReadValueHere(std::size_t depth) {
    switch (Peek()) {
      // Only containers deepen: in [[1]] the outer array has depth 1, the inner 2, and the number
      // adds nothing.
      case '{': return ReadObject(depth + 1);
      case '[': return ReadArray(depth + 1);
      case '"': return Value::String(ReadString());
      case 't': ExpectWord("true"); return Value::Bool(true);
      case 'f': ExpectWord("false"); return Value::Bool(false);
      case 'n': ExpectWord("null"); return Value::Null();
      default: break;
    }
    // Other starts, such as "+1" or ".5", are unexpected characters, not bad numbers.
    if (Peek() == '-' || IsDigit(Peek())) return Value::Number(ReadNumber());
    Fail(ErrorKind::kUnexpectedCharacter);
  }

  void EnterContainer(std::size_t depth) {
    // Checked before the bracket is consumed and before any recursion, so the error points at the
    // bracket that went too deep.
    if (depth > limits_.max_depth) Fail(ErrorKind::kTooDeep);
    Advance();  // the opening bracket
    SkipWhitespace();
  }

  // After an item: true at a ",", false at the closing bracket.
  bool NextItem(char closing) {
    SkipWhitespace();
    if (AtEnd()) Fail(ErrorKind::kUnexpectedEnd);
    if (Peek() == closing) return Advance(), false;
    Expect(',');
    SkipWhitespace();
    // A comma promises another item, so the caller's loop reads one at once; a closing bracket
    // there fails as an unexpected character.
    return true;
  }

  Value ReadArray(std::size_t depth) {
    EnterContainer(depth);
    Value array = Value::Array();
    // The empty array is settled here because the loop below reads at least one value.
    if (!AtEnd() && Peek() == ']') return Advance(), array;
    do {
      array.Push(ReadValue(depth));
    } while (NextItem(']'));
    return array;
  }

  Value ReadObject(std::size_t depth) {
    EnterContainer(depth);
    Value object = Value::Object();
    if (!AtEnd() && Peek() == '}') return Advance(), object;
    std::set<std::string, std::less<>> names;  // a look-up per member, however many
    do {
      if (AtEnd()) Fail(ErrorKind::kUnexpectedEnd);
      if (Peek() != '"') Fail(ErrorKind::kUnexpectedCharacter);
      // Kept because ReadString moves past the name, while a duplicate is to be reported where the
      // name begins.
      const Position name_at{line_, column_};
      std::string name = ReadString();
      if (!names.insert(name).second) throw Failure{{ErrorKind::kDuplicateName, name_at}};
      SkipWhitespace();
      Expect(':');
      SkipWhitespace();
      object.Add(std::move(name), ReadValue(depth));
    } while (NextItem('}'));
    return object;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  void Digits() {
    // At least one digit is required: "1." fails as an unexpected end when the text stops there,
    // but [1.] as a bad number at the bracket.
    if (AtEnd() || !IsDigit(Peek())) Fail(AtEnd() ? ErrorKind::kUnexpectedEnd : ErrorKind::kBadNumber);
    while (!AtEnd() && IsDigit(Peek())) Advance();
  }

  std::string ReadNumber() {
    const std::size_t start = pos_;
    if (Peek() == '-') Advance();
    if (!AtEnd() && Peek() == '0') {
      Advance();
      // A leading zero must stand alone: "0.5" goes on to the fraction, "01" fails at the 1.
      if (!AtEnd() && IsDigit(Peek())) Fail(ErrorKind::kBadNumber);
    } else {
      Digits();
    }
    if (!AtEnd() && Peek() == '.') Advance(), Digits();
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
      Advance();
      if (!AtEnd() && (Peek() == '+' || Peek() == '-')) Advance();
      Digits();
    }
    // The token is returned as written, without conversion, so a long or huge number neither
    // overflows nor loses digits.
    return std::string(text_.substr(start, pos_ - start));
  }

  std::string ReadString() {
    Advance();  // the opening quote
    std::string out;
    for (;;) {
      if (AtEnd()) Fail(ErrorKind::kUnexpectedEnd);
      // Unsigned, since with a signed char the bytes from 80 hex up would be negative and pass for
      // control characters.
      const auto byte = static_cast<unsigned char>(Peek());
      if (byte == '"') return Advance(), out;
      if (byte == '\\') {
        ReadEscape(out);
      } else if (byte < 0x20) {
        Fail(ErrorKind::kControlCharacter);
      } else if (byte < 0x80) {
        out += static_cast<char>(byte);
        Advance();
      } else {
        CopyUtf8Character(out);
      }
      if (out.size() > limits_.max_string_bytes) Fail(ErrorKind::kTooLarge);
    }
  }

  // One multi-byte UTF-8 character, checked: no overlong forms, no surrogates, nothing
  // above U+10FFFF.
  void CopyUtf8Character(std::string& out) {
    const auto lead = static_cast<unsigned char>(Peek());
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // These narrower second-byte ranges refuse what the lead byte alone cannot: after E0 and F0
      // the overlong forms, after ED the surrogates, after F4 anything above U+10FFFF.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      // Reached by stray continuation bytes, by C0 and C1, which could only start overlong forms,
      // and by F5 and above.
      Fail(ErrorKind::kInvalidUtf8);
    }
    // A character cut off by the end of the text is invalid UTF-8, not an unexpected end. pos_
    // never passes the size, so the subtraction cannot wrap.
    if (text_.size() - pos_ < length) Fail(ErrorKind::kInvalidUtf8);
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text_[pos_ + i]);
      const bool fits = i == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
      if (!fits) Fail(ErrorKind::kInvalidUtf8);
    }
    out.append(text_.substr(pos_, length));
    pos_ += length;
    ++column_;
  }

  void ReadEscape(std::string& out) {
    Advance();  // the backslash
    if (AtEnd()) Fail(ErrorKind::kUnexpectedEnd);
    const char c = Peek();
    Advance();
    switch (c) {
      case '"': out += '"'; return;
      case '\\': out += '\\'; return;
      case '/': out += '/'; return;
      case 'b': out += '\b'; return;
      case 'f': out += '\f'; return;
      case 'n': out += '\n'; return;
      case 'r': out += '\r'; return;
      case 't': out += '\t'; return;
      case 'u': AppendUtf8(out, ReadCodePoint()); return;
      // The cursor is already past the character, so it steps back to let the error point at it.
      default: pos_ -= 1, column_ -= 1; Fail(ErrorKind::kBadEscape);
    }
  }

  unsigned ReadHex4() {
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      if (AtEnd()) Fail(ErrorKind::kUnexpectedEnd);
      const char c = Peek();
      unsigned digit = 0;
      if (IsDigit(c)) {
        digit = static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        digit = static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        digit = static_cast<unsigned>(c - 'A' + 10);
      } else {
        Fail(ErrorKind::kBadEscape);
      }
      // Each digit shifts the earlier ones up: 00e9 runs 0, 0, 14, 14 * 16 + 9 = 233.
      value = value * 16 + digit;
      Advance();
    }
    return value;
  }

  // After "\u": one code point, a surrogate pair's two escapes joined.
  unsigned ReadCodePoint() {
    const unsigned first = ReadHex4();
    if (first >= 0xDC00 && first <= 0xDFFF) Fail(ErrorKind::kBadSurrogate);
    if (first < 0xD800 || first > 0xDBFF) return first;
    // At the end of the text substr is just shorter, so a high half with nothing after it also
    // fails as a bad surrogate.
    if (text_.substr(pos_, 2) != "\\u") Fail(ErrorKind::kBadSurrogate);
    Advance(2);
    const unsigned second = ReadHex4();
    if (second < 0xDC00 || second > 0xDFFF) Fail(ErrorKind::kBadSurrogate);
    // Each half carries ten bits: d83d de80 gives 10000 + F400 + 280 = 1F680 hex.
    return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
  }

  static void AppendUtf8(std::string& out, unsigned code) {
    const auto put = [&out](unsigned byte) { out += static_cast<char>(byte); };
    if (code < 0x80) {
      put(code);
    } else if (code < 0x800) {
      put(0xC0 | code >> 6), put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      put(0xE0 | code >> 12), put(0x80 | (code >> 6 & 0x3F)), put(0x80 | (code & 0x3F));
    } else {
      put(0xF0 | code >> 18), put(0x80 | (code >> 12 & 0x3F)), put(0x80 | (code >> 6 & 0x3F));
      put(0x80 | (code & 0x3F));
    }
  }

  std::string_view text_;
  // A reference, so the limits must outlive the Reader; in Read they do, as a default argument
  // lives until the call's full expression ends.
  const Limits& limits_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  std::size_t column_ = 1;
  std::size_t values_ = 0;
};

}  // namespace

ReadResult Read(std::string_view text, const Limits& limits) {
  try {
    Reader reader(text, limits);
    return reader.ReadDocument();
  } catch (const Failure& failure) {
    return failure.error;
  }
}

std::string_view ErrorName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::kUnexpectedEnd: return "unexpected-end";
    case ErrorKind::kUnexpectedCharacter: return "unexpected-character";
    case ErrorKind::kBadNumber: return "bad-number";
    case ErrorKind::kBadEscape: return "bad-escape";
    case ErrorKind::kBadSurrogate: return "bad-surrogate";
    case ErrorKind::kControlCharacter: return "control-character";
    case ErrorKind::kInvalidUtf8: return "invalid-utf8";
    case ErrorKind::kDuplicateName: return "duplicate-name";
    case ErrorKind::kTrailingText: return "trailing-text";
    case ErrorKind::kTooLarge: return "too-large";
    case ErrorKind::kTooDeep: return "too-deep";
  }
  // Reached only by a value outside the enumerators.
  return "unexpected-character";
}

}  // namespace tsubasami::session::json
