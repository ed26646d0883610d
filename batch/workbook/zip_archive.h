// The parts of a zip archive held in memory (as .xlsx and .ods are), read by their names:
// the central directory at the end, each part stored or deflated (batch/workbook/inflate.h),
// its CRC-32 checked when it has been read to its end. Encrypted parts, parts of other
// methods and archives over 4 GiB (zip64) are refused; so is a part that unpacks to more
// than its limit, whatever its header says.
//   ZipArchive(bytes).Find("xl/workbook.xml") -> the entry, or nullptr
//   ZipArchive("not a zip")                   -> throws WorkbookError
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "batch/io/byte_stream.h"

namespace tsubasami::batch {

struct ZipEntry {
  std::string name;
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  std::uint32_t crc = 0;
  std::size_t compressed_size = 0;  // zip64 is refused: all three fit 32 bits
  std::size_t size = 0;
  std::size_t local_header = 0;
  bool encrypted = false;
};

class ZipArchive {
 public:
  // `bytes` outlive the archive.
  explicit ZipArchive(std::string_view bytes);
  const ZipEntry* Find(std::string_view name) const;
  const std::vector<ZipEntry>& Entries() const { return entries_; }
  // A part's bytes, unpacked a piece at a time; at most `max_size` of them.
  std::unique_ptr<ByteSource> Open(const ZipEntry& entry, std::size_t max_size) const;
  // A small part whole.
  std::string ReadAll(const ZipEntry& entry, std::size_t max_size) const;

 private:
  std::string_view Data(const ZipEntry& entry) const;

  std::string_view bytes_;
  std::vector<ZipEntry> entries_;
};

// The CRC-32 of zip files (the polynomial 0xEDB88320), carried on from `crc`.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);

}  // namespace tsubasami::batch
