#include "compute/row_class_code.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "codes/route_rows_fixture.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

struct CaseRowClassCode {
  std::u16string kind;
  double diameter;
  std::u16string code;
  int expected;
  bool water = false;  // a water-service data set
};

// The class code of a one-row route holding the case's row.
int ClassOf(const CaseRowClassCode& c) {
  testing::TestEnvironment env;
  if (c.water) env.state.settings.DATAFILE = u"鞘並図給水.DAT";
  testing::SetRoute(env.state, {{c.kind, c.diameter, c.code, 99}});
  int32_t row = 1;
  ClassifyRow(env.state, row, 9);
  EXPECT_EQ(row, 1);
  return env.state.route.ClassCode[1];
}

void CheckRowClassCode(std::initializer_list<CaseRowClassCode> cases) {
  for (const CaseRowClassCode& c : cases)
    EXPECT_EQ(ClassOf(c), c.expected) << ToUtf8(c.kind) << " " << c.diameter << " \""
                                      << ToUtf8(c.code) << "\"" << (c.water ? " water" : "");
}

TEST(ClassifyRow, DuctileGroup) {
  CheckRowClassCode({
      // A zero diameter takes the second value of a pair.
      {u"K", 0, u"90", 2},
      {u"K", 100, u"90", 1},
      {u"K", -100, u"90", 2},
      {u"K", 100, u"3", 0},
      {u"GX", 100, u"6", 0},
      {u"K", 100, u"PGX", 0},
      // Spigot-first transition pieces take the pair the other way round.
      {u"K", 100, u"PCS", 2},
      {u"K", -100, u"PCS", 1},
      {u"K", 100, u"PCSK150", 2},
      {u"K", 100, u"T", 1},
      {u"K", -100, u"T", 2},
      // NS caps are restrained up to 450 only.
      {u"NS", 450, u"B", 1},
      {u"NS", -450, u"B", 2},
      {u"NS", 500, u"B", 0},
      {u"NS", -500, u"B", 0},
      {u"K", 500, u"B", 1},
      {u"K", 100, u"TU", 3},
      {u"K", 100, u"HT", 3},
      {u"K", 100, u"TM", 3},
      {u"T", 100, u"K", 3},
      // "UA" is a socket on T and NE only; elsewhere it falls to the "U" rule.
      {u"T", 100, u"UA", 3},
      {u"K", 100, u"UA", 1},
      {u"K", 100, u"T2", 6},
      // One leading "-" is dropped: "-F" is "F", "--F" is "-F".
      {u"K", 100, u"-F", 6},
      {u"K", 100, u"--F", 6},
      {u"K", -100, u"-F", 7},
      {u"K", 100, u"A1", 11},
      {u"PN", 100, u"2F", 8},
      // A valve whose ends are ductile reaches the Z rule through this group.
      {u"Z", 100, u"VK", 1},
      {u"Z", -100, u"FAU", 12},
  });
}

TEST(ClassifyRow, FlangeGroup) {
  CheckRowClassCode({
      {u"F", 0, u"R", 7},
      {u"F", -100, u"R", 6},
      {u"F", 0, u"S", 6},
      {u"F", -100, u"S", 7},
      {u"F", 100, u"90", 8},
      {u"F", 100, u"T1", 11},
      {u"SP", 100, u"2", 6},
      {u"SP", 100, u"1", 8},
      {u"FR", 100, u"FF", 8},
      // NC reducers and branches are 5 whatever the rules gave.
      {u"NC", 100, u"KR", 5},
      {u"NC", 100, u"U", 5},
      {u"NC", 100, u"R", 7},
      {u"NC", 100, u"DR", 6},
  });
}

TEST(ClassifyRow, PvcGroup) {
  CheckRowClassCode({
      {u"V", 100, u"VAS", 1},
      {u"V", -100, u"VAS", 2},
      {u"V", 100, u"VAS", 35, true},
      {u"V", -100, u"VAS", 36, true},
      {u"V", 0, u"VAS", 36, true},
      {u"V", 100, u"PV", 2},
      {u"V", 100, u"3", 0},
      {u"V", 100, u"90", 3},
      {u"V", 100, u"B", 1},
      {u"TV", 100, u"B", 3},
      {u"TV", 100, u"WS", 37, true},
      {u"TV", -100, u"WS", 38, true},
      {u"V", 100, u"F", 6},
      {u"V", 0, u"R", 7},
      {u"FR", 100, u"US", 1},
  });
}

TEST(ClassifyRow, PolyethyleneGroup) {
  CheckRowClassCode({
      {u"P", 100, u"S", 1},
      {u"PE", 100, u"S", 0},
      {u"P", 100, u"PEU", 2},
      // Water-service caps and bends have fixed codes whatever the sign.
      {u"P", 100, u"B", 41, true},
      {u"P", -100, u"B", 41, true},
      {u"P", 100, u"O", 39, true},
      {u"P", 100, u"90", 3},
      {u"P", 100, u"90", 1, true},
      {u"P", 100, u"W", 42, true},
      {u"P", -100, u"W", 43, true},
      {u"P", 100, u"PF", 6},
      {u"P", 100, u"VS", 8},
      {u"P", 100, u"MX", 42, true},
      {u"P", 100, u"ZZ", 0},
  });
}

TEST(ClassifyRow, SteelAndRFamilies) {
  CheckRowClassCode({
      {u"GP", 100, u"P", 2},    {u"GP", 100, u"US", 3},   {u"GP", 100, u"U", 1},
      {u"GP", 100, u"F", 11},   {u"GP", 100, u"1", 0},    {u"R", 100, u"VA", 1},
      {u"R", 100, u"D", 2},     {u"R", 100, u"VS", 3},    {u"R", 0, u"T1", 7},
      {u"R", 100, u"Q", 0},     {u"RG", 100, u"TN", 0},   {u"RG", 100, u"T5", 1},
      {u"RG", 100, u"TB50", 2}, {u"RG", 100, u"UU", 3},   {u"RP", 0, u"T2", 23},
      {u"RP", 100, u"Q", 5},    {u"RP", -100, u"TE", 20}, {u"RP", 100, u"TE", 21},
      {u"RP", 100, u"AD", 19},  {u"RP", 100, u"V", 8},    {u"RP", -100, u"S", 16},
  });
}

TEST(ClassifyRow, ZRuleAndNoGroup) {
  CheckRowClassCode({
      // Split tees: the first "S" at position 5 or later is a spigot outlet.
      {u"Z", 100, u"75WTS", 0},
      {u"Z", 100, u"SWT75", 6},
      {u"Z", -100, u"SWT75", 7},
      {u"Z", 100, u"H", 6},
      {u"Z", 100, u"M", 8},
      {u"Z", 100, u"FF", 8},
      {u"Z", 100, u"XYZ", 0},
      {u"", 100, u"", 0},
      {u"X", -100, u"1", 0},
  });
}

}  // namespace
}  // namespace sayanami
