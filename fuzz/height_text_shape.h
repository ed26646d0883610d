// The layouts an answer text may take, checked independently of the formatter:
//   [-] digits "." digit       1 to 39 integer digits, no leading zero but "0"
//   [-] 40 digits               no point, no leading zero
//   [-] d "." 39 digits "e+" NN   exponent 40 or more, no leading zero
//   "+INF" "-INF" "+NAN" "-NAN"
#pragma once

#include <string>
#include <string_view>

namespace tsubasami::fuzz {

// Empty when `text` has one of the layouts above, else what is wrong with it.
std::string HeightTextShapeProblem(std::string_view text);

}  // namespace tsubasami::fuzz
