// The flight-log batch for the page, as C functions for JavaScript: the same reader
// and writer as `tsubasami-calc --batch` (dialects, encodings, workbooks, output bytes),
// run on a file's bytes in memory. Nothing is kept between batches but the last one's
// result (its output only when JavaScript does not take it as it is written: see
// web/module/batch_streams.h, which also tells the progress) and the options set for the
// next. The notes are in the language LANG names (emscripten sets it from the browser's
// first language), read at the first batch; a file that is not UTF-8 is read in the
// legacy code page of that language (CP932 for Japanese, CP1252 else), as the tool reads
// it under the same locale.
#pragma once

extern "C" {

// Sets the options of the batches that follow, one a line as the tool takes them:
// "--sheet=NAME", "--columns=COLUMNS", "--delimiter=D", "--input-encoding=ENC",
// "--output-encoding=ENC"; an empty text clears them. Returns 0, or 1 when an option is
// wrong (the report then says why).
int tsubasami_batch_options(const char* options);

// Runs the batch on `size` bytes at `bytes`, named `name` in the report, reading
// numbers with `decimal_separator` (0 means "."), with the measurement check for a
// reading error of ±`check_reading_error` degrees when it is above 0. Returns 1 when
// the batch stopped before anything was written (a header that names only some inputs,
// no table, or a file that is no flight log: the report says what it is), 2 when it
// failed (the report says why; there is no output), else 0.
int tsubasami_batch(const char* bytes, int size, const char* name, int decimal_separator,
                    double check_reading_error);

// The last batch's output, when JavaScript did not take it while it was written: the
// result file's bytes (any encoding, NULs included).
const char* tsubasami_batch_output();
int tsubasami_batch_output_size();
// The file name extension the output should have: ".csv" for a workbook's (which comes
// back as CSV), "" where it keeps the input's.
const char* tsubasami_batch_output_extension();

// The last batch's report (the tool's standard error): layout problems, domain error
// reports and the summary line, UTF-8, NUL-terminated.
const char* tsubasami_batch_report();

// What the last batch answered, as JSON: how many rows it read after the column names,
// and whether every one of them has an answer. A failed or stopped batch read none.
//   {"rows":4,"allOk":false}    {"rows":0,"allOk":true} (an empty file)
const char* tsubasami_batch_summary();

// The reading error the batch's measurement check assumes unless told otherwise, in
// degrees (0.5): what the page passes when 測定の確認の列も付ける is ticked.
double tsubasami_batch_default_reading_error();
}
