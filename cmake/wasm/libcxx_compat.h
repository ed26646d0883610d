// What emscripten 3.1.6's libc++ (13) lacks of C++20 and the program uses, included
// ahead of every source of the wasm build: std::bit_cast, and std::to_chars of a double
// with a format and a precision. Where the library has them, this adds nothing.
#pragma once

#include <charconv>
#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>

namespace std {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "bit_cast between types of one size");
  static_assert(is_trivially_copyable_v<To> && is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}

}  // namespace std
#endif

#if !defined(__cpp_lib_to_chars)
#include <cstdio>
#include <system_error>

namespace std {

// As the standard defines it: printf's "%.*f", "%.*e" or "%.*g" in the C locale (the
// wasm C library has no other), which prints the exact binary value correctly rounded.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  const char* pattern = format == chars_format::fixed        ? "%.*f"
                        : format == chars_format::scientific ? "%.*e"
                                                             : "%.*g";
  const int length = std::snprintf(first, static_cast<size_t>(last - first), pattern, precision, value);
  if (length < 0 || length >= last - first) return {last, errc::value_too_large};
  return {first + length, errc{}};
}

}  // namespace std
#endif
