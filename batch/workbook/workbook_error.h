// A workbook the batch cannot read: broken, too large, or not what its name says. The
// message (in the user's language) says why, for "NAME: message".
#pragma once

#include <stdexcept>

namespace tsubasami::batch {

class WorkbookError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tsubasami::batch
