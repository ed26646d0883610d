/*
 * Turns a block of zip bytes into a list of entries and streams of their unpacked contents. The
 * constructor searches backwards for the end record, follows its offset to the directory and fills
 * the list, which later calls only read. Open and ReadAll both pass through Data, which checks an
 * entry and cuts out its packed bytes; PartSource then unpacks them while summing the CRC. Header
 * fields are read through Little, which throws rather than read past the end.
 */
#include "batch/workbook/zip_archive.h"

#include <algorithm>
#include <array>

#include "batch/messages/messages.h"
#include "batch/workbook/inflate.h"
#include "batch/workbook/workbook_error.h"

namespace tsubasami::batch {
namespace {

constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint32_t kDirectoryEntry = 0x02014b50;
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::size_t kEndOfDirectoryBytes = 22;
constexpr std::size_t kLongestComment = 0xFFFF;
constexpr std::size_t kDirectoryEntryBytes = 46;
constexpr std::size_t kLocalHeaderBytes = 30;
constexpr std::uint32_t kZip64 = 0xFFFFFFFF;

[[noreturn]] void Broken() { throw WorkbookError(Tr("the workbook's zip structure is broken")); }

// Reads at most four bytes, the last one first, as a little-endian number: 50 4B 03 04 becomes
// 0x04034B50. `at` is tested first because the subtraction would wrap for an offset past the end.
std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t count) {
  if (at > bytes.size() || bytes.size() - at < count) Broken();
  std::uint32_t value = 0;
  for (std::size_t i = count; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Entry n is the byte n after eight shift steps, so Crc32 needs one lookup per byte. For n = 128
// seven steps bring the bit down to 1 and the eighth gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

std::size_t FindEndOfDirectory(std::string_view bytes) {
  if (bytes.size() < kEndOfDirectoryBytes) Broken();
  const std::size_t lowest = bytes.size() - std::min(bytes.size(), kEndOfDirectoryBytes + kLongestComment);
  // An archive comment may follow the record, so the search starts at the last place where 22
  // bytes fit and goes down. The condition decrements before the body runs: a 22-byte file starts
  // at 1 and tests offset 0 alone.
  for (std::size_t at = bytes.size() - kEndOfDirectoryBytes + 1; at-- > lowest;) {
    if (Little(bytes, at, 4) == kEndOfDirectory) return at;
  }
  Broken();
}

ZipEntry ReadDirectoryEntry(std::string_view bytes, std::size_t& at) {
  if (Little(bytes, at, 4) != kDirectoryEntry) Broken();
  ZipEntry entry;
  entry.encrypted = (Little(bytes, at + 8, 2) & 1U) != 0;
  entry.method = static_cast<std::uint16_t>(Little(bytes, at + 10, 2));
  entry.crc = Little(bytes, at + 16, 4);
  entry.compressed_size = Little(bytes, at + 20, 4);
  entry.size = Little(bytes, at + 24, 4);
  const std::size_t name_length = Little(bytes, at + 28, 2);
  const std::size_t extra_length = Little(bytes, at + 30, 2);
  const std::size_t comment_length = Little(bytes, at + 32, 2);
  entry.local_header = Little(bytes, at + 42, 4);
  // All ones in one of these fields means that the real value stands in a zip64 extra field, which
  // is not parsed here.
  if (entry.compressed_size == kZip64 || entry.size == kZip64 || entry.local_header == kZip64)
    throw WorkbookError(Tr("the workbook is a zip archive over 4 GiB, which the batch does not read"));
  const std::size_t name_at = at + kDirectoryEntryBytes;
  if (name_at > bytes.size() || bytes.size() - name_at < name_length) Broken();
  entry.name = std::string(bytes.substr(name_at, name_length));
  // Leaves the caller's offset at the next entry: a 15-byte name without extra field or comment
  // moves it by 61.
  at = name_at + name_length + extra_length + comment_length;
  return entry;
}

// Unpacks a deflated part a piece at a time and checks its CRC at the end.
class PartSource final : public ByteSource {
 public:
  PartSource(std::string_view data, const ZipEntry& entry, std::size_t max_size)
      : stored_(entry.method == 0), data_(data), inflater_(data, max_size), crc_expected_(entry.crc) {
    if (stored_ && data.size() > max_size)
      throw WorkbookError(
          Format(Tr("a part of the workbook unpacks to more than {1} MiB"), {std::to_string(max_size >> 20)}));
  }

  std::size_t Read(char* buffer, std::size_t capacity) override {
    std::size_t count = 0;
    if (stored_) {
      count = std::min(capacity, data_.size() - stored_at_);
      std::copy_n(data_.data() + stored_at_, count, buffer);
      stored_at_ += count;
    } else {
      count = inflater_.Read(buffer, capacity);
    }
    crc_ = Crc32(std::string_view(buffer, count), crc_);
    // Zero bytes for a nonempty buffer mean the end of the part, when the sum is complete. A
    // caller that stops earlier gets no CRC check.
    if (count == 0 && capacity > 0 && crc_ != crc_expected_) Broken();
    return count;
  }

 private:
  bool stored_;
  std::string_view data_;
  std::size_t stored_at_ = 0;
  Inflater inflater_;
  std::uint32_t crc_ = 0;
  std::uint32_t crc_expected_;
};

}  // namespace

// Inverting on entry and exit cancels out between calls, so a part can be summed in pieces:
// Crc32("b", Crc32("a")) equals Crc32("ab").
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc) {
  crc = ~crc;
  for (const char byte : bytes) crc = kCrcTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFFU] ^ (crc >> 8);
  return ~crc;
}

ZipArchive::ZipArchive(std::string_view bytes) : bytes_(bytes) {
  const std::size_t end = FindEndOfDirectory(bytes);
  const std::size_t count = Little(bytes, end + 10, 2);
  std::size_t at = Little(bytes, end + 16, 4);
  if (at == kZip64)
    throw WorkbookError(Tr("the workbook is a zip archive over 4 GiB, which the batch does not read"));
  // Each entry of the directory takes 46 bytes at least: a count the bytes cannot hold
  // reserves no more than they can (a short file claiming 65535 entries).
  entries_.reserve(std::min<std::size_t>(count, bytes.size() / kDirectoryEntryBytes));
  for (std::size_t index = 0; index < count; ++index) entries_.push_back(ReadDirectoryEntry(bytes, at));
}

// The match is exact, case included, and the first of several equal names wins. The pointer leads
// into `entries_`, so it must not outlive the archive.
const ZipEntry* ZipArchive::Find(std::string_view name) const {
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [name](const ZipEntry& e) { return e.name == name; });
  return found == entries_.end() ? nullptr : &*found;
}

// Encryption and method are checked here, not in the constructor, so an unreadable part matters
// only when it is opened.
std::string_view ZipArchive::Data(const ZipEntry& entry) const {
  if (entry.encrypted) throw WorkbookError(Tr("the workbook is protected by a password"));
  if (entry.method != 0 && entry.method != 8)
    throw WorkbookError(Tr("the workbook is compressed in a way the batch does not read"));
  const std::size_t at = entry.local_header;
  if (Little(bytes_, at, 4) != kLocalHeader) Broken();
  // The name and extra lengths come from the local header, since its extra field may differ from
  // the directory's.
  const std::size_t data_at = at + kLocalHeaderBytes + Little(bytes_, at + 26, 2) + Little(bytes_, at + 28, 2);
  if (data_at > bytes_.size() || bytes_.size() - data_at < entry.compressed_size) Broken();
  return bytes_.substr(data_at, entry.compressed_size);
}

std::unique_ptr<ByteSource> ZipArchive::Open(const ZipEntry& entry, std::size_t max_size) const {
  return std::make_unique<PartSource>(Data(entry), entry, max_size);
}

std::string ZipArchive::ReadAll(const ZipEntry& entry, std::size_t max_size) const {
  const std::unique_ptr<ByteSource> part = Open(entry, max_size);
  std::string text;
  char chunk[4096];
  // Reading on until 0 is also what sets off the CRC check in PartSource.
  for (std::size_t count; (count = part->Read(chunk, sizeof chunk)) > 0;) text.append(chunk, count);
  return text;
}

}  // namespace tsubasami::batch
