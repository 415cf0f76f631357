#include "codes/text_transforms.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

struct CaseTextTransforms {
  int32_t type;
  std::u16string text, expected;
};

void ExpectCases(const AppState& state, std::initializer_list<CaseTextTransforms> cases) {
  for (const CaseTextTransforms& c : cases) {
    EXPECT_EQ(FormatText(state, c.type, c.text), c.expected)
        << "type " << c.type << " of " << ToUtf8(c.text);
  }
}

int32_t ErrorOf(const AppState& state, int32_t type, std::u16string_view text) {
  try {
    FormatText(state, type, text);
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(FormatText, CodeSizeParts) {
  testing::TestEnvironment env;
  ExpectCases(env.state, {
                             {2, u"K150M", u"150"},
                             {2, u"VN", u""},
                             {2, u"PPF", u"PF"},
                             {2, u"XR", u"R"},
                             {2, u"T150N", u"150"},
                             {2, u"", u""},
                             {2, u"A100", u"100"},
                             {2, u"HF", u"F"},
                             {3, u"T1150N", u"150"},
                             {3, u"T1", u""},
                             {3, u"PS150PM", u"150"},
                             {3, u"AFO75", u"75"},
                             {3, u"XXVN", u"VN"},
                             {3, u"SLU100", u"100"},
                             {3, u"XXR", u"R"},
                         });
}

TEST(FormatText, SecondSizeOfFittings) {
  testing::TestEnvironment env;
  ExpectCases(env.state, {
                             {12, u"CAK75", u"125"},
                             {12, u"XVAK100", u"125"},
                             {12, u"PCT2K100", u"50"},
                             {12, u"PNSM", u"50"},
                             {12, u"PGXK", u"50"},
                             {12, u"PNSK100", u"100"},
                             {12, u"XCV2K75", u"K75"},
                             {12, u"B60L150", u"150"},
                             {12, u"T1K100", u"100"},
                             {12, u"DVK150", u"150"},
                             {12, u"NS300S", u"300"},
                             {12, u"AF75", u"75"},
                             {12, u"AFT75", u"FT75"},
                             {12, u"WL150M", u"150"},
                             {12, u"R100", u"100"},
                             {12, u"RK150SM", u"150"},
                             {12, u"P75S", u"75"},
                             {12, u"T1K50", u"50"},
                         });
}

TEST(FormatText, HeightAndBranchTexts) {
  testing::TestEnvironment env;
  ExpectCases(env.state, {
                             {13, u"SB450", u"450H"},
                             {13, u"SLSBU200", u"200H"},
                             {13, u"SLSB300", u"300H"},
                             {13, u"NSB150", u"150H"},
                             {13, u"SB", u"300H"},
                             {13, u"TV30", u"200H"},
                             {13, u"TV16", u"150H"},
                             {13, u"T", u"300H"},
                             {14, u"BT100", u""},
                             {14, u"HT100", u""},
                             {14, u"HT100M", u"100"},
                             {14, u"SLFT150", u"150"},
                             {14, u"NFT100S", u"100"},
                             {14, u"FT100", u"100"},
                             {14, u"T100", u"100"},
                             {14, u"AFT75M", u"75"},
                             {14, u"WT", u""},
                             {14, u"T75P", u"75"},
                         });
}

TEST(FormatText, BendAngles) {
  testing::TestEnvironment env;
  ExpectCases(env.state, {
                             {8, u"L90", u"90ﾟ"},
                             {8, u"22", u"22 1/2ﾟ"},
                             {8, u"U45", u"45ﾟ"},
                             {8, u"90N", u"90ﾟ"},
                             {8, u"SLU11", u"11 1/4ﾟ"},
                             {8, u"UU5", u"5 5/8ﾟ"},
                             {8, u"SS45M", u"45ﾟ"},
                             {8, u"-B90", u"B90"},
                             {8, u"B22", u"22 1/2ﾟ"},
                             {8, u"U", u"U"},
                             {8, u"907", u"90ﾟ"},
                             {8, u"S45M", u"45M"},
                             {8, u"TN", u"TN"},
                             {8, u"HM", u"HM"},
                         });
}

TEST(FormatText, NumberTexts) {
  testing::TestEnvironment env;
  ExpectCases(env.state, {
                             {5, u"1,500", u"1 500"},
                             {5, u"500", u"500"},
                             {5, u"12345", u"1 345"},
                             {7, u"12", u"12.00"},
                             {7, u"12.5", u"12.50"},
                             {7, u"12.25", u"12.25"},
                             {7, u"12.", u"12.00"},
                             {7, u"", u".00"},
                             {10, u"(150)", u"150"},
                             {10, u"ab", u""},
                             {6, u"K150", u""},
                             {0, u"K150", u""},
                             {-1, u"K150", u""},
                             {15, u"K150", u""},
                         });
  EXPECT_EQ(ErrorOf(env.state, 10, u"a"), kErrInvalidArgument);
  EXPECT_EQ(ErrorOf(env.state, 10, u""), kErrInvalidArgument);
}

TEST(FormatText, LengthTextsFollowTheDisplayUnits) {
  testing::TestEnvironment env;
  Settings& s = env.state.settings;
  ExpectCases(env.state, {
                             {1, u"12345", u"12,345"},
                             {1, u"0", u"0"},
                             // Too short to show a digit: still a number.
                             {1, u"0.4", u"0"},
                             {1, u"0.0005", u"0"},
                             {1, u"0.6", u"1"},
                             {1, u"abc", u"0"},
                             {1, u"-5", u"-5"},
                             {11, u"5000", u"5,000"},
                             {11, u"0", u"0"},
                             {11, u"2500.5", u"2500.5"},
                             {11, u"1234.56789", u"1,234"},
                         });
  EXPECT_EQ(ErrorOf(env.state, 1, u"A100"), kErrTypeMismatch);
  s.JWCSUNNPOUKETAKUGIRI = 1;
  ExpectCases(env.state, {{11, u"1234567", u"1 234,567"}});
  s.JWCSUNNPOUKETAKUGIRI = 2;
  ExpectCases(env.state, {{11, u"1234567", u"1234,567"}, {11, u"500", u"500"}});
  s.SUNNPOUHYOUZI = 1;
  ExpectCases(env.state, {{1, u"12345", u"12.345"},
                          {1, u"0.4", u"0.000"},
                          {11, u"2500.5", u"2,500.500"},
                          {11, u"5000", u"5.000"}});
  s.NAGASAHYOUZI = 1;
  ExpectCases(env.state,
              {{1, u"12345", u"12.34"}, {11, u"2500.125", u"2,500.13"}, {11, u"5000", u"5.00"}});
}

TEST(FormatText, TeeOutletSizeOfARouteRow) {
  testing::TestEnvironment env;
  RouteTable& route = env.state.route;
  struct Row {
    double diameter;
    std::u16string code, kind, expected;
  } rows[] = {
      {500, u"T", u"K", u"200"},    {300, u"T", u"K", u"100"},     {301, u"T", u"K", u"150"},
      {400, u"T", u"K", u"150"},    {900, u"T", u"K", u"300"},     {901, u"T", u"K", u"400"},
      {-500, u"-T", u"K", u"200"},  // a reversed tee is graded by its size
      {500, u"HT", u"F", u"100"},   {-300, u"-HT", u"F", u"80"},   {500, u"HT", u"K", u"200"},
      {1000, u"HTF", u"K", u"200"}, {1500, u"-HTF", u"F", u"200"}, {1600, u"HTF", u"F", u"400"},
      {700, u"HT", u"F", u"150"},
  };
  for (const Row& r : rows) {
    route.Diameter[7] = r.diameter;
    route.ItemCode[7] = r.code;
    route.PipeKind[7] = r.kind;
    EXPECT_EQ(FormatText(env.state, 9, u"7"), r.expected) << r.diameter << ToUtf8(r.code);
  }
  EXPECT_EQ(ErrorOf(env.state, 9, u"abc"), kErrTypeMismatch);
  EXPECT_EQ(ErrorOf(env.state, 9, u"507"), kErrSubscriptOutOfRange);
}

TEST(FormatText, MaterialNames) {
  testing::TestEnvironment env;
  ExpectCases(env.state, {
                             {4, u"直管", u"直管・・・・・"},
                             {4, u"ABC", u"ABC・・・・・"},
                             {4, u"甲", u"甲"},
                             {4, u"AB", u"AB"},
                             {4, u"ソフトシール弁", u"ソフトシール弁"},
                             {4, u"ソフトシ弁2", u"ソフトシ弁2・"},
                         });
  env.state.settings.MEISYOUSYOURYAKU = 1;
  ExpectCases(env.state, {
                             {4, u"直管", u"直　　　　　管"},
                             {4, u"仕切弁", u"仕　　切　　弁"},
                             {4, u"消火栓蓋", u"消　火　栓　蓋"},
                             {4, u"空気弁鉄蓋", u"空 気 弁 鉄 蓋"},
                             {4, u"ソフトシール", u"ソフトシール"},
                             {4, u"Ｔ字管", u"Ｔ　　字　　管"},
                             {4, u"T字管", u"T字管"},
                             {4, u"甲", u"甲"},
                             {4, u"", u""},
                         });
}

}  // namespace
}  // namespace sayanami
