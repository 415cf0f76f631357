// Collection, row writer, merge and order of the quantity rows, and the
// build's error handling.
#include "quantities/quantity_rows/quantity_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quantities/quantity_rows/quantity_rows_fixture.h"

namespace sayanami::testing {
namespace {

const std::vector<ConversionRecord> kTable = {
    {u"K直管", u"ダクタイル鋳鉄管", u"1種管", u"", u"本"},
    {u"急速空気弁", u"急速空気弁", u"0.75MPa FCD", u"", u"基"},
    {u"材2", u"ゴムバンド", u"", u"W=50mm", u"ｍ"},
    {u"材3", u"防食テープ", u"", u"W=30mm", u"ｍ"},
    {u"材4", u"埋設表示シート", u"ダブル", u"W=150mm", u"ｍ"},
};

MaterialLine ItemQuantityRows(std::u16string name, std::u16string size = u"φ50") {
  MaterialLine l;
  l.name = std::move(name);
  l.size = std::move(size);
  return l;
}

TEST_F(QuantityRowsTest, ListModeMakesOneGroupPerBlockAndSummaryModeOne) {
  SetMaterials({{ItemQuantityRows(u"品A")}, {ItemQuantityRows(u"品B")}});
  for (int16_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    state().settings.ZAIRYOUITIRAN = mode;
    ASSERT_TRUE(BuildQuantityRows(state()));
    const int32_t groups = mode == 0 ? 2 : 1;
    ASSERT_EQ(QuantityGroupCount(rows()), groups);
    for (int32_t g = 1; g <= groups; ++g) {
      const std::vector<std::u16string> names = Names(g);
      ASSERT_GE(names.size(), 2u);
      EXPECT_EQ(names[names.size() - 2], u"材3");
      EXPECT_EQ(names.back(), u"材4");
    }
    if (mode == 0) {
      EXPECT_EQ(Names(1).front(), u"品A");
      EXPECT_EQ(Names(2).front(), u"品B");
    } else {
      EXPECT_EQ(Names(1), (std::vector<std::u16string>{u"品A", u"品B", u"材3", u"材4"}));
    }
  }
}

TEST_F(QuantityRowsTest, EveryGroupEndsWithTapeAndSheetRowsEvenAnEmptyOne) {
  SetMaterials({{}});
  ASSERT_TRUE(BuildQuantityRows(state()));
  EXPECT_EQ(Names(1), (std::vector<std::u16string>{u"材3", u"材4"}));
  EXPECT_EQ(Group(1)[1], (QtyLine{u"材4", u"W=150mm", u"ダブル", u"ｍ", 0, kSortMarkSheet}));
}

TEST_F(QuantityRowsTest, PipePiecesOfTheCutScheduleAndHeadingRowsAreLeftOut) {
  struct Case {
    std::u16string joint, part;
    bool listed;
  };
  const Case cases[] = {
      {u"K", u"2", false}, {u"K", u"3", false}, {u"K", u"37", false}, {u"K", u"1", true},
      {u"SP", u"2", true}, {u"R", u"4", true},  {u"NC", u"32", true}, {u"F", u"31", true},
      {u"F", u"4", false}, {u"P", u"4", true},  {u"P", u"2", false},  {u"0", u"1", false},
      {u"0", u"", false},  {u"K", u"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.joint + u"/" + c.part));
    MaterialLine l = ItemQuantityRows(u"品");
    l.joint = c.joint;
    l.part = c.part;
    SetMaterials({{l}});
    CollectQuantityRows(state());
    EXPECT_EQ(rows().Name(1, 1) == u"品", c.listed);
    ClearQuantityRows(rows());
  }
}

TEST_F(QuantityRowsTest, CollectionAddsSleeveAndBandRowsAfterADuctileRow) {
  SetConversionTable(kTable);
  MaterialLine pipe = ItemQuantityRows(u"直管", u" DIP-K φ150 ");
  pipe.quantity = 3;
  MaterialLine valve = ItemQuantityRows(u"急速空気弁", u"DIP φ75 ABC");
  valve.remark = u"1.60MPa";
  MaterialLine hydrant = ItemQuantityRows(u"消火栓", u"DIP φ75 ABC");
  SetMaterials({{pipe, valve, hydrant}});
  CollectQuantityRows(state());
  EXPECT_EQ(Group(1), (std::vector<QtyLine>{
                          {u"直管", u"DIP-K φ150", u"", u"個", 3, 3010},
                          {u"材1", u"φ150用", u"", u"本", 0, kSortSleeve},
                          {u"ゴムバンド", u"W=50mm", u"", u"ｍ", 0, kSortBand},
                          // The air valve keeps its size and takes the table's spec in its
                          // own pressure class; one empty row follows it.
                          {u"急速空気弁", u"DIP φ75 ABC", u"1.60MPa FCD", u"基", 1, 3010},
                          {u"", u"", u"", u"", 0, 0},
                          {u"消火栓", u"φ75", u"", u"基", 1, 3010},
                          {u"", u"", u"", u"", 0, 0},
                          {u"", u"", u"", u"", 0, 0},
                          {u"防食テープ", u"W=30mm", u"", u"ｍ", 0, kSortTape},
                          {u"埋設表示シート", u"W=150mm", u"ダブル", u"ｍ", 0, kSortMarkSheet},
                      }));
}

TEST_F(QuantityRowsTest, AccessoryRowsTakeTheirSortCodesAndRentalItemsTheirOwnKey) {
  struct Case {
    std::u16string name, size;
    int32_t kind;
    QtyLine expected;
  };
  state().catalog.ItemCode(7, 0) = u"R";
  const Case cases[] = {
      {u"空気弁用鉄蓋", u"φ75", 3, {u"空気弁用鉄蓋", u"φ75", u"", u"個", 1, kSortAirValveLid}},
      {u"空気弁用ＢＯＸ", u"φ75", 3, {u"空気弁用ＢＯＸ", u"φ75", u"", u"個", 1, kSortAirValveBox}},
      {u"空気弁用底板", u"φ75", 3, {u"空気弁用底板", u"φ75", u"", u"個", 1, kSortAirValveBase}},
      {u"消火栓用鉄蓋", u"φ75", 3, {u"消火栓用鉄蓋", u"φ75", u"", u"個", 1, kSortHydrantLid}},
      {u"消火栓用ＢＯＸ", u"φ75", 3, {u"消火栓用ＢＯＸ", u"φ75", u"", u"個", 1, kSortHydrantBox}},
      {u"消火栓用底板", u"φ75", 3, {u"消火栓用底板", u"φ75", u"", u"個", 1, kSortHydrantBase}},
      {u"仕切弁", u"DIP-K φ100", 3, {u"仕切弁", u"DIP-K φ100", u"", u"個", 1, 3010}},
      {u"伸縮管", u"SUS φ100", 7, {u"R伸縮管", u"φ100", u"レンタル材 SUS", u"基", 1, 7010}},
      {u"伸縮管", u"SUSφ100", 7, {u"伸縮管", u"SUSφ100", u"", u"個", 1, 7010}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name + u" " + c.size));
    MaterialLine l = ItemQuantityRows(c.name, c.size);
    l.kind = c.kind;
    SetMaterials({{l}});
    CollectQuantityRows(state());
    EXPECT_EQ(Line(1, 1), c.expected);
    ClearQuantityRows(rows());
  }
}

TEST_F(QuantityRowsTest, TwoDuctileRowsOfOneSizeEndWithOneSleeveRow) {
  SetMaterials(
      {{ItemQuantityRows(u"直管", u"DIP-K φ150"), ItemQuantityRows(u"曲管", u"DIP-K φ150 45ﾟ")}});
  ASSERT_TRUE(BuildQuantityRows(state()));
  int sleeves = 0;
  for (const QtyLine& l : Group(1)) {
    if (l.name != u"材1") continue;
    ++sleeves;
    EXPECT_EQ(l.size, u"φ150");  // the naming pass formats the size
    EXPECT_EQ(l.quantity, 0);
  }
  EXPECT_EQ(sleeves, 1);
  EXPECT_EQ(Names(1),
            (std::vector<std::u16string>{u"K直管", u"DIP曲管", u"材1", u"材2", u"材3", u"材4"}));
  EXPECT_EQ(Group(1)[1].size, u"φ150 45ﾟ");
}

TEST_F(QuantityRowsTest, RowWriterTakesTheTableTextsOrKeepsTheKey) {
  SetConversionTable(
      {{u"  鍵 ", u"正式名", u"", u"W=1", u"ｍ"}, {u"名無し", u"", u"規格", u"", u""}});
  struct Case {
    std::u16string key;
    QtyLine expected;
  };
  const Case cases[] = {
      {u"鍵", {u"正式名", u"W=1", u"元", u"ｍ", 2, 5}},
      {u"名無し", {u"名無し", u"φ100", u"規格", u"本数単位", 2, 5}},
      {u"表に無い", {u"表に無い", u"φ100", u"元", u"本数単位", 2, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.key));
    rows().Name(2, 3) = u"前";
    QuantityRowTexts texts{c.key, u"元", u"DIP-K φ100 x", u"本数単位です", 2 * kFixedPointScale, 0};
    const QuantityRowWrite w = WriteQuantityRow(state(), 2, 3, texts, 5);
    EXPECT_EQ(w.previousName, u"前");
    EXPECT_EQ(w.formalName, c.expected.name);
    EXPECT_EQ(Line(2, 3), c.expected);
  }
  EXPECT_EQ(rows().Unit(2, 3), u"本数単位");
}

TEST_F(QuantityRowsTest, TableSpecOfTheLowestClassTakesTheRowsClass) {
  struct Case {
    std::u16string tableSpec, current, expected;
  };
  const Case cases[] = {
      {u"0.75MPa FCD", u"1.60MPa", u"1.60MPa FCD"},
      {u"0.75MPa FCD", u"1.00MPa", u"1.00MPa FCD"},
      {u"0.75MPa FCD", u"1.00MPa 1.60MPa", u"1.00MPa FCD"},
      {u"0.75MPa FCD", u"0.75MPa", u"0.75MPa FCD"},
      {u"0.75MPa FCD", u"", u"0.75MPa FCD"},
      // a pressure class later in the text stays as it is
      {u"ﾎﾞｰﾙ弁ﾚﾊﾞｰ式 0.75MPa", u"1.60MPa", u"ﾎﾞｰﾙ弁ﾚﾊﾞｰ式 0.75MPa"},
      // a current spec longer than its class leaves no tail behind
      {u"0.75", u"1.60MPa FCD", u"1.60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.tableSpec + u" / " + c.current));
    SetConversionTable({{u"鍵", u"名", c.tableSpec, u"", u""}});
    rows().Spec(1, 1) = c.current;
    QuantityRowTexts texts{u"鍵", u"", u"", u"", 0, 0};
    WriteQuantityRow(state(), 1, 1, texts, 0);
    EXPECT_EQ(rows().Spec(1, 1), c.expected);
  }
}

// Rows i of group 1 filled from (name, spec, size, unit, quantity, key).
void Fill(QuantityRows& q, const std::vector<QtyLine>& lines) {
  ClearQuantityRows(q);
  q.Quantity(0, 0) = kFixedPointScale;
  q.Quantity(0, 1) = static_cast<int64_t>(lines.size()) * kFixedPointScale;
  for (size_t k = 0; k < lines.size(); ++k) {
    const int32_t r = static_cast<int32_t>(k) + 1;
    q.Name(r, 1) = lines[k].name;
    q.Size(r, 1) = lines[k].size;
    q.Spec(r, 1) = lines[k].spec;
    q.Unit(r, 1) = FitQuantityUnit(lines[k].unit);
    q.Quantity(r, 1) = ToFixedPoint(lines[k].quantity);
    q.SortKey(r, 1) = lines[k].sortKey;
  }
}

TEST_F(QuantityRowsTest, MergeSumsEqualRowsIntoTheFirstAndDropsEmptyOnes) {
  Fill(rows(), {{u"管", u"φ100", u"S", u"本", 2, 7},
                {u"", u"", u"", u"", 0, 0},
                {u"管 ", u" φ100", u"S", u"ｍ", 3, 9},
                {u"管", u"φ150", u"S", u"本", 1, 7},
                {u"管", u"φ100", u"S", u"組", 0.5, 2},
                {u"  ", u"", u"", u"", 4, 0}});
  MergeQuantityRows(rows());
  EXPECT_EQ(Group(1), (std::vector<QtyLine>{{u"管", u"φ100", u"S", u"本", 5.5, 7},
                                            {u"管", u"φ150", u"S", u"本", 1, 7}}));
  // The moved rows leave nothing behind above the count.
  for (int32_t r = 3; r <= 8; ++r) EXPECT_EQ(Line(r, 1), (QtyLine{})) << r;
}

TEST_F(QuantityRowsTest, SortOrdersPositiveKeysAroundRowsOfKeyZero) {
  struct Case {
    std::vector<QtyLine> in;
    std::vector<std::u16string> names;
  };
  const Case cases[] = {
      {{{u"A", u"", u"", u"", 0, 5}, {u"B", u"", u"", u"", 0, 5}, {u"C", u"", u"", u"", 0, 3}},
       {u"C", u"B", u"A"}},
      {{{u"A", u"", u"", u"", 0, 9},
        {u"Z", u"", u"", u"", 0, 0},
        {u"B", u"", u"", u"", 0, 4},
        {u"Y", u"", u"", u"", 0, 0},
        {u"C", u"", u"", u"", 0, 1}},
       {u"C", u"Z", u"B", u"Y", u"A"}},
      {{{u"A", u"", u"", u"", 0, 30311},
        {u"B", u"", u"", u"", 0, 3002},
        {u"C", u"", u"", u"", 0, 30308}},
       {u"B", u"C", u"A"}},
  };
  for (const Case& c : cases) {
    Fill(rows(), c.in);
    SortQuantityRows(rows());
    EXPECT_EQ(Names(1), c.names);
  }
}

std::vector<MaterialLine> ManyItems(int n) {
  std::vector<MaterialLine> lines;
  for (int k = 0; k < n; ++k)
    lines.push_back(ItemQuantityRows(u"品" + FromUtf8(std::to_string(k))));
  return lines;
}

TEST_F(QuantityRowsTest, AGroupMayEndItsCollectionWith504RowsButNot505) {
  // n items, one empty row and the two closing rows: n + 3 rows.
  SetMaterials({ManyItems(501)});
  ASSERT_TRUE(BuildQuantityRows(state()));
  EXPECT_EQ(QuantityRowCount(rows(), 1), 503);
  EXPECT_TRUE(boxes().shown.empty());

  SetMaterials({ManyItems(502)});
  EXPECT_FALSE(BuildQuantityRows(state()));
  ASSERT_EQ(boxes().shown.size(), 1u);
  EXPECT_EQ(boxes().shown[0].text.rfind(u"数量変換　エラーNo(9 ) = ", 0), 0u)
      << ToUtf8(boxes().shown[0].text);
  EXPECT_EQ(boxes().shown[0].title, u"鞘並図の自動作図 エラー");
  EXPECT_EQ(boxes().shown[0].icon, MsgIcon::Critical);
}

TEST_F(QuantityRowsTest, ABadTableCountStopsTheBuildWithOneBox) {
  SetMaterials({{ItemQuantityRows(u"品")}});
  state().quantities(0, 0) = u"多数";
  EXPECT_FALSE(BuildQuantityRows(state()));
  ASSERT_EQ(boxes().shown.size(), 1u);
  EXPECT_EQ(boxes().shown[0].text.rfind(u"数量変換　エラーNo(13 ) = ", 0), 0u);
}

TEST_F(QuantityRowsTest, ASecondBuildStartsFromEmptyRows) {
  std::vector<std::vector<MaterialLine>> blocks;
  for (int b = 0; b < 30; ++b) blocks.push_back({ItemQuantityRows(u"品")});
  SetMaterials(blocks);
  ASSERT_TRUE(BuildQuantityRows(state()));
  ASSERT_EQ(QuantityGroupCount(rows()), 30);

  SetMaterials({{ItemQuantityRows(u"品")}});
  ASSERT_TRUE(BuildQuantityRows(state()));
  EXPECT_EQ(QuantityGroupCount(rows()), 1);
  for (int32_t g = 2; g <= 30; ++g) {
    EXPECT_EQ(rows().Quantity(0, g), 0) << g;
    for (int32_t r = 1; r <= 6; ++r) EXPECT_EQ(Line(r, g), (QtyLine{})) << g << ' ' << r;
  }
}

TEST_F(QuantityRowsTest, AThirtyFirstGroupStopsTheBuild) {
  // A row named "終" closes a group in list mode, like a spacer row.
  std::vector<MaterialLine> lines;
  for (int b = 0; b < 31; ++b) {
    lines.push_back(ItemQuantityRows(u"品"));
    lines.push_back(ItemQuantityRows(u"終"));
  }
  SetMaterials({lines});
  EXPECT_FALSE(BuildQuantityRows(state()));
  EXPECT_EQ(boxes().shown.size(), 1u);
  EXPECT_EQ(QuantityGroupCount(rows()), 0);
}

}  // namespace
}  // namespace sayanami::testing
