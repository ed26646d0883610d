// A pull reader of the XML that workbooks are made of, enough for their sheets and
// strings: elements with attributes, text with the five named entities and character
// references, CDATA, comments and processing instructions (skipped). Names are given
// without their namespace prefix ("table:table-cell" -> "table-cell"), which is all
// the batch needs to tell them. A document type (and so any entity of its own) is
// refused, as are names, attributes and nesting beyond fixed limits; text comes in
// pieces of bounded size, so memory stays bounded whatever the document.
//   <row r="2"><c t="s"><v>0</v></c></row>
//     -> kStart row (r=2), kStart c (t=s), kStart v, kText "0", kEnd v, kEnd c, kEnd row, kEndOfDocument
//   <p>a &amp; b<br/></p> -> kStart p, kText "a & b", kStart br, kEnd br, kEnd p
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/io/byte_stream.h"

namespace tsubasami::batch {

class XmlReader {
 public:
  enum class Event { kStart, kEnd, kText, kEndOfDocument };

  explicit XmlReader(ByteSource& source);

  // The next event; throws WorkbookError when the document is broken.
  Event Next();
  // The element's name, with kStart and kEnd.
  std::string_view Name() const { return name_; }
  // An attribute of the element just started, by its name without prefix.
  std::optional<std::string_view> Attribute(std::string_view name) const;
  // A piece of text, with kText (entities resolved).
  std::string_view Text() const { return text_; }
  int Depth() const { return depth_; }

 private:
  bool Fill();
  bool More() { return at_ < end_ || Fill(); }
  char Peek() { return buffer_[at_]; }
  char Take();
  bool StartsWith(std::string_view text);
  void Expect(std::string_view text);
  void SkipPast(std::string_view end);
  void SkipSpaces();
  std::string ReadName();
  void ReadTag();
  void ReadEndTag();
  void ReadAttributes();
  void ReadText();
  void ReadCdata();
  void AppendReference(std::string& out);

  ByteSource& source_;
  std::string buffer_;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
  std::string name_;
  std::vector<std::pair<std::string, std::string>> attributes_;
  std::string text_;
  int depth_ = 0;
  bool pending_end_ = false;  // an empty element's end, after its start
};

}  // namespace tsubasami::batch
