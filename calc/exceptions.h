// The exception classes the program raises and reports.
//
// Exception is the root of everything the application's error display shows; its
// message is UTF-8 text. The floating-point classes carry the messages the display
// shows for each fault (it appends the final "." itself).
#pragma once

#include <exception>
#include <string>

namespace tsubasami {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message);
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A text that is no number.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A silent exception: the error display drops it.
class EAbort : public Exception {
 public:
  EAbort() : Exception("") {}
  using Exception::Exception;
};

class EMathError : public Exception {
 public:
  using Exception::Exception;
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp();
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide();
};

class EOverflow : public EMathError {
 public:
  EOverflow();
};

class EUnderflow : public EMathError {
 public:
  EUnderflow();
};

}  // namespace tsubasami
