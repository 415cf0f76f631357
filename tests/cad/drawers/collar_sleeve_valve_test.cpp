#include <gtest/gtest.h>

#include "cad/drawer_fixture.h"
#include "cad/drawers/fitting_drawers.h"
#include "codes/text_transforms.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::DrawerFixture;
using testing::JwcRecordKind;
using CallCollarSleeveValve = testing::RecordingDrawing::Call;

struct RowState {
  double x = 100, y = 50, gapA = 0.5, gapB = 4, gapC = 7, accA = 20, accB = 20;
  int32_t state = 1;
};

RowState Draw(DrawerFixture& f, int32_t row, RowState s = {}) {
  DrawCollarSleeveValve(f.ds, row, s.x, s.y, s.gapA, s.gapB, s.gapC, s.accA, s.accB, s.state);
  return s;
}

// Row 2 between two plain pipes of the same kind.
void Around(DrawerFixture& f, const std::u16string& kind, double diameter,
            const std::u16string& code, double length2 = 0, const std::u16string& bend = u"") {
  f.Rows({{kind, 100, u"1", 1}, {kind, diameter, code, 4, 0, 1, length2}, {kind, 100, u"1", 1}});
  f.route.BendPoint[2] = bend;
}

TEST(DrawCollarSleeveValve, CodeOfNoFamilyOnlySetsGapC) {
  DrawerFixture f;
  Around(f, u"K", 100, u"ZZZ");
  const RowState s = Draw(f, 2);
  EXPECT_TRUE(f.rec.calls.empty());
  EXPECT_TRUE(f.Take().empty());
  EXPECT_EQ(s.gapC, 5);
  EXPECT_EQ(s.x, 100);
  EXPECT_EQ(s.gapA, 0.5);
  EXPECT_EQ(s.gapB, 4);
  EXPECT_EQ(s.state, 1);
}

TEST(DrawCollarSleeveValve, FamiliesByCode) {
  struct Case {
    std::u16string kind;
    std::u16string code;
    double diameter;
    double length2;
    CallCollarSleeveValve first;  // the first figure
    int32_t state;
    double gapC;
  };
  const Case cases[] = {
      {u"K", u"PAM", 100, 0, {"sym", 55, 100, 0, 50, 2, {}}, 0, 0},
      {u"K", u"VS", 100, 500, {"sym", 76, 100, 0, 50, 2, {}}, 0, 5},
      {u"R", u"D", 100, 500, {"sym", 77, 100, 0, 50, 2, {}}, 0, 10},
      {u"K", u"CA", -100, 0, {"sym", 55, 100, 0, 50, 2, {}}, 3, 0},
      {u"K", u"TU", 100, 0, {"sym", 75, 100, 0, 50, 2, {}}, 3, 0},
      {u"K", u"TU", 100, 500, {"sym", 75, 100, 5, 50, 2, {}}, 3, 5},
      {u"RG", u"S", 100, 500, {"sym", 53, 100, 1, 50, 2, {}}, 0, 5},
      {u"RG", u"P", -100, 500, {"sym", 53, 100, -1, 50, 2, {}}, 0, 5},
      {u"GP", u"F", 100, 500, {"sym", 53, 100, 1, 50, 2, {}}, 0, 0},
      {u"K", u"S", 100, 0, {"sym", 53, 100, 1, 50, 2, {}}, 0, 0},
      {u"K", u"AD", 100, 0, {"sym", 53, 100, -1, 50, 2, {}}, 0, 5},
      {u"K", u"R", 100, 0, {"sym", 56, 100.5, 4.5, 50, 1, {}}, 0, 5},
      {u"K", u"J25", 100, 0, {"sym", 71, 100, 0, 50, 2, {}}, 0, 0},
      {u"K", u"KS", 100, 0, {"sym", 11, 100.5, 4, 50, 0, {}}, 1, 10},
      {u"K", u"PVPM", 100, 0, {"sym", 59, 100, 1, 50, 2, {}}, 1, 10},
      {u"K", u"PVPM", -100, 0, {"sym", 59, 100, 0, 50, 2, {}}, 3, 10},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    Around(f, c.kind, c.diameter, c.code, c.length2);
    const RowState s = Draw(f, 2);
    const std::string what = ToUtf8(c.kind + u" " + c.code);
    ASSERT_FALSE(f.Symbols().empty()) << what;
    EXPECT_EQ(f.Symbols()[0], c.first) << what;
    EXPECT_EQ(s.state, c.state) << what;
    EXPECT_EQ(s.gapC, c.gapC) << what;
  }
}

TEST(DrawCollarSleeveValve, PolyethyleneCapsStandPastTheDrawingPoint) {
  struct Case {
    double diameter;
    double x;
  };
  for (const Case& c : {Case{100, 100}, Case{-100, 105}}) {
    DrawerFixture f;
    Around(f, u"P", c.diameter, u"BM", 500);
    const RowState s = Draw(f, 2);
    ASSERT_FALSE(f.Symbols().empty());
    EXPECT_EQ(f.Symbols()[0].kind, 53);
    EXPECT_EQ(f.Symbols()[0].x, c.x) << c.diameter;
    EXPECT_EQ(s.gapC, 5);
  }
}

// After a sleeve piece drawn with a label, x is back and only the tier-B
// accumulator has grown.
TEST(DrawCollarSleeveValve, SleevePiecesCountInTierBOnly) {
  struct Case {
    const char* what;
    std::u16string kind;
    std::u16string code;
    double diameter;
    std::u16string bend;
    double grown;
  };
  const Case cases[] = {
      {"group A, F", u"K", u"NSB300", 100, u"F", 5},
      {"group A, B", u"K", u"NSB300", 100, u"B", 10},
      {"group B, F", u"P", u"SB300", 100, u"F", 5},
      {"group C, B", u"K", u"SB300", 100, u"B", 10},
      {"group C, F reversed", u"K", u"SB300", -100, u"F", 10},
      {"group C, W", u"K", u"SB300", 100, u"SW", 5},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    Around(f, c.kind, c.diameter, c.code, 0, c.bend);
    const RowState s = Draw(f, 2);
    EXPECT_EQ(s.x, 100) << c.what;
    EXPECT_EQ(s.accA, 20) << c.what;
    EXPECT_EQ(s.accB, 20 + c.grown) << c.what;
    ASSERT_FALSE(f.Symbols().empty()) << c.what;
  }
}

TEST(DrawCollarSleeveValve, SleeveHeightText) {
  struct Case {
    std::u16string kind;
    std::u16string code;
    double diameter;
    std::u16string bend;
    bool written;
  };
  const Case cases[] = {
      {u"K", u"SB300", 100, u"", true},
      {u"TV", u"SB", 25, u"", true},
      {u"TV", u"SB", -25, u"", true},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    Around(f, c.kind, c.diameter, c.code, 0, c.bend);
    Draw(f, 2);
    const auto texts = f.TakeTexts();
    ASSERT_EQ(texts.size(), 1u) << ToUtf8(c.kind);
    const std::u16string expected =
        FormatText(f.state, 13, c.kind == u"TV" ? u"TV" + NumberText(c.diameter) : c.code);
    EXPECT_EQ(texts[0].text, expected);
    // At the middle of the sleeve's length S(5) + S(4), below the line.
    EXPECT_EQ(texts[0].numbers[0], 107.5);
  }
}

TEST(DrawCollarSleeveValve, HydrantAttachments) {
  struct Case {
    std::u16string code;
    double diameter;
    double x;
    bool marked;
  };
  const Case cases[] = {
      {u"HB", 100, 100, true},
      {u"HB", -100, 100, true},
      {u"HB", 0, 105, true},
      {u"BFM", 100, 100, false},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    Around(f, u"K", c.diameter, c.code);
    const RowState s = Draw(f, 2);
    const std::string what = ToUtf8(c.code) + " " + std::to_string(c.diameter);
    EXPECT_EQ(s.x, c.x) << what;
    const auto texts = f.TakeTexts();
    EXPECT_EQ(texts.size(), c.marked ? 1u : 0u) << what;
    if (c.marked) {
      EXPECT_EQ(texts[0].text, u"Ｈ");
      const auto balloons = f.rec.Of("pipe-balloon");
      ASSERT_GE(balloons.size(), 2u) << what;
      EXPECT_EQ(balloons[0].text, u"単口消火栓");
      EXPECT_EQ(balloons[1].text, u"補修弁");
      // The riser stands S(1) past the entry point, or at it when reversed.
      EXPECT_EQ(balloons[0].x, c.diameter < 0 ? 100 : 105) << what;
    } else {
      EXPECT_TRUE(f.rec.Of("pipe-balloon").empty()) << what;
      EXPECT_TRUE(f.rec.Of("balloon").empty()) << what;
    }
  }
}

TEST(DrawCollarSleeveValve, UndergroundHydrantName) {
  DrawerFixture f;
  f.settings.HYDRANTNAME = 2;
  Around(f, u"K", 100, u"HB");
  Draw(f, 2);
  ASSERT_FALSE(f.rec.Of("pipe-balloon").empty());
  EXPECT_EQ(f.rec.Of("pipe-balloon")[0].text, u"地下式消火栓");
}

}  // namespace
}  // namespace sayanami
