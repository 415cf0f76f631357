/*
 * Pins down the category label that RowElementCategory works out from a row's kind, code, class
 * code and size and from the data set in use. The table cases go through CheckElementCategory and
 * CategoryOf, which build a new state each time, so their order does not matter. The last test
 * does the opposite and changes one state step by step, to show that a remembered answer gives way
 * once its inputs change. An empty string as the expected label means that the row has no
 * category.
 */
#include "codes/element_category.h"

#include <gtest/gtest.h>

#include <functional>

#include "codes/route_rows_fixture.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

// A case may leave off the last two fields and then runs with class code 0 outside the water data
// set. Both fields can decide the label: K with 3 is 乙切 at class 0 but 短管 at class 8.
struct CaseElementCategory {
  std::u16string kind;
  std::u16string code;
  std::u16string expected;
  int16_t classCode = 0;
  bool water = false;
};

// One row of the given kind between two rows of the same kind.
std::u16string CategoryOf(const CaseElementCategory& c) {
  testing::TestEnvironment env;
  // Has to be in place before the category is asked for, because data sets disagree about the same
  // row: SP with 2 is 直管2 without this name and 甲切 with it.
  if (c.water) env.state.settings.DATAFILE = u"鞘並図給水.DAT";
  // The neighbours share the kind of the tested row and carry a plain 1, so no change of kind
  // beside row 2 can influence the label.
  testing::SetRoute(env.state,
                    {{c.kind, 100, u"1"}, {c.kind, 100, c.code, c.classCode}, {c.kind, 100, u"1"}});
  return RowElementCategory(env.state, 2);
}

void CheckElementCategory(const std::initializer_list<CaseElementCategory>& cases) {
  for (const CaseElementCategory& c : cases)
    EXPECT_EQ(CategoryOf(c), c.expected) << ToUtf8(c.kind) << " " << ToUtf8(c.code) << " class "
                                         << c.classCode << (c.water ? " water" : "");
}

// The same code changes its meaning with the kind: 4 is 短管 on K, 甲切 on GX, 直管 on P and 直管2 on R.
// One leading minus sign is tolerated, so -1 on K is still a straight pipe, while --1 has no
// category.
TEST(RowElementCategory, StraightAndCutPipes) {
  CheckElementCategory({
      {u"K", u"", u""},        {u"", u"", u""},         {u"K", u"-1", u"直管"},
      {u"K", u"--1", u""},     {u"PN", u"1F", u"直管"}, {u"K", u"1F", u""},
      {u"SP", u"1N", u"直管"}, {u"P", u"4", u"直管"},   {u"R", u"4", u"直管2"},
      {u"GX", u"4", u"甲切"},  {u"K", u"4", u"短管"},   {u"K", u"4N", u"短管"},
      {u"SP", u"2", u"直管2"}, {u"F", u"2", u"直管2"},  {u"PE", u"5", u"直管2"},
      {u"RG", u"F", u"直管2"}, {u"K", u"2", u"甲切"},   {u"SP", u"2", u"甲切", 0, true},
      {u"SP", u"3", u"甲切"},  {u"F", u"3", u"甲切"},   {u"TO", u"US", u"甲切"},
      {u"K", u"3", u"乙切"},   {u"RP", u"3", u"直管2"}, {u"NE", u"6", u"乙切"},
      {u"S5", u"7", u"乙切"},  {u"K", u"7", u""},
  });
}

// Stainless steel lists 1N, 1R and 1F and 2 as straight pipes (count and
// length) and 3 as a cut pipe in every catalogue, also in the water-service
// one, whose material name for it (WGP) is that of the lined steel pipe, whose
// 2 is a cut pipe.
TEST(RowElementCategory, StainlessSteelPipesInEveryDataSet) {
  // GP is the contrast to SS: in the water data set 2 gives 甲切 on GP but 直管2 on SS. Class code 7
  // still overrides the code and turns SS with 3 from 甲切 into 短管２号.
  CheckElementCategory({
      {u"SS", u"2", u"直管2"},
      {u"SS", u"2", u"直管2", 0, true},
      {u"SS", u"3", u"甲切", 0, true},
      {u"SS", u"1N", u"直管", 0, true},
      {u"SS", u"3", u"短管２号", 7, true},
      {u"GP", u"2", u"甲切", 0, true},
      {u"GP", u"3", u"乙切", 0, true},
  });
}

// Classes 6 and 7 give 短管２号 and class 8 gives 短管, whether the code alone would have meant 甲切 or
// 乙切. Class 11 on GX is the control: a class code other than 0 does not change the label by
// itself.
TEST(RowElementCategory, ClassCodeTurnsCutPipesIntoShortPipes) {
  CheckElementCategory({
      {u"GX", u"4", u"短管２号", 6},
      {u"GX", u"4", u"短管２号", 7},
      {u"GX", u"4", u"短管", 8},
      {u"GX", u"4", u"甲切", 11},
      {u"K", u"2", u"短管２号", 7},
      {u"K", u"3", u"短管２号", 7},
      {u"SP", u"3", u"短管２号", 6},
      {u"K", u"3", u"短管", 8},
  });
}

// An angle may follow a prefix, as in L45 or SB45, but further digits spoil it: 45 is a bend while
// 450, 900 and 1100 are nothing. A plain search for the digits would be too loose.
TEST(RowElementCategory, BendsAndShortPipes) {
  CheckElementCategory({
      {u"K", u"L45", u"曲管"},
      {u"K", u"-45", u"曲管"},
      {u"K", u"450", u""},
      {u"K", u"90", u"曲管"},
      {u"K", u"900", u""},
      {u"K", u"11", u"曲管"},
      {u"K", u"1100", u""},
      {u"K", u"22", u"曲管"},
      {u"K", u"5", u"曲管"},
      {u"R", u"5", u"直管2"},
      {u"K", u"NB5", u"曲管"},
      {u"K", u"SB45", u"曲管"},
      {u"FR", u"SS", u"FR短管"},
      {u"TO", u"UU", u"TO短管"},
      {u"K", u"SS", u""},
  });
}

// The water data set works in both directions here: NS100 on SP gets a category only with it, and
// RS on V loses its category with it. US shows the weight of the kind, a reducer on K but a branch
// on P.
TEST(RowElementCategory, ReducersTeesCollarsAndSockets) {
  CheckElementCategory({
      {u"NS", u"NK", u"片落管"},
      {u"NS", u"UK", u""},
      {u"Z", u"NK", u""},
      {u"P", u"PVK", u"片落管"},
      {u"PE", u"N", u"片落管"},
      {u"K", u"SU", u"片落管"},
      {u"K", u"US", u"片落管"},
      {u"P", u"US", u"分岐"},
      {u"SP", u"NS100", u"片落管", 0, true},
      {u"SP", u"NS100", u""},
      {u"P", u"PS75", u"片落管", 0, true},
      {u"K", u"FT", u"Ｔ字管"},
      {u"K", u"T75", u"Ｔ字管"},
      {u"Z", u"T75", u""},
      {u"K", u"T2S", u"短管２号"},
      {u"V", u"HT", u"Ｔ字管"},
      {u"P", u"UT", u"Ｔ字管"},
      {u"K", u"UT", u""},
      {u"PE", u"Y", u"Ｔ字管"},
      {u"Z", u"A+B", u"Ｔ字管"},
      {u"Z", u"HF", u"Ｔ字管"},
      {u"K", u"TU", u"継ぎ輪"},
      {u"V", u"TU", u""},
      {u"K", u"CA", u"ソケット"},
      {u"V", u"RS", u"ソケット"},
      {u"V", u"RS", u"", 0, true},
      {u"P", u"PS", u"ソケット"},
      {u"GP", u"RS", u"ソケット"},
      {u"R", u"VA", u"ソケット"},
      {u"RP", u"VC", u"ソケット"},
  });
}

// Codes overlap, so the kind has to settle some of them: VF is a valve on R and nothing on K, and
// UF is a branch on P and nothing on K. SB alone is 乙字管, although SB45 counts as a bend.
TEST(RowElementCategory, PiecesValvesAndBranches) {
  CheckElementCategory({
      {u"K", u"SB", u"乙字管"},
      {u"K", u"VCS", u"受挿"},
      {u"K", u"KS", u"受挿"},
      {u"K", u"PGX", u"両挿"},
      {u"K", u"PK", u"両挿"},
      {u"Z", u"150WT75K", u"割Ｔ"},
      {u"Z", u"AJ", u"可撓管"},
      {u"Z", u"VK", u"仕切弁"},
      {u"Z", u"VWT", u"割Ｔ"},
      {u"RP", u"VB", u"仕切弁"},
      {u"R", u"VF", u"仕切弁"},
      {u"K", u"VF", u""},
      {u"Z", u"GV", u"減圧弁"},
      {u"Z", u"FAS", u"減圧弁"},
      {u"K", u"UF", u""},
      {u"P", u"UF", u"分岐"},
      {u"K", u"U", u"分岐"},
      {u"K", u"U75", u"分岐"},
      {u"K", u"UH", u""},
      {u"K", u"--U", u"分岐"},
      {u"K", u"--UD", u"分岐"},
      // The reversed-branch exemptions come after the first branch test, which
      // already takes every code beginning with "-U" but the listed angles.
      {u"K", u"--UF", u"分岐"},
      {u"K", u"--U45", u"曲管"},
      {u"V", u"NU", u"分岐"},
      {u"K", u"NU", u""},
      {u"PE", u"S", u"分岐"},
  });
}

// Small differences in the code decide: FB75 has no category but FB100 is F分岐, and AF is F分岐 but
// AFT a tee. Class 11 moves R with T1 from 短管２号 to 短管１号, yet gives K with A1 no category at all.
TEST(RowElementCategory, FlangedBranchesCapsPlugsAndTheRest) {
  CheckElementCategory({
      {u"K", u"FB75", u""},        {u"K", u"FB75M", u""},
      {u"K", u"-FB75", u""},       {u"K", u"FB100", u"F分岐"},
      {u"K", u"F", u"F分岐"},      {u"PE", u"F", u""},
      {u"K", u"FA", u""},          {u"K", u"AF", u"F分岐"},
      {u"K", u"AFT", u"Ｔ字管"},   {u"K", u"--FD", u"F分岐"},
      {u"K", u"--F", u"F分岐"},    {u"K", u"--FJ", u""},
      {u"GP", u"P", u"帽"},        {u"K", u"BM", u"帽"},
      {u"K", u"S", u"栓"},         {u"PE", u"C", u"栓"},
      {u"Z", u"RF", u"接合材"},    {u"K", u"T1", u"短管１号"},
      {u"R", u"T1", u"短管２号"},  {u"R", u"T1", u"短管１号", 11},
      {u"K", u"T1S", u"短管１号"}, {u"K", u"AH", u"短管１号", 11},
      {u"K", u"A1", u"", 11},      {u"K", u"T3", u"短管１号"},
      {u"RP", u"T3", u"短管２号"}, {u"K", u"T2", u"短管２号"},
      {u"P", u"PF", u"短管２号"},  {u"K", u"AO", u"短管２号", 6},
      {u"K", u"A2", u"", 7},       {u"NS", u"R", u"ライナ"},
      {u"K", u"R", u""},
  });
}

// Categories are remembered row by row; an answer must follow every value it
// was worked out from as soon as the table changes under it.
TEST(RowElementCategory, RememberedAnswersFollowTheTable) {
  testing::TestEnvironment env;
  AppState& s = env.state;
  RouteTable& t = s.route;
  testing::SetRoute(s, {{u"K", 100, u"1"}, {u"K", 100, u"2"}, {u"P1", 200, u"4"}});
  // The steps are not independent. Each apply changes the shared state and later steps build on
  // what is left, so moving or dropping one can upset the expectations after it. An empty apply
  // asks again without a change.
  struct Step {
    const char* change;
    std::function<void()> apply;
    int32_t row;
    std::u16string expected;
  };
  // Row 3 starts as P1 at 200 with code 4, which gives 直管, and becomes 短管 at 400. Once RowCount
  // drops to 2 its kind is ignored, so writing SP there leaves 甲切 for code 2; only when RowCount
  // is 3 again does SP take effect and give 直管2.
  const Step steps[] = {
      {"first asked", [] {}, 2, u"甲切"},
      {"class code 8", [&] { t.ClassCode[2] = 8; }, 2, u"短管"},
      {"class code back", [&] { t.ClassCode[2] = 0; }, 2, u"甲切"},
      {"kind SP", [&] { t.PipeKind[2] = u"SP"; }, 2, u"直管2"},
      {"water data set", [&] { s.settings.DATAFILE = u"鞘並図給水.DAT"; }, 2, u"甲切"},
      {"data set back", [&] { s.settings.DATAFILE.clear(); }, 2, u"直管2"},
      {"code 1", [&] { t.ItemCode[2] = u"1"; }, 2, u"直管"},
      {"P1 below 300 is polyethylene", [] {}, 3, u"直管"},
      {"P1 from 300 is ductile", [&] { t.Diameter[3] = 400; }, 3, u"短管"},
      {"row past the data has no kind", [&] { t.RowCount = 2; }, 3, u"短管"},
      {"code 2 past the data", [&] { t.ItemCode[3] = u"2"; }, 3, u"甲切"},
      {"kind SP past the data", [&] { t.PipeKind[3] = u"SP"; }, 3, u"甲切"},
      {"row back in the data", [&] { t.RowCount = 3; }, 3, u"直管2"},
  };
  for (const Step& step : steps) {
    step.apply();
    EXPECT_EQ(RowElementCategory(s, step.row), step.expected) << step.change;
    // The same answer as worked out on a fresh state.
    testing::TestEnvironment fresh;
    // Only the table and the data file name are carried over. If the check above fails and the one
    // below passes, the first state held on to an old answer; if both fail, the category rule
    // itself disagrees.
    fresh.state.route = t;
    fresh.state.settings.DATAFILE = s.settings.DATAFILE;
    EXPECT_EQ(RowElementCategory(fresh.state, step.row), step.expected) << step.change;
  }
}

}  // namespace
}  // namespace sayanami
