// RunCalculation on six fuzzed texts: one of the outcomes run_calculation.h lists with
// its exact message, or EOverflow, and the same outcome as converting the texts and
// computing by hand.
//
// Input: the six texts separated by '|' (missing ones are empty; the sixth takes the
// rest, '|' included).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "calc/altitude.h"
#include "calc/exceptions.h"
#include "calc/format_height.h"
#include "calc/math_functions.h"
#include "calc/parse_float_text.h"
#include "calc/run_calculation.h"
#include "fuzz/domain_report_counter.h"
#include "fuzz/fpu_probe.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/height_text_shape.h"

namespace tsubasami::fuzz {
namespace {

// 1/180 to 64 significant bits, the full width of an x87 extended significand. Multiplying by it
// can differ in the last bit from dividing by 180, so the two are not interchangeable here.
constexpr long double kOneOver180 = 0xB60B60B60B60B60Bp-71L;
// Pi rounded to double's 53 bits but held as long double. An extended-precision pi would shift the
// products in AngleOf.
constexpr long double kPiDouble = 0x1.921FB54442D18p+1L;

// When overflow is set, reply still holds its defaults and says nothing about the run.
struct Reply {
  bool overflow = false;
  TCalcReply reply;
  int reports = 0;
};

// The parts are views into data, which must outlive them. "300|400|30" gives those three texts and
// three empty ones.
TCalcTexts SplitTexts(std::string_view data) {
  std::string_view parts[6];
  for (int i = 0; i < 5; ++i) {
    const std::size_t bar = data.find('|');
    parts[i] = data.substr(0, bar);
    // Without the npos test, npos + 1 would wrap to 0 and substr would hand the last text out
    // again for each remaining part.
    data = bar == std::string_view::npos ? std::string_view() : data.substr(bar + 1);
  }
  parts[5] = data;
  return {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
}

// For failure messages: each text is cut at 60 bytes, so a 61-byte text shows its first 60 and
// "...".
std::string Describe(const TCalcTexts& t) {
  std::string out;
  for (const std::string_view text : {t.L1, t.L2, t.T1, t.T2, t.P1, t.P2}) {
    out += "[" + std::string(text.substr(0, 60)) + (text.size() > 60 ? "...]" : "]");
  }
  return out;
}

// The messages and the caption, written out here rather than taken from the library.
constexpr std::string_view kCaption = "エラー";
// coResult has no fixed message and gives an empty view; CheckCommand sends such answers to
// CheckAnswer instead.
std::string_view ExpectedMessage(TCalcOutcome outcome) {
  switch (outcome) {
    case coBadInput: return "入力に問題があります。\n半角英数字のみを入力してください。";
    case coZeroElevation: return "φ1またはφ2が0の場合は計算できません。";
    case coNoSolution: return "計算できませんでした。";
    case coResult: break;
  }
  return {};
}

// The extended value rounded to double; nothing when it leaves the double range.
std::optional<double> ToDouble(long double value) {
  const double rounded = static_cast<double>(value);
  LeaveToComputationWord();
  // 1e400 fits the extended format but becomes infinity as a double, so it counts as no value. A
  // value too small for double becomes zero and is kept.
  if (std::isinf(rounded)) return std::nullopt;
  return rounded;
}

// Unreadable text and a length beyond double both come back as nothing, so ExpectedInput treats
// them alike.
std::optional<double> LengthOf(std::string_view text) {
  const std::optional<long double> metres = ParseFloatText(text);
  if (!metres) return std::nullopt;
  return ToDouble(*metres);
}

std::optional<double> AngleOf(std::string_view text) {
  const std::optional<long double> degrees = ParseFloatText(text);
  if (!degrees) return std::nullopt;
  // The order of the two products matters, since each rounds. The range is tested on the radians:
  // 1e309 degrees come to about 1.75e307 and fit a double, while 1e309 as a length does not.
  return ToDouble((*degrees * kOneOver180) * kPiDouble);
}

// The six values as the command's conversions give them; nothing for bad input.
std::optional<TAltitudeInput> ExpectedInput(const TCalcTexts& t) {
  const std::optional<double> values[6] = {LengthOf(t.L1), LengthOf(t.L2), AngleOf(t.T1),
                                           AngleOf(t.T2),  AngleOf(t.P1),  AngleOf(t.P2)};
  // One missing value makes the whole input bad. Zero elevations pass here and are left to the
  // computation.
  for (const std::optional<double>& value : values) {
    if (!value) return std::nullopt;
  }
  return TAltitudeInput{*values[0], *values[1], *values[2], *values[3], *values[4], *values[5]};
}

// Runs the command under the computation's control word and records how it ended. The counter is
// cleared first, so reports covers this run alone.
Reply RunCommand(const TCalcTexts& texts) {
  Reply run;
  g_domain_reports = 0;
  EnterControlWord(kComputationControlWord);
  try {
    run.reply = RunCalculation(texts);
  } catch (const EOverflow&) {  // anything else escapes and ends the run as a fault
    run.overflow = true;
  }
  // Taken before LeaveToComputationWord and before any message is built, so that it shows the
  // state the command itself left. An EOverflow run reaches this check too.
  const FpuSnapshot after = TakeFpuSnapshot();
  LeaveToComputationWord();
  run.reports = g_domain_reports;
  REQUIRE(after.control_word == kComputationControlWord && (after.exception_flags & kFaultFlags) == 0,
          Describe(texts) + " left " + DescribeFpuSnapshot(after));
  return run;
}

// Nothing means EOverflow; an input without a solution still returns a result, with its outcome
// set.
std::optional<TAltitudeResult> ComputeByHand(const TAltitudeInput& input) {
  try {
    return CalcAltitude(input);
  } catch (const EOverflow&) {
    return std::nullopt;
  }
}

// Overflow is tested first because the reply then holds only defaults. expected must not be
// coResult, which has no message to compare.
void CheckMessage(const TCalcTexts& texts, const Reply& run, TCalcOutcome expected) {
  REQUIRE(!run.overflow && run.reply.outcome == expected, Describe(texts) + ": wrong outcome");
  REQUIRE(run.reply.text == ExpectedMessage(expected) && run.reply.caption == kCaption,
          Describe(texts) + ": wrong message " + run.reply.text);
}

void CheckAnswer(const TCalcTexts& texts, const Reply& run, double height) {
  const std::string& text = run.reply.text;
  REQUIRE(run.reply.outcome == coResult && run.reply.caption.empty(), Describe(texts) + ": wrong outcome");
  REQUIRE(text == FormatHeight(height), Describe(texts) + ": answer " + text);
  // The leading digit rules out a minus sign and "+INF", even where FormatHeight gave the same
  // text.
  REQUIRE(HeightTextShapeProblem(text).empty() && text[0] >= '0' && text[0] <= '9',
          Describe(texts) + ": answer " + text);
}

// Compares the command with the conversions and the computation done separately. Bad input is
// settled first, because there are then no values to compute with.
void CheckCommand(const TCalcTexts& texts) {
  const Reply run = RunCommand(texts);
  REQUIRE(run.reports <= 1 && (run.reports == 0 || (!run.overflow && run.reply.outcome == coNoSolution)),
          Describe(texts) + ": domain report without coNoSolution");
  const std::optional<TAltitudeInput> input = ExpectedInput(texts);
  if (!input) return CheckMessage(texts, run, coBadInput);
  const std::optional<TAltitudeResult> by_hand = ComputeByHand(*input);
  LeaveToComputationWord();
  // Overflow must occur on both sides or on neither; when both overflow there is no reply left to
  // compare.
  REQUIRE(run.overflow == !by_hand.has_value(), Describe(texts) + ": EOverflow differs from the computation's");
  if (!by_hand) return;
  if (by_hand->outcome != coResult) return CheckMessage(texts, run, by_hand->outcome);
  CheckAnswer(texts, run, by_hand->height);
}

}  // namespace
}  // namespace tsubasami::fuzz

// libFuzzer calls this once before the first input, so the counting that RunCommand relies on is
// in place by then.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tsubasami::fuzz::CountDomainReports();
  return 0;
}

// An empty input is valid and stands for six empty texts. The texts view the fuzzer's own buffer,
// which lasts for this call.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tsubasami::fuzz;
  CheckCommand(SplitTexts(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
