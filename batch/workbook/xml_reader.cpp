/*
 * Reads XML from a byte source as a stream of events, one for each call of Next. It works on the
 * stretch of buffer_ between at_ and end_, which Fill tops up, so a part need not fit in the
 * buffer. Next looks at the coming characters and picks the method that reads that construct and
 * replaces name_, attributes_ or text_, so a caller has to use these before the next call. Syntax
 * that a method cannot accept ends in Broken, which throws.
 */
#include "batch/workbook/xml_reader.h"

#include <algorithm>
#include <cstring>

#include "batch/encoding/utf8.h"
#include "batch/messages/messages.h"
#include "batch/workbook/workbook_error.h"

namespace tsubasami::batch {
namespace {

constexpr std::size_t kBufferBytes = std::size_t{1} << 16;
constexpr std::size_t kLongestName = 256;
constexpr std::size_t kMostAttributes = 64;
constexpr std::size_t kLongestAttribute = std::size_t{1} << 16;
// ReadText stops at about this size and the next event goes on with the rest, whereas a longer
// CDATA section is an error.
constexpr std::size_t kTextPiece = std::size_t{1} << 16;
constexpr int kDeepest = 256;

[[noreturn]] void Broken() { throw WorkbookError(Tr("the workbook's XML is broken")); }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool EndsName(char c) { return IsSpace(c) || c == '>' || c == '/' || c == '=' || c == '?'; }

// "table:table-cell" -> "table-cell".
std::string_view Local(std::string_view name) {
  const std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace

XmlReader::XmlReader(ByteSource& source) : source_(source), buffer_(kBufferBytes, '\0') {}

// Keeps what is left of the buffer and reads more after it.
bool XmlReader::Fill() {
  if (at_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + at_, end_ - at_);
    end_ -= at_;
    at_ = 0;
  }
  // A full buffer returns true without reading, so true does not promise new bytes; StartsWith
  // compares the count before and after to avoid looping forever.
  if (end_ == buffer_.size()) return true;
  const std::size_t count = source_.Read(buffer_.data() + end_, buffer_.size() - end_);
  end_ += count;
  return count > 0;
}

char XmlReader::Take() {
  if (!More()) Broken();
  return buffer_[at_++];
}

// Looks ahead without consuming anything; false also when the input ends before enough characters
// have come.
bool XmlReader::StartsWith(std::string_view text) {
  while (end_ - at_ < text.size()) {
    const std::size_t had = end_ - at_;
    if (!Fill() || end_ - at_ == had) return false;
  }
  return std::string_view(buffer_).substr(at_, text.size()) == text;
}

void XmlReader::Expect(std::string_view text) {
  if (!StartsWith(text)) Broken();
  at_ += text.size();
}

// Take throws at the end of the input, so an unclosed comment or processing instruction is an
// error.
void XmlReader::SkipPast(std::string_view end) {
  while (!StartsWith(end)) Take();
  at_ += end.size();
}

void XmlReader::SkipSpaces() {
  while (More() && IsSpace(Peek())) ++at_;
}

std::string XmlReader::ReadName() {
  std::string name;
  while (More() && !EndsName(Peek())) {
    name += buffer_[at_++];
    if (name.size() > kLongestName) Broken();
  }
  if (name.empty()) Broken();
  return name;
}

XmlReader::Event XmlReader::Next() {
  // A self-closed element gives kStart and, on the next call, kEnd with name_ unchanged, so
  // callers see the same pair as for separate tags.
  if (pending_end_) {
    pending_end_ = false;
    --depth_;
    return Event::kEnd;
  }
  for (;;) {
    if (!More()) {
      if (depth_ != 0) Broken();
      return Event::kEndOfDocument;
    }
    if (Peek() != '<') {
      ReadText();
      // Whitespace outside the root element is no event; inside it, whitespace is delivered as
      // text.
      if (depth_ == 0 && std::all_of(text_.begin(), text_.end(), IsSpace)) continue;
      return Event::kText;
    }
    // Comments and CDATA sections have to be tried before the bare "<!", which begins them too and
    // would refuse them as a document type.
    if (StartsWith("<?")) {
      SkipPast("?>");
    } else if (StartsWith("<!--")) {
      SkipPast("-->");
    } else if (StartsWith("<![CDATA[")) {
      ReadCdata();
      return Event::kText;
    } else if (StartsWith("<!")) {
      throw WorkbookError(Tr("the workbook's XML declares a document type, which the batch does not read"));
    } else if (StartsWith("</")) {
      ReadEndTag();
      return Event::kEnd;
    } else {
      ReadTag();
      return Event::kStart;
    }
  }
}

void XmlReader::ReadTag() {
  ++at_;  // '<'
  name_ = std::string(Local(ReadName()));
  ReadAttributes();
  if (StartsWith("/>")) {
    at_ += 2;
    pending_end_ = true;
  } else {
    Expect(">");
  }
  if (++depth_ > kDeepest) Broken();
}

void XmlReader::ReadEndTag() {
  at_ += 2;  // "</"
  name_ = std::string(Local(ReadName()));
  SkipSpaces();
  Expect(">");
  if (--depth_ < 0) Broken();
}

void XmlReader::ReadAttributes() {
  attributes_.clear();
  for (;;) {
    SkipSpaces();
    if (!More()) Broken();
    // Left unread, so that ReadTag can tell a self-closed element from an open one.
    if (Peek() == '>' || Peek() == '/') return;
    std::string name(Local(ReadName()));
    SkipSpaces();
    Expect("=");
    SkipSpaces();
    const char quote = Take();
    if (quote != '"' && quote != '\'') Broken();
    std::string value;
    for (char c; (c = Take()) != quote;) {
      if (c == '<') Broken();
      if (c == '&') {
        AppendReference(value);
      } else {
        value += c;
      }
      if (value.size() > kLongestAttribute) Broken();
    }
    // Tested before adding, so 64 attributes pass and one more is an error.
    if (attributes_.size() == kMostAttributes) Broken();
    attributes_.emplace_back(std::move(name), std::move(value));
  }
}

// The first match wins. The view points into attributes_, so it is valid only until the next start
// tag is read.
std::optional<std::string_view> XmlReader::Attribute(std::string_view name) const {
  for (const auto& [key, value] : attributes_) {
    if (key == name) return std::string_view(value);
  }
  return std::nullopt;
}

void XmlReader::ReadText() {
  text_.clear();
  while (More() && Peek() != '<' && text_.size() < kTextPiece) {
    const char c = buffer_[at_++];
    if (c == '&') {
      AppendReference(text_);
    } else {
      text_ += c;
    }
  }
}

// References are not decoded here: "&" in a CDATA section is a plain character.
void XmlReader::ReadCdata() {
  at_ += 9;  // "<![CDATA["
  text_.clear();
  while (!StartsWith("]]>")) {
    text_ += Take();
    if (text_.size() > kTextPiece) Broken();
  }
  at_ += 3;
}

// After '&': "lt;" "gt;" "amp;" "quot;" "apos;" "#65;" "#x41;".
void XmlReader::AppendReference(std::string& out) {
  std::string name;
  for (char c; (c = Take()) != ';';) {
    name += c;
    if (name.size() > 10) Broken();
  }
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& [entity, character] : kNamed) {
    if (name == entity) {
      out += character;
      return;
    }
  }
  // Other names are errors; a document type, which could define more of them, is refused in Next.
  if (name.size() < 2 || name[0] != '#') Broken();
  const bool hex = name[1] == 'x' || name[1] == 'X';
  char32_t code_point = 0;
  for (const char c : std::string_view(name).substr(hex ? 2 : 1)) {
    const int digit = c >= '0' && c <= '9'          ? c - '0'
                      : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                    : -1;
    // The range is tested before multiplying, so code_point cannot overflow. "#x41" goes from 4 to
    // 4 * 16 + 1 = 65, the letter A.
    if (digit < 0 || code_point > 0x10FFFF) Broken();
    code_point = code_point * (hex ? 16 : 10) + static_cast<char32_t>(digit);
  }
  // "#x" without digits also ends here, as its code point is still 0.
  if (code_point == 0 || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) Broken();
  out += EncodeUtf8(std::u32string_view(&code_point, 1));
}

}  // namespace tsubasami::batch
