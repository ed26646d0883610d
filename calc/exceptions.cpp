/*
 * Stores each exception's text in the root class, the floating-point faults handing up a fixed
 * message through EMathError.
 */
#include "calc/exceptions.h"

#include <utility>

namespace tsubasami {

Exception::Exception(std::string message) : message_(std::move(message)) {}

EInvalidOp::EInvalidOp() : EMathError("不正な浮動小数点数演算命令") {}
EZeroDivide::EZeroDivide() : EMathError("0 による浮動小数点数除算") {}
EOverflow::EOverflow() : EMathError("浮動小数点数のオーバーフロー") {}
EUnderflow::EUnderflow() : EMathError("浮動小数点数のアンダーフロー") {}

}  // namespace tsubasami
