/*
 * Checks that a BoundedArray accepts exactly the index ranges given as its template arguments,
 * negative lower bounds included, and raises a subscript error outside them.
 */
#include "platform/bounded_array.h"

#include <gtest/gtest.h>

namespace sayanami {
namespace {

TEST(BoundedArray, TakesTheGivenRanges) {
  BoundedArray<int, IndexRange{-1, 506}> rows;
  rows[-1] = 7;
  rows[506] = 9;
  EXPECT_EQ(rows[-1], 7);
  EXPECT_EQ(rows[506], 9);
  EXPECT_EQ(rows.Lo(), -1);
  EXPECT_EQ(rows.Hi(), 506);

  BoundedArray<double, IndexRange{0, 35}, IndexRange{0, 270}, IndexRange{0, 30}, IndexRange{0, 1}>
      v;
  v(35, 270, 30, 1) = 1.5;
  v(0, 0, 0, 0) = 2.5;
  EXPECT_EQ(v(35, 270, 30, 1), 1.5);
  EXPECT_EQ(v(0, 0, 0, 0), 2.5);
  // The neighbour of the written last element still holds the initial zero.
  EXPECT_EQ(v(35, 270, 30, 0), 0.0);
}

TEST(BoundedArray, BadIndexRaisesError9) {
  BoundedArray<int, IndexRange{-1, 506}> rows;
  for (int bad : {-2, 507}) {
    try {
      rows[bad] = 1;
      FAIL() << bad;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), kErrSubscriptOutOfRange);
    }
  }
  BoundedArray<int, IndexRange{0, 2}, IndexRange{0, 3}> grid;
  // Each index is held to its own range: counted row by row, (0, 4) would otherwise fall on (1,
  // 0).
  EXPECT_THROW(grid(0, 4), RuntimeError);
  EXPECT_THROW(grid(3, 0), RuntimeError);
  // The extra parentheses keep the macro from splitting its argument at the template's commas.
  EXPECT_FALSE((BoundedArray<int, IndexRange{0, 2}, IndexRange{0, 3}>::InRange(1, 4)));
  EXPECT_TRUE((BoundedArray<int, IndexRange{0, 2}, IndexRange{0, 3}>::InRange(2, 3)));
}

}  // namespace
}  // namespace sayanami
