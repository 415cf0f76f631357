/*
 * Checks how the item pass of RecalcRow rewrites the code and diameter of a route row and picks
 * its catalogue item. A fixture builds a small catalogue, lays out three rows, runs the kind and
 * size passes on each of them and then the item pass on the middle row alone. The tests compare
 * that row with tables of cases. These cover reordered code letters, leading dashes kept or
 * dropped, and what becomes of an earlier item index when the search fails.
 */
#include "compute/item_code_normalisation.h"

#include <gtest/gtest.h>

#include "codes/route_rows_fixture.h"
#include "compute/recalc_catalog_fixture.h"
#include "compute/recalc_row.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

using testing::AddItem;
using testing::AddKind;

// The fields up to bend, and itemBefore, are what Run puts on the route; Run never reads the
// expected ones. itemBefore stands last with a default of 0, so a case names it only when a stale
// item matters.
struct NormalisationCase {
  const char* what;
  std::u16string prevKind, kind, nextKind, code;
  double diameter;
  std::u16string bend;
  std::u16string expectedCode;
  double expectedDiameter;
  int16_t expectedItem;  // -1: not checked
  int16_t itemBefore = 0;
};

// Kinds K (sizes 100, 150, 400), Z, GX, X and P; the row under test is row
// 2 of three rows, its neighbours plain pipes "1".
struct NormalisationRoute {
  testing::TestEnvironment env;
  AppState& state = env.state;
  RouteTable& t = env.state.route;

  NormalisationRoute() {
    // The list after the category holds the 1-based sizes that have dimensions; an item without a
    // list has none. Added items are numbered from 2 in order and the cases expect those numbers,
    // so a new item belongs at the end of its kind.
    const int32_t k = AddKind(state, u"K", {100, 150, 400});
    AddItem(state, k, u"1", 1, {1, 2, 3});     // 2
    // The stored code has blanks around it, yet a typed "-90" is expected to find this item, so
    // the match has to ignore both the blanks and the dash.
    AddItem(state, k, u" 90 ", 3, {1, 2, 3});  // 3: a bend
    AddItem(state, k, u"T", 1, {1, 2, 3});     // 4
    AddItem(state, k, u"2", 4);                // 5: no dimensions
    const int32_t z = AddKind(state, u"Z", {150});
    AddItem(state, z, u"1", 1, {1});
    const int32_t gx = AddKind(state, u"GX", {350, 400});
    AddItem(state, gx, u"1", 1, {1, 2});
    AddItem(state, gx, u"4", 4, {1, 2});
    const int32_t x = AddKind(state, u"X", {100});
    AddItem(state, x, u"Q", 1);
    const int32_t p = AddKind(state, u"P", {100});
    AddItem(state, p, u"1", 1, {1});
    AddItem(state, p, u"4", 4);
  }

  void Run(const NormalisationCase& c) {
    testing::SetRoute(
        state, {{c.prevKind, 150, u"1"}, {c.kind, c.diameter, c.code}, {c.nextKind, 150, u"1"}});
    t.BendPoint[2] = c.bend;
    // Sizes are listed per kind, so the kind index has to be found before the size index.
    // RecalcRow takes the row by reference, and the copy keeps the loop counter out of its reach.
    for (int32_t r = 1; r <= 3; ++r) {
      for (int32_t mode : {RecalcMode::KindIndex, RecalcMode::SizeIndex}) {
        int32_t row = r;
        RecalcRow(state, row, mode);
      }
    }
    // Set after the other passes, so that the item pass meets the stale index unchanged.
    t.ItemIndex[2] = c.itemBefore;
    int32_t row = 2;
    RecalcRow(state, row, RecalcMode::ItemIndex);
  }
};

TEST(ItemCodeNormalisation, TypedVariantsDashesAndItems) {
  // A flexible code that gets reordered also loses its minus sign: "NSJUF" at -150 becomes "NSJFU"
  // at 150, while "NSJFU" at -150 is already in order and keeps the sign. A typed "-90" finds item
  // 3 with or without a bend code, but drops its dash only with "U30".
  const NormalisationCase cases[] = {
      {"collar between ductile rows", u"K", u"K", u"K", u"D", 150, u"", u"VC", 150, -1},
      {"collar at the first row", u"", u"K", u"K", u"D", 150, u"", u"D", 150, -1},
      {"collar on polyethylene", u"K", u"P", u"K", u"D", 100, u"", u"D", 100, -1},
      {"flexible UF reordered", u"K", u"Z", u"K", u"NSJUF", -150, u"", u"NSJFU", 150, -1},
      {"flexible FU keeps its sign", u"K", u"Z", u"K", u"NSJFU", -150, u"", u"NSJFU", -150, -1},
      {"flexible UUF", u"K", u"Z", u"K", u"KJUUF", 150, u"", u"KJUFU", 150, -1},
      {"flexible SU", u"K", u"Z", u"K", u"NSJSU", -150, u"", u"NSJUS", 150, -1},
      {"reversed bend at a slope", u"K", u"K", u"K", u"-90", 150, u"U30", u"90", 150, 3},
      {"reversed bend on the level", u"K", u"K", u"K", u"-90", 150, u"", u"-90", 150, 3},
      {"reversed fitting", u"K", u"K", u"K", u"-T", 150, u"", u"T", 150, 4},
      {"unknown reversed code", u"K", u"K", u"K", u"-Q", 150, u"", u"-Q", 150, 0},
      {"GX cut pipe from 400", u"GX", u"GX", u"GX", u"4", -400, u"", u"4", -400, 0},
      {"GX cut pipe below 400", u"GX", u"GX", u"GX", u"4", 350, u"", u"4", 350, 3},
      {"any code on an X row", u"K", u"X", u"K", u"whatever", 100, u"", u"whatever", 100, 1},
      {"cut pipe kept without dimensions", u"K", u"K", u"K", u"2", 150, u"", u"2", 150, 5},
      {"P cut pipe without dimensions", u"P", u"P", u"P", u"4", 100, u"", u"4", 100, 0},
      {"unknown code loses the stale item", u"K", u"K", u"K", u"QQ", 150, u"", u"QQ", 150, 0, 2},
      {"unknown kept code keeps the stale item", u"K", u"K", u"K", u"QJ", 150, u"", u"QJ", 150, 2,
       2},
  };
  for (const NormalisationCase& c : cases) {
    NormalisationRoute f;
    f.Run(c);
    EXPECT_EQ(ToUtf8(f.t.ItemCode[2]), ToUtf8(c.expectedCode)) << c.what;
    EXPECT_EQ(f.t.Diameter[2], c.expectedDiameter) << c.what;
    // Here 0 is a real expectation, a row left without an item; only a negative value skips the
    // check.
    if (c.expectedItem >= 0) {
      EXPECT_EQ(f.t.ItemIndex[2], c.expectedItem) << c.what;
    }
  }
}

TEST(ItemCodeNormalisation, FailedSearchOnAFullKindReadsNoSlotPastTheCatalogue) {
  NormalisationRoute f;
  const int32_t full = AddKind(f.state, u"NS", {150});
  // This slot holds the number of the kind's last item. At kMaxItems a failed search runs to the
  // end of the table, and the next index would lie outside it.
  f.state.catalog.Value(full, 0, 0, 0) = kMaxItems;
  // The comparison below turns one side into a string, because two plain pointers would be
  // compared by address and not by text.
  for (const char16_t* code : {u"QQ", u"2"}) {
    f.Run({"full kind", u"NS", u"NS", u"NS", code, 150, u"", code, 150, -1, 7});
    EXPECT_EQ(f.t.KindIndex[2], full);
    // Not found: no dimensions, so only a kept code keeps its stale item.
    EXPECT_EQ(f.t.ItemIndex[2], code == std::u16string(u"2") ? 7 : 0) << ToUtf8(code);
  }
}

// Kind and category decide together: with category 2, "-B" on A keeps its dash, but "-SS" on FR
// and "-U9" on SP lose it. Category 3 on F loses it even without a bend code, where "-90" on K
// keeps it.
TEST(ItemCodeNormalisation, DashRulesInTheirOrder) {
  struct Case {
    const char* what;
    std::u16string kind, code, catalogueCode;
    int16_t category;
    std::u16string expectedCode;
  } cases[] = {
      {"found fitting drops the dash", u"A", u"-A", u"A", 1, u"A"},
      {"not found keeps it", u"A", u"-A", u"ZZ", 1, u"-A"},
      {"reversed flange kept on ductile", u"A", u"-F", u"F", 1, u"-F"},
      {"reversed pipe item of category 2 kept", u"A", u"-B", u"B", 2, u"-B"},
      {"FR double socket", u"FR", u"-SS", u"SS", 2, u"SS"},
      {"steel U piece of category 2", u"SP", u"-U9", u"U9", 2, u"U9"},
      {"flanged steel bend", u"F", u"-FF", u"FF", 3, u"FF"},
  };
  for (const Case& c : cases) {
    NormalisationRoute f;
    const int32_t k = AddKind(f.state, c.kind, {150});
    AddItem(f.state, k, c.catalogueCode, c.category, {1});
    f.Run({c.what, c.kind, c.kind, c.kind, c.code, 150, u"", u"", 0, -1});
    EXPECT_EQ(ToUtf8(f.t.ItemCode[2]), ToUtf8(c.expectedCode)) << c.what;
  }
}

}  // namespace
}  // namespace sayanami
