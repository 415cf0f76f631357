/*
 * Checks the pen lines chosen by a numeric code and the header that opens a drawing. PenLines
 * selects one pen, takes its lines and clears the buffer, so many codes can share a fixture while
 * changed settings stay in force between calls. The header tests first compare the whole default
 * output as CP932 bytes, then look for the few lines that move or change with the origin, the
 * display settings and the CAD version.
 */
#include "cad/writer/pens.h"

#include <gtest/gtest.h>

#include "cad/cad_fixture.h"
#include "cad/writer/jwc_writer.h"
#include "platform/cp932.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::CadFixture;
using testing::JwcLines;

std::vector<std::u16string> PenLines(CadFixture& f, int32_t code) {
  SelectJwcPen(f.ds, code);
  auto lines = JwcLines(f.ds.JwcFile.Bytes());
  f.ds.JwcFile.Clear();
  return lines;
}

using LinesPens = std::vector<std::u16string>;

// Line pens write layer, line type and colour; text pens write layer, reference point and text
// kind. The first digit of the code usually names the layer, as in 312 giving ly3, but 891 goes to
// lye and the 91x codes to lyf. The last digit is no colour number: 113 gives lc5.
TEST(SelectJwcPen, WritesTheLinesOfEveryPenAtDefaults) {
  CadFixture f;
  f.settings.SENIRO[5] = 6;  // distinguishes the auxiliary colour from the dimension colour
  struct Case {
    int32_t code;
    LinesPens lines;
  };
  const Case cases[] = {
      {111, {u"ly1", u"lt1", u"lc1"}}, {113, {u"ly1", u"lt1", u"lc5"}},
      {312, {u"ly3", u"lt1", u"lc3"}}, {412, {u"ly4", u"lt1", u"lc3"}},
      {413, {u"ly4", u"lt1", u"lc5"}}, {513, {u"ly5", u"lt1", u"lc5"}},
      {533, {u"ly5", u"lt3", u"lc5"}}, {601, {u"ly6", u"cc0", u"cn3"}},
      {602, {u"ly6", u"cc0", u"cn5"}}, {603, {u"ly6", u"cc0", u"cn7"}},
      {611, {u"ly6", u"cc1", u"cn3"}}, {613, {u"ly6", u"cc1", u"cn7"}},
      {614, {u"ly6", u"cc1", u"cn2"}}, {631, {u"ly6", u"cc3", u"cn3"}},
      {641, {u"ly6", u"cc4", u"cn3"}}, {642, {u"ly6", u"cc4", u"cn5"}},
      {651, {u"ly6", u"cc5", u"cn3"}}, {711, {u"ly7", u"lt1", u"lc1"}},
      {715, {u"ly7", u"cc1", u"cn3"}}, {811, {u"ly8", u"lt1", u"lc1"}},
      {841, {u"ly8", u"cc4", u"cn3"}}, {891, {u"lye", u"lt9", u"lc6"}},
      {911, {u"lyf", u"lt1", u"lc1"}}, {914, {u"lyf", u"lt1", u"lc8"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PenLines(f, c.code), c.lines) << c.code;
  // Unlisted codes must not even write a layer line. -513 and 5130 show that neither the sign nor
  // an extra digit is dropped to reach pen 513.
  for (int32_t code : {0, 100, 604, 712, -513, 5130, 1})
    EXPECT_TRUE(PenLines(f, code).empty()) << code;
}

TEST(SelectJwcPen, OlderCadVersionLeavesOutTheReferencePointOnly) {
  CadFixture f;
  f.settings.JWWVER = 1;
  EXPECT_EQ(PenLines(f, 611), (LinesPens{u"ly6", u"cn3"}));
  EXPECT_EQ(PenLines(f, 715), (LinesPens{u"ly7", u"cn3"}));
  EXPECT_EQ(PenLines(f, 841), (LinesPens{u"ly8", u"cn3"}));
  EXPECT_EQ(PenLines(f, 513), (LinesPens{u"ly5", u"lt1", u"lc5"}));
}

// JWCHASENN changes the line type of 533 and leaves 513 at lt1. SENIRO[3] recolours 513, while 312
// keeps lc3.
TEST(SelectJwcPen, ExistingPipeLineTypeAndColoursFollowTheSettings) {
  CadFixture f;
  f.settings.JWCHASENN = 5;
  EXPECT_EQ(PenLines(f, 533), (LinesPens{u"ly5", u"lt5", u"lc5"}));
  EXPECT_EQ(PenLines(f, 513), (LinesPens{u"ly5", u"lt1", u"lc5"}));
  f.settings.SENIRO[3] = 7;
  EXPECT_EQ(PenLines(f, 513), (LinesPens{u"ly5", u"lt1", u"lc7"}));
  EXPECT_EQ(PenLines(f, 312), (LinesPens{u"ly3", u"lt1", u"lc3"}));
}

// Line ends are a bare LF here and gain their CR in WithCrLf. The closing note has no pen lines of
// its own, so it is drawn with the cn5 selected for the text before it.
constexpr char16_t kDefaultHeader[] =
    u"hp\n"
    u"hk 0\n"
    u"hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
    u"hcw   2.0   2.5   3.5   4.0   5.0   6.0   7.0   8.0   9.0   3.5\n"
    u"hch   2.0   2.5   3.5   4.0   5.0   6.0   7.0   8.0   9.0   3.5\n"
    u"hcd   0.2   0.3   0.4   0.5   0.6   0.7   0.8   1.0   1.1   0.4\n"
    u"hcc   3     3     3     3     3     5     5     5     8     9\n"
    u"lg0\nly0\nlc1\nlt1\npn1\ncn3\n"
    u"#\n"
    u"lg0\nlgn 配管図\n"
    u"ly1\nlyn 配管１\nly2\nlyn 配管２\nly3\nlyn 配管３\nly4\nlyn 配管４\nly5\nlyn 配管５\n"
    u"ly6\nlyn 文字\nly9\nlyn 寸法１\nlyA\nlyn 寸法２\nlyB\nlyn 寸法３\nlyC\nlyn 寸法４\n"
    u"lyD\nlyn 寸法５\nlye\nlyn 補助線\nlyf\nlyn 旗揚げ\n"
    u"lg1\nlgn 材料表\nly1\nlyn 罫線\nly5\nlyn 外枠\nly6\nlyn 文字\n"
    u"lg0\n"
    u"ly5\nlc5\n370  560  470  560\n"
    u"ly0\nlc1\n370  559  470  559\n"
    u"ly6\ncc0\ncn7\nch  375  561  10  0  \"鞘 並 詳 細 図\n"
    u"ly6\ncc0\ncn5\nch  450  561  10  0  \"S=Free\n"
    u"ch  375  550  10  0  \"※　寸法表示：水平延長(管心長)\n";

std::string WithCrLf(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c == u'\n') out += u'\r';
    out += c;
  }
  return EncodeCp932(out);
}

TEST(WriteJwcHeader, DefaultHeaderByteForByte) {
  CadFixture f;
  WriteJwcHeader(f.ds);
  const std::string& bytes = f.ds.JwcFile.Bytes();
  // The expected side is itself built with EncodeCp932, so an encoding error shared by both sides
  // would pass this comparison; the literal bytes below would still reveal it.
  EXPECT_EQ(bytes, WithCrLf(kDefaultHeader));
  // Spot checks of the encoding itself: CP932 bytes of 配 and CR LF endings.
  EXPECT_NE(bytes.find("lgn \x94\x7a"), std::string::npos);
  EXPECT_EQ(bytes.substr(0, 4), "hp\r\n");
}

// The whole title block moves by -420.5 in x and -297 in y: the rule from 370 560 now starts at
// -50.5 263, and the note at 375 550 lands on -45.5 253. The drawing state is built after
// SetGenten, so it starts out with the new origin.
TEST(WriteJwcHeader, CentreOriginMovesTheTitleBlock) {
  CadFixture f;
  SetGenten(f.settings, 2);
  DrawingState ds(f.state);
  WriteJwcHeader(ds);
  const auto lines = JwcLines(ds.JwcFile.Bytes());
  auto has = [&](std::u16string_view l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
  };
  EXPECT_TRUE(has(u"-50.5  263  49.5  263"));
  EXPECT_TRUE(has(u"-50.5  262  49.5  262"));
  EXPECT_TRUE(has(u"ch  -45.5  264  10  0  \"鞘 並 詳 細 図"));
  EXPECT_TRUE(has(u"ch  29.5  264  10  0  \"S=Free"));
  EXPECT_TRUE(has(u"ch  -45.5  253  10  0  \"※　寸法表示：水平延長(管心長)"));
}

// The horizontal length comes first only for HYOUZI 1 with SAKUZU 1 or 2; SAKUZU 3 or HYOUZI 2
// puts the centre-line length first.
TEST(WriteJwcHeader, DimensionNoteFollowsDisplayAndStyle) {
  struct Case {
    int16_t hyouzi;
    int32_t sakuzu;
    std::u16string_view note;
  };
  const Case cases[] = {
      {1, 1, u"※　寸法表示：水平延長(管心長)"}, {1, 2, u"※　寸法表示：水平延長(管心長)"},
      {1, 3, u"※　寸法表示：管心長(水平延長)"}, {2, 1, u"※　寸法表示：管心長(水平延長)"},
      {2, 3, u"※　寸法表示：管心長(水平延長)"},
  };
  for (const Case& c : cases) {
    CadFixture f;
    f.settings.HYOUZI = c.hyouzi;
    f.settings.SAKUZU = c.sakuzu;
    WriteJwcHeader(f.ds);
    const auto lines = JwcLines(f.ds.JwcFile.Bytes());
    EXPECT_EQ(lines.back(), u"ch  375  550  10  0  \"" + std::u16string(c.note))
        << c.hyouzi << " " << c.sakuzu;
  }
}

TEST(WriteJwcHeader, OlderCadVersionHasNoReferencePointLine) {
  CadFixture f;
  f.settings.JWWVER = 1;
  f.settings.SENIRO[3] = 7;
  WriteJwcHeader(f.ds);
  const auto lines = JwcLines(f.ds.JwcFile.Bytes());
  for (const auto& l : lines) EXPECT_FALSE(l.starts_with(u"cc")) << ToUtf8(l);
  // The first title rule follows colour item 3.
  const auto rule = std::find(lines.begin(), lines.end(), u"370  560  470  560");
  // The assertion must stop the test when the rule is absent, because the next line reads the
  // element before the one found.
  ASSERT_NE(rule, lines.end());
  EXPECT_EQ(*(rule - 1), u"lc7");
}

}  // namespace
}  // namespace sayanami
