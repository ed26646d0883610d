// The .ods sheets (OpenDocument spreadsheets): the tables of content.xml.
#include "batch/workbook/ods_sheet.h"

#include <optional>
#include <utility>

#include "batch/messages/messages.h"
#include "batch/workbook/cell_text.h"
#include "batch/workbook/workbook_error.h"
#include "batch/workbook/xml_reader.h"

namespace tsubasami::batch {
namespace {

constexpr std::string_view kContent = "content.xml";
constexpr std::size_t kMostRepeats = std::size_t{1} << 20;  // a sheet's rows and columns, at most

// A missing, malformed or zero count means one. The cap is tested after every digit, so a long
// number stops at 2^20 before it can overflow.
std::size_t Repeats(std::optional<std::string_view> text) {
  if (!text) return 1;
  std::size_t count = 0;
  for (const char c : *text) {
    if (c < '0' || c > '9') return 1;
    count = count * 10 + static_cast<std::size_t>(c - '0');
    if (count > kMostRepeats) return kMostRepeats;
  }
  return count == 0 ? 1 : count;
}

// One table cell as it is read: its value as the file states it, and its paragraphs.
struct CellInTable {
  // `paragraphs` counts those begun so far, and `annotation` is a nesting depth rather than a
  // flag.
  std::size_t repeats = 1;
  std::string type;
  std::string value;
  std::string text;
  int paragraphs = 0;
  int annotation = 0;  // inside a comment on the cell
};

// Reads one table as a stream: each Step takes one XML event and updates the cell being read or
// the row in rows_, and Next steps until a row is ready. Found has to succeed first, since it
// moves the reader to the start of the wanted table.
class OdsSheet final : public SheetRowSource {
 public:
  OdsSheet(std::unique_ptr<ByteSource> content, std::string_view sheet, const WorkbookLimits& limits,
           char separator)
      : content_(std::move(content)),
        xml_(*content_),
        sheet_(sheet),
        rows_(limits.sheet),
        max_cell_bytes_(limits.sheet.max_row_bytes),
        separator_(separator) {}

  // Whether the sheet is there: reads up to its start.
  bool Found() {
    while (!in_table_ && !done_) Step();
    return in_table_;
  }

  bool Next(SheetRow& row) override {
    // Take comes before the test of done_, so a row already waiting when the table ends is still
    // handed out.
    while (!rows_.Take(row)) {
      if (done_) return false;
      Step();
    }
    return true;
  }

 private:
  void Step() {
    switch (xml_.Next()) {
      case XmlReader::Event::kStart: return Start(xml_.Name());
      case XmlReader::Event::kEnd: return End(xml_.Name());
      case XmlReader::Event::kText: return AddText(xml_.Text());
      case XmlReader::Event::kEndOfDocument: done_ = true; return;
    }
  }

  void AddText(std::string_view text) {
    // Text between tags, before the first paragraph or in a comment is no part of the value. The
    // size is tested before appending, so the last piece may carry the text past the limit, after
    // which nothing more is added.
    if (cell_ && cell_->annotation == 0 && cell_->paragraphs > 0 && cell_->text.size() < max_cell_bytes_)
      cell_->text += text;
  }

  void Start(std::string_view name) {
    if (!in_table_) {
      // An empty sheet name takes the first table. Its depth is kept so that End can tell its end
      // from that of a table nested inside it.
      if (name == "table" && (sheet_.empty() || xml_.Attribute("name") == sheet_))
        in_table_ = true, depth_ = xml_.Depth();
      return;
    }
    if (name == "table-row") {
      // Read at the start tag, which carries the attribute, and kept until End closes the row.
      row_repeats_ = Repeats(xml_.Attribute("number-rows-repeated"));
      return rows_.StartRow(0);
    }
    if (name == "table-cell" || name == "covered-table-cell") return StartCell(name == "covered-table-cell");
    if (cell_) StartInCell(name);
  }

  void StartCell(bool covered) {
    // A fresh value clears the text, paragraph count and comment depth of the cell before.
    cell_ = CellInTable{};
    cell_->repeats = Repeats(xml_.Attribute("number-columns-repeated"));
    // The repeat count is already set, so the hidden cells still take up their columns and later
    // ones stay in place.
    if (covered) return;  // a merged cell's hidden part: empty
    cell_->type = std::string(xml_.Attribute("value-type").value_or(""));
    // The type says which attribute holds the value: a date cell has it in date-value, a float in
    // value. For text cells CellText ignores it and uses the paragraphs.
    const char* attribute = cell_->type == "date"      ? "date-value"
                            : cell_->type == "time"    ? "time-value"
                            : cell_->type == "boolean" ? "boolean-value"
                                                       : "value";
    cell_->value = std::string(xml_.Attribute(attribute).value_or(""));
  }

  void StartInCell(std::string_view name) {
    // Counted before the test below, so everything inside the comment is skipped, its paragraphs
    // included.
    if (name == "annotation") ++cell_->annotation;
    if (cell_->annotation > 0) return;
    if (name == "p") {
      // The break goes between paragraphs: "a" and "b" become "a\nb", with none before the first.
      if (cell_->paragraphs++ > 0) cell_->text += '\n';
    } else if (name == "s") {
      // A run of spaces is stored as one element with a count, 1 if absent; the cap keeps a huge
      // count from filling memory.
      cell_->text.append(std::min<std::size_t>(Repeats(xml_.Attribute("c")), 1024), ' ');
    } else if (name == "tab") {
      cell_->text += '\t';
    } else if (name == "line-break") {
      cell_->text += '\n';
    }
  }

  void End(std::string_view name) {
    if (!in_table_) return;
    // A nested table closes at a greater depth and does not end the sheet.
    if (name == "table" && xml_.Depth() < depth_) {
      done_ = true;
      return;
    }
    if (name == "table-row") return rows_.EndRow(row_repeats_);
    if (!cell_) return;
    if (name == "annotation") --cell_->annotation;
    if (name == "table-cell" || name == "covered-table-cell") {
      rows_.AddCell(0, CellText(*cell_), cell_->repeats);
      // With no cell open, text and elements up to the next cell are ignored.
      cell_.reset();
    }
  }

  // Typed cells use the stored value and not the text on display, so rounding or local formatting
  // does not get in: a float 1.5 displayed as "1.50" gives "1,5" when the separator is a comma.
  // Strings, cells without a type and covered cells give their paragraphs, which for covered ones
  // are normally empty.
  std::string CellText(const CellInTable& cell) const {
    if (cell.type == "float" || cell.type == "percentage" || cell.type == "currency")
      return NumberText(cell.value, separator_);
    if (cell.type == "date") return IsoDateText(cell.value);
    if (cell.type == "time") return IsoDurationText(cell.value);
    if (cell.type == "boolean") return cell.value == "true" ? "TRUE" : "FALSE";
    return cell.text;
  }

  // Must stay declared before xml_, which is built on *content_: members are constructed in this
  // order and destroyed in reverse.
  std::unique_ptr<ByteSource> content_;
  XmlReader xml_;
  std::string sheet_;
  RowAssembler rows_;
  std::size_t max_cell_bytes_;
  char separator_;
  bool in_table_ = false;
  int depth_ = 0;
  std::size_t row_repeats_ = 1;
  std::optional<CellInTable> cell_;
  bool done_ = false;
};

const ZipEntry& Content(const ZipArchive& archive) {
  const ZipEntry* entry = archive.Find(kContent);
  if (entry == nullptr) throw WorkbookError(Tr("the workbook's zip structure is broken"));
  return *entry;
}

}  // namespace

// Runs through the whole of content.xml, as tables can start anywhere in it. Names come in
// document order, with an empty string for a table that has none.
std::vector<std::string> OdsSheetNames(const ZipArchive& archive, const WorkbookLimits& limits) {
  std::vector<std::string> names;
  const std::unique_ptr<ByteSource> content = archive.Open(Content(archive), limits.max_part_bytes);
  XmlReader xml(*content);
  for (XmlReader::Event event; (event = xml.Next()) != XmlReader::Event::kEndOfDocument;) {
    if (event == XmlReader::Event::kStart && xml.Name() == "table")
      names.emplace_back(xml.Attribute("name").value_or(""));
  }
  return names;
}

std::unique_ptr<SheetRowSource> OpenOdsSheet(const ZipArchive& archive, std::string_view sheet,
                                             const WorkbookLimits& limits, char decimal_separator) {
  auto opened = std::make_unique<OdsSheet>(archive.Open(Content(archive), limits.max_part_bytes), sheet, limits,
                                           decimal_separator);
  // Found has read up to the table's start, so the source returned is ready for Next; nullptr
  // means there is no such sheet, while a missing content.xml throws.
  if (!opened->Found()) return nullptr;
  return opened;
}

}  // namespace tsubasami::batch
