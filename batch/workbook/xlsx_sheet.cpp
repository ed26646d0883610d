// The .xlsx sheets (Office Open XML, SpreadsheetML).
#include <optional>
#include <utility>

#include "batch/column_names.h"
#include "batch/messages/messages.h"
#include "batch/workbook/cell_text.h"
#include "batch/workbook/workbook_error.h"
#include "batch/workbook/workbook_format.h"
#include "batch/workbook/xlsx_parts.h"
#include "batch/workbook/xml_reader.h"

namespace tsubasami::batch {
namespace {

// "B12" -> 1; empty for a reference without letters.
std::optional<std::size_t> ColumnOfReference(std::string_view reference) {
  std::size_t letters = 0;
  while (letters < reference.size() && reference[letters] >= 'A' && reference[letters] <= 'Z') ++letters;
  return ColumnOfLetters(reference.substr(0, letters));
}

// Gives 0 for a missing or malformed number, which StartRow takes as the next row. The bound is
// tested before multiplying, so the largest result is 1,000,000,009.
std::size_t NumberOf(std::optional<std::string_view> text) {
  if (!text) return 0;
  std::size_t number = 0;
  for (const char c : *text) {
    if (c < '0' || c > '9' || number > 100'000'000) return 0;
    number = number * 10 + static_cast<std::size_t>(c - '0');
  }
  return number;
}

// One <c> as it is read: its place, type, style and the text of its value.
struct CellInRow {
  std::size_t column = 0;
  std::string type;
  std::size_t style = 0;
  std::string value;
  bool in_value = false;  // inside <v>, or <t> of an inline string outside a phonetic guide
  bool in_phonetic = false;
};

// Reads the sheet only as far as rows are asked for: Next steps through XML events until rows_ has
// a row ready. cell_ is set only between the start and end of a c element, and the value's text is
// gathered into it in between.
class XlsxSheet final : public SheetRowSource {
 public:
  XlsxSheet(XlsxParts parts, std::unique_ptr<ByteSource> sheet, const WorkbookLimits& limits, char separator)
      : parts_(std::move(parts)),
        sheet_(std::move(sheet)),
        xml_(*sheet_),
        rows_(limits.sheet),
        max_cell_bytes_(limits.sheet.max_row_bytes),
        separator_(separator) {}

  bool Next(SheetRow& row) override {
    // Rows already assembled go out before more XML is read and before done_ is looked at, so the
    // last ones are not lost when the sheet ends.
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
      case XmlReader::Event::kText:
        // The size is tested before each piece, so a value can pass the limit by one piece but
        // grows no further.
        if (cell_ && cell_->in_value && cell_->value.size() < max_cell_bytes_) cell_->value += xml_.Text();
        return;
      case XmlReader::Event::kEndOfDocument: done_ = true; return;
    }
  }

  void Start(std::string_view name) {
    if (name == "row") return rows_.StartRow(NumberOf(xml_.Attribute("r")));
    if (name == "c") return StartCell();
    if (!cell_) return;
    if (name == "rPh") cell_->in_phonetic = true;
    // A formula's f element sets nothing here, so only the stored result in v is kept.
    if (name == "v" || (name == "t" && !cell_->in_phonetic)) cell_->in_value = true;
  }

  void StartCell() {
    cell_ = CellInRow{};
    // Without a reference the column is 0, and AddCell moves the cell to the next free one: after
    // B that is C.
    cell_->column = ColumnOfReference(xml_.Attribute("r").value_or("")).value_or(0);
    cell_->type = std::string(xml_.Attribute("t").value_or("n"));
    cell_->style = NumberOf(xml_.Attribute("s"));
  }

  void End(std::string_view name) {
    if (name == "row") return rows_.EndRow();
    // Whatever follows the cell data in the part is not read.
    if (name == "sheetData") done_ = true;
    if (!cell_) return;
    if (name == "v" || name == "t") cell_->in_value = false;
    if (name == "rPh") cell_->in_phonetic = false;
    if (name == "c") {
      // The text is worked out only here, when the value is complete.
      rows_.AddCell(cell_->column, CellText(*cell_));
      cell_.reset();
    }
  }

  std::string CellText(const CellInRow& cell) const {
    if (cell.type == "s") {
      // The value is an index into the shared strings, whose escapes SharedStrings has already
      // decoded.
      const std::size_t index = NumberOf(cell.value);
      if (cell.value.empty() || index >= parts_.strings.size())
        throw WorkbookError(Tr("the workbook's XML is broken"));
      return parts_.strings[index];
    }
    if (cell.type == "inlineStr") return DecodeEscapes(cell.value);
    if (cell.type == "str" || cell.type == "e") return cell.value;
    if (cell.type == "b") return cell.value == "1" ? "TRUE" : "FALSE";
    if (cell.type == "d") return IsoDateText(cell.value);
    // A style beyond the list, as in a workbook without a styles part, gives a plain number.
    const NumberShape shape = cell.style < parts_.shapes.size() ? parts_.shapes[cell.style] : NumberShape::kNumber;
    return SerialDateText(cell.value, shape, separator_);
  }

  XlsxParts parts_;
  // Declared before xml_, which keeps a reference to it, so it is built before the reader and
  // destroyed after it.
  std::unique_ptr<ByteSource> sheet_;
  XmlReader xml_;
  RowAssembler rows_;
  std::size_t max_cell_bytes_;
  char separator_;
  std::optional<CellInRow> cell_;
  bool done_ = false;
};

}  // namespace

std::unique_ptr<SheetRowSource> OpenXlsxSheet(const ZipArchive& archive, std::string_view sheet,
                                              const WorkbookLimits& limits, char decimal_separator) {
  XlsxParts parts = ReadXlsxParts(archive, limits);
  const std::optional<std::string> path = SheetPath(parts, sheet);
  if (!path) return nullptr;
  const ZipEntry* entry = archive.Find(*path);
  // Here the workbook lists the sheet but the archive lacks its part, which is an error; an
  // unknown name gives nullptr above, so that the caller can say which sheets there are.
  if (entry == nullptr) throw WorkbookError(Tr("the workbook's zip structure is broken"));
  return std::make_unique<XlsxSheet>(std::move(parts), archive.Open(*entry, limits.max_part_bytes), limits,
                                     decimal_separator);
}

}  // namespace tsubasami::batch
