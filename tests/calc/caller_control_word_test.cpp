// Every public function of the calculation gives the same answer whatever x87 control
// word and pending exception flags its caller has, and hands the caller's word back, also
// when it throws, with no flag pending that the word unmasks (ParseFloatText and
// RunCalculation: with every flag clear). A host program may run with 53-bit precision,
// another rounding, or faults unmasked (the original program's 1332h).
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/altitude.h"
#include "calc/convert_texts.h"
#include "calc/decimal_separator.h"
#include "calc/exceptions.h"
#include "calc/extended.h"
#include "calc/extended_format.h"
#include "calc/format_height.h"
#include "calc/fpu.h"
#include "calc/measurement_check.h"
#include "calc/parse_float_text.h"
#include "calc/powers_of_ten.h"
#include "calc/round_to_double.h"
#include "calc/run_calculation.h"

namespace tsubasami {
namespace {

// The unit's state as a caller leaves it when it calls us.
struct CallerState {
  const char* name;
  std::uint16_t control_word;
  std::uint16_t pending_flags;
};

constexpr std::uint16_t kNoFlags = 0;

constexpr CallerState kCallers[] = {
    {"037F, the computation word", 0x037F, kNoFlags},
    {"137F, the computation modes and the obsolete infinity bit", 0x137F, kNoFlags},
    {"027F, 53-bit precision", 0x027F, kNoFlags},
    {"007F, 24-bit precision", 0x007F, kNoFlags},
    {"0F7F, rounding towards zero", 0x0F7F, kNoFlags},
    {"0B7F, rounding up", 0x0B7F, kNoFlags},
    {"077F, rounding down", 0x077F, kNoFlags},
    {"1332, the original program's word: invalid, zero divide, overflow fault", 0x1332, kNoFlags},
    {"0372, invalid, zero divide, overflow fault", 0x0372, kNoFlags},
    {"0360, every exception faults", 0x0360, kNoFlags},
    {"1F72, rounding towards zero and faults together", 0x1F72, kNoFlags},
    {"037F with every flag pending", 0x037F, kAllExceptionFlags},
    {"1332 with overflow pending", 0x1332, kFlagOverflow},
    {"1332 with invalid and zero divide pending", 0x1332, kFlagInvalid | kFlagZeroDivide},
    {"0360 with inexact and underflow pending", 0x0360, kFlagInexact | kFlagUnderflow},
};

// Sets the flags in the status word as a fault-free instruction sequence would leave
// them: the error summary is raised when one of them is unmasked, so that the next
// waiting instruction faults. A function that loads its own word without clearing such
// a flag first faults at that fldcw, and the test dies with SIGFPE.
void RaisePendingFlags(std::uint16_t flags) {
#if TSUBASAMI_HAS_X87_UNIT
  if (flags == 0) return;
  std::uint16_t environment[14];  // 32-bit protected-mode layout; status word at 2
  asm volatile("fnstenv %0" : "=m"(environment));
  const bool unmasked = (flags & ~environment[0] & kAllExceptionFlags) != 0;
  environment[2] = static_cast<std::uint16_t>(environment[2] | flags | (unmasked ? 0x0080 : 0));
  asm volatile("fldenv %0" : : "m"(environment) : "memory");
#else
  (void)flags;
#endif
}

// What a call answered (its result as text, or the exception it threw) and the unit's
// state afterwards.
struct Observed {
  std::string answer;
  std::uint16_t word_before = 0;  // as the unit reports the caller's word
  std::uint16_t word_after = 0;
  std::uint16_t flags_after = 0;
};

using Call = std::function<std::string()>;

Observed CallUnder(const CallerState& caller, const Call& call) {
  Observed seen;
  ClearExceptionFlags();
  LoadControlWord(caller.control_word);
  seen.word_before = ReadControlWord();
  RaisePendingFlags(caller.pending_flags);
  try {
    seen.answer = call();
  } catch (const EOverflow&) {
    seen.answer = "EOverflow";
  }
  seen.word_after = ReadControlWord();
  seen.flags_after = static_cast<std::uint16_t>(ReadStatusWord() & kAllExceptionFlags);
  InitFloatingPointUnit();
  return seen;
}

std::string ExtendedText(Extended value) {
  const ExtendedFields fields = DecomposeExtended(value);
  char text[48];
  std::snprintf(text, sizeof text, "%c%04X:%016" PRIX64, fields.negative ? '-' : '+', fields.biased_exponent,
                fields.significand);
  return text;
}

std::string DoubleText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

std::string ParsedText(std::string_view text) {
  const std::optional<Extended> value = ParseFloatText(text);
  return value ? ExtendedText(*value) : "failure";
}

std::string ReplyText(const TCalcTexts& texts) {
  const TCalcReply reply = RunCalculation(texts);
  return std::to_string(reply.outcome) + " " + reply.text;
}

std::string AltitudeText(const TAltitudeInput& input) {
  const TAltitudeResult result = CalcAltitude(input);
  return std::to_string(result.outcome) + " " + DoubleText(result.height);
}

const TCalcTexts kCheckedFlight{"300", "400", "30", "20", "40", "35"};

// The check's verdict and figures; the check computes in plain long double, whose library
// functions follow the unit's rounding.
std::string CheckText() {
  const TextConversion conversion = ConvertTexts(kCheckedFlight);
  if (!conversion.Converted()) return "no input";
  const TMeasurementCheck check = CheckMeasurement(conversion.values);
  char text[160];
  std::snprintf(text, sizeof text, "%s %a %a %a %a", VerdictName(check.verdict), conversion.values.P2,
                check.closurePercent.value_or(-1), check.band.rss.value_or(-1), check.band.worst.value_or(-1));
  return text;
}

// What a function leaves in the status word: ParseFloatText and RunCalculation clear
// every flag; the others leave no flag pending that the caller's word unmasks.
enum class FlagsAfter { kAllClear, kNoneUnmasked };
// An argument in the x87 format is loaded by the caller's own code before the call,
// which therefore cannot run with a flag pending.
enum class Argument { kInMemory, kExtended };

// One call of a public function, with the answer it must give under the computation word.
struct EntryCase {
  const char* name;
  Call call;
  std::string expected;
  FlagsAfter flags_after;
  Argument argument = Argument::kInMemory;
};

const double kQuarterPi = 0x1.921fb54442d18p-1;

std::string CheckTextUnderTheComputationWord() {
  InitFloatingPointUnit();
  return CheckText();
}

std::vector<EntryCase> EntryCases() {
  constexpr FlagsAfter kAllClear = FlagsAfter::kAllClear;
  constexpr FlagsAfter kNoneUnmasked = FlagsAfter::kNoneUnmasked;
  constexpr Argument kExtended = Argument::kExtended;
  return {
      {"RunCalculation, 100 100 135 135 60 60: a tiny denominator, sensitive to precision",
       [] {
         return ReplyText({"100", "100", "135", "135", "60", "60"});
       },
       "0 19333758200.5", kAllClear},
      {"RunCalculation, 1e155 0 45 45 45 45: overflow at the station distance",
       [] {
         return ReplyText({"1e155", "0", "45", "45", "45", "45"});
       },
       "EOverflow", kAllClear},
      {"RunCalculation, 100 100 45 45 6e-153 6e-153: overflow at the height factor",
       [] {
         return ReplyText({"100", "100", "45", "45", "6e-153", "6e-153"});
       },
       "EOverflow", kAllClear},
      {"RunCalculation, 300 400 30 20 40 35: an ordinary flight",
       [] {
         return ReplyText({"300", "400", "30", "20", "40", "35"});
       },
       "0 203.0", kAllClear},
      {"RunCalculation, 1e400 in L1: beyond double while converting",
       [] {
         return ReplyText({"1e400", "100", "45", "45", "45", "45"});
       },
       std::to_string(coBadInput) + " " + std::string(kBadInputMessage), kAllClear},
      {"ParseFloatText 0.1: integer scaling composed with a power of two, sensitive to precision",
       [] { return ParsedText("0.1"); }, "+3FFB:CCCCCCCCCCCCCCCD", kAllClear},
      {"ParseFloatText 1e-30: a rounded division, sensitive to rounding", [] { return ParsedText("1e-30"); },
       ExtendedText(Extended(1.0) / kSmallPowersOfTen[30]), kAllClear},
      {"ParseFloatText 7e45: a rounded product", [] { return ParsedText("7e45"); },
       ExtendedText(Extended(7.0) * kSmallPowersOfTen[13] * kMiddlePowersOfTen[0]), kAllClear},
      {"ParseFloatText 1.1e4933: overflow fails the text", [] { return ParsedText("1.1e4933"); }, "failure",
       kAllClear},
      {"CalcAltitude, L 100 100, angles pi/4",
       [] {
         return AltitudeText({100, 100, kQuarterPi, kQuarterPi, kQuarterPi, kQuarterPi});
       },
       std::to_string(coResult) + " 0x1.1ad7bc01366b8p+6", kNoneUnmasked},
      {"CalcAltitude, L1 1e155: overflow",
       [] {
         return AltitudeText({1e155, 0, kQuarterPi, kQuarterPi, kQuarterPi, kQuarterPi});
       },
       "EOverflow", kNoneUnmasked},
      {"FormatHeight 123.456: rounding the digits to an integer", [] { return FormatHeight(123.456); }, "123.5",
       kNoneUnmasked},
      {"FormatHeight 0.04: rounds to zero, not up", [] { return FormatHeight(0.04); }, "0.0", kNoneUnmasked},
      {"FormatHeight 1e40: the exponent layout", [] { return FormatHeight(1e40); },
       "1.000000000000000030400000000000000000000e+40", kNoneUnmasked},
      {"FormatHeightTo 9.96",
       [] {
         char text[kMaxHeightTextLength];
         return std::string(text, FormatHeightTo(9.96, text));
       },
       "10.0", kNoneUnmasked},
      {"DegreesToRadians 60", [] { return DoubleText(DegreesToRadians(Extended(60.0))); }, "0x1.0c152382d7365p+0",
       kNoneUnmasked, kExtended},
      {"DegreesToRadians 1.04e310: beyond double",
       [] { return DoubleText(DegreesToRadians(MakeExtended(1, 1030))); }, "EOverflow", kNoneUnmasked, kExtended},
      {"ConvertTexts and CheckMeasurement, 300 400 30 20 40 35", CheckText, CheckTextUnderTheComputationWord(),
       kAllClear},
      {"RoundToDouble 1 + 2^-60: to nearest, not up or down",
       [] { return DoubleText(RoundToDouble(MakeExtended(0x8000000000000010ULL, -63))); }, "0x1p+0", kNoneUnmasked,
       kExtended},
      {"RoundToDouble 1 - 2^-60",
       [] { return DoubleText(RoundToDouble(MakeExtended(0xFFFFFFFFFFFFFFF0ULL, -64))); }, "0x1p+0", kNoneUnmasked,
       kExtended},
  };
}

bool CanRunWithFlagsPending(const EntryCase& entry) { return entry.argument == Argument::kInMemory; }

// The flags that would fault at the caller's next waiting instruction.
std::uint16_t FaultingFlags(const Observed& seen) {
  return static_cast<std::uint16_t>(seen.flags_after & ~seen.word_before & kAllExceptionFlags);
}

class CallerControlWordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TSUBASAMI_HAS_X87_UNIT) GTEST_SKIP() << "no x87 unit on this machine";
    SetDecimalSeparator('.');
  }
  void TearDown() override { InitFloatingPointUnit(); }
};

TEST_F(CallerControlWordTest, EveryEntryPointAnswersAsUnderTheComputationWord) {
  for (const EntryCase& entry : EntryCases()) {
    for (const CallerState& caller : kCallers) {
      const bool pending = caller.pending_flags != 0;
      if (pending && (TSUBASAMI_SOFT_EXTENDED || !CanRunWithFlagsPending(entry))) continue;
      const Observed seen = CallUnder(caller, entry.call);
      EXPECT_EQ(seen.answer, entry.expected) << entry.name << ", caller " << caller.name;
    }
  }
}

TEST_F(CallerControlWordTest, EveryEntryPointGivesTheCallersWordBackWithNoFaultPending) {
  for (const EntryCase& entry : EntryCases()) {
    for (const CallerState& caller : kCallers) {
      const bool pending = caller.pending_flags != 0;
      if (pending && (TSUBASAMI_SOFT_EXTENDED || !CanRunWithFlagsPending(entry))) continue;
      const Observed seen = CallUnder(caller, entry.call);
      EXPECT_EQ(seen.word_after, seen.word_before) << entry.name << ", caller " << caller.name;
      // The software format leaves the unit, and so the caller's own flags, alone.
      if (TSUBASAMI_SOFT_EXTENDED) continue;
      EXPECT_EQ(FaultingFlags(seen), 0) << entry.name << ", caller " << caller.name;
      if (entry.flags_after == FlagsAfter::kAllClear) {
        EXPECT_EQ(seen.flags_after, 0) << entry.name << ", caller " << caller.name;
      }
    }
  }
}

// The batch's way: one scope, many calculations, the caller's word back at the end, also
// when an overflow leaves the scope.
TEST_F(CallerControlWordTest, OneScopeForManyCalculations) {
  for (const CallerState& caller : kCallers) {
    if (caller.pending_flags != 0 && TSUBASAMI_SOFT_EXTENDED) continue;
    const Observed seen = CallUnder(caller, [] {
      const ComputationScope scope;
      std::string answers;
      for (const TCalcTexts& texts :
           {TCalcTexts{"100", "100", "135", "135", "60", "60"}, TCalcTexts{"300", "400", "30", "20", "40", "35"},
            TCalcTexts{"100", "100", "45", "45", "0", "45"}}) {
        answers += RunCalculation(scope, texts).text + "|";
      }
      const std::optional<Extended> tenth = ParseFloatText(scope, "0.1");
      answers += (tenth ? ExtendedText(*tenth) : "failure") + "|";
      answers += FormatHeight(scope, 123.456) + "|";
      RunCalculation(scope, {"1e155", "0", "45", "45", "45", "45"});  // throws
      return answers;
    });
    EXPECT_EQ(seen.answer, "EOverflow") << caller.name;
    EXPECT_EQ(seen.word_after, seen.word_before) << caller.name;
    EXPECT_EQ(FaultingFlags(seen), 0) << caller.name;
    const Observed answers = CallUnder(caller, [] {
      const ComputationScope scope;
      return RunCalculation(scope, {"100", "100", "135", "135", "60", "60"}).text + "|" +
             RunCalculation(scope, {"300", "400", "30", "20", "40", "35"}).text + "|" +
             DoubleText(DegreesToRadians(scope, Extended(60.0))) + "|" + FormatHeight(scope, 123.456);
    });
    EXPECT_EQ(answers.answer, "19333758200.5|203.0|0x1.0c152382d7365p+0|123.5") << caller.name;
    EXPECT_EQ(answers.word_after, answers.word_before) << caller.name;
    EXPECT_EQ(FaultingFlags(answers), 0) << caller.name;
  }
}

}  // namespace
}  // namespace tsubasami
