// The workbook reader's layers: deflate against zlib (a reference that shares no code
// with ours), the zip directory and its limits, the XML reader, and whole .xlsx and .ods
// sheets built here part by part.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/io/byte_stream.h"
#include "batch/workbook/cell_text.h"
#include "batch/workbook/inflate.h"
#include "batch/workbook/workbook_error.h"
#include "batch/workbook/xml_reader.h"
#include "batch/workbook/zip_archive.h"
#include "calc/decimal_separator.h"
#include "zip_builder.h"

namespace tsubasami::batch {
namespace {

using test_support::Deflated;

// Drains an Inflater through a buffer of `chunk` bytes, so any error it throws comes out of here.
// With the odd default of 977, read boundaries fall at uneven places in the output rather than on
// powers of two.
std::string Inflated(std::string_view compressed, std::size_t limit = std::size_t{1} << 30,
                     std::size_t chunk = 977) {
  Inflater inflater(compressed, limit);
  std::string out;
  std::string buffer(chunk, '\0');
  // A read of 0 bytes means the end. Only `count` bytes are appended, because a short read leaves
  // bytes of the previous one in the rest of the buffer.
  for (std::size_t count; (count = inflater.Read(buffer.data(), chunk)) > 0;) out.append(buffer, 0, count);
  return out;
}

// Texts that exercise each kind of block: runs (long distances), random bytes (stored
// or literal-heavy), and text.
std::vector<std::string> SampleTexts() {
  // The fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(20261215);
  std::string noise(100000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  std::string text;
  for (int row = 0; row < 3000; ++row) text += "<row r=\"" + std::to_string(row) + "\"><c><v>45.5</v></c></row>\n";
  // The order matters: the test of broken data takes the row text as element 4. The 70000 and
  // 100000 byte texts exceed 65535, the most one stored block can hold, so at level 0 they need
  // several blocks.
  return {"", "a", std::string(70000, 'x'), noise, text, noise.substr(0, 300) + text + noise.substr(0, 40000)};
}

// Level 0 yields stored blocks, Z_FIXED rules out dynamic codes, Z_HUFFMAN_ONLY finds no matches
// and Z_RLE only matches at distance one. Together with the default strategy they cover the block
// types and both extremes of matching.
TEST(InflateTest, UndoesWhatZlibDeflatesAtEveryLevelAndStrategy) {
  for (const std::string& text : SampleTexts()) {
    for (const int level : {0, 1, 6, 9}) {
      for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED, Z_HUFFMAN_ONLY, Z_RLE}) {
        SCOPED_TRACE("level " + std::to_string(level) + ", strategy " + std::to_string(strategy) + ", " +
                     std::to_string(text.size()) + " bytes");
        ASSERT_EQ(Inflated(Deflated(text, level, strategy)), text);
      }
    }
  }
}

TEST(InflateTest, RefusesMoreThanItsLimitBrokenDataAndAnEarlyEnd) {
  // 8 MiB of one character shrinks to under 20000 bytes, so the compressed size gives no warning.
  // The same stream fails at a limit of 1 MiB and passes at exactly 8 MiB: the limit itself is
  // still allowed.
  const std::string bomb = Deflated(std::string(std::size_t{8} << 20, '0'), 9, Z_DEFAULT_STRATEGY);
  EXPECT_LT(bomb.size(), 20000u);
  EXPECT_THROW(Inflated(bomb, std::size_t{1} << 20), WorkbookError);
  EXPECT_EQ(Inflated(bomb, std::size_t{8} << 20).size(), std::size_t{8} << 20);
  const std::string text = Deflated(SampleTexts()[4], 6, Z_DEFAULT_STRATEGY);
  // Half a stream has to throw; returning the rows unpacked so far would pass off a cut file as a
  // short one.
  EXPECT_THROW(Inflated(text.substr(0, text.size() / 2)), WorkbookError);
  EXPECT_THROW(Inflated("\xFF\xFF\xFF"), WorkbookError);  // block type 3
  // The explicit length 5 keeps the zero byte, which would otherwise end the literal. Byte 01
  // opens a final stored block, 05 00 is length 5, and its complement would be FA FF, not FF FF.
  EXPECT_THROW(Inflated(std::string("\x01\x05\x00\xFF\xFF", 5)),
               WorkbookError);  // stored length against its complement
}

TEST(ZipArchiveTest, FindsItsPartsAndChecksThem) {
  // One part is deflated and one stored. The stored one appears verbatim in the archive, which
  // lets the damage below find and alter it.
  const std::string zip = test_support::Zip({{"a.txt", "hello", true}, {"b/c.xml", "<x/>", false}});
  const ZipArchive archive(zip);
  ASSERT_NE(archive.Find("b/c.xml"), nullptr);
  // A part is found by its whole path, not by its last component.
  EXPECT_EQ(archive.Find("c.xml"), nullptr);
  EXPECT_EQ(archive.ReadAll(*archive.Find("a.txt"), 100), "hello");
  EXPECT_EQ(archive.ReadAll(*archive.Find("b/c.xml"), 100), "<x/>");
  EXPECT_THROW(archive.ReadAll(*archive.Find("a.txt"), 3), WorkbookError);
  std::string damaged = zip;
  damaged[damaged.find("<x/>")] = '(';  // the stored part no longer matches its CRC
  // Opening still succeeds, since the directory and the sizes are intact; the mismatch shows only
  // when the part is read.
  const ZipArchive broken(damaged);
  EXPECT_THROW(broken.ReadAll(*broken.Find("b/c.xml"), 100), WorkbookError);
  EXPECT_THROW(ZipArchive("PK\x03\x04 but nothing more"), WorkbookError);
}

// Flattens a document into one string per event: "<name" with its `r` attribute if present,
// "/name" for an end, and a leading quote for text. The loop is left only at the end of the
// document or by an exception from the reader.
std::vector<std::string> Events(std::string_view xml) {
  MemorySource source(xml);
  XmlReader reader(source);
  std::vector<std::string> events;
  for (;;) {
    switch (reader.Next()) {
      case XmlReader::Event::kStart:
        events.push_back("<" + std::string(reader.Name()) +
                         (reader.Attribute("r") ? " r=" + std::string(*reader.Attribute("r")) : ""));
        break;
      case XmlReader::Event::kEnd: events.push_back("/" + std::string(reader.Name())); break;
      case XmlReader::Event::kText: events.push_back("'" + std::string(reader.Text())); break;
      case XmlReader::Event::kEndOfDocument: return events;
    }
  }
}

TEST(XmlReaderTest, ElementsAttributesTextAndReferences) {
  // The declaration, the comment and the line break before the root give no event. The prefix `t:`
  // is dropped, the empty element `c` gives both a start and an end, and the CDATA section arrives
  // as a text event of its own.
  EXPECT_EQ(Events("<?xml version=\"1.0\"?>\n<!-- c --><t:row r='2'><c r=\"a&amp;b\"/>x "
                   "&lt;&#x3B8;&#50;<![CDATA[<y>]]></t:row>"),
            (std::vector<std::string>{"<row r=2", "<c r=a&b", "/c", "'x <θ2", "'<y>", "/row"}));
}

TEST(XmlReaderTest, RefusesDocumentTypesAndBrokenDocuments) {
  // This document is well-formed, yet refused; the four after it are malformed.
  EXPECT_THROW(Events("<!DOCTYPE x [<!ENTITY a \"b\">]><x>&a;</x>"), WorkbookError);
  EXPECT_THROW(Events("<x>&unknown;</x>"), WorkbookError);
  EXPECT_THROW(Events("<x><y></x>"), WorkbookError);
  EXPECT_THROW(Events("<x a=b/>"), WorkbookError);
  EXPECT_THROW(Events(std::string(300, '<')), WorkbookError);
}

TEST(CellTextTest, NumbersDatesAndTimes) {
  EXPECT_EQ(NumberText("1.5E-3", ','), "1,5E-3");
  // The fraction .4375 of a day is 10.5 hours, hence 10:30:00.
  EXPECT_EQ(SerialDateText("46124.4375", NumberShape::kDateTime, '.'), "2026-04-12 10:30:00");
  EXPECT_EQ(SerialDateText("46124", NumberShape::kDate, '.'), "2026-04-12");
  // This is 86399.999 seconds, which rounds to a full day and wraps to midnight instead of showing
  // 24:00:00.
  EXPECT_EQ(SerialDateText("0.99999999", NumberShape::kTime, '.'), "00:00:00");
  // A negative serial has no date, so its text comes back unchanged.
  EXPECT_EQ(SerialDateText("-5", NumberShape::kDate, '.'), "-5");
  EXPECT_EQ(IsoDateText("2026-04-12T10:30:00.25"), "2026-04-12 10:30:00");
  EXPECT_EQ(IsoDurationText("PT10H30M05S"), "10:30:05");
  EXPECT_EQ(ShapeOfFormat("yyyy/m/d"), NumberShape::kDate);
  EXPECT_EQ(ShapeOfFormat("[h]:mm"), NumberShape::kTime);
  // The d and y stand inside a quoted literal and so do not make this a date format.
  EXPECT_EQ(ShapeOfFormat("\"day\" 0.0"), NumberShape::kNumber);
  EXPECT_EQ(ShapeOfFormat("General"), NumberShape::kNumber);
}

// Runs a whole batch in memory and joins both outputs as "output|messages". The separator is set
// first because the expected answers are written with a point. The name "log" is what prefixes
// each message.
std::string BatchOf(const std::string& file, const BatchOptions& options = {}, CsvReaderLimits limits = {}) {
  SetDecimalSeparator('.');
  MemorySource source(file);
  StringSink out;
  StringSink err;
  RunBatch({.source = source, .name = "log", .limits = limits, .options = options}, out, err);
  return out.Text() + "|" + err.Text();
}

const std::string kBom = "\xEF\xBB\xBF";

TEST(WorkbookBatchTest, XlsxSheetUnderItsTitle) {
  // Row 2 is absent from the sheet but comes out as an empty line, and it counts with the title as
  // the two other lines. The table starts in column B, so its lines begin with an empty field. E4
  // has a formula and a stored value, and the value 20 is used.
  EXPECT_EQ(
      BatchOf(test_support::Xlsx({"Sheet1", "Day 2"},
                                 "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Flights</t></is></c></row>"
                                 "<row r=\"3\"><c r=\"B3\" t=\"s\"><v>0</v></c><c r=\"C3\" t=\"s\"><v>1</v></c>"
                                 "<c r=\"D3\" t=\"s\"><v>2</v></c><c r=\"E3\" t=\"s\"><v>3</v></c>"
                                 "<c r=\"F3\" t=\"s\"><v>4</v></c><c r=\"G3\" t=\"s\"><v>5</v></c></row>"
                                 "<row r=\"4\"><c r=\"B4\"><v>300</v></c><c r=\"C4\"><v>400</v></c>"
                                 "<c r=\"D4\"><v>30</v></c><c r=\"E4\"><f>D4-10</f><v>20</v></c>"
                                 "<c r=\"F4\"><v>40</v></c><c r=\"G4\"><v>35</v></c></row>",
                                 {"L1", "L2", "θ1", "θ2", "φ1", "φ2"})),
      kBom +
          "Flights\r\n\r\n,L1,L2,θ1,θ2,φ1,φ2,outcome,answer,note\r\n,300,400,30,20,40,35,ok,203.0,\r\n"
          "|log: 1 row read, 1 ok; 2 other lines passed through\n");
}

TEST(WorkbookBatchTest, OdsSheetWithRepeatsAndAnotherSheetChosen) {
  // The repeat counts expand to two rows of 100,100,45,45,45,45. The closing run of 1048570 empty
  // rows, each 1024 cells wide, must add neither output lines nor counted rows.
  const std::string table =
      "<table:table table:name=\"Day 2\"><table:table-row><table:table-cell office:value-type=\"string\">"
      "<text:p>L1</text:p></table:table-cell><table:table-cell office:value-type=\"string\"><text:p>L2</text:p>"
      "</table:table-cell><table:table-cell><text:p>θ1</text:p></table:table-cell><table:table-cell><text:p>θ2"
      "</text:p></table:table-cell><table:table-cell><text:p>φ1</text:p></table:table-cell><table:table-cell>"
      "<text:p>φ2</text:p></table:table-cell></table:table-row><table:table-row table:number-rows-repeated=\"2\">"
      "<table:table-cell office:value-type=\"float\" office:value=\"100\" table:number-columns-repeated=\"2\"/>"
      "<table:table-cell office:value-type=\"float\" office:value=\"45\" table:number-columns-repeated=\"4\"/>"
      "</table:table-row><table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell "
      "table:number-columns-repeated=\"1024\"/></table:table-row></table:table>";
  const std::string file = test_support::Ods("<table:table table:name=\"Day 1\"></table:table>" + table);
  EXPECT_EQ(BatchOf(file, {.sheet = "Day 2"}),
            kBom +
                "L1,L2,θ1,θ2,φ1,φ2,outcome,answer,note\r\n100,100,45,45,45,45,ok,70.7,\r\n"
                "100,100,45,45,45,45,ok,70.7,\r\n|log: 2 rows read, 2 ok\n");
  // Nothing stands before the bar: with an unknown sheet not even the byte order mark is written.
  EXPECT_EQ(BatchOf(file, {.sheet = "Day 3"}),
            "|log: the workbook has no sheet \"Day 3\"; its sheets are Day 1, Day 2\n");
}

TEST(WorkbookBatchTest, AZipBombAndAZipOfSomethingElseAreRefused) {
  // The 8 MiB of spaces pack into less than 64 KiB, so only the limit on unpacked bytes, set to 2
  // MiB below, can stop this part.
  const std::string bomb = test_support::Zip(
      {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
       {"content.xml", "<office:document-content>" + std::string(std::size_t{8} << 20, ' '), true}});
  EXPECT_LT(bomb.size(), std::size_t{64} << 10);
  EXPECT_EQ(BatchOf(bomb, {}, {.max_workbook_part_bytes = std::size_t{2} << 20}),
            "|log: a part of the workbook unpacks to more than 2 MiB\n");
  // The archive itself is sound; it is refused because no part marks it as a workbook.
  EXPECT_EQ(BatchOf(test_support::Zip({{"word/document.xml", "<w/>", true}})),
            "|log: a zip archive that holds no workbook, not a flight log; the batch reads CSV or TSV text and "
            ".xlsx or .ods workbooks\n");
}

}  // namespace
}  // namespace tsubasami::batch
