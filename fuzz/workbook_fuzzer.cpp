// The workbook reader on fuzzed bytes: any archive gives rows or a clear error (a
// WorkbookError, reported by the batch as "NAME: why"), never a crash, a hang or memory
// beyond its limits; a part that unpacks beyond its limit is refused. The bytes are
// taken as a zip archive whole, and also as the compressed data of one part, so that
// the inflater is reached with and without a valid directory around it.
//
// Input: one selector byte (bit 0: read the bytes as a sheet's raw deflate data inside a
// made archive), then the bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "batch/batch.h"
#include "batch/io/byte_stream.h"
#include "batch/workbook/inflate.h"
#include "batch/workbook/workbook_error.h"
#include "calc/fpu.h"
#include "fuzz/allocation_meter.h"
#include "fuzz/fpu_probe.h"
#include "fuzz/fuzz_check.h"

namespace tsubasami::fuzz {
namespace {

constexpr std::size_t kPartLimit = std::size_t{1} << 20;
// The input held whole, the part's window and tables, the batch's buffers, the rows.
constexpr std::size_t kMemoryBound = std::size_t{12} << 20;

// The inflater alone: stops at its limit or at broken data.
void CheckInflate(std::string_view bytes) {
  batch::Inflater inflater(bytes, kPartLimit);
  char chunk[4096];
  try {
    for (std::size_t count; (count = inflater.Read(chunk, sizeof chunk)) > 0;) {
      REQUIRE(inflater.TotalOut() <= kPartLimit, "the inflater went past its limit");
    }
  } catch (const batch::WorkbookError&) {
    // Broken data, or more than the limit: said, not crashed.
  }
}

void CheckBatchOnArchive(std::string_view bytes) {
  batch::MemorySource source(bytes);
  batch::StringSink out;
  batch::StringSink err;
  const std::size_t before = LiveBytes();
  ResetPeakLiveBytes();
  EnterControlWord(kComputationControlWord);
  const batch::BatchResult result = batch::RunBatch(
      {.source = source,
       .name = "fuzz.xlsx",
       .limits = {.max_record_bytes = 4096, .max_fields = 64, .max_workbook_part_bytes = kPartLimit}},
      out, err);
  LeaveToComputationWord();
  REQUIRE(PeakLiveBytes() - before <= kMemoryBound + 4 * bytes.size(), "memory grew beyond the bound");
  REQUIRE(!err.Text().empty() && err.Text().ends_with("\n"), "no message");
  if (result.stopped) REQUIRE(out.Text().empty(), "output after the workbook was refused");
}

}  // namespace
}  // namespace tsubasami::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tsubasami::fuzz;
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if ((data[0] & 1U) != 0) {
    CheckInflate(bytes);
  } else {
    const std::string archive = bytes.starts_with("PK") ? std::string(bytes) : "PK\x03\x04" + std::string(bytes);
    CheckBatchOnArchive(archive);
  }
  return 0;
}
