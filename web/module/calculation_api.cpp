/*
 * Runs one calculation on six texts and turns what comes of it, be it an answer, a message or an
 * exception, into one JSON reply. tsubasami_calculate sets the decimal separator, listens for math
 * library reports while Calculate runs, then writes both results into the reply buffer.
 */
#include "web/module/calculation_api.h"

#include <exception>
#include <string>

#include "calc/decimal_separator.h"
#include "calc/exceptions.h"
#include "calc/math_functions.h"
#include "calc/outcome.h"
#include "calc/parse_float_text.h"
#include "calc/run_calculation.h"
#include "present/error_display.h"
#include "web/module/json_text.h"
#include "web/module/reply_buffer.h"

namespace tsubasami::web {
namespace {

// The caption of the application's error display, and of the math library's own box:
// the window program's file name.
constexpr const char* kApplicationTitle = "ツバサミ";
constexpr const char* kDomainReportCaption = "tsubasami";

struct Reply {
  std::string outcome, text, caption;
};

// The exceptions caught here become an "overflow" reply, so the caller still goes on to put the
// previous reporter back.
Reply Calculate(const TCalcTexts& texts) {
  try {
    const TCalcReply reply = RunCalculation(texts);
    return {std::string(OutcomeName(FromCalcOutcome(reply.outcome))), reply.text, reply.caption};
  } catch (const Exception& fault) {  // the overflow of the unguarded computation
    return {std::string(OutcomeName(Outcome::kOverflow)), present::ErrorDisplayText(fault.Message()),
            kApplicationTitle};
  } catch (const std::exception&) {
    return {std::string(OutcomeName(Outcome::kOverflow)), "", kApplicationTitle};
  }
}

}  // namespace
}  // namespace tsubasami::web

const char* tsubasami_calculate(const char* l1, const char* l2, const char* t1, const char* t2, const char* p1,
                                const char* p2, int decimal_separator) {
  using namespace tsubasami;
  SetDecimalSeparator(static_cast<char>(decimal_separator));
  std::string domain_report;
  // The lambda writes to a local string, so it must not stay installed after this function
  // returns. A later report replaces an earlier one, so the reply holds the last.
  const MathErrorReporter previous =
      SetMathErrorReporter([&domain_report](const std::string& text) { domain_report = text; });
  const web::Reply reply = web::Calculate({l1, l2, t1, t2, p1, p2});
  SetMathErrorReporter(previous);

  web::JsonObject json;
  json.String("outcome", reply.outcome);
  json.String("text", reply.text);
  json.String("caption", reply.caption);
  json.String("domainReport", domain_report);
  json.String("domainCaption", domain_report.empty() ? "" : web::kDomainReportCaption);
  return web::KeepReply(json.Text());
}
