// The x87 control word, status word and exception flags.
//
// The program never unmasks x87 exceptions: every fault the calculation can meet
// (overflow when rounding to double) is detected by an explicit test and raised as an
// exception object. The control word therefore keeps all exceptions masked, with the
// full 64-bit significand and rounding to nearest. A caller may run under another
// word (a host program with faults unmasked, 53-bit precision, another rounding): every
// public function of the calculation loads this one for itself and gives the caller's
// back on the way out (see ScopedControlWord and ComputationScope below).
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
// The bits that change what an instruction does: rounding, precision and the six masks.
inline constexpr std::uint16_t kControlModeBits = 0x0F3F;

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

// Clears the exception flags when any is set. Reading the status word is cheap and, like
// clearing, never faults; clearing is slow (tens of nanoseconds), and mostly there is
// nothing to clear.
inline void ClearPendingFlags() {
  if ((ReadStatusWord() & kAllExceptionFlags) != 0) ClearExceptionFlags();
}

// `value`, as the compiler must take it to be from this point on: nothing is computed
// with it earlier, so no arithmetic on an argument moves ahead of a control word that a
// scope loaded just before (the compiler orders asm statements, not arithmetic).
template <typename T>
T FencedValue(T value) {
#if TSUBASAMI_HAS_X87_UNIT
  asm volatile("" : "+m"(value) : : "memory");
#endif
  return value;
}

// Puts the unit into the state every calculation starts from: the computation control
// word loaded and the exception flags clear. Called at start-up and after a fault.
void InitFloatingPointUnit();

// Puts `word` in force whatever the caller's word and pending flags, and can give the
// caller's word back. The word is loaded only when the caller's differs from it in
// rounding, precision or a mask: the precision and rounding bits count as much as the
// masks, since a caller's 53-bit precision or rounding towards zero changes results
// although every exception is masked. Before loading, pending flags are cleared: a flag
// that the caller's word unmasks would otherwise fault at that very fldcw.
class ControlWordSwitch {
 public:
  explicit ControlWordSwitch(std::uint16_t word)
      : saved_(ReadControlWord()), switched_((saved_ & kControlModeBits) != (word & kControlModeBits)) {
    if (switched_) {
      ClearPendingFlags();
      LoadControlWord(word);
    }
  }
  // Whether the caller's word differed, and so is to be loaded again.
  bool Switched() const { return switched_; }
  void RestoreCallersWord() const {
    if (switched_) LoadControlWord(saved_);
  }
  ControlWordSwitch(const ControlWordSwitch&) = delete;
  ControlWordSwitch& operator=(const ControlWordSwitch&) = delete;

 private:
  std::uint16_t saved_;
  bool switched_;
};

// Runs its scope under `word`; on the way out, also when an exception leaves the scope,
// clears the exception flags and restores the caller's word.
class ScopedControlWord {
 public:
  explicit ScopedControlWord(std::uint16_t word) : switch_(word) {}
  ~ScopedControlWord() {
    ClearPendingFlags();  // before the caller's masks could turn a flag into a fault
    switch_.RestoreCallersWord();
  }

 private:
  ControlWordSwitch switch_;
};

// The state the calculation's arithmetic needs, held for a scope: the computation word,
// and on the way out (also by an exception) the caller's word back. Flags raised inside
// are cleared on the way out only when the caller's word differs, and so may unmask them;
// under a caller's word with the computation's modes they stay raised, masked and
// harmless, which saves the slow clearing.
//
// Every public function of the calculation sets the unit up for itself; each also has a
// form that takes a ComputationScope instead, for a caller that runs many calculations in
// a row (the batch) and sets the unit up once. Those forms save, load, read and clear
// nothing. The computation word and the conversion word have the same modes, so a text is
// converted inside a ComputationScope without reloading.
#if TSUBASAMI_SOFT_EXTENDED
// The software format touches no unit.
class ComputationScope {
 public:
  ComputationScope() {}
  ComputationScope(const ComputationScope&) = delete;
  ComputationScope& operator=(const ComputationScope&) = delete;
};
struct ScopedConversionMode {};
#else
class ComputationScope {
 public:
  ComputationScope() : switch_(kComputationControlWord) {}
  ~ComputationScope() {
    if (!switch_.Switched()) return;
    ClearPendingFlags();
    switch_.RestoreCallersWord();
  }

 private:
  ControlWordSwitch switch_;
};
struct ScopedConversionMode : ScopedControlWord {
  ScopedConversionMode() : ScopedControlWord(kConversionControlWord) {}
};
#endif

static_assert((kComputationControlWord & kControlModeBits) == (kConversionControlWord & kControlModeBits),
              "a text is converted inside a ComputationScope without reloading");

}  // namespace tsubasami
