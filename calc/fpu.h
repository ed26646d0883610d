// The x87 control word, status word and exception flags.
//
// The program never unmasks x87 exceptions: every fault the calculation can meet
// (overflow when rounding to double) is detected by an explicit test and raised as an
// exception object. The control word therefore keeps all exceptions masked, with the
// full 64-bit significand and rounding to nearest.
//
// On machines without an x87 unit (or without GCC-style inline assembly) the reads
// give the computation word and no flags, and the writes do nothing: the software
// extended format has no modes and raises no flags.
#pragma once

#include <cstdint>

#include "calc/extended.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define TSUBASAMI_HAS_X87_UNIT 1
#else
#define TSUBASAMI_HAS_X87_UNIT 0
#endif

namespace tsubasami {

// 64-bit precision, round to nearest, all six exceptions masked.
inline constexpr std::uint16_t kComputationControlWord = 0x037F;
// The word ParseFloatText installs while it converts: the same modes (bit 12, the
// obsolete infinity control, is ignored by every x87 since the 80387).
inline constexpr std::uint16_t kConversionControlWord = 0x133F;

// Status word exception flags.
inline constexpr std::uint16_t kFlagInvalid = 0x0001;
inline constexpr std::uint16_t kFlagDenormal = 0x0002;
inline constexpr std::uint16_t kFlagZeroDivide = 0x0004;
inline constexpr std::uint16_t kFlagOverflow = 0x0008;
inline constexpr std::uint16_t kFlagUnderflow = 0x0010;
inline constexpr std::uint16_t kFlagInexact = 0x0020;
inline constexpr std::uint16_t kAllExceptionFlags = 0x003F;

#if TSUBASAMI_HAS_X87_UNIT
inline std::uint16_t ReadControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word) : : "memory");
  return word;
}

inline void LoadControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

inline std::uint16_t ReadStatusWord() {
  std::uint16_t word = 0;
  asm volatile("fnstsw %0" : "=a"(word) : : "memory");
  return word;
}

inline void ClearExceptionFlags() { asm volatile("fnclex" : : : "memory"); }
#else
inline std::uint16_t ReadControlWord() { return kComputationControlWord; }
inline void LoadControlWord(std::uint16_t) {}
inline std::uint16_t ReadStatusWord() { return 0; }
inline void ClearExceptionFlags() {}
#endif

// Puts the unit into the state every calculation starts from: the computation control
// word loaded and the exception flags clear. Called at start-up and after a fault.
void InitFloatingPointUnit();

// Runs its scope under the rounding, precision and exception masks of `word` (loading
// it only when the caller's word differs in them); on the way out clears the exception
// flags and restores the caller's word.
class ScopedControlWord {
 public:
  explicit ScopedControlWord(std::uint16_t word)
      : saved_(ReadControlWord()), switched_((saved_ & kModeBits) != (word & kModeBits)) {
    if (switched_) LoadControlWord(word);
  }
  ~ScopedControlWord() {
    // Before the caller's masks could turn a flag into a fault. Clearing is slow next to
    // reading, and most conversions raise no flag at all.
    if ((ReadStatusWord() & kAllExceptionFlags) != 0) ClearExceptionFlags();
    if (switched_) LoadControlWord(saved_);
  }
  ScopedControlWord(const ScopedControlWord&) = delete;
  ScopedControlWord& operator=(const ScopedControlWord&) = delete;

 private:
  static constexpr std::uint16_t kModeBits = 0x0F3F;  // rounding, precision, masks
  std::uint16_t saved_;
  bool switched_;
};

// What a text conversion runs under: the conversion control word on the x87 backend;
// nothing on the software backend, which touches no unit.
#if TSUBASAMI_SOFT_EXTENDED
struct ScopedConversionMode {};
#else
struct ScopedConversionMode : ScopedControlWord {
  ScopedConversionMode() : ScopedControlWord(kConversionControlWord) {}
};
#endif

}  // namespace tsubasami
