// The block closing steps on material rows set in code: stock pipes for cut
// pieces, ordering, clean-up, the CAD filter and the item numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quantities/material_table/material_build_fixture.h"

namespace sayanami::testing {
namespace {

using RowsMaterialClosing = std::vector<std::string>;

struct Item {
  std::u16string name;
  std::u16string size;
  std::u16string joint = u"K";
  double dia = 150;
  std::u16string part = u"1";
  int32_t kind = 1;
  int16_t item = 2;
  double quantity = 1;
};

class MaterialClosing : public MaterialBuildTest {
 protected:
  MaterialBuild b{state, steps};

  // Blocks of rows, each followed by its spacer row; the build stands on the
  // last block.
  void Blocks(const std::vector<std::vector<Item>>& blocks) {
    int32_t r = 1;
    m.MaterialBlockStart[0] = static_cast<int16_t>(blocks.size());
    for (size_t g = 0; g < blocks.size(); ++g) {
      m.MaterialBlockStart[static_cast<int32_t>(g) + 1] = static_cast<int16_t>(r);
      for (const Item& i : blocks[g]) {
        m.Name[r] = i.name;
        m.Size[r] = i.size;
        m.JointCode[r] = i.joint;
        m.Diameter[r] = i.dia;
        m.PartText[r] = i.part;
        m.KindIndex[r] = i.kind;
        m.ItemIndex[r] = i.item;
        m.Quantity[r] = i.quantity;
        ++r;
      }
      ++r;
    }
    m.MaterialBlockStart[static_cast<int32_t>(blocks.size()) + 1] = static_cast<int16_t>(r);
    b.block = static_cast<int32_t>(blocks.size());
    b.matRow = r - 2;
  }

  RowsMaterialClosing NameSize() const {
    RowsMaterialClosing out;
    for (int32_t g = 1; g <= m.MaterialBlockStart[0]; ++g)
      for (int32_t r = m.MaterialBlockStart[g]; r <= m.MaterialBlockStart[g + 1] - 2; ++r)
        out.push_back(ToUtf8(m.Name[r]) + "|" + ToUtf8(m.Size[r]) + "|" + ToUtf8(m.PartText[r]) +
                      "|" + ToUtf8(m.Remark[r]));
    return out;
  }
};

TEST_F(MaterialClosing, TwoCutPiecesWithoutAStraightPipeShareOneStockPipe) {
  Blocks({{{u"甲切管", u"DIP-K φ150×1234", u"K", 150, u"2"},
           {u"乙切管", u"DIP-K φ150×2000", u"K", 150, u"3"},
           {u"甲切管", u"DIP-K φ150", u"K", 150, u"2"}}});
  AddCutStockPipes(b);
  // The piece whose size has no length gets a stock pipe of its own, with an
  // empty size.
  EXPECT_EQ(NameSize(),
            (RowsMaterialClosing{"甲切管|DIP-K φ150×1234|2|", "乙切管|DIP-K φ150×2000|3|",
                                 "甲切管|DIP-K φ150|2|", "直管|DIP-K φ150×5,000|1|1(切管用)",
                                 "直管||1|1(切管用)"}));
  EXPECT_EQ(m.MaterialBlockStart[2], 7);
  EXPECT_EQ(b.matRow, 5);
}

TEST_F(MaterialClosing, APieceOfASizeTheKindLacksGetsAnEmptyStockLength) {
  Blocks({{{u"甲切管", u"DIP-K φ175×1234", u"K", 175, u"2"}}});
  AddCutStockPipes(b);
  EXPECT_EQ(NameSize()[1], "直管|DIP-K φ175×|1|1(切管用)");
}

TEST_F(MaterialClosing, PolyethyleneFirstPiecesUnderEitherNamingTakeAOneSocketStock) {
  // Kind 18 is the EF polyethylene pipe of the bundled catalogue.
  for (const char16_t* name : {u"甲切管", u"受切管"}) {
    SCOPED_TRACE(ToUtf8(name));
    Blocks({{{name, u"HPPE φ50×1234", u"P", 50, u"2", 18},
             {name, u"HPPE φ50×800", u"P", 50, u"2", 18}}});
    AddCutStockPipes(b);
    const RowsMaterialClosing rows = NameSize();
    ASSERT_EQ(rows.size(), 3u) << ::testing::PrintToString(rows);
    EXPECT_EQ(rows[2].substr(0, rows[2].find("φ")), "片受直管|HPPE-EF ");
    EXPECT_NE(rows[2].find("|4|1(切管用)"), std::string::npos) << rows[2];
  }
}

TEST_F(MaterialClosing, TheSortOrdersByKindItemAndDiameter) {
  Blocks({{{u"a", u"", u"K", 100}, {u"b", u"", u"K", 200}, {u"c", u"", u"K", 150}}});
  SortMaterialBlock(b);
  EXPECT_EQ(NameSize(), (RowsMaterialClosing{"b||1|", "c||1|", "a||1|"}));
  state.settings.KOUKEIZYUN = 1;
  SortMaterialBlock(b);
  EXPECT_EQ(NameSize(), (RowsMaterialClosing{"a||1|", "c||1|", "b||1|"}));

  // A row with a kind never crosses a row without one (a heading).
  Blocks({{{u"five", u"", u"K", 100, u"1", 5},
           {u"two", u"", u"K", 100, u"1", 2},
           {u"heading", u"", u"0", 0, u"0", 0, 0},
           {u"one", u"", u"K", 100, u"1", 1}}});
  SortMaterialBlock(b);
  EXPECT_EQ(NameSize(), (RowsMaterialClosing{"two||1|", "five||1|", "heading||0|", "one||1|"}));
}

TEST_F(MaterialClosing, TheCleanUpDropsRowsOfHalfAPieceOrLessAndKeepsHeadings) {
  Blocks({{{u"half", u"", u"K", 100, u"1", 1, 2, 0.5},
           {u"more", u"", u"K", 100, u"1", 1, 2, 0.51},
           {u"heading", u"", u"0", 0, u"0", 0, 0, 0},
           {u"", u"", u"", 0, u"", 0, 0, 0}},
          {{u"next", u"", u"K", 100, u"1", 1, 2, 3}}});
  b.block = 1;
  DropEmptyRows(b);
  EXPECT_EQ(NameSize(), (RowsMaterialClosing{"more||1|", "heading||0|", "next||1|"}));
  EXPECT_EQ(m.MaterialBlockStart[2], 4);
  EXPECT_EQ(m.MaterialBlockStart[3], 6);
}

TEST_F(MaterialClosing, TheCadFilterDropsCutPiecesButFlangedOnes) {
  Blocks({{{u"k-first", u"", u"K", 150, u"2"},
           {u"gx-short", u"", u"GX", 150, u"4"},
           {u"f-piece", u"", u"F", 150, u"3"},
           {u"pipe", u"", u"K", 150, u"1"},
           {u"joint-change", u"", u"F", 150, u"33"}}});
  ApplyCadFilter(b);
  DropEmptyRows(b);
  EXPECT_EQ(NameSize(), (RowsMaterialClosing{"f-piece||3|", "pipe||1|"}));
}

TEST_F(MaterialClosing, ItemNumbersRunOnAcrossBlocksAndSkipZeroRows) {
  Blocks({{{u"a", u""}, {u"heading", u"", u"0", 0, u"0", 0, 0, 0}, {u"b", u""}, {u"c", u""}},
          {{u"d", u""}}});
  NumberMaterialItems(b);
  std::vector<int16_t> numbers;
  for (int32_t r = 1; r <= 7; ++r) numbers.push_back(m.ItemNo[r]);
  EXPECT_EQ(numbers, (std::vector<int16_t>{1, 0, 2, 3, 0, 4, 0}));
}

}  // namespace
}  // namespace sayanami::testing
