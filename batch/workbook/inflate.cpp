/*
 * Unpacks raw deflate data in pieces as large as the caller asks for. Read drives a small state
 * machine: StartBlock reads a block's header and picks stored or compressed, ReadStored or
 * ReadCompressed delivers bytes until the block ends or the buffer is full, and the state goes
 * back to the header until the last block is done. Every output byte passes through Emit, which
 * enforces the size limit and records the byte in the window that later copies read from. A copy
 * cut short by a full buffer stays pending in the object and resumes with the next Read. Broken
 * input throws WorkbookError.
 */
#include "batch/workbook/inflate.h"

#include <algorithm>

#include "batch/messages/messages.h"
#include "batch/workbook/workbook_error.h"

namespace tsubasami::batch {
namespace {

// The longest distance, 24577 plus 13 extra bits, is 32768, exactly the window's size.
constexpr std::size_t kWindowBytes = std::size_t{1} << 15;
constexpr unsigned kMaxBits = 15;
constexpr int kEndOfBlock = 256;

// clang-format off
constexpr std::uint16_t kLengthBase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59,
                                         67, 83, 99, 115, 131, 163, 195, 227, 258};
// Indexed by symbol - 257, like the bases: symbol 266 is index 9, base 13 with one extra bit, so
// length 13 or 14.
constexpr std::uint8_t kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
                                         4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistanceBase[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513,
                                           769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8,
                                           9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block gives the lengths of the code-length code.
constexpr std::uint8_t kCodeLengthOrder[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
// clang-format on

[[noreturn]] void Broken() { throw WorkbookError(Tr("the workbook's compressed data is broken")); }

// The canonical code of the given code lengths (0: no code); a code that uses more
// codes than its lengths allow is broken, one that uses fewer is allowed.
Inflater::Code BuildCode(const std::uint8_t* lengths, std::size_t count) {
  Inflater::Code code;
  for (std::size_t symbol = 0; symbol < count; ++symbol) ++code.counts[lengths[symbol]];
  // Symbols of length 0 have no code; left in, they would be counted as codes.
  code.counts[0] = 0;
  int left = 1;
  for (unsigned length = 1; length <= kMaxBits; ++length) {
    // `left` is the number of codes still free at this length. Three codes of one bit give 2 - 3 =
    // -1, which is refused.
    left = left * 2 - code.counts[length];
    if (left < 0) Broken();
  }
  // offsets[n] is where the symbols of length n begin. Lengths {2, 1, 0, 2} give offsets 0 and 1
  // for lengths 1 and 2, and the symbols in order 1, 0, 3. The array has room for index 16, which
  // the loop writes last.
  std::array<std::uint16_t, kMaxBits + 2> offsets{};
  for (unsigned length = 1; length <= kMaxBits; ++length)
    offsets[length + 1] = static_cast<std::uint16_t>(offsets[length] + code.counts[length]);
  code.symbols.assign(count, 0);
  for (std::size_t symbol = 0; symbol < count; ++symbol) {
    if (lengths[symbol] != 0) code.symbols[offsets[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
  }
  return code;
}

Inflater::Code FixedLengths() {
  // Symbols 286 and 287 stand for nothing but take part in the code, since without them the others
  // would get different codes. ReadCompressed refuses them.
  std::uint8_t lengths[288];
  std::fill(lengths, lengths + 144, std::uint8_t{8});
  std::fill(lengths + 144, lengths + 256, std::uint8_t{9});
  std::fill(lengths + 256, lengths + 280, std::uint8_t{7});
  std::fill(lengths + 280, lengths + 288, std::uint8_t{8});
  return BuildCode(lengths, 288);
}

Inflater::Code FixedDistances() {
  // Thirty of the 32 five-bit codes are in use; the other two match no length in Decode and end in
  // Broken.
  std::uint8_t lengths[30];
  std::fill(lengths, lengths + 30, std::uint8_t{5});
  return BuildCode(lengths, 30);
}

}  // namespace

// Keeps a view and no copy: the compressed bytes must outlive the Inflater.
Inflater::Inflater(std::string_view compressed, std::size_t max_output)
    : in_(compressed), max_output_(max_output), window_(kWindowBytes) {}

// Takes bits from the low end of each byte, loading whole bytes just as needed, so fewer than 8
// bits are ever left over; StartStored relies on this. A count of 0 reads nothing and gives 0, as
// the tables of extra bits need.
unsigned Inflater::Bits(unsigned count) {
  while (bit_count_ < count) {
    if (in_at_ == in_.size()) Broken();
    bit_buffer_ |= static_cast<std::uint32_t>(static_cast<unsigned char>(in_[in_at_++])) << bit_count_;
    bit_count_ += 8;
  }
  const unsigned value = bit_buffer_ & ((1U << count) - 1U);
  bit_buffer_ >>= count;
  bit_count_ -= count;
  return value;
}

// One symbol, a bit at a time, by the code's counts (codes of a length are consecutive).
int Inflater::Decode(const Code& code) {
  // `first` is the first code of the current length and `index` the place of its symbol. With the
  // lengths {2, 1, 0, 2}, the bits 1, 0 fail at length 1, then give value 2 and first 2 at length
  // 2, so symbols[1], which is 0.
  int value = 0;
  int first = 0;
  int index = 0;
  for (unsigned length = 1; length <= kMaxBits; ++length) {
    value |= static_cast<int>(Bits(1));
    const int count = code.counts[length];
    if (value - first < count) return code.symbols[static_cast<std::size_t>(index + value - first)];
    index += count;
    first = (first + count) << 1;
    value <<= 1;
  }
  Broken();
}

void Inflater::StartBlock() {
  // Tested before any bit is read, because nothing after the last block belongs to the data.
  if (last_block_) {
    state_ = State::kDone;
    return;
  }
  last_block_ = Bits(1) == 1;
  switch (Bits(2)) {
    case 0: return StartStored();
    case 1:
      lengths_ = FixedLengths();
      distances_ = FixedDistances();
      break;
    case 2: ReadDynamicCodes(); break;
    default: Broken();
  }
  state_ = State::kCompressed;
}

void Inflater::StartStored() {
  bit_buffer_ = 0;  // the rest of the byte
  bit_count_ = 0;
  // in_at_ never passes the size, so the subtraction cannot wrap.
  if (in_.size() - in_at_ < 4) Broken();
  const auto byte = [this](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(in_[at])); };
  const unsigned length = byte(in_at_) | byte(in_at_ + 1) << 8;
  const unsigned complement = byte(in_at_ + 2) | byte(in_at_ + 3) << 8;
  if ((length ^ 0xFFFFU) != complement) Broken();
  in_at_ += 4;
  // A length of 0 is allowed: ReadStored then returns nothing and goes on to the next header.
  stored_left_ = length;
  state_ = State::kStored;
}

void Inflater::ReadDynamicCodes() {
  const unsigned literals = Bits(5) + 257;
  const unsigned distances = Bits(5) + 1;
  const unsigned code_lengths = Bits(4) + 4;
  // The fields can encode up to 288 and 32; these bounds keep `lengths` from overflowing.
  if (literals > 286 || distances > 30) Broken();
  std::uint8_t lengths[286 + 30] = {};
  for (unsigned at = 0; at < code_lengths; ++at)
    lengths[kCodeLengthOrder[at]] = static_cast<std::uint8_t>(Bits(3));
  const Code length_code = BuildCode(lengths, 19);
  // The array is used again for the real lengths; `length_code` holds its own counts and symbols
  // by now.
  std::fill(std::begin(lengths), std::end(lengths), std::uint8_t{0});
  // Both codes' lengths form one sequence, so a repeat may run from the literals into the
  // distances; they are split only after the loop.
  for (unsigned at = 0; at < literals + distances;) {
    const int symbol = Decode(length_code);
    if (symbol < 16) {
      lengths[at++] = static_cast<std::uint8_t>(symbol);
      continue;
    }
    if (symbol == 16 && at == 0) Broken();
    const std::uint8_t repeated = symbol == 16 ? lengths[at - 1] : std::uint8_t{0};
    const unsigned times = symbol == 16 ? 3 + Bits(2) : symbol == 17 ? 3 + Bits(3) : 11 + Bits(7);
    if (at + times > literals + distances) Broken();
    std::fill(lengths + at, lengths + at + times, repeated);
    at += times;
  }
  // Without a code for the end of the block, the block could never finish.
  if (lengths[kEndOfBlock] == 0) Broken();
  lengths_ = BuildCode(lengths, literals);
  distances_ = BuildCode(lengths + literals, distances);
}

void Inflater::Emit(char byte, char* out, std::size_t& written) {
  // Counted before the byte is stored: exactly max_output_ bytes pass, and the next one throws.
  if (++total_out_ > max_output_)
    throw WorkbookError(
        Format(Tr("a part of the workbook unpacks to more than {1} MiB"), {std::to_string(max_output_ >> 20)}));
  out[written++] = byte;
  window_[window_at_] = byte;
  window_at_ = (window_at_ + 1) % kWindowBytes;
}

// Copies what a length and distance still owe; false when `out` is full first.
bool Inflater::CopyPending(char* out, std::size_t capacity, std::size_t& written) {
  while (copy_left_ > 0) {
    if (written == capacity) return false;
    // One byte at a time, because a copy may overlap its own output: after "a", distance 1 and
    // length 4 add "aaaa", each byte read back from the one just written.
    Emit(window_[(window_at_ + kWindowBytes - copy_distance_) % kWindowBytes], out, written);
    --copy_left_;
  }
  return true;
}

std::size_t Inflater::ReadStored(char* out, std::size_t capacity) {
  std::size_t written = 0;
  while (written < capacity && stored_left_ > 0) {
    if (in_at_ == in_.size()) Broken();
    Emit(in_[in_at_++], out, written);
    --stored_left_;
  }
  if (stored_left_ == 0) state_ = State::kBlockHeader;
  return written;
}

std::size_t Inflater::ReadCompressed(char* out, std::size_t capacity) {
  std::size_t written = 0;
  // What an earlier call left pending goes out first, and no symbol is decoded without room for at
  // least one byte.
  while (CopyPending(out, capacity, written) && written < capacity) {
    const int symbol = Decode(lengths_);
    if (symbol < kEndOfBlock) {
      Emit(static_cast<char>(symbol), out, written);
      continue;
    }
    if (symbol == kEndOfBlock) {
      state_ = State::kBlockHeader;
      break;
    }
    const auto length_index = static_cast<std::size_t>(symbol - kEndOfBlock - 1);
    if (length_index >= std::size(kLengthBase)) Broken();
    copy_left_ = kLengthBase[length_index] + Bits(kLengthExtra[length_index]);
    const auto distance_index = static_cast<std::size_t>(Decode(distances_));
    if (distance_index >= std::size(kDistanceBase)) Broken();
    copy_distance_ = kDistanceBase[distance_index] + Bits(kDistanceExtra[distance_index]);
    // A distance reaching back before the first byte of output would read window bytes that were
    // never written.
    if (copy_distance_ > total_out_) Broken();
  }
  return written;
}

std::size_t Inflater::Read(char* out, std::size_t capacity) {
  std::size_t written = 0;
  while (written < capacity) {
    switch (state_) {
      // Blocks without output just loop on, so for a capacity above 0 a result of 0 does mean the
      // end.
      case State::kBlockHeader: StartBlock(); continue;
      case State::kStored: written += ReadStored(out + written, capacity - written); continue;
      case State::kCompressed: written += ReadCompressed(out + written, capacity - written); continue;
      case State::kDone: return written;
    }
  }
  return written;
}

}  // namespace tsubasami::batch
