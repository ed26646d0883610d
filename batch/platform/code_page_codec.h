// The system's legacy code pages as TextCodecs: "CP932" (Japanese Shift_JIS as
// Windows has it). Only where the C library has no iconv to do it.
#pragma once

#include <memory>
#include <string_view>

#include "batch/encoding/text_codec.h"

namespace tsubasami::batch {

// nullptr for a name the system has no code page for.
std::unique_ptr<TextCodec> MakeCodePageCodec(std::string_view name);

}  // namespace tsubasami::batch
