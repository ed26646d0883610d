/*
 * Lets JavaScript run a batch over a file's bytes through plain C functions.
 * tsubasami_batch_options stores the choices, tsubasami_batch runs with them, and the remaining
 * functions read the result. Options and result live in two static objects, so options must be set
 * before the batch and the result fetched before the next one.
 */
#include "web/module/batch_api.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "batch/batch.h"
#include "batch/io/byte_stream.h"
#include "batch/messages/messages.h"
#include "batch/messages/shown_text.h"
#include "batch/platform/legacy_code_page.h"
#include "calc/decimal_separator.h"
#include "calc/measurement_check.h"
#include "web/module/batch_streams.h"
#include "web/module/json_text.h"
#include "web/module/reply_buffer.h"

namespace tsubasami::web {
namespace {

struct BatchOutcome {
  std::string output;
  std::string report;
  std::size_t rows = 0;
  bool all_ok = false;
  std::string extension;
};

struct PageOptions {
  batch::BatchOptions batch;
  // '\0' stands for no delimiter chosen.
  char delimiter = '\0';
};

// The notes' language, from LANG as the browser (or a test) sets it, read once.
void InitMessagesOnce() {
  static const bool done = [] {
    batch::InitMessages();
    return true;
  }();
  (void)done;
}

BatchOutcome& Last() {
  static BatchOutcome last;
  return last;
}

PageOptions& Options() {
  static PageOptions options;
  return options;
}

// One "--NAME=VALUE" line into `options`; what is wrong with it, or empty.
std::string TakeOption(std::string_view line, PageOptions& options) {
  // Split at the first "=", so "--sheet=a=b" gives the value "a=b". Without "=" the whole line is
  // the name and the value is empty.
  const std::size_t equals = line.find('=');
  const std::string_view name = line.substr(0, equals);
  const std::string_view value = equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
  std::string problem;
  if (name == "--sheet") {
    options.batch.sheet = std::string(value);
  } else if (name == "--columns") {
    // A bad column choice is reported through `problem`, which is returned at the end.
    options.batch.columns = batch::ReadColumnChoice(value, problem);
  } else if (name == "--delimiter" && (value == "," || value == ";" || value == "tab")) {
    // A value outside these three falls through to the last branch, so "--delimiter=|" is reported
    // as an unknown option.
    options.delimiter = value == "tab" ? '\t' : value[0];
  } else if (name == "--input-encoding" && batch::InputEncodingNamed(value)) {
    options.batch.encodings.input = batch::InputEncodingNamed(value);
  } else if (name == "--output-encoding" && batch::OutputEncodingNamed(value)) {
    options.batch.encodings.output = batch::OutputEncodingNamed(value);
  } else {
    problem = batch::Format(batch::Tr("unknown option \"{1}\" (values that start with \"-\" go after \"--\")"),
                            {batch::ShownText(line)});
  }
  return problem;
}

// The .xlsx and .ods formats are ZIP archives, which begin with these four bytes.
bool IsWorkbook(std::string_view bytes) { return bytes.starts_with("PK\x03\x04"); }

}  // namespace
}  // namespace tsubasami::web

int tsubasami_batch_options(const char* text) {
  using namespace tsubasami;
  web::InitMessagesOnce();
  // Starts from defaults, so each call replaces all earlier choices, and a null or empty text
  // resets them.
  web::PageOptions options;
  std::string_view rest(text == nullptr ? "" : text);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.empty()) continue;
    if (std::string problem = web::TakeOption(line, options); !problem.empty()) {
      // The reason goes where tsubasami_batch_report finds it, and the last batch's output is
      // dropped. The stored options stay as they were.
      web::Last() = {{}, problem + "\n", 0, false, {}};
      return 1;
    }
  }
  // Reached only when every line was accepted, so options are never half applied.
  web::Options() = std::move(options);
  return 0;
}

int tsubasami_batch(const char* bytes, int size, const char* name, int decimal_separator,
                    double check_reading_error) {
  using namespace tsubasami;
  web::InitMessagesOnce();
  SetDecimalSeparator(static_cast<char>(decimal_separator));
  web::Last() = {};  // the last batch's result is given back before the next one starts
  // A negative size counts as an empty file.
  const std::string_view file(bytes, size > 0 ? static_cast<std::size_t>(size) : 0);
  web::ProgressSource source(file);
  web::PageSink out;
  batch::StringSink err;
  std::optional<double> check;
  // Zero or a negative error leaves the check off.
  if (check_reading_error > 0) check = check_reading_error;
  // A copy, so the two settings below do not change the stored options.
  batch::BatchOptions options = web::Options().batch;
  options.encodings.legacy = batch::UserLegacyCodePage();
  options.empty_is_error = true;  // a file chosen or dropped, never a stream
  const batch::BatchInput input{source, name, {}, web::Options().delimiter, check, options};
  try {
    const batch::BatchResult result = batch::RunBatch(input, out, err);
    // A workbook's output gets ".csv" as its extension; for other input the extension is empty.
    web::Last() = {std::move(out.Text()), err.Text(), result.tally.Rows(), result.tally.AllOk(),
                   web::IsWorkbook(file) ? ".csv" : ""};
    // 1 for a stopped run, even if it is also broken, 2 for a broken one, 0 otherwise.
    return result.stopped ? 1 : result.broken ? 2 : 0;
  } catch (const std::exception& failure) {  // memory, say: reported, the page goes on
    // Keeps the messages written so far and adds the failure, but gives no output and no rows.
    web::Last() = {{}, err.Text() + failure.what() + "\n", 0, false, {}};
    return 2;
  }
}

// Valid until the result is replaced, by the next batch or by refused options. Read it with the
// size below, since the output may hold zero bytes.
const char* tsubasami_batch_output() { return tsubasami::web::Last().output.data(); }

int tsubasami_batch_output_size() { return static_cast<int>(tsubasami::web::Last().output.size()); }

const char* tsubasami_batch_output_extension() { return tsubasami::web::Last().extension.c_str(); }

const char* tsubasami_batch_report() { return tsubasami::web::Last().report.c_str(); }

// The row count and whether all rows were fine, as JSON; before any batch that is 0 rows and
// false.
const char* tsubasami_batch_summary() {
  using namespace tsubasami;
  web::JsonObject json;
  json.Number("rows", static_cast<double>(web::Last().rows));
  json.Bool("allOk", web::Last().all_ok);
  return web::KeepReply(json.Text());
}

double tsubasami_batch_default_reading_error() { return tsubasami::kDefaultReadingErrorDegrees; }
