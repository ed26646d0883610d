#include "present/answer_words.h"

#include <algorithm>
#include <string>

#include "present/check_texts.h"
#include "present/text_pattern.h"

namespace tsubasami::present {
namespace {

// From this many digits before the point (10^6 m) on, the size is said as well.
constexpr int kSizedFromExponent = 6;
constexpr std::size_t kSignificantDigits = 3;

// An answer text as its sign, significant digits and the power of ten of the first one.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading zeros; empty for zero
  int exponent = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "[-]ddd.d" or "[-]d.ddd…e+NN"; nothing for any other text.
std::optional<Decimal> ReadDecimal(std::string_view text) {
  Decimal decimal;
  if (text.starts_with('-')) {
    decimal.negative = true;
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('e');
  const std::string_view mantissa = text.substr(0, e);
  const std::size_t point = mantissa.find('.');
  if (point == 0 || point == std::string_view::npos) return std::nullopt;
  int exponent = static_cast<int>(point) - 1;
  if (e != std::string_view::npos) {
    const std::string_view power = text.substr(e + 1);
    if (power.size() < 2 || (power[0] != '+' && power[0] != '-')) return std::nullopt;
    int value = 0;
    for (const char c : power.substr(1)) {
      if (!IsDigit(c) || value > 100000) return std::nullopt;
      value = value * 10 + (c - '0');
    }
    exponent += power[0] == '-' ? -value : value;
  }
  for (std::size_t i = 0; i < mantissa.size(); ++i) {
    if (i == point) continue;
    if (!IsDigit(mantissa[i])) return std::nullopt;
    if (decimal.digits.empty() && mantissa[i] == '0') {
      --exponent;
      continue;
    }
    decimal.digits += mantissa[i];
  }
  decimal.exponent = exponent;
  return decimal;
}

// The first three digits, rounded ties to even on what follows them; a carry out of the
// first digit moves the exponent up.
void RoundToSignificant(Decimal& d) {
  d.digits.resize(std::max(d.digits.size(), kSignificantDigits), '0');
  const std::string_view rest = std::string_view(d.digits).substr(kSignificantDigits);
  const bool beyond_half =
      !rest.empty() &&
      (rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string_view::npos));
  const bool tie = !rest.empty() && rest[0] == '5' && !beyond_half;
  const bool odd = (d.digits[kSignificantDigits - 1] - '0') % 2 == 1;
  d.digits.resize(kSignificantDigits);
  if (!beyond_half && !(tie && odd)) return;
  for (std::size_t i = kSignificantDigits; i-- > 0;) {
    if (d.digits[i] != '9') {
      ++d.digits[i];
      return;
    }
    d.digits[i] = '0';
  }
  d.digits.insert(d.digits.begin(), '1');
  d.digits.resize(kSignificantDigits);
  ++d.exponent;
}

}  // namespace

std::optional<std::string> AnswerSize(std::string_view answer) {
  std::optional<Decimal> decimal = ReadDecimal(answer);
  if (!decimal || decimal->digits.empty() || decimal->exponent < kSizedFromExponent) return std::nullopt;
  RoundToSignificant(*decimal);
  const std::string sign = decimal->negative ? "-" : "";
  return sign + decimal->digits.substr(0, 1) + "." + decimal->digits.substr(1) + " × 10^" +
         std::to_string(decimal->exponent) + " m";
}

std::string AnswerFigure(std::string_view answer, Language language) {
  if (!ReadDecimal(answer)) return std::string(answer);  // "+INF" is no length
  std::string figure = std::string(answer) + " m";
  if (const std::optional<std::string> size = AnswerSize(answer))
    figure += Format(language == Language::kJapanese ? "（約 {1}）" : " (about {1})", {*size});
  return figure;
}

std::string AnswerLine(std::string_view answer, Language language) {
  return std::string(FrameTexts(language).answer_row) + " " + AnswerFigure(answer, language);
}

}  // namespace tsubasami::present
