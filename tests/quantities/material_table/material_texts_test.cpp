// The texts of material rows: remark, unit and part-code words, the body
// item's material word and size, flange face marks, and the size texts of
// pipe and fitting rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quantities/material_table/material_build_fixture.h"

namespace sayanami::testing {
namespace {

class MaterialTexts : public MaterialBuildTest {
 protected:
  MaterialBuild b{state, steps};

  void SetUp() override {
    MaterialBuildTest::SetUp();
    m.MaterialBlockStart[1] = 1;
    m.MaterialBlockStart[2] = 3;
  }
};

struct RemarkCase {
  Line row;
  std::u16string key;
  int32_t type;
  std::u16string expected;
};

TEST_F(MaterialTexts, RemarkUnitAndPartCodeWords) {
  const std::vector<RemarkCase> cases = {
      // Units (type 2) by the part code, then by UNIT.
      {{u"K", 150, u"1"}, u"31", 2, u"本"},
      {{u"K", 150, u"1"}, u"SKR", 2, u"組"},
      {{u"K", 150, u"1"}, u"VCE", 2, u"ヶ"},
      // Part codes of joint parts (type 4).
      {{u"K", 150, u"S"}, u"", 4, u"SO"},
      {{u"K", 150, u"90"}, u"", 4, u"FO"},
      {{u"K", 150, u"90", 0, 0, 5}, u"", 4, u"TO"},
      {{u"GX", 150, u"90", 0, 0, 1}, u"", 4, u"GO"},
      {{u"GX", 150, u"T50", 0, 0, 1}, u"", 4, u"TO"},
      {{u"TV", 50, u"RS", 0, 0, 1}, u"", 4, u"R4"},
      // Remarks (type 1).
      {{u"K", 150, u"90", 0, 0, 5}, u"T1M", 1, u"0.75MPa 離脱防止金具付"},
      {{u"K", 150, u"90"}, u"90", 1, u""},
      {{u"K", 150, u"SLK100"}, u"SLK100", 1, u"離脱防止内蔵型"},
      {{u"K", 150, u"90"}, u"90", 7, u""},
  };
  for (const RemarkCase& c : cases) {
    SCOPED_TRACE(ToUtf8(c.row.kind + u" " + c.row.code + u" " + c.key) + " type " +
                 std::to_string(c.type));
    Route({c.row});
    EXPECT_EQ(MaterialRemarkText(state, 1, c.key, c.type), c.expected);
  }
  Route({{u"K", 150, u"1"}});
  state.settings.UNIT = 1;
  EXPECT_EQ(MaterialRemarkText(state, 1, u"VCE", 2), u"個");
  state.settings.UNIT = 2;
  EXPECT_EQ(MaterialRemarkText(state, 1, u"VCE", 2), u"箇");
}

TEST_F(MaterialTexts, TheBodyItemDropsTheSignAndTakesTheUserMaterialName) {
  Route({{u"K", -150, u"90"}, {u"Z", 150, u"VK"}});
  int32_t row = 1;
  AddMaterialRow(b, MaterialRowKind::BodyItem, 1, row, 1, 1);
  EXPECT_EQ(m.Diameter[1], 150);
  EXPECT_EQ(m.Size[1], u"DIP-K φ150");
  EXPECT_EQ(m.Remark[1], u"DIP-K");  // the material word handed back

  state.settings.ZAISITUNAME[1] = u"D";
  AddMaterialRow(b, MaterialRowKind::BodyItem, 1, row, 1, 1);
  EXPECT_EQ(m.Size[1], u"D-K φ150");

  // A valve row has no material word.
  AddMaterialRow(b, MaterialRowKind::BodyItem, 2, row, 1, 1);
  EXPECT_EQ(m.Size[1], u" φ150");
  EXPECT_EQ(m.Name[1], u"Ｋ形ソフトシール仕切弁");

  // Kinds outside the table do nothing.
  for (int32_t kind : {0, 11, 19, 24, 29, 33, -1}) {
    int32_t r = 1;
    AddMaterialRow(b, kind, 1, r, 1, 1);
    EXPECT_EQ(r, 1);
  }
}

TEST_F(MaterialTexts, FlangeFaceMarksOnThePartCodeAndSize) {
  struct Case {
    Line row;
    std::u16string name, part;
    std::u16string size, partAfter;
  };
  const std::vector<Case> cases = {
      {{u"K", 150, u"HVG", 0, 0, 8}, u"補修弁", u"HVG", u"X φ150 (GF-GF)", u"HVGG"},
      {{u"K", 150, u"HV", 0, 0, 8}, u"補修弁", u"HV", u"X φ150 (GF-GF)", u"HVGG"},
      {{u"NS", 150, u"F4", 0, 0, 7}, u"フランジ短管", u"F4", u"X φ150 (RF-GF)", u"F4G"},
      {{u"K", 150, u"90"}, u"曲管", u"90", u"X φ150", u"90"},
      {{u"K", 150, u"HV"}, u"補修弁", u"HV", u"X φ150 (RF-RF)", u"HV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.row.kind + u" " + c.part));
    Route({c.row});
    m.Name[1] = c.name;
    m.PartText[1] = c.part;
    m.Size[1] = u"X φ150";
    int32_t row = 1;
    AddMaterialRow(b, MaterialRowKind::FlangeFaceMarks, 1, row, 1, 1);
    EXPECT_EQ(m.Size[1], c.size);
    EXPECT_EQ(m.PartText[1], c.partAfter);
  }
}

struct PipeSizeCase {
  std::u16string material, code, length, dia, expected;
};

TEST_F(MaterialTexts, PipeSizeSuffixesFromTheJointFractionsOfTheLength) {
  const std::vector<PipeSizeCase> cases = {
      {u"DIP-GX", u"34", u"4000.3", u"150", u"DIP-GX-S φ150×4000.3"},
      {u"DIP-GX", u"34", u"4000.34", u"150", u"DIP-GX-1 φ150×4000.34"},
      {u"DIP-GX", u"34", u"400.3", u"150", u"DIP-GX-1 φ150×400.3"},
      // Separators in the length text read as a number.
      {u"DIP-GX", u"34", u"4,000.34", u"150", u"DIP-GX-1 φ150×4,000.34"},
      {u"DIP-GX-K", u"32", u"250.31", u"150", u"DIP-GX-K-S φ150×250.31"},
      {u"DIP-GX-K", u"32", u"4000.31", u"150", u"DIP-GX-K-3 φ150×4000.31"},
      {u"DIP-NS", u"1", u"4000", u"500", u"DIP-NS-1 φ500×4000"},
      {u"DIP-NS", u"1", u"4000", u"450", u"DIP-NS-3 φ450×4000"},
      {u"DIP-PN", u"2", u"1200", u"400", u"DIP-PN-1 φ400×1200"},
      {u"DIP-PN", u"2", u"1200", u"450", u"DIP-PN-3 φ450×1200"},
      {u"DIP-K", u"KS", u"4000", u"100", u"RRVP φ100"},
      // A length that is no number reads 0.
      {u"DIP-K", u"31", u"長さ", u"150", u"DIP-K-3 φ150×長さ"},
      {u"DIP-K", u"31", u"1,234.3", u"150", u"DIP-K-1 φ150×1,234.3"},
  };
  for (const PipeSizeCase& c : cases) {
    SCOPED_TRACE(ToUtf8(c.material + u" " + c.code + u" " + c.length));
    b.matRow = 1;
    b.BodyMaterial = c.material;
    b.CutCode = c.code;
    b.LengthText = c.length;
    b.DiaText = c.dia;
    ComposePipeSizeText(b);
    EXPECT_EQ(m.Size[1], c.expected);
  }
}

TEST_F(MaterialTexts, APolyethyleneTransitionPieceShowsBothMaterials) {
  Route({{u"P", 100, u"PK"}});
  b.row = 1;
  b.LoadRow();
  b.matRow = 1;
  b.LengthText = u"600";
  ComposeFittingSizeText(b);
  EXPECT_EQ(m.Size[1], u"FCD×HPPE φ100×600");
  // The category-1 rule then drops the length.
  Build(1);
  EXPECT_EQ(m.Name[1], u"鋳鉄管接続用両挿短管(K形)");
  EXPECT_EQ(m.Size[1], u"FCD×HPPE φ100");
}

// A fitting whose second dimension names no figure shows its diameter alone:
// no "×" at the end, no "×φ" without a branch size.
TEST_F(MaterialTexts, AFittingSizeWithoutSecondFigureStandsAlone) {
  const struct {
    Line row;
    const char16_t* length;
    const char16_t* expected;
  } cases[] = {
      {{u"RP", 50, u"BT"}, u"φ", u"BC φ50"},       {{u"RP", 50, u"B50"}, u"φ50", u"BC φ50×φ50"},
      {{u"P", 50, u"PEN"}, u"", u"HPPE φ50"},      {{u"P", 50, u"PEN"}, u"300", u"HPPE φ50×300"},
      {{u"R", 100, u"T50"}, u"A", u"SUS 100A"},    {{u"R", 100, u"T50"}, u"50A", u"SUS 100A×50A"},
      {{u"K", 150, u"T100"}, u"φ", u"DIP-K φ150"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.row.kind + u" " + c.row.code + u" " + c.length));
    Route({c.row});
    b.row = 1;
    b.LoadRow();
    b.matRow = 1;
    b.LengthText = c.length;
    ComposeFittingSizeText(b);
    EXPECT_EQ(m.Size[1], c.expected);
  }
}

// The plain ends of polyethylene pipe keep the composed size with their own
// unit length, never the length of the pipe before them; without a length of
// their own the size stands alone.
TEST_F(MaterialTexts, PlainEndsShowTheirOwnLength) {
  for (const char16_t* kind : {u"P", u"P3"}) {
    for (const char16_t* code : {u"PEN", u"PEU"}) {
      SCOPED_TRACE(ToUtf8(std::u16string(kind) + u" " + code));
      Route({{kind, 50, code, 0, 300}});
      Build(1);
      EXPECT_EQ(m.Size[1], u"HPPE φ50×300");
      Route({{kind, 50, u"1", 1, 5000}, {kind, 50, code, 0, 300}});
      Build(1);
      EXPECT_EQ(m.Size[2], u"HPPE φ50×300") << ToUtf8(m.Name[2]);
      Route({{kind, 50, u"1", 1, 5000}, {kind, 50, code, 0, 0}});
      Build(1);
      EXPECT_EQ(m.Size[2], u"HPPE φ50") << ToUtf8(m.Name[2]);
    }
  }
}

TEST_F(MaterialTexts, SizeFamilyAndCatalogueItemIndex) {
  b.matRow = 1;
  b.BodyMaterial = u"DIP";
  b.DiaText = u"150";
  b.LengthText = u"4000";
  SizeMaterial1DiaLength(b);
  EXPECT_EQ(m.Size[1], u"DIP-1 φ150×4000");
  SizeMaterialNominal(b);
  EXPECT_EQ(m.Size[1], u"DIP 150A");
  m.Size[1] = u"SUS 80A";
  SizeCastIronPrefix(b);
  EXPECT_EQ(m.Size[1], u"FCD 80A");

  // Catalogue names are compared trimmed; the row's own name is not trimmed.
  state.catalog.ItemName(1, 3) = u" 甲切管 ";
  m.KindIndex[1] = 1;
  m.ItemIndex[1] = 99;
  m.Name[1] = u"甲切管 ";
  LookupItemIndex(m, state, 1);
  EXPECT_EQ(m.ItemIndex[1], 99);
  m.Name[1] = u"甲切管";
  LookupItemIndex(m, state, 1);
  EXPECT_EQ(m.ItemIndex[1], 3);
}

TEST_F(MaterialTexts, RestraintRemarkOfFittingRows) {
  struct Case {
    Line row;
    std::u16string name;
    std::u16string size, remark;
    int32_t variant;
  };
  const std::vector<Case> cases = {
      {{u"K", 150, u"VCM", 0, 0, 1}, u"直管", u"X φ150", u"", 1},
      {{u"K", 150, u"VCM", 0, 0, 1}, u"弁", u"X φ150", u"離脱防止金具付", 1},
      {{u"K", 150, u"VCM", 0, 0, 5}, u"弁", u"X φ150", u"", 1},
      {{u"V", 100, u"K75", 0, 0, 1}, u"片落管", u"FCD φ100", u"", 0},
      {{u"V", 100, u"KS", 0, 0, 1}, u"継手", u"X φ100", u"", 1},
      {{u"NS", 150, u"S", 0, 0, 0}, u"栓", u"X φ150", u"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.row.kind + u" " + c.row.code + u" " + c.name));
    Route({c.row});
    b.row = 1;
    b.LoadRow();
    b.matRow = 1;
    m.Name[1] = c.name;
    m.Size[1] = u"X φ" + b.DiaText;
    m.Remark[1].clear();
    ApplyRestraintRemark(b);
    EXPECT_EQ(m.Size[1], c.size);
    EXPECT_EQ(m.Remark[1], c.remark);
    EXPECT_EQ(b.variant, c.variant);
  }
}

}  // namespace
}  // namespace sayanami::testing
