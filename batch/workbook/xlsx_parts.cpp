/*
 * Follows the archive's relationships from the root to the workbook part, and from there to the
 * sheets, shared strings and styles. ReadXlsxParts drives this: the workbook's relationships have
 * to be read first, because its sheet elements carry only relationship ids and the other two parts
 * are found by relationship type. Cells later refer to strings and shapes by index, so both lists
 * keep one entry per element in file order, even for an empty string.
 */
#include "batch/workbook/xlsx_parts.h"

#include <map>

#include "batch/encoding/utf8.h"
#include "batch/messages/messages.h"
#include "batch/workbook/workbook_error.h"
#include "batch/workbook/xml_reader.h"

namespace tsubasami::batch {
namespace {

constexpr std::string_view kDefaultWorkbook = "xl/workbook.xml";
// Caps the parts that ForEachElement and StyleShapes read, even when max_part_bytes is larger; the
// shared strings get the full max_part_bytes.
constexpr std::size_t kSmallPartBytes = std::size_t{16} << 20;

// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
std::string RelationshipsOf(std::string_view part) {
  // An empty part has neither folder nor name, which gives "_rels/.rels", the relationships of the
  // archive itself.
  const std::size_t slash = part.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1);
  return std::string(folder) + "_rels/" + std::string(part.substr(folder.size())) + ".rels";
}

// A target relative to the folder of `part`, or absolute from the archive's root.
std::string Resolve(std::string_view part, std::string_view target) {
  // For the part "xl/workbook.xml", both "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml"
  // give "xl/worksheets/sheet1.xml".
  if (target.starts_with('/')) return std::string(target.substr(1));
  const std::size_t slash = part.rfind('/');
  return std::string(slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1)) +
         std::string(target);
}

// Each element `element` of the part, its attributes handed to `visit`.
template <class Visit>
void ForEachElement(const ZipArchive& archive, std::string_view path, std::string_view element,
                    const WorkbookLimits& limits, Visit visit) {
  const ZipEntry* entry = archive.Find(path);
  // An absent part counts as one without such elements.
  if (entry == nullptr) return;
  const std::unique_ptr<ByteSource> part = archive.Open(*entry, std::min(limits.max_part_bytes, kSmallPartBytes));
  XmlReader xml(*part);
  for (XmlReader::Event event; (event = xml.Next()) != XmlReader::Event::kEndOfDocument;) {
    if (event == XmlReader::Event::kStart && xml.Name() == element) visit(xml);
  }
}

// target is already a path in the archive, since Relationships resolves it.
struct Relationship {
  std::string type;
  std::string target;
};

std::map<std::string, Relationship> Relationships(const ZipArchive& archive, std::string_view part,
                                                  const WorkbookLimits& limits) {
  std::map<std::string, Relationship> found;
  ForEachElement(archive, RelationshipsOf(part), "Relationship", limits, [&](const XmlReader& xml) {
    found[std::string(xml.Attribute("Id").value_or(""))] = {std::string(xml.Attribute("Type").value_or("")),
                                                            Resolve(part, xml.Attribute("Target").value_or(""))};
  });
  return found;
}

std::string WorkbookPath(const ZipArchive& archive, const WorkbookLimits& limits) {
  // The empty part stands for the archive's root. Only the ending of the type is compared, so the
  // URI before it may differ between files.
  for (const auto& [id, relationship] : Relationships(archive, "", limits)) {
    if (relationship.type.ends_with("/officeDocument")) return relationship.target;
  }
  return std::string(kDefaultWorkbook);
}

// Gives an empty path when no type matches; SharedStrings and StyleShapes return an empty list for
// a path that Find does not know.
std::string RelatedPart(const std::map<std::string, Relationship>& relationships, std::string_view type) {
  for (const auto& [id, relationship] : relationships) {
    if (relationship.type.ends_with(type)) return relationship.target;
  }
  return {};
}

std::vector<std::string> SharedStrings(const ZipArchive& archive, const std::string& path,
                                       const WorkbookLimits& limits) {
  std::vector<std::string> strings;
  const ZipEntry* entry = archive.Find(path);
  if (entry == nullptr) return strings;
  const std::unique_ptr<ByteSource> part = archive.Open(*entry, limits.max_part_bytes);
  XmlReader xml(*part);
  std::string text;
  std::size_t total = 0;
  int phonetic = 0;
  bool in_text = false;
  for (XmlReader::Event event; (event = xml.Next()) != XmlReader::Event::kEndOfDocument;) {
    const std::string_view name = xml.Name();
    if (event == XmlReader::Event::kStart) {
      // Counted before in_text is set, so that a t inside an rPh is left out.
      phonetic += name == "rPh" ? 1 : 0;
      in_text = name == "t" && phonetic == 0;
      if (name == "si") text.clear();
    } else if (event == XmlReader::Event::kEnd) {
      phonetic -= name == "rPh" ? 1 : 0;
      if (name == "t") in_text = false;
      // Escapes are decoded once the string is whole, as the reader may deliver its text in
      // several pieces and split an escape between them.
      if (name == "si") strings.push_back(DecodeEscapes(text));
    } else if (in_text) {
      // The limit is on the text of all strings together, phonetic guides excluded, and is tested
      // before the piece is added.
      total += xml.Text().size();
      if (total > limits.max_strings_bytes)
        throw WorkbookError(Format(Tr("the workbook's strings take more than {1} MiB"),
                                   {std::to_string(limits.max_strings_bytes >> 20)}));
      text += xml.Text();
    }
  }
  return strings;
}

// Used for ids that the styles part does not define itself: 14 gives a date, 22 a date with time,
// and an id in none of the lists a plain number.
NumberShape BuiltInShape(std::size_t id) {
  if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 54) || id == 57 ||
      id == 58)
    return NumberShape::kDate;
  if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47) || id == 55 || id == 56)
    return NumberShape::kTime;
  return id == 22 ? NumberShape::kDateTime : NumberShape::kNumber;
}

// Gives 0 for a missing, non-numeric or overlong id: "164" is 164, "16a" is 0. The bound is tested
// before multiplying, so id cannot overflow.
std::size_t IdOf(std::optional<std::string_view> text) {
  std::size_t id = 0;
  for (const char c : text.value_or("")) {
    if (c < '0' || c > '9' || id > 1'000'000) return 0;
    id = id * 10 + static_cast<std::size_t>(c - '0');
  }
  return id;
}

std::vector<NumberShape> StyleShapes(const ZipArchive& archive, const std::string& path,
                                     const WorkbookLimits& limits) {
  std::map<std::size_t, NumberShape> formats;
  std::vector<NumberShape> shapes;
  bool in_cell_styles = false;
  const ZipEntry* entry = archive.Find(path);
  if (entry == nullptr) return shapes;
  const std::unique_ptr<ByteSource> part = archive.Open(*entry, std::min(limits.max_part_bytes, kSmallPartBytes));
  XmlReader xml(*part);
  for (XmlReader::Event event; (event = xml.Next()) != XmlReader::Event::kEndOfDocument;) {
    if (event == XmlReader::Event::kEnd && xml.Name() == "cellXfs") in_cell_styles = false;
    if (event != XmlReader::Event::kStart) continue;
    if (xml.Name() == "numFmt")
      formats[IdOf(xml.Attribute("numFmtId"))] = ShapeOfFormat(xml.Attribute("formatCode").value_or(""));
    if (xml.Name() == "cellXfs") in_cell_styles = true;
    // xf elements also occur outside cellXfs, but a cell's style indexes only those inside it.
    if (xml.Name() == "xf" && in_cell_styles) {
      const std::size_t id = IdOf(xml.Attribute("numFmtId"));
      const auto custom = formats.find(id);
      // A format defined in the file wins over the built-in one. The numFmt elements precede
      // cellXfs in a styles part, so one pass is enough.
      shapes.push_back(custom != formats.end() ? custom->second : BuiltInShape(id));
    }
  }
  return shapes;
}

}  // namespace

XlsxParts ReadXlsxParts(const ZipArchive& archive, const WorkbookLimits& limits) {
  XlsxParts parts;
  const std::string workbook = WorkbookPath(archive, limits);
  const std::map<std::string, Relationship> relationships = Relationships(archive, workbook, limits);
  ForEachElement(archive, workbook, "sheet", limits, [&](const XmlReader& xml) {
    // The reader drops prefixes, so "id" finds r:id. A sheet whose id has no relationship is left
    // out of the list.
    const auto found = relationships.find(std::string(xml.Attribute("id").value_or("")));
    if (found != relationships.end())
      parts.sheets.emplace_back(std::string(xml.Attribute("name").value_or("")), found->second.target);
  });
  parts.strings = SharedStrings(archive, RelatedPart(relationships, "/sharedStrings"), limits);
  parts.shapes = StyleShapes(archive, RelatedPart(relationships, "/styles"), limits);
  return parts;
}

std::optional<std::string> SheetPath(const XlsxParts& parts, std::string_view name) {
  for (const auto& [sheet, path] : parts.sheets) {
    if (name.empty() || sheet == name) return path;
  }
  return std::nullopt;
}

std::string DecodeEscapes(std::string_view text) {
  std::string decoded;
  for (std::size_t at = 0; at < text.size();) {
    // An escape takes seven characters: "_x", four hex digits and "_". In "_x005F_x000D_" the
    // first seven give "_", and reading goes on at "x000D_", which is copied, so the result is the
    // literal text "_x000D_".
    if (text[at] == '_' && at + 7 <= text.size() && text[at + 1] == 'x' && text[at + 6] == '_') {
      char32_t code_point = 0;
      bool hex = true;
      for (const char c : text.substr(at + 2, 4)) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : -1;
        hex = hex && digit >= 0;
        code_point = code_point * 16 + static_cast<char32_t>(digit < 0 ? 0 : digit);
      }
      // A surrogate is no character on its own, so such an escape stays as written.
      if (hex && !(code_point >= 0xD800 && code_point <= 0xDFFF)) {
        decoded += EncodeUtf8(std::u32string_view(&code_point, 1));
        at += 7;
        continue;
      }
    }
    decoded += text[at++];
  }
  return decoded;
}

}  // namespace tsubasami::batch
