/*
 * Runs a BufferedWriter of 8 bytes over a sink that logs the text and the size of each write, so
 * the tests see both the byte order and the moment a write happens.
 */
#include "batch/io/buffered_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/io/byte_stream.h"

namespace tsubasami::batch {
namespace {

// Remembers the size of every write the buffer hands on.
class RecordingSink final : public ByteSink {
 public:
  void Write(std::string_view bytes) override {
    text.append(bytes);
    write_sizes.push_back(bytes.size());
  }
  std::string text;
  std::vector<std::size_t> write_sizes;
};

TEST(BufferedWriterTest, KeepsBytesInOrderAcrossBufferBoundaries) {
  RecordingSink sink;
  std::string expected;
  {
    // Nothing calls Flush here, so ending the writer's scope must hand on the rest.
    BufferedWriter writer(sink, 8);
    // The first two pieces fill the 8 bytes exactly, the 17 letters exceed them, and the empty
    // piece must not cause an empty write.
    for (const std::string_view piece : {"abc", "defgh", "i", "jklmnopqrstuvwxyz", "", "0"}) {
      writer.Append(piece);
      expected += piece;
    }
    writer.Append('!');
    expected += '!';
  }
  EXPECT_EQ(sink.text, expected);
  for (const std::size_t size : sink.write_sizes) EXPECT_GT(size, 0u);
}

TEST(BufferedWriterTest, WritesNothingUntilFullOrFlushed) {
  RecordingSink sink;
  BufferedWriter writer(sink, 8);
  writer.Append("1234567");
  EXPECT_TRUE(sink.write_sizes.empty());
  // 7 + 2 exceeds 8, so the held 7 bytes go out and these two wait for Flush.
  writer.Append("89");
  EXPECT_EQ(sink.write_sizes, std::vector<std::size_t>{7});
  writer.Flush();
  EXPECT_EQ(sink.text, "123456789");
}

// A span larger than the buffer goes straight to the sink instead of growing memory.
TEST(BufferedWriterTest, PassesLargeSpansThroughInOneWrite) {
  RecordingSink sink;
  BufferedWriter writer(sink, 8);
  writer.Append("ab");
  writer.Append(std::string(100, 'x'));
  EXPECT_EQ(sink.write_sizes, (std::vector<std::size_t>{2, 100}));
}

}  // namespace
}  // namespace tsubasami::batch
