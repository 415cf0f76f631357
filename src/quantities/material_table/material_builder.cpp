// The build driver: reads the route rows once, counts a row on a listed item
// of its block or has the rules add it, opens a block at every break in list
// mode and closes each block; then merges, cleans, orders, filters, numbers
// and names the whole table.
#include "quantities/material_table/material_builder.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/code_classes.h"
#include "codes/code_matching.h"
#include "codes/cut_pipe_code.h"
#include "codes/kind_names.h"
#include "codes/number_format.h"
#include "codes/pipe_kinds.h"
#include "codes/text_transforms.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "quantities/linking/material_link.h"
#include "quantities/material_table/material_fitting_rows.h"
#include "quantities/material_table/material_naming.h"
#include "quantities/material_table/material_row_context.h"
#include "quantities/material_table/material_table.h"

namespace sayanami {

using namespace code_match;

namespace {

void ClearTable(MaterialTable& t) {
  for (int32_t r = kMaterialRows.lo; r <= kMaterialRows.hi; ++r) {
    ClearMaterialRow(t, r);
    t.ItemNo[r] = 0;
  }
  t.RouteRowBlock.Fill(0);
  // No block count or block start of an earlier build stays behind: steps
  // that read them before the table is finished see this build's only.
  t.MaterialBlockStart.Fill(0);
  t.MaterialBlockStart[1] = 1;
  t.MaterialBlockStart[2] = 3;
}

// Every build starts from the route as it is typed: the links and the work
// rows of an earlier build (or of the drawing) are not read again.
void ClearEarlierBuild(RouteTable& t) {
  for (int32_t r = 1; r <= kRouteRows.hi; ++r) t.MaterialRow[r] = 0;
  ClearRow(t, MaterialLinkRow);
  ClearRow(t, RouteScratchRow);
}

// The route's rows as the build found them, put back on every way out of
// it: some steps change a cell of a row for a while (a restraint, a name for
// a link search, the code of a cut piece on a flange or steel joint), and
// the route is the user's. The links the build makes (MaterialRow) and the
// work rows above the data are the build's own and stay.
class RouteRowsKept {
 public:
  explicit RouteRowsKept(RouteTable& t) : t_(t) {
    const int32_t last = std::min<int32_t>(t.RowCount + 1, MaterialLinkRow - 1);
    for (int32_t r = 1; r <= last; ++r) {
      rows_.push_back(ReadRouteRow(t, r));
      partCodes_.push_back(t.PartCode[r]);
    }
  }
  RouteRowsKept(const RouteRowsKept&) = delete;
  RouteRowsKept& operator=(const RouteRowsKept&) = delete;
  ~RouteRowsKept() {
    for (size_t i = 0; i < rows_.size(); ++i) {
      const int32_t r = static_cast<int32_t>(i) + 1;
      RouteRowValues& v = rows_[i];
      v.MaterialRow = t_.MaterialRow[r];
      if (!(ReadRouteRow(t_, r) == v)) WriteRouteRow(t_, r, v);
      t_.PartCode[r] = partCodes_[i];
    }
  }

 private:
  RouteTable& t_;
  std::vector<RouteRowValues> rows_;
  std::vector<int32_t> partCodes_;
};

bool BlockHoldsRow(const MaterialBuild& b) {
  for (int32_t r = b.BlockFirst(); r <= b.BlockLast(); ++r) {
    if (!b.table.Name[r].empty() || !b.table.PartText[r].empty()) return true;
  }
  return false;
}

void RunSchedule(MaterialBuild& b) {
  Settings& s = b.state.settings;
  if (s.ZAIRYOUITIRAN == 0 || s.ZAIRYOUITIRAN == 1) s.CutListMode = s.ZAIRYOUITIRAN;
  b.steps.RunCutSchedule(b);
  b.steps.WriteBackCutSchedule(b);
}

void CloseBlockAtBreak(MaterialBuild& b) {
  b.RowPending = 2;
  AddCutStockPipes(b);
  SortMaterialBlock(b);
  RunSchedule(b);
  SortMaterialBlock(b);
}

// Heading of a text row (list mode): every heading takes a row of its own
// and ends the block there, the last route row's too.
void WriteHeading(MaterialBuild& b) {
  MaterialTable& t = b.table;
  if (b.row != 1) ++b.matRow;
  const int32_t m = b.matRow;
  t.Name[m] = b.state.route.ItemName[b.row];
  t.JointCode[m] = u"0";
  t.PartText[m] = u"0";
  t.KindIndex[m] = 0;
  t.Diameter[m] = 0;
  t.SizeIndex[m] = 0;
  t.ItemIndex[m] = 0;
  t.Size[m].clear();
  t.Unit[m].clear();
  t.MaterialBlockStart[b.block + 1] = CheckedInt16(b.matRow + 2);
}

enum class Outcome { New, Count, Stay };

// Size(i) names the joint j.
bool NamesJoint(const std::u16string& size, const std::u16string& j) {
  return Contains(size, j) || (Contains(size, u"SⅡ") && j == kKindS2) ||
         (Contains(size, u"PⅠ") && j == kKindP1) || (Contains(size, u"PⅡ") && j == kKindP2);
}

Outcome JointNameTest(const MaterialBuild& b, const std::u16string& size, const std::u16string& j) {
  auto newWhen = [](bool named) { return named ? Outcome::New : Outcome::Stay; };
  if (Contains(size, b.RowKind)) return newWhen(NamesJoint(size, j));
  auto namedBy = [&](std::u16string_view a, std::u16string_view c) {
    return Contains(size, j) || Contains(size, a) || Contains(size, c);
  };
  if (Contains(size, u"SⅡ") && b.RowKind == kKindS2) return newWhen(namedBy(u"PⅠ", u"PⅡ"));
  if (Contains(size, u"PⅠ") && b.RowKind == kKindP1) return newWhen(namedBy(u"SⅡ", u"PⅡ"));
  if (Contains(size, u"PⅡ") && b.RowKind == kKindP2) return newWhen(namedBy(u"SⅡ", u"PⅠ"));
  return Outcome::Stay;
}

// The codes of the route row that every candidate of one scan compares with.
// The route does not change while candidates stay, so they are derived once.
struct RowCodes {
  std::u16string item;  // RowItemCode
  std::u16string cut;   // CutPipeCode
};

Outcome TestCandidate(MaterialBuild& b, int32_t i, const RowCodes& codes) {
  AppState& s = b.state;
  const MaterialTable& t = b.table;
  const RouteTable& r = s.route;
  const int32_t row = b.row;
  if (!(b.RowKind == kKindR || b.CutCode == u"31")) b.CutCode = codes.item;
  b.RowQuantity = t.Quantity[i];
  const bool gf = Contains(t.Size[i], u"GF)");
  const int32_t restraint = r.Restraint[row];
  if ((restraint >= 4 && !gf && !IsOneOf(t.PartText[i], {u"A", u"H"})) || (restraint <= 2 && gf))
    return Outcome::Stay;
  const std::u16string& cut = codes.cut;
  const double dia = r.Diameter[row];
  if (cut == u"31" && dia > 0) return JointNameTest(b, t.Size[i], b.ValveJointNext);
  if (cut == u"-31" && dia < 0) return JointNameTest(b, t.Size[i], b.ValveJointPrev);
  if (b.CutCode == u"31" && r.Length1[row] > 1) return Outcome::New;
  if (IsOneOf(b.RowCategoryText,
              {kCatFirstCut, kCatSecondCut, kCatShortPipe, kCatFrShortPipe, kCatToShortPipe})) {
    const int32_t times = InStr(t.Size[i], u"×");
    b.LengthText = FormatText(s, 5, times > 0 ? Mid(t.Size[i], times + 1) : t.Size[i]);
    if (r.Length2[row] != FixedPointToDouble(ParseCellNumber(b.LengthText))) return Outcome::Stay;
    b.RowQuantity += 1;
    b.RowPending = 0;
    if (IsOneOf(b.RowKind, {kKindNS, kKindS2, kKindS}) ||
        (b.RowKind == kKindGX && !IsOneOf(b.RowCode, {u"4", u"7"})))
      b.steps.AddSpigotRings(b);
    return Outcome::Count;
  }
  const double pipes = r.Length1[row];
  b.RowQuantity += 1;
  if (b.RowCategoryText == kCatStraight && pipes > 1) b.RowQuantity += pipes - 1;
  if (b.RowCode == u"1" && pipes > 1 && b.RowKind == kKindP) {
    AddPipeJoints(b, u"PS", u"ＥＦソケット", false);
  } else if (b.RowCode == u"1" && pipes > 1 && b.RowKind == kKindPE) {
    AddPipeJoints(b, u"D", u"カラー", false);
  }
  b.RowPending = 0;
  return Outcome::Count;
}

// The accessory, joint and flange steps of a row counted on a listed item.
void DispatchCounted(MaterialBuild& b) {
  const std::u16string& kind = b.RowKind;
  const std::u16string& code = b.RowCode;
  b.InDispatch = true;
  if (IsOneOf(kind, {kKindR, kKindRG}) && IsOneOf(code, {u"A", u"H"})) {
    b.steps.AddRLineAirValveRows(b);
  } else if (!IsOneOf(kind, {kKindR, kKindRG, kKindRP, kKindZ}) &&
             TestCodeClass(b.state, b.row, 1) == 0) {
    b.steps.AddHydrantAirValveRows(b);
    b.FlangeMode = 0;
  } else if (kind == kKindU && code == u"TU") {
    b.steps.AddCollarJointParts(b);
  } else if (b.RowCategoryText == kCatValve) {
    b.steps.AddGateValveBoxRows(b);
  }
  b.InDispatch = false;
  b.JointPass = 1;
  AddJointParts(b);
  const bool runEnds = b.NextKind.empty() || b.NextKind == kKindX;
  if (((b.RowKind == kKindNC && StartsWith(b.RowCode, u"K") && EndsWith(b.RowCode, u"R")) ||
       (b.RowKind == kKindRP && StartsWith(b.RowCode, u"K"))) &&
      runEnds) {
    b.variant = 1;
    b.JointPass = 0;
    AddJointParts(b);
  }
  if (b.RowKind == kKindT) b.variant = 0;
  if (b.RowPending == 0 || b.FlangeMode > 0) b.steps.AddRowFlangeMaterial(b);
}

void ScanBlock(MaterialBuild& b) {
  MaterialTable& t = b.table;
  const int32_t first = b.BlockFirst();
  const int32_t last = b.BlockLast();
  std::optional<RowCodes> codes;
  for (b.ScanRow = first; b.ScanRow <= last; ++b.ScanRow) {
    const int32_t i = b.ScanRow;
    if (!(t.JointCode[i] == b.RawKind && t.Diameter[i] == b.DiaValue &&
          t.PartText[i] == b.CutCode)) {
      b.JointPass = 0;
      continue;
    }
    // Nothing has changed the route since LoadRow until a candidate is
    // counted: its CutPipeCode still holds.
    if (!codes) codes = RowCodes{RowItemCode(b.state, b.row), b.LoadedCutPipeCode};
    const Outcome outcome = TestCandidate(b, i, *codes);
    if (outcome == Outcome::New) return;
    if (outcome == Outcome::Count) {
      t.Quantity[i] = b.RowQuantity;
      DispatchCounted(b);
      // The counted row's steps may have changed the route: derived afresh.
      b.CutCode = WithoutLeadingMinus(CutPipeCode(b.state, b.row));
      b.JointPass = 0;
      return;
    }
    // A row that stays beside a candidate changes nothing there.
    b.CutCode = WithoutLeadingMinus(codes->cut);
    b.JointPass = 0;
  }
}

void ReadRouteRows(MaterialBuild& b) {
  AppState& s = b.state;
  MaterialTable& t = b.table;
  const RouteTable& r = s.route;
  const bool list = s.settings.ZAIRYOUITIRAN == 0;
  const int32_t rowCount = r.RowCount;
  for (int32_t row = 1; row <= rowCount; ++row) {
    b.row = row;
    b.LoadRow();
    t.RouteRowBlock[row] = CheckedInt16(b.block);
    const bool last = row == rowCount;
    if (r.KindStatus[row] == 2 && list) {
      WriteHeading(b);
      continue;
    }
    if (b.RowKind == kKindX) continue;
    const bool blank = b.RowKind.empty() && r.Diameter[row] == 0;
    if (!last && blank) {
      // A break: the block closes, and the next one opens once this one
      // holds something.
      if (list && BlockHoldsRow(b)) {
        CloseBlockAtBreak(b);
        ++b.block;
        b.matRow += 2;
        t.MaterialBlockStart[b.block] = CheckedInt16(b.matRow);
        t.MaterialBlockStart[b.block + 1] = CheckedInt16(b.matRow + 2);
      }
      continue;
    }
    // A row without a diameter adds nothing, nor does a blank last row.
    if ((!last && r.Diameter[row] == 0) || blank) continue;
    ScanBlock(b);
    if (b.RowPending != 0) {
      b.JointPass = 0;
      AddFittingRows(b);
      AddJointParts(b);
      b.steps.AddRowFlangeMaterial(b);
    }
    t.MaterialBlockStart[b.block + 1] = CheckedInt16(b.matRow + 2);
  }
  b.row = rowCount + 1;
}

void FinishTable(MaterialBuild& b) {
  AppState& s = b.state;
  MaterialTable& t = b.table;
  const Settings& set = s.settings;
  if (b.block > 1 && !BlockHoldsRow(b)) {
    // Only blank rows followed the last break: that block was closed there.
    --b.block;
    b.matRow -= 2;
    b.RowPending = 2;
    t.MaterialBlockStart[0] = CheckedInt16(b.block);
  } else {
    AddCutStockPipes(b);
    SortMaterialBlock(b);
    b.RowPending = 2;
    t.MaterialBlockStart[0] = CheckedInt16(b.block);
    RunSchedule(b);
  }
  const int32_t blocks = t.MaterialBlockStart[0];
  for (b.block = 1; b.block <= blocks; ++b.block) {
    MergeBlock(b);
    DropEmptyRows(b);
    SortMaterialBlock(b);
  }
  --b.block;
  if (s.flags.MaterialsForCad == 1 && set.CUTPIPE == 0 && set.HATAZAIRYOU == 0 && set.SAKUZU != 3) {
    ApplyCadFilter(b);
    for (b.block = 1; b.block <= blocks; ++b.block) {
      DropEmptyRows(b);
      SortMaterialBlock(b);
    }
    --b.block;
  }
  b.row = s.route.RowCount + 1;
  b.block = blocks + 1;
  if (set.JWCNO == 1 || set.NAMEFORM == 2 || set.SAKUZU == 3 || set.HATAZAIRYOU >= 1) {
    LinkRouteRows(s);
    NumberMaterialItems(b);
    const int32_t lastRow = t.MaterialBlockStart[blocks + 1] - 2;
    b.row = lastRow + 1;
    b.block = lastRow;
  }
  // The links, the numbers and the cut-pipe schedule are settled on the
  // builder's own texts; the naming forms come last.
  if (set.NAMEFORM == 2 || set.SAKUZU == 3)
    AssociationNaming(s);
  else if (set.NAMEFORM == 1)
    BracketedSizeForm(s);
}

}  // namespace

void BuildMaterialTable(AppState& state, MaterialBuildSteps& steps) {
  const RouteRowsKept kept(state.route);
  MaterialBuild b(state, steps);
  ClearTable(b.table);
  ClearEarlierBuild(state.route);
  ReadRouteRows(b);
  FinishTable(b);
}

void BuildMaterialTable(AppState& state) {
  MaterialBuildSteps steps;
  BuildMaterialTable(state, steps);
}

}  // namespace sayanami
