#include "web/module/batch_api.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "batch/batch.h"
#include "batch/io/byte_stream.h"
#include "batch/messages/messages.h"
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

}  // namespace
}  // namespace tsubasami::web

int tsubasami_batch(const char* bytes, int size, const char* name, int decimal_separator,
                    double check_reading_error) {
  using namespace tsubasami;
  web::InitMessagesOnce();
  SetDecimalSeparator(static_cast<char>(decimal_separator));
  web::Last() = {};  // the last batch's result is given back before the next one starts
  web::ProgressSource source(std::string_view(bytes, size > 0 ? static_cast<std::size_t>(size) : 0));
  web::PageSink out;
  batch::StringSink err;
  std::optional<double> check;
  if (check_reading_error > 0) check = check_reading_error;
  const batch::BatchInput input{source, name, {}, '\0', check};
  try {
    const batch::BatchResult result = batch::RunBatch(input, out, err);
    web::Last() = {std::move(out.Text()), err.Text(), result.tally.Rows(), result.tally.AllOk()};
    return result.stopped ? 1 : 0;
  } catch (const std::exception& failure) {  // memory, say: reported, the page goes on
    web::Last() = {{}, err.Text() + failure.what() + "\n"};
    return 2;
  }
}

const char* tsubasami_batch_output() { return tsubasami::web::Last().output.data(); }

int tsubasami_batch_output_size() { return static_cast<int>(tsubasami::web::Last().output.size()); }

const char* tsubasami_batch_report() { return tsubasami::web::Last().report.c_str(); }

const char* tsubasami_batch_summary() {
  using namespace tsubasami;
  web::JsonObject json;
  json.Number("rows", static_cast<double>(web::Last().rows));
  json.Bool("allOk", web::Last().all_ok);
  return web::KeepReply(json.Text());
}

double tsubasami_batch_default_reading_error() { return tsubasami::kDefaultReadingErrorDegrees; }
