#include "batch/column_names.h"

#include <vector>

#include "batch/encoding/utf8.h"
#include "batch/messages/messages.h"

namespace tsubasami::batch {
namespace {

constexpr std::array<std::string_view, kInputCount> kInputNames = {"L1", "L2", "θ1", "θ2", "φ1", "φ2"};

struct Alias {
  std::string_view name;
  std::size_t input;
};

// Names after folding (see Fold): lower case, Greek small letters.
// clang-format off
constexpr Alias kAliases[] = {
    {"l1", 0},     {"l2", 1},                                     //
    {"θ1", 2},     {"theta1", 2}, {"t1", 2},                      //
    {"θ2", 3},     {"theta2", 3}, {"t2", 3},                      //
    {"φ1", 4},     {"phi1", 4},   {"p1", 4},                      //
    {"φ2", 5},     {"phi2", 5},   {"p2", 5},                      //
};
// clang-format on

// One code point folded: full-width ASCII to ASCII, ideographic space to space, Greek
// capitals and variant forms of theta and phi to the small letters, ASCII to lower case.
char32_t FoldCodePoint(char32_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
  if (c == 0x3000) c = U' ';
  if (c == 0x0398 || c == 0x03D1 || c == 0x03F4) c = 0x03B8;  // Θ ϑ ϴ -> θ
  if (c == 0x03A6 || c == 0x03D5) c = 0x03C6;                 // Φ ϕ -> φ
  if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
  return c;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

void TrimSpaces(std::u32string& text) {
  while (!text.empty() && IsSpace(text.back())) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && IsSpace(text[start])) ++start;
  text.erase(0, start);
}

// "l1 (m)" -> "l1", "θ1[度]" -> "θ1"; a name that is only a unit stays as it is.
void DropTrailingUnit(std::u32string& text) {
  if (text.empty() || (text.back() != U']' && text.back() != U')')) return;
  const char32_t open = text.back() == U']' ? U'[' : U'(';
  const std::size_t at = text.rfind(open);
  if (at == std::u32string::npos || at == 0) return;
  text.erase(at);
  TrimSpaces(text);
}

std::u32string Fold(std::string_view name) {
  std::u32string text;
  for (const char32_t c : DecodeUtf8(name)) text += FoldCodePoint(c);
  TrimSpaces(text);
  DropTrailingUnit(text);
  return text;
}

std::string JoinNames(const std::vector<std::size_t>& inputs) {
  std::string text;
  for (const std::size_t input : inputs) {
    if (!text.empty()) text += ", ";
    text += InputName(input);
  }
  return text;
}

std::string DescribeBadNames(const std::array<std::size_t, kInputCount>& counts) {
  std::vector<std::size_t> missing;
  std::vector<std::size_t> doubled;
  for (std::size_t input = 0; input < kInputCount; ++input) {
    if (counts[input] == 0) missing.push_back(input);
    if (counts[input] > 1) doubled.push_back(input);
  }
  std::string text = Tr("the first row names some of the inputs L1 L2 θ1 θ2 φ1 φ2, but not each exactly once");
  if (!missing.empty()) text += Format(Tr("; missing: {1}"), {JoinNames(missing)});
  if (!doubled.empty()) text += Format(Tr("; more than once: {1}"), {JoinNames(doubled)});
  return text;
}

}  // namespace

std::string_view InputName(std::size_t input) { return kInputNames.at(input); }

std::optional<std::size_t> InputNamedBy(std::string_view name) {
  const std::string folded = EncodeUtf8(Fold(name));
  for (const Alias& alias : kAliases) {
    if (folded == alias.name) return alias.input;
  }
  return std::nullopt;
}

FirstRowReading ReadFirstRow(std::span<const std::string> names) {
  FirstRowReading reading;
  std::array<std::size_t, kInputCount> counts{};
  std::size_t named = 0;
  for (std::size_t column = 0; column < names.size(); ++column) {
    const std::optional<std::size_t> input = InputNamedBy(names[column]);
    if (!input) continue;
    ++counts[*input];
    ++named;
    reading.map.column_of_input[*input] = column;
  }
  if (named == 0) return reading;
  for (const std::size_t count : counts) {
    if (count != 1) {
      reading.kind = FirstRowReading::Kind::kBadColumnNames;
      reading.problem = DescribeBadNames(counts);
      return reading;
    }
  }
  reading.kind = FirstRowReading::Kind::kColumnNames;
  reading.map.width = names.size();
  return reading;
}

}  // namespace tsubasami::batch
