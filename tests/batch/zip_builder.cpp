/*
 * Builds zip archives and minimal workbooks in memory. Xlsx and Ods assemble XML texts into parts
 * and hand them to Zip, which packs each part, through Deflated where asked, and writes the header
 * numbers with Put. Names and texts go into the XML unescaped, so callers must pass valid markup.
 */
#include "zip_builder.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace tsubasami::batch::test_support {
namespace {

// Writes the low `bytes` bytes of `value`, lowest first as zip requires: 0x04034b50 becomes 50 4B
// 03 04, "PK" and two more. `bytes` must not exceed 4, the width of the value.
void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFFU);
}

}  // namespace

std::string Deflated(std::string_view text, int level, int strategy) {
  z_stream stream{};
  // Negative window bits select raw deflate with a 32 KiB window, the form zip method 8 holds.
  if (deflateInit2(&stream, level, Z_DEFLATED, -15, 8, strategy) != Z_OK) throw std::runtime_error("deflateInit2");
  // The bound leaves room for the whole result, so a single call with Z_FINISH has to reach the
  // end of the stream.
  std::string out(deflateBound(&stream, static_cast<uLong>(text.size())) + 16, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string Zip(const std::vector<ZipPart>& parts) {
  std::string zip;
  std::string directory;
  for (const ZipPart& part : parts) {
    const std::string data = part.deflate ? Deflated(part.data, 6, Z_DEFAULT_STRATEGY) : part.data;
    // The checksum covers the unpacked bytes, whichever way the part is stored.
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(part.data.data()), static_cast<uInt>(part.data.size())));
    // Taken before the local header is written, since the directory entry must point at that
    // header.
    const auto offset = static_cast<std::uint32_t>(zip.size());
    const std::uint32_t method = part.deflate ? 8 : 0;
    Put(zip, 0x04034b50, 4);
    Put(zip, 20, 2), Put(zip, 0, 2), Put(zip, method, 2), Put(zip, 0, 4);
    Put(zip, crc, 4), Put(zip, static_cast<std::uint32_t>(data.size()), 4);
    Put(zip, static_cast<std::uint32_t>(part.data.size()), 4);
    Put(zip, static_cast<std::uint32_t>(part.name.size()), 2), Put(zip, 0, 2);
    zip += part.name + data;
    // The directory grows in a string of its own because it has to follow all the parts. Its entry
    // repeats the method, checksum and sizes of the local header.
    Put(directory, 0x02014b50, 4);
    Put(directory, 20, 2), Put(directory, 20, 2), Put(directory, 0, 2), Put(directory, method, 2),
        Put(directory, 0, 4);
    Put(directory, crc, 4), Put(directory, static_cast<std::uint32_t>(data.size()), 4);
    Put(directory, static_cast<std::uint32_t>(part.data.size()), 4);
    Put(directory, static_cast<std::uint32_t>(part.name.size()), 2), Put(directory, 0, 2), Put(directory, 0, 2);
    Put(directory, 0, 2), Put(directory, 0, 2), Put(directory, 0, 4), Put(directory, offset, 4);
    directory += part.name;
  }
  // Read before the directory is appended, while the size is still where the directory starts.
  const auto directory_at = static_cast<std::uint32_t>(zip.size());
  zip += directory;
  Put(zip, 0x06054b50, 4), Put(zip, 0, 2), Put(zip, 0, 2);
  Put(zip, static_cast<std::uint32_t>(parts.size()), 2), Put(zip, static_cast<std::uint32_t>(parts.size()), 2);
  Put(zip, static_cast<std::uint32_t>(directory.size()), 4), Put(zip, directory_at, 4), Put(zip, 0, 2);
  return zip;
}

// A sheet is reached in steps: the second has r:id "rId2", whose relationship targets
// "worksheets/sheet2.xml", relative to "xl/", where the part is stored.
std::string Xlsx(const std::vector<std::string>& sheets, const std::string& sheet_data,
                 const std::vector<std::string>& strings) {
  std::string workbook = "<workbook xmlns:r=\"r\"><sheets>";
  std::string relationships = "<Relationships>";
  std::vector<ZipPart> parts;
  for (std::size_t at = 0; at < sheets.size(); ++at) {
    const std::string id = "rId" + std::to_string(at + 1);
    const std::string path = "worksheets/sheet" + std::to_string(at + 1) + ".xml";
    workbook +=
        "<sheet name=\"" + sheets[at] + "\" sheetId=\"" + std::to_string(at + 1) + "\" r:id=\"" + id + "\"/>";
    relationships += "<Relationship Id=\"" + id + "\" Type=\"x/worksheet\" Target=\"" + path + "\"/>";
    parts.push_back({"xl/" + path, "<worksheet><sheetData>" + sheet_data + "</sheetData></worksheet>", true});
  }
  relationships +=
      "<Relationship Id=\"rS\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
  std::string shared = "<sst>";
  // A string's position here is the index that cells with t="s" cite.
  for (const std::string& text : strings) shared += "<si><t>" + text + "</t></si>";
  parts.push_back({"xl/workbook.xml", workbook + "</sheets></workbook>", true});
  parts.push_back({"xl/_rels/workbook.xml.rels", relationships, true});
  parts.push_back({"xl/sharedStrings.xml", shared + "</sst>", true});
  return Zip(parts);
}

std::string Ods(const std::string& tables) {
  // The mimetype part comes first and uncompressed, as OpenDocument packages have it, so the type
  // is readable near the file's start.
  return Zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
              {"content.xml",
               "<office:document-content><office:body><office:spreadsheet>" + tables +
                   "</office:spreadsheet></office:body></office:document-content>",
               true}});
}

}  // namespace tsubasami::batch::test_support
