// The tool's own texts in the user's language, through GNU gettext where the C library
// has it (messages_gettext.cpp), else from tables compiled into the program
// (messages_built_in.cpp), chosen the same way.
//
// Texts are written in English in the code and marked with Tr(); po/ holds their
// translations (po/ja.po), compiled by the build into share/locale next to the
// program or into the tables. Without a catalogue for the user's language, or before
// InitMessages, the English text is used.
//   Tr("Usage:")                                  -> "使い方:" under ja_JP.UTF-8
//   Format(Tr("{1} is 0"), {"φ1"})                -> "φ1 is 0" under C
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "present/text_pattern.h"

namespace tsubasami::batch {

inline constexpr const char* kTextDomain = "tsubasami-calc";

// Takes the language from the environment (LC_ALL, LC_MESSAGES, LANG, LANGUAGE; on
// Windows with none of them set, the user's display language) and finds the
// catalogues relative to the running program. Leaves LC_NUMERIC alone.
void InitMessages();

// The translation of `english`, or `english` itself.
const char* Tr(const char* english);

// The translation of `singular` or `plural`, whichever fits the count `n`.
const char* TrPlural(const char* singular, const char* plural, std::uint64_t n);

// Replaces "{1}", "{2}", ... in `pattern` with the arguments (present/text_pattern.h).
using present::Format;

}  // namespace tsubasami::batch
