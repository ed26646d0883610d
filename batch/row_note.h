// The note column: why a row is not ok, naming each input to blame and the reason, in
// the user's language (UTF-8), user text shown safely (batch/messages/shown_text.h).
//   θ1 "45度"             -> θ1: "45度" is not a number      (ja: θ1: 「45度」は数値ではありません)
//   θ1 "４５"             -> θ1: "４５" is not a number (write it in half-width characters: "45")
//   L1 "1,5" with "."     -> L1: "1,5" is not a number (the decimal separator is ".")
//   L1 "x", φ2 ""         -> L1: "x" is not a number; φ2 is empty
//   φ1 "0"                -> φ1 is 0
//   7 fields              -> 7 fields, 6 expected
#pragma once

#include <cstddef>
#include <string>

#include "batch/csv_reader.h"
#include "batch/encoding/file_text.h"
#include "batch/row_calculation.h"
#include "calc/run_calculation.h"

namespace tsubasami::batch {

// For a calculation whose outcome is not kOk, from the row's texts and its result;
// `text` reads the row's bytes as UTF-8.
std::string CalculationNote(const TCalcTexts& texts, const RowResult& result, const FileText& text);

// For a row whose fields do not fit: `fields` up to the last one that is not empty.
std::string FieldCountNote(std::size_t fields, std::size_t expected);

// For a row with broken quoting or over the limits; each problem on its own, "; " between.
std::string LayoutNote(const RecordProblems& problems);

}  // namespace tsubasami::batch
