#include "web/module/answer_description.h"

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "web/module/reply_buffer.h"

namespace tsubasami::web {
namespace {

// From here on an answer gets its power of ten: 10^6 m.
constexpr int kFirstLongExponent = 6;
constexpr std::size_t kShownDigits = 3;

// An answer text as significant digits and the power of ten of the first one:
//   "0012.50" -> {"1250", 1}; "4.5e+40" -> {"45", 40}.
struct Magnitude {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

std::optional<Magnitude> ReadMagnitude(std::string_view text) {
  Magnitude m;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    m.negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int before_point = 0;
  bool point = false;
  std::size_t i = 0;
  for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.'); ++i) {
    if (text[i] == '.') {
      point = true;
    } else if (m.digits.empty() && text[i] == '0') {
      if (point) --before_point;  // a leading zero after the point moves the first digit down
    } else {
      m.digits += text[i];
      if (!point) ++before_point;
    }
  }
  if (m.digits.empty()) return std::nullopt;
  int exponent = 0;
  if (i < text.size()) {
    if (text[i] != 'e' || i + 2 >= text.size()) return std::nullopt;
    const bool down = text[i + 1] == '-';
    for (std::size_t k = i + 2; k < text.size(); ++k) {
      if (!std::isdigit(static_cast<unsigned char>(text[k]))) return std::nullopt;
      exponent = exponent * 10 + (text[k] - '0');
    }
    if (down) exponent = -exponent;
  }
  m.exponent = before_point - 1 + exponent;
  return m;
}

// The first kShownDigits digits rounded to nearest, ties to even, with the carry
// moving the exponent: {"99951", 18} -> {"100", 19}.
Magnitude RoundToShown(Magnitude m) {
  m.digits.resize(std::max(m.digits.size(), kShownDigits), '0');
  const std::string_view rest = std::string_view(m.digits).substr(kShownDigits);
  std::string kept = m.digits.substr(0, kShownDigits);
  const bool above_half =
      !rest.empty() &&
      (rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string_view::npos));
  const bool tie = !rest.empty() && rest[0] == '5' && !above_half;
  if (above_half || (tie && (kept.back() - '0') % 2 == 1)) {
    std::size_t k = kept.size();
    while (k > 0 && kept[k - 1] == '9') kept[--k] = '0';
    if (k == 0) {
      kept.insert(kept.begin(), '1');
      kept.pop_back();
      ++m.exponent;
    } else {
      ++kept[k - 1];
    }
  }
  m.digits = kept;
  return m;
}

std::string Describe(std::string_view answer) {
  const std::optional<Magnitude> read = ReadMagnitude(answer);
  if (!read) return std::string(answer);
  std::string text = std::string(answer) + " m";
  if (read->exponent < kFirstLongExponent) return text;
  const Magnitude shown = RoundToShown(*read);
  text += "（約 ";
  if (shown.negative) text += '-';
  text += shown.digits.substr(0, 1) + "." + shown.digits.substr(1);
  return text + " × 10^" + std::to_string(shown.exponent) + " m）";
}

}  // namespace
}  // namespace tsubasami::web

const char* tsubasami_answer_description(const char* answer) {
  return tsubasami::web::KeepReply(tsubasami::web::Describe(answer));
}
