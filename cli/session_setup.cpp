/*
 * Turns the setup options into a TableSetup, or into a sentence about the first wrong choice, the
 * method being looked at before the rule. Figures only pass through LocaleToFile here, with no
 * range check.
 */
#include "cli/session_setup.h"

#include "batch/messages/messages.h"
#include "session/number_text.h"

namespace tsubasami::cli {

bool HasSetupOptions(const SessionOptions& o) {
  // Tests presence, not content: an option given with an empty text counts as given.
  return o.method || o.l1 || o.l2 || o.baseline || o.eye_height || o.target || o.rule;
}

std::variant<session::TableSetup, std::string> TableSetupFrom(const SessionOptions& options, char separator) {
  session::TableSetup setup;
  if (options.method) {
    if (*options.method == "two-line")
      setup.method = session::Method::kTwoLine;
    else if (*options.method == "baseline")
      setup.method = session::Method::kBaseline;
    else
      return batch::Format(batch::Tr("--method takes \"two-line\" or \"baseline\", not \"{1}\""),
                           {*options.method});
  }
  if (options.rule) {
    if (*options.rule == "no-score")
      setup.rule = session::LostRule::kNoScore;
    else if (*options.rule == "re-flight")
      setup.rule = session::LostRule::kReflight;
    else
      return batch::Format(batch::Tr("--rule takes \"no-score\" or \"re-flight\", not \"{1}\""), {*options.rule});
  }
  // An option that was not given becomes an empty string.
  const auto figure = [separator](std::optional<std::string_view> text) {
    return text ? session::LocaleToFile(*text, separator) : std::string();
  };
  setup.l1 = figure(options.l1);
  setup.l2 = figure(options.l2);
  setup.baseline = figure(options.baseline);
  setup.target = figure(options.target);
  if (options.eye_height) {
    const std::string_view eyes = *options.eye_height;
    const std::size_t slash = eyes.find('/');
    // "1.5/1.4" gives 1.5 and 1.4. Without a slash, substr up to npos takes the whole text and
    // both stations share it. Only the first slash divides.
    setup.eye_height[0] = figure(eyes.substr(0, slash));
    setup.eye_height[1] = slash == std::string_view::npos ? setup.eye_height[0] : figure(eyes.substr(slash + 1));
  }
  return setup;
}

}  // namespace tsubasami::cli
