// Joint parts of route rows, the category-1 fitting rules, and the faults
// the builder mends: gate valves beside a restrained one, sockets of counted
// polyethylene rows, PN short pipes, the restraint around a failing joint set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "quantities/material_table/material_build_fixture.h"
#include "quantities/material_table/material_table.h"

namespace sayanami::testing {
namespace {

using RowsMaterialJoints = std::vector<std::string>;

class MaterialJoints : public MaterialBuildTest {
 protected:
  MaterialBuild b{state, steps};

  void SetUp() override {
    MaterialBuildTest::SetUp();
    m.MaterialBlockStart[1] = 1;
    m.MaterialBlockStart[2] = 3;
  }

  // The name of the first joint-part row (part code other than the pipe's).
  std::u16string JointName() const {
    for (int32_t r = m.MaterialBlockStart[1]; r <= m.MaterialBlockStart[2] - 2; ++r)
      if (m.PartText[r] != u"1") return m.Name[r];
    return u"";
  }
};

TEST_F(MaterialJoints, GlandsOfAKPipeByRestraint) {
  const std::vector<std::pair<int16_t, std::u16string>> cases = {
      {0, u"普通押輪"}, {1, u"特殊押輪"}, {3, u"普通押輪"}, {5, u"特殊押輪"}};
  for (const auto& [restraint, name] : cases) {
    SCOPED_TRACE(restraint);
    Route({{u"K", 150, u"1", 1, 5000, restraint}});
    Build(1);
    EXPECT_EQ(JointName(), name);
  }
}

TEST_F(MaterialJoints, ARestrainedGxFittingOfClassThreeGetsTwoSets) {
  Route({{u"GX", 150, u"90", 0, 0, 1}});
  t.ClassCode[1] = 3;
  Build(1);
  EXPECT_EQ(Counts(), (RowsMaterialJoints{"block 1", "曲管 1", "G-Link セット 1", "接合セット 1"}));
  EXPECT_EQ(t.Restraint[1], 1);
}

TEST_F(MaterialJoints, TheRestraintComesBackWhenTheSecondSetFails) {
  // The first (restrained) set counts on a listed row; the second needs a
  // new row past the end of the table.
  Route({{u"GX", 150, u"90", 0, 0, 1}});
  t.ClassCode[1] = 3;
  m.JointCode[1] = u"GX";
  m.Diameter[1] = 150;
  m.PartText[1] = u"GO";
  m.Quantity[1] = 1;
  m.Name[506] = u"full";
  m.PartText[506] = u"x";
  b.row = 1;
  b.LoadRow();
  b.matRow = 506;
  try {
    AddJointParts(b);
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), kErrSubscriptOutOfRange);
  }
  EXPECT_EQ(m.Quantity[1], 2);
  EXPECT_EQ(t.Restraint[1], 1);
}

TEST_F(MaterialJoints, AGxReducersSmallEndOfFiftyTakesAnS50Ring) {
  // Written directly: a GX row of 75 whose code names the 50 end.
  ClearRow(t, 1);
  t.RowCount = 1;
  t.PipeKind[1] = u"GX";
  t.KindIndex[1] = 11;
  t.Diameter[1] = 75;
  t.ItemCode[1] = u"SU50";
  t.Restraint[1] = 1;
  t.ClassCode[1] = 1;
  b.row = 1;
  b.LoadRow();
  b.matRow = 1;
  AddJointSet(b);
  EXPECT_EQ(m.Name[1], u"抜け止め押輪");
  EXPECT_EQ(m.JointCode[1], u"S5");
  EXPECT_EQ(m.Diameter[1], 50);
  EXPECT_EQ(m.Size[1], u"DIP-S50 φ50");
  EXPECT_EQ(b.variant, 0);
}

TEST_F(MaterialJoints, StraightRunJointsOfADuctileRow) {
  struct Case {
    Line row;
    double quantity;
  };
  for (const Case& c :
       std::vector<Case>{{{u"K", 150, u"1", 5, 5000}, 4}, {{u"S2", 150, u"1", 5, 5000, 1}, 5}}) {
    SCOPED_TRACE(ToUtf8(c.row.kind));
    Route({c.row});
    for (int32_t r = 1; r <= 3; ++r) ClearMaterialRow(m, r);
    int32_t row = 1;
    AddMaterialRow(b, MaterialRowKind::StraightRunJoints, 1, row, 1, 1);
    EXPECT_EQ(m.Name[1], u"普通押輪");
    EXPECT_EQ(m.PartText[1], u"FO");
    EXPECT_EQ(m.Quantity[1], c.quantity);
  }
}

TEST_F(MaterialJoints, FurtherPipesOfARowAddTheirFractionToo) {
  Route({{u"K", 150, u"1", 2.5, 5000}});
  m.Quantity[1] = 1;
  int32_t row = 1;
  AddMaterialRow(b, MaterialRowKind::AddExtraStraightPipes, 1, row, 1, 1);
  EXPECT_EQ(m.Quantity[1], 2.5);
}

TEST_F(MaterialJoints, AU45BesideACapAddsOneAndTakesItBack) {
  for (const bool cap : {false, true}) {
    SCOPED_TRACE(cap);
    Route(
        {{u"K", 150, cap ? u"S" : u"1", 1, 5000}, {u"K", 150, u"U45"}, {u"K", 150, u"1", 1, 5000}});
    m.Quantity[1] = 1;
    int32_t row = 1;
    AddMaterialRow(b, MaterialRowKind::AdjustJointCount, 2, row, 1, 0);
    EXPECT_EQ(m.Quantity[1], cap ? 1 : 2);
  }
}

TEST_F(MaterialJoints, PolyethylenePipesBringTheirSockets) {
  // The first row of 5 pipes: one pipe row of 5 and 4 sockets.
  Route({{u"P", 100, u"1", 5, 5000}});
  Build(1);
  EXPECT_EQ(Counts(), (RowsMaterialJoints{"block 1", "直管 5", "ＥＦソケット 4"}));
  // A socket row the block already holds takes them.
  Route({{u"P", 100, u"PS"}, {u"P", 100, u"1", 5, 5000}});
  Build(1);
  EXPECT_EQ(Counts(), (RowsMaterialJoints{"block 1", "直管 5", "EFソケット 5"}));
  // One pipe, then a counted row of 5: the counted row writes its sockets.
  Route({{u"P", 100, u"1", 1, 5000}, {u"P", 100, u"1", 5, 5000}});
  Build(1);
  EXPECT_EQ(Counts(), (RowsMaterialJoints{"block 1", "直管 6", "ＥＦソケット 4"}));
}

TEST_F(MaterialJoints, PlainEndPipesTakeCollarsButLongOnesDoNot) {
  Route({{u"PE", 50, u"1", 3, 5000}});
  Build(1);
  EXPECT_EQ(Counts(), (RowsMaterialJoints{"block 1", "直管 3", "カラー 2"}));
  Route({{u"PE", 50, u"5", 3, 5000}});
  Build(1);
  // A long pipe is no plain straight pipe: its row counts one.
  EXPECT_EQ(Counts(), (RowsMaterialJoints{"block 1", "長尺直管 1"}));
}

TEST_F(MaterialJoints, ABranchRowListsNoBodyRow) {
  Route({{u"P", 100, u"U25"}});
  Build(1);
  EXPECT_EQ(Counts(), (RowsMaterialJoints{"block 1"}));
}

TEST_F(MaterialJoints, APnShortPipeIsASocketAndSpigotShortPipe) {
  Route({{u"PN", 150, u"4"}});
  Build(1);
  EXPECT_EQ(Counts(), (RowsMaterialJoints{"block 1", "受挿し短管 1"}));
  EXPECT_EQ(m.Size[1], u"DIP-PN φ150");
}

TEST_F(MaterialJoints, ARestrainedGateValveAfterAPlainOneRunsNoDispatch) {
  Route({{u"Z", 150, u"VK"}, {u"K", 150, u"1", 1, 5000}, {u"Z", 150, u"VK", 0, 0, 5}});
  Build(1);
  EXPECT_EQ(std::count(steps.calls.begin(), steps.calls.end(), "valve-boxes 3"), 0);
  EXPECT_EQ(std::count(steps.calls.begin(), steps.calls.end(), "fitting-valve 3"), 1);
  // Listed as an item of its own (the face marks that set it apart are the
  // valve rules' work; without them the merge sums the two).
  const RowsMaterialJoints rows = Counts();
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "Ｋ形ソフトシール仕切弁 2"), 1);
}

}  // namespace
}  // namespace sayanami::testing
