/*
 * Checks the records WriteJwcText leaves in the JwcFile buffer for modes 2 and 3, above all the x
 * at which a text starts. Each test drives one fixture through several calls and changes JWWVER or
 * XSign in between, so a setting stays in force until it is overwritten. TakeLines empties the
 * buffer after each read, which keeps one call's records out of the next comparison.
 */
#include <gtest/gtest.h>

#include "cad/jwc_writer.h"
#include "cad_fixture.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::CadFixture;
using testing::JwcLines;
using Lines = std::vector<std::u16string>;

Lines TakeLines(CadFixture& f) {
  auto lines = JwcLines(f.ds.JwcFile.Bytes());
  f.ds.JwcFile.Clear();
  return lines;
}

// "AB" in text kind 1 (3.5 wide, 0.4 apart) is 7.4 mm wide: half 1.85.
TEST(WriteJwcText, RunLabelIsCentredByItsHalfWidthOnlyWhenMeasured) {
  CadFixture f;
  WriteJwcText(f.ds, 2, 10, 5, u"AB");
  EXPECT_EQ(TakeLines(f), (Lines{u"ly7", u"cc1", u"cn3", u"cs  10  5  10  0  \"AB"}));
  WriteJwcText(f.ds, 2, 10, 5, u"$AB");  // a leading "$" asks for the measure
  EXPECT_EQ(TakeLines(f), (Lines{u"ly7", u"cc1", u"cn3", u"cs  8.15  5  10  0  \"$AB"}));
  f.settings.JWWVER = 1;
  WriteJwcText(f.ds, 2, 10, 5, u"AB");
  EXPECT_EQ(TakeLines(f), (Lines{u"ly7", u"cn3", u"cs  8.15  5  10  0  \"AB"}));
  f.ds.XSign = -1;
  WriteJwcText(f.ds, 2, 10, 5, u"AB");
  // With XSign -1 the shift of 1.85 is added instead of subtracted: 10 + 1.85 = 11.85.
  EXPECT_EQ(TakeLines(f), (Lines{u"ly7", u"cn3", u"cs  11.85  5  10  0  \"AB"}));
}

TEST(WriteJwcText, MarkTextsOnOlderCadVersions) {
  CadFixture f;
  f.settings.JWWVER = 1;
  WriteJwcText(f.ds, 3, 10, 20, u"AB");
  EXPECT_EQ(TakeLines(f), (Lines{u"ly6", u"ch  8.15  20  10  0  \"AB"}));
  f.ds.XSign = -1;
  WriteJwcText(f.ds, 3, 10, 20, u"AB");
  EXPECT_EQ(TakeLines(f), (Lines{u"ly6", u"ch  11.85  20  10  0  \"AB"}));
  // A mark letter is centred too and keeps its y.
  f.ds.XSign = 1;
  WriteJwcText(f.ds, 3, 10, 20, u"Ｈ");
  const Lines lines = TakeLines(f);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], u"ly6");
  // Only the start of x is pinned: 8.x means a shift of more than 1 and at most 2 from 10.
  EXPECT_TRUE(lines[1].starts_with(u"ch  8.")) << ToUtf8(lines[1]);
  EXPECT_TRUE(lines[1].find(u"  20  10  0  ") != std::u16string::npos) << ToUtf8(lines[1]);
}

}  // namespace
}  // namespace sayanami
