// The note column: why a row is not ok, naming the input and the reason, in the
// user's language (UTF-8).
//   θ1 "45度"             -> θ1: "45度" is not a number      (ja: θ1: 「45度」は数値ではありません)
//   L1 "1,5" with "."     -> L1: "1,5" is not a number (the decimal separator is ".")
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
