#include "model/master_catalog.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace sayanami {
namespace {

TEST(NextItemValue, ZeroPastTheKindsItems) {
  MasterCatalog c;
  c.Value(1, 0, 0, 0) = 3;
  c.Value(1, 3, 1, 1) = 7;
  c.Value(1, 4, 1, 1) = 9;  // a leftover of an earlier, longer data set
  c.Value(2, 0, 0, 0) = 300;
  c.Value(2, 270, 1, 0) = 5;
  EXPECT_EQ(c.NextItemValue(1, 2, 1, 1), 7);
  EXPECT_EQ(c.NextItemValue(1, 3, 1, 1), 0);
  EXPECT_EQ(c.NextItemValue(2, 269, 1, 0), 5);
  EXPECT_EQ(c.NextItemValue(2, 270, 1, 0), 0);  // no slot past the last
  EXPECT_THROW(c.NextItemValue(36, 1, 1, 0), RuntimeError);
}

}  // namespace
}  // namespace sayanami
