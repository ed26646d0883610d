/*
 * Implements two codecs that convert one character at a time, which MakeLegacyCodec hands out by
 * name. Cp932Codec handles ASCII, half-width katakana and the user-defined area by arithmetic and
 * goes to the double-byte table for the rest: decoding looks up the row of the lead byte, while
 * encoding searches an inverted list built from the same rows on first use. Cp1252Codec needs only
 * a table of 32 entries, since its other bytes equal their code points. An Encode that returns
 * false has appended nothing, so a converter can put its replacement there instead.
 */
#include "batch/encoding/legacy_codecs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "batch/encoding/cp932_table.h"

namespace tsubasami::batch {
namespace {

constexpr char32_t kFirstHalfWidthKatakana = 0xFF61;
constexpr char32_t kFirstUserDefined = 0xE000;
constexpr unsigned kFirstUserDefinedLead = 0xF0;
constexpr unsigned kLastUserDefinedLead = 0xF9;
// Trail bytes 0x40-0x7E and 0x80-0xFC: 188 a lead byte.
constexpr unsigned kTrailsPerLead = 188;

bool IsLead(unsigned byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }
bool IsTrail(unsigned byte) { return byte >= kCp932FirstTrail && byte <= kCp932LastTrail && byte != 0x7F; }
// Closes the gap that 0x7F leaves: 0x7E gives 62 and 0x80 gives 63.
unsigned TrailIndex(unsigned trail) { return trail - kCp932FirstTrail - (trail > 0x7F ? 1 : 0); }

// The binary search relies on the rows being in the order of their lead bytes; a lead without a
// row gives nullptr.
const Cp932Row* RowOf(unsigned lead) {
  const std::span<const Cp932Row> rows = Cp932Rows();
  const auto found = std::lower_bound(rows.begin(), rows.end(), lead,
                                      [](const Cp932Row& row, unsigned key) { return row.lead < key; });
  return found != rows.end() && found->lead == lead ? &*found : nullptr;
}

// Expects a trail that IsTrail accepts, as it indexes the row unchecked. The user-defined area
// counts 188 characters a lead without the gap, so F1 40 is 0xE000 + 188 = U+E0BC, while table
// rows keep a slot for 0x7F and take the plain offset.
char32_t DoubleByte(unsigned lead, unsigned trail) {
  if (lead >= kFirstUserDefinedLead && lead <= kLastUserDefinedLead)
    return kFirstUserDefined + (lead - kFirstUserDefinedLead) * kTrailsPerLead + TrailIndex(trail);
  const Cp932Row* row = RowOf(lead);
  return row == nullptr ? 0 : row->code_points[trail - kCp932FirstTrail];
}

// Which of several byte pairs for one character is written: the lower rank wins.
int Rank(unsigned lead) {
  if (lead == 0x87) return 1;                  // NEC's row 13
  if (lead >= 0xFA) return 2;                  // the IBM extensions
  if (lead == 0xED || lead == 0xEE) return 3;  // NEC's copies of the IBM extensions
  return 0;                                    // JIS X 0208
}

// Characters CP932 has no place for that GNU iconv writes as a look-alike.
constexpr std::pair<char32_t, std::uint16_t> kLookAlikes[] = {
    {0x00A2, 0x8191}, {0x00A3, 0x8192}, {0x00A5, 0x005C}, {0x00AC, 0x81CA}, {0x2014, 0x815C},
    {0x2016, 0x8161}, {0x203E, 0x007E}, {0x2212, 0x817C}, {0x301C, 0x8160}};

struct Encoding {
  char32_t code_point;
  std::uint16_t bytes;  // one byte when below 0x100
  int rank;
};

std::vector<Encoding> BuildEncodings() {
  std::vector<Encoding> encodings;
  for (const Cp932Row& row : Cp932Rows()) {
    for (unsigned trail = kCp932FirstTrail; trail <= kCp932LastTrail; ++trail) {
      const char32_t code_point = row.code_points[trail - kCp932FirstTrail];
      if (code_point != 0)
        encodings.push_back(
            {code_point, static_cast<std::uint16_t>(unsigned{row.lead} << 8 | trail), Rank(row.lead)});
    }
  }
  // Rank 4 puts a look-alike behind a table entry for the same character. It serves writing only:
  // ¥ goes out as 5C, but 5C reads back as a backslash.
  for (const auto& [code_point, bytes] : kLookAlikes) encodings.push_back({code_point, bytes, 4});
  // Entries for one character end up side by side with the lowest rank first, which is the one
  // lower_bound lands on: a character under both 0x87 and 0xFA is written with 0x87.
  std::stable_sort(encodings.begin(), encodings.end(), [](const Encoding& a, const Encoding& b) {
    return a.code_point != b.code_point ? a.code_point < b.code_point : a.rank < b.rank;
  });
  return encodings;
}

// The bytes of a character outside ASCII, the katakana and the user-defined area; 0 for none.
std::uint16_t EncodedFromTable(char32_t code_point) {
  static const std::vector<Encoding> encodings = BuildEncodings();
  const auto found = std::lower_bound(encodings.begin(), encodings.end(), code_point,
                                      [](const Encoding& e, char32_t key) { return e.code_point < key; });
  return found != encodings.end() && found->code_point == code_point ? found->bytes : 0;
}

void AppendBytes(std::uint16_t bytes, std::string& out) {
  if (bytes > 0xFF) out += static_cast<char>(bytes >> 8);
  out += static_cast<char>(bytes & 0xFF);
}

class Cp932Codec final : public TextCodec {
 public:
  Decoded Decode(std::string_view in) const override {
    const auto lead = static_cast<unsigned char>(in[0]);
    if (lead < 0x80) return {DecodeStatus::kOk, 1, lead};
    if (lead >= 0xA1 && lead <= 0xDF) return {DecodeStatus::kOk, 1, kFirstHalfWidthKatakana + (lead - 0xA1)};
    // Bytes that start nothing are refused before a second one is asked for, so 0x80 at the end of
    // a chunk does not leave a converter waiting.
    if (!IsLead(lead)) return {};
    if (in.size() < 2) return {DecodeStatus::kIncomplete};
    const auto trail = static_cast<unsigned char>(in[1]);
    const char32_t code_point = IsTrail(trail) ? DoubleByte(lead, trail) : 0;
    if (code_point == 0) return {};
    return {DecodeStatus::kOk, 2, code_point};
  }

  bool Encode(char32_t code_point, std::string& out) const override {
    if (code_point < 0x80) {
      out += static_cast<char>(code_point);
      return true;
    }
    if (code_point >= kFirstHalfWidthKatakana && code_point <= kFirstHalfWidthKatakana + (0xDF - 0xA1)) {
      out += static_cast<char>(0xA1 + (code_point - kFirstHalfWidthKatakana));
      return true;
    }
    const char32_t user_defined_end = kFirstUserDefined + 10 * kTrailsPerLead;
    if (code_point >= kFirstUserDefined && code_point < user_defined_end) {
      // Undoes TrailIndex: index 63 gives 0x40 + 63 = 0x7F, which is no trail byte, so it and
      // those above move up by one, here to 0x80.
      const unsigned index = code_point - kFirstUserDefined;
      const unsigned trail = kCp932FirstTrail + index % kTrailsPerLead;
      AppendBytes(static_cast<std::uint16_t>((kFirstUserDefinedLead + index / kTrailsPerLead) << 8 |
                                             (trail >= 0x7F ? trail + 1 : trail)),
                  out);
      return true;
    }
    const std::uint16_t bytes = code_point <= 0xFFFF ? EncodedFromTable(code_point) : 0;
    if (bytes == 0) return false;
    AppendBytes(bytes, out);
    return true;
  }
};

// 0x80 to 0x9F; 0 where CP1252 has no character.
constexpr std::array<char16_t, 32> kCp1252High = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

class Cp1252Codec final : public TextCodec {
 public:
  Decoded Decode(std::string_view in) const override {
    const auto byte = static_cast<unsigned char>(in[0]);
    const char32_t code_point = byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte;
    // A 0 from the table means no character, but the byte 0 itself is a valid NUL.
    if (code_point == 0 && byte != 0) return {};
    return {DecodeStatus::kOk, 1, code_point};
  }

  bool Encode(char32_t code_point, std::string& out) const override {
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
      out += static_cast<char>(code_point);
      return true;
    }
    // U+0080 to U+009F get here too and, not being in the table, are refused; U+20AC is found at
    // index 0 and becomes 0x80.
    const auto found = std::find(kCp1252High.begin(), kCp1252High.end(), code_point);
    if (code_point == 0 || found == kCp1252High.end()) return false;
    out += static_cast<char>(0x80 + (found - kCp1252High.begin()));
    return true;
  }
};

}  // namespace

// Names must match exactly, in the spelling CodecName returns.
std::unique_ptr<TextCodec> MakeLegacyCodec(std::string_view name) {
  if (name == "CP932") return std::make_unique<Cp932Codec>();
  if (name == "CP1252") return std::make_unique<Cp1252Codec>();
  return nullptr;
}

}  // namespace tsubasami::batch
