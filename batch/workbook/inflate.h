// Deflate (RFC 1951), the compression of zip files, undone a piece at a time: stored,
// fixed and dynamic Huffman blocks, distances back up to 32 KiB. The same code on every
// system and in the page, whose C library has no zlib.
//
// Memory is the 32 KiB window and the two code tables, whatever the data; output beyond
// `max_output` bytes is refused (a zip bomb), as is data that breaks the format or ends
// before its last block.
//   Inflater(raw deflate of "aaaa…", limit).Read(…) -> "aaaa…"
//   Inflater("\x03\x00", limit)                     -> "" (one empty fixed block)
//   Inflater("\xFF", limit).Read(…)                 -> throws WorkbookError
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tsubasami::batch {

class Inflater {
 public:
  Inflater(std::string_view compressed, std::size_t max_output);

  // Fills up to `capacity` bytes of `out`; 0 only at the end of the data.
  std::size_t Read(char* out, std::size_t capacity);
  std::size_t TotalOut() const { return total_out_; }

  // A canonical Huffman code: how many codes of each length, and the symbols in order.
  struct Code {
    std::array<std::uint16_t, 16> counts{};
    std::vector<std::uint16_t> symbols;
  };

 private:
  enum class State { kBlockHeader, kStored, kCompressed, kDone };

  unsigned Bits(unsigned count);
  int Decode(const Code& code);
  void StartBlock();
  void StartStored();
  void ReadDynamicCodes();
  bool CopyPending(char* out, std::size_t capacity, std::size_t& written);
  void Emit(char byte, char* out, std::size_t& written);
  std::size_t ReadStored(char* out, std::size_t capacity);
  std::size_t ReadCompressed(char* out, std::size_t capacity);

  std::string_view in_;
  std::size_t in_at_ = 0;
  std::uint32_t bit_buffer_ = 0;
  unsigned bit_count_ = 0;
  std::size_t max_output_;
  std::size_t total_out_ = 0;
  State state_ = State::kBlockHeader;
  bool last_block_ = false;
  std::size_t stored_left_ = 0;
  Code lengths_;
  Code distances_;
  std::vector<char> window_;
  std::size_t window_at_ = 0;
  std::size_t copy_left_ = 0;
  std::size_t copy_distance_ = 0;
};

}  // namespace tsubasami::batch
