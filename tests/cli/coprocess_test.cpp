// A script that writes one row to the batch and waits for its answer before the next.
#include <gtest/gtest.h>

#include "coprocess.h"

namespace tsubasami::cli {
namespace {

using test_support::Coprocess;

TEST(CoprocessTest, EachRowIsAnsweredBeforeTheNextIsWritten) {
  Coprocess batch;
  ASSERT_TRUE(batch.Started());
  batch.Send("L1,L2,θ1,θ2,φ1,φ2\n");
  EXPECT_EQ(batch.ReadLine(), "L1,L2,θ1,θ2,φ1,φ2,outcome,answer,note\n");
  batch.Send("100,100,45,45,45,45\n");
  EXPECT_EQ(batch.ReadLine(), "100,100,45,45,45,45,ok,70.7,\n");
  batch.Send("0,0,0,0,0,0\r\n");
  EXPECT_EQ(batch.ReadLine(), "0,0,0,0,0,0,zero-elevation,,φ1 and φ2 are 0\n");
  batch.CloseInput();
  EXPECT_EQ(batch.ReadLine(), "");
}

TEST(CoprocessTest, ShortFirstRowIsAnsweredAtOnce) {
  Coprocess batch;
  ASSERT_TRUE(batch.Started());
  batch.Send("1\n");
  EXPECT_EQ(batch.ReadLine(), "1,bad-row,,\"1 field, 6 expected\"\n");
}

}  // namespace
}  // namespace tsubasami::cli
