// The steps that finish a block and the whole table: stock pipes for cut
// pieces, ordering, merging, clean-up, the CAD filter and item numbers.
#include <algorithm>
#include <string>

#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/kind_names.h"
#include "codes/text_transforms.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "quantities/material_table/material_build.h"
#include "quantities/material_table/material_table.h"

namespace sayanami {

using namespace code_match;

namespace {

bool IsCutPiece(const std::u16string& name) {
  return ContainsAny(name, {u"甲切管", u"受切管", u"乙切管", u"挿切管"});
}

bool FirstTypePiece(const std::u16string& name) { return IsOneOf(name, {u"甲切管", u"受切管"}); }

// Whether row r supplies the stock for cut piece i.
bool Covers(const MaterialTable& t, int32_t r, int32_t i) {
  // The stock's size up to and including its "×" (all of it without one).
  const std::u16string_view stock = t.Size[r];
  const size_t times = stock.find(u'×');
  const std::u16string_view prefix =
      times != std::u16string_view::npos ? stock.substr(0, times + 1) : stock;
  const bool polyethylene = t.JointCode[i] == kKindP;
  if (Contains(t.Name[r], kCatStraight) && Contains(t.Size[i], prefix)) {
    if (polyethylene && FirstTypePiece(t.Name[i])) return t.Name[r] == u"片受直管";
    if (polyethylene && IsOneOf(t.Name[i], {u"乙切管", u"挿切管"}))
      return IsOneOf(t.Name[r], {u"片受直管", kCatStraight});
    return true;
  }
  return polyethylene && t.JointCode[r] == t.JointCode[i] && t.Name[r] == u"片受直管" &&
         ContainsAny(t.Name[i], {u"甲切管", u"受切管"}) && t.Diameter[r] == t.Diameter[i];
}

// The standard pipe length of the piece's kind at the stock's diameter as a
// length text; empty when the kind has no such size.
std::u16string StockLength(const AppState& s, int32_t kind, double diameter) {
  const int32_t sizes = static_cast<int32_t>(s.catalog.Value(kind, 1, 0, 0));
  for (int32_t size = 1; size <= sizes; ++size) {
    if (s.catalog.Value(kind, 1, size, 0) == diameter)
      return FormatText(s, 1, u" " + NumberText(s.catalog.Value(kind, 2, size, 1)));
  }
  return u"";
}

bool OutOfOrder(const MaterialTable& t, int32_t r, int16_t order) {
  const int32_t s = r + 1;
  if (t.KindIndex[r] > t.KindIndex[s] && t.KindIndex[s] != 0) return true;
  if (t.KindIndex[r] != t.KindIndex[s]) return false;
  if (t.ItemIndex[r] != t.ItemIndex[s]) return t.ItemIndex[r] > t.ItemIndex[s];
  if (order == 0) return t.Diameter[r] < t.Diameter[s];
  if (order == 1) return t.Diameter[r] > t.Diameter[s];
  return false;
}

}  // namespace

void AddCutStockPipes(MaterialBuild& b) {
  MaterialTable& t = b.table;
  const int32_t first = b.BlockFirst();
  const int32_t last = b.BlockLast();
  for (int32_t i = first; i <= last; ++i) {
    // A heading row (a text row of the route) is no piece, whatever its text.
    if (!IsCutPiece(t.Name[i]) || t.JointCode[i] == u"0") continue;
    bool covered = false;
    for (int32_t r = first; r <= b.BlockLast() && !covered; ++r) covered = Covers(t, r, i);
    if (covered) continue;
    b.ScanRow = i;
    AppendCutStockPipe(b);
    const int32_t m = b.matRow;
    b.LengthText = StockLength(b.state, t.KindIndex[i], t.Diameter[m]);
    const std::u16string& piece = t.Size[i];
    const int32_t times = InStr(piece, u"×");
    const int32_t phi = Len(piece) > 1 ? InStr(2, piece, u"φ") : 0;
    if (t.Name[m] == u"片受直管" && phi > 0 && times > 0) {
      const std::u16string marked = Left(piece, phi - 2) + u"-EF" + Mid(piece, phi - 1);
      t.Size[m] = Left(marked, InStr(marked, u"×")) + b.LengthText;
    } else if (times > 0) {
      t.Size[m] = Left(piece, times) + b.LengthText;
    } else {
      t.Size[m].clear();
    }
  }
}

void AppendCutStockPipe(MaterialBuild& b) {
  MaterialTable& t = b.table;
  const int32_t i = b.ScanRow;
  t.MaterialBlockStart[b.block + 1] = CheckedInt16(t.MaterialBlockStart[b.block + 1] + 1);
  const int32_t m = t.MaterialBlockStart[b.block + 1] - 2;
  b.matRow = m;
  t.KindIndex[m] = t.KindIndex[i];
  t.JointCode[m] = t.JointCode[i];
  t.Diameter[m] = t.Diameter[i];
  t.SizeIndex[m] = t.SizeIndex[i];
  t.PartText[m] = IsOneOf(t.PartText[i], {u"32", u"33"}) ? u"31" : u"1";
  t.ItemIndex[m] = 2;
  t.Name[m] = kCatStraight;
  // A first-type polyethylene piece, under either naming, is cut from a
  // one-socket pipe.
  if (t.JointCode[i] == kKindP && FirstTypePiece(t.Name[i])) {
    t.ItemIndex[m] = 3;
    t.Name[m] = u"片受直管";
    t.PartText[m] = u"4";
  }
  t.Quantity[m] = 1;
  AddMaterialRow(b, MaterialRowKind::UnitFromQuantityTable, b.row, b.matRow, b.block, b.variant);
  t.Remark[m] = NumberText(t.Quantity[m]) + u"(切管用)";
}

void SortMaterialBlock(MaterialBuild& b) {
  MaterialTable& t = b.table;
  const int16_t order = b.state.settings.KOUKEIZYUN;
  const int32_t first = b.BlockFirst();
  const int32_t last = b.BlockLast();
  // Each pass looks at the pairs from the first up to i and starts again
  // from the first after every exchange. A pair is looked at again only
  // after one of its rows moved: the pairs before i are in order when a pass
  // begins, and an exchange at r leaves those before r - 1 as they were. So a
  // pass begins at i and goes on at r - 1 after an exchange: the same
  // exchanges in the same order, without the repeated looks.
  for (int32_t i = first; i < last; ++i) {
    for (int32_t r = i;;) {
      if (OutOfOrder(t, r, order)) {
        SwapMaterialRows(t, r);
        r = std::max(first, r - 1);
        continue;
      }
      if (r >= i) break;
      ++r;
    }
  }
}

void MergeBlock(MaterialBuild& b) { MergeDuplicateMaterialRows(b.table, b.block); }

void DropEmptyRows(MaterialBuild& b) {
  MaterialTable& t = b.table;
  const int32_t blocks = t.MaterialBlockStart[0];
  for (int32_t i = b.BlockFirst(); i <= b.BlockLast();) {
    const bool empty =
        t.Quantity[i] <= 0.5 && (t.Diameter[i] > 0 || (t.Diameter[i] == 0 && t.Name[i].empty()));
    if (!empty) {
      ++i;
      continue;
    }
    ClearMaterialRow(t, i);
    // The cleared row moves past the table's last row (its spacer, when the
    // table has room for one).
    const int32_t end = std::min<int32_t>(t.MaterialBlockStart[blocks + 1] - 1, kMaterialRows.hi);
    for (int32_t r = i; r < end; ++r) SwapMaterialRows(t, r);
    for (int32_t g = b.block + 1; g <= blocks + 1; ++g) --t.MaterialBlockStart[g];
  }
}

void ApplyCadFilter(MaterialBuild& b) {
  MaterialTable& t = b.table;
  const int32_t blocks = t.MaterialBlockStart[0];
  for (int32_t g = 1; g <= blocks; ++g) {
    for (int32_t r = t.MaterialBlockStart[g]; r <= t.MaterialBlockStart[g + 1] - 2; ++r) {
      const std::u16string& joint = t.JointCode[r];
      const std::u16string& part = t.PartText[r];
      if ((!IsOneOf(joint, {kKindF, kKindR, kKindRG, kKindRP, kKindSS, kKindNC, kKindSP}) &&
           IsOneOf(part, {u"2", u"3", u"32"})) ||
          part == u"33" ||
          (IsOneOf(part, {u"3", u"4", u"6", u"7"}) && IsOneOf(joint, {kKindGX, kKindNE})))
        t.Quantity[r] = 0;
    }
  }
}

void NumberMaterialItems(MaterialBuild& b) {
  MaterialTable& t = b.table;
  const int32_t last = t.MaterialBlockStart[t.MaterialBlockStart[0] + 1] - 2;
  int32_t k = 0;
  for (int32_t r = 1; r <= last; ++r) {
    if (t.Quantity[r] != 0) {
      ++k;
      t.ItemNo[r] = CheckedInt16(k);
    } else {
      t.ItemNo[r] = 0;
    }
  }
}

}  // namespace sayanami
