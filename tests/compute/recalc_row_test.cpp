/*
 * Runs RecalcRow one mode at a time against a small route and catalogue built in memory, then
 * compares route columns, the catalogue or the row variable with what is expected. Tests plant
 * marker values such as 9 or 99 in a column, so a mode that leaves it alone can be told from one
 * that writes it. The row travels in a local variable because a mode may change it. Size and
 * category lookups depend on the kind index, which tests of a single mode set by hand and the last
 * test obtains by recomputing loaded rows.
 */
#include "compute/recalc_row.h"

#include <gtest/gtest.h>

#include "codes/route_rows_fixture.h"
#include "compute/recalc_catalog_fixture.h"
#include "compute/row_class_code.h"
#include "platform/errors.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

using testing::AddItem;
using testing::AddKind;

// Gives the number of the RuntimeError raised, or 0 if the call returns. The row comes in by
// value, so whatever the mode does to its row variable stays in here.
int32_t ErrorOf(AppState& state, int32_t row, int32_t mode) {
  try {
    RecalcRow(state, row, mode);
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

// Kinds " K " (sizes 100, 150, 200; items 2 "1" and 3 "T"), "T" twice, and a
// ductile route of three rows.
struct RecalcRoute {
  // Must stay the first member: state and t are references into it.
  testing::TestEnvironment env;
  AppState& state = env.state;
  RouteTable& t = env.state.route;

  RecalcRoute() {
    // This becomes kind 1 with size indices 1 to 3 for 100, 150 and 200; item "T" has values at
    // index 2 (150) alone.
    const int32_t k = AddKind(state, u" K ", {100, 150, 200});
    AddItem(state, k, u"1", 1, {1, 2, 3}, u"直管");
    AddItem(state, k, u"T", 7, {2}, u"Ｔ字管");
    AddKind(state, u"T", {100});
    AddKind(state, u"T", {100});
    testing::SetRoute(state, {{u"K", 150, u"1"}, {u"K", -150, u"T"}, {u"K", 150, u"1"}});
  }
};

TEST(RecalcRow, ModesWithoutWorkChangeNothing) {
  RecalcRoute f;
  f.t.Restraint[2] = 5;
  f.t.BendPoint[2] = u"U30";
  const RouteTable before = f.t;
  const MasterCatalog catalogBefore = f.state.catalog;
  // Mode 12 also appears among the modes that fail on row 506, so it does look at the row, yet it
  // alters nothing on a valid one.
  for (int32_t mode : {0, 11, 12, 17, 19, 25, -1}) {
    int32_t row = 2;
    RecalcRow(f.state, row, mode);
    EXPECT_EQ(row, 2) << mode;
    EXPECT_TRUE(f.t == before) << "mode " << mode;
  }
  EXPECT_TRUE(f.state.catalog.ItemCode == catalogBefore.ItemCode);
  EXPECT_TRUE(f.env.boxes.shown.empty());
}

TEST(RecalcRow, KindIndexMatchesTheTrimmedCatalogueCode) {
  struct Case {
    std::u16string kind, name;
    int16_t index, status;
  } cases[] = {
      {u"K", u"", 1, 0},       // catalogue " K " is trimmed
      {u" K", u"", 9, 1},      // the row's kind is not
      {u"T", u"", 2, 0},       // the first of two equal codes
      {u"", u"仕切弁", 9, 2},  // a named row without kind
      {u"", u"終　了", 9, 1}, {u"", u"", 9, 1},
      {u"NS", u"", 9, 1},  // unknown kind keeps the stale index
  };
  for (const Case& c : cases) {
    RecalcRoute f;
    f.t.PipeKind[2] = c.kind;
    f.t.ItemName[2] = c.name;
    // Neither marker is a possible result: the catalogue has three kinds, and the statuses are 0
    // to 2.
    f.t.KindIndex[2] = 9;
    f.t.KindStatus[2] = 7;
    int32_t row = 2;
    RecalcRow(f.state, row, RecalcMode::KindIndex);
    EXPECT_EQ(f.t.KindIndex[2], c.index) << ToUtf8(c.kind) << "/" << ToUtf8(c.name);
    EXPECT_EQ(f.t.KindStatus[2], c.status) << ToUtf8(c.kind) << "/" << ToUtf8(c.name);
  }
}

// With an empty catalogue even the status stays, whereas an unknown kind in a filled catalogue
// sets it to 1.
TEST(RecalcRow, KindIndexWithoutKindsWritesNothing) {
  testing::TestEnvironment env;
  env.state.route.PipeKind[1] = u"K";
  env.state.route.KindIndex[1] = 3;
  env.state.route.KindStatus[1] = 7;
  int32_t row = 1;
  RecalcRow(env.state, row, RecalcMode::KindIndex);
  EXPECT_EQ(env.state.route.KindIndex[1], 3);
  EXPECT_EQ(env.state.route.KindStatus[1], 7);
}

TEST(RecalcRow, SizeIndexComparesTheAbsoluteDiameter) {
  struct Case {
    double diameter;
    int16_t index;
  } cases[] = {{-150, 2}, {150, 2}, {200, 3}, {150.5, 9}, {0, 9}};
  for (const Case& c : cases) {
    RecalcRoute f;
    // The diameter is looked up in the size list of this kind, so the index has to be in place
    // first.
    f.t.KindIndex[2] = 1;
    f.t.SizeIndex[2] = 9;
    f.t.Diameter[2] = c.diameter;
    int32_t row = 2;
    RecalcRow(f.state, row, RecalcMode::SizeIndex);
    EXPECT_EQ(f.t.SizeIndex[2], c.index) << c.diameter;
  }
}

// Row 1 has category 0 and takes 7 from item 3; row 2 points at the same item but keeps its 3.
TEST(RecalcRow, CategoryIsTakenOnlyWhileZero) {
  RecalcRoute f;
  f.state.catalog.ItemCategory(1, 0) = 4;
  f.t.KindIndex[1] = f.t.KindIndex[2] = f.t.KindIndex[3] = 1;
  f.t.ItemIndex[1] = 3;
  f.t.ItemIndex[2] = 3;
  f.t.ItemIndex[3] = 0;
  f.t.Category[2] = 3;
  for (int32_t r = 1; r <= 3; ++r) {
    int32_t row = r;
    RecalcRow(f.state, row, RecalcMode::Category);
  }
  EXPECT_EQ(f.t.Category[1], 7);
  EXPECT_EQ(f.t.Category[2], 3);
  EXPECT_EQ(f.t.Category[3], 4);  // item 0's entry of the kind
}

// The caller's variable ends like a loop counter over the kinds: three kinds give 4, none gives 1.
// A caller must not go on using it as its row number.
TEST(RecalcRow, KindLabelsLeaveTheKindCountPlusOneInTheVariable) {
  RecalcRoute f;
  int32_t row = 7;
  RecalcRow(f.state, row, RecalcMode::KindLabels);
  EXPECT_EQ(row, 4);

  testing::TestEnvironment empty;
  row = 7;
  RecalcRow(empty.state, row, RecalcMode::KindLabels);
  EXPECT_EQ(row, 1);
}

TEST(RecalcRow, RowsOutsideTheTableFailBeforeWriting) {
  RecalcRoute f;
  f.t.PipeKind[505] = u"K";
  int32_t row = 505;
  RecalcRow(f.state, row, RecalcMode::KindIndex);
  EXPECT_EQ(f.t.KindIndex[505], 1);

  // Row 506 is one past the last accepted row. Its kind, negative diameter and "-" code give the
  // modes something to change if they wrote before failing.
  f.t.PipeKind[506] = u"K";
  f.t.Diameter[506] = -150;
  f.t.ItemCode[506] = u"-T";
  const RouteTable before = f.t;
  for (int32_t mode : {1, 2, 3, 5, 6, 12}) {
    EXPECT_EQ(ErrorOf(f.state, 506, mode), kErrSubscriptOutOfRange) << mode;
    EXPECT_EQ(ErrorOf(f.state, -1, mode), kErrSubscriptOutOfRange) << mode;
  }
  EXPECT_TRUE(f.t == before);
}

TEST(RecalcRow, ClassCodeAndOrientationModesReachTheirRules) {
  RecalcRoute f;
  int32_t row = 2;
  ClassifyRow(f.state, row, 0);
  const int16_t classCode = f.t.ClassCode[2];
  f.t.ClassCode[2] = 99;
  RecalcRow(f.state, row, RecalcMode::ClassCode);
  EXPECT_EQ(f.t.ClassCode[2], classCode);

  // A row of kind "X" faces forward: the sign turns and the class code follows.
  testing::SetRow(f.state, 2, {u"X", -100, u"1", 99});
  RecalcRow(f.state, row, RecalcMode::Orientation);
  EXPECT_EQ(f.t.Diameter[2], 100);
  EXPECT_NE(f.t.ClassCode[2], 99);
  EXPECT_EQ(row, 2);
}

TEST(RecalcRow, LoadedRowsGetTheirIndicesThroughTheCoreServices) {
  RecalcRoute f;
  // The data-file code reaches the recomputation through the services.
  int32_t row = 1;
  f.state.services->RecalcRow(f.state, row, RecalcMode::KindIndex);
  EXPECT_EQ(f.t.KindIndex[1], 1);

  // Both end rows are included. Row 2 has diameter -150 and still gets size index 2.
  RecalcLoadedRows(f.state, 1, 3);
  for (int32_t r = 1; r <= 3; ++r) {
    EXPECT_EQ(f.t.KindIndex[r], 1) << r;
    EXPECT_EQ(f.t.KindStatus[r], 0) << r;
    EXPECT_EQ(f.t.SizeIndex[r], 2) << r;
  }
  EXPECT_EQ(f.t.ItemIndex[1], 2);
  EXPECT_EQ(f.t.ItemIndex[2], 3);
  EXPECT_EQ(f.t.Category[1], 1);
  EXPECT_EQ(f.t.Category[2], 7);
}

}  // namespace
}  // namespace sayanami
