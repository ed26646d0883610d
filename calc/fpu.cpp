#include "calc/fpu.h"

namespace tsubasami {

std::uint16_t ReadControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word) : : "memory");
  return word;
}

void LoadControlWord(std::uint16_t word) {
  asm volatile("fldcw %0" : : "m"(word) : "memory");
}

std::uint16_t ReadStatusWord() {
  std::uint16_t word = 0;
  asm volatile("fnstsw %0" : "=am"(word) : : "memory");
  return word;
}

void ClearExceptionFlags() {
  asm volatile("fnclex" : : : "memory");
}

void InitFloatingPointUnit() {
  ClearExceptionFlags();
  LoadControlWord(kComputationControlWord);
}

ScopedControlWord::ScopedControlWord(std::uint16_t word) : saved_(ReadControlWord()) {
  ClearExceptionFlags();
  LoadControlWord(word);
}

ScopedControlWord::~ScopedControlWord() {
  ClearExceptionFlags();
  LoadControlWord(saved_);
}

}  // namespace tsubasami
