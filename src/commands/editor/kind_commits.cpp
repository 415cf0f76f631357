// The kind and diameter columns 管種 and 口径, and the restraint column 離脱.
#include <cfloat>
#include <cmath>

#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/kind_names.h"
#include "codes/number_format.h"
#include "codes/number_ranges.h"
#include "codes/pipe_kinds.h"
#include "commands/editor/cell_commits.h"
#include "commands/grid/grid_cell_writer.h"
#include "compute/recalc_row.h"
#include "model/app_state.h"
#include "model/string_table.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/window_ports.h"
#include "reports/cell_text.h"

namespace sayanami {

namespace {

// The end row shows "終　了" in its 名称 cell.
bool ShowsEndRow(AppState& state, int32_t gridRow) {
  return InStr(state.platform.gridView.CellText(gridRow, 5), u"終") > 0;
}

// An empty 管種 below a row without kind: the row is cleared but for its
// name and code, and its computed cells are blanked.
void ClearKindlessRow(AppState& state, CommitContext& c) {
  RouteTable& t = state.route;
  const int32_t n = c.routeRow;
  const int32_t row = c.gridRow;
  const std::u16string arg = RowArgument(n);
  t.PipeKind[n].clear();
  WriteGridCell(state, kCellPipeKind, row, 3, u" ");
  t.KindStatus[n] = 1;
  t.StationNo[n] = 0;
  WriteGridCell(state, kCellStation, row, 1, arg);
  t.PlusStation[n] = 0;
  WriteGridCell(state, kCellPlusStation, row, 2, arg);
  t.Diameter[n] = 0;
  WriteGridCell(state, kCellDiameter, row, 4, arg);
  WriteGridCell(state, kCellItemName, row, 5, arg);
  t.Length1[n] = 0;
  t.Length2[n] = 0;
  WriteGridCell(state, kCellLength, row, 6, arg);
  t.Restraint[n] = 0;
  WriteGridCell(state, kCellRestraint, row, 7, arg);
  t.BendPoint[n].clear();
  WriteGridCell(state, kCellBendPoint, row, 8, arg);
  for (int32_t col : {9, 10, 11}) {
    WriteGridCell(state, kCellText, row, col, u" ");
    WriteGridCell(state, kCellText, row + 1, col, u" ");
  }
  WriteGridCell(state, kCellShape, row, 12, arg);
  if (c.shift == 0) c.gridCol = 5;
}

// A typed diameter in single precision: "φ" read as a blank, a blank after
// the sign dropped.
double TypedDiameter(std::u16string text) {
  if (const int32_t at = InStr(text, u"φ"); at > 0) text[at - 1] = u' ';
  text = TrimBlanks(text);
  if (!text.empty() && (text[0] == u'-' || text[0] == u'+'))
    text = text.substr(0, 1) + LTrim(text.substr(1));
  const double value = ReadStrictNumber(text);
  if (std::fabs(value) > FLT_MAX) RaiseError(kErrOverflow);
  return static_cast<double>(static_cast<float>(value));
}

// The diameters the row's kind is made in, from the catalogue: "75 , 100 , 150".
std::u16string KindSizes(const AppState& state, int32_t n) {
  const MasterCatalog& catalog = state.catalog;
  const int32_t k = state.route.KindIndex[n];
  std::u16string sizes;
  for (int32_t m = 1; m <= catalog.SizeCount(k); ++m) {
    if (m > 1) sizes += u" , ";
    sizes += NumberText(catalog.Value(k, 1, m, 0));
  }
  return sizes;
}

// A row whose diameter became 0: no size, and its item, name and class code
// as reading the route from its document derives them for a row without a
// size (an item that has no values there is no item any more).
void DropRowSize(AppState& state, CommitContext& c) {
  RouteTable& t = state.route;
  const int32_t n = c.routeRow;
  t.SizeIndex[n] = 0;
  if (!t.ItemCode[n].empty() && t.PipeKind[n] != kKindX) {
    t.ItemIndex[n] = 0;
    Recalc(state, n, 3);
  }
  Recalc(state, n, 9);
  WriteGridCell(state, kCellItemName, c.gridRow, 5, RowArgument(n));
  WriteGridCell(state, kCellShape, c.gridRow, 12, RowArgument(n));
}

// The kind a 管種 commit of `text` stores on route row n: the typed code in
// narrow upper case, or, for an empty text, the kind of the row above (P
// for P1 below the ductile sizes); empty when the row above has none.
std::u16string CommittedKind(const RouteTable& t, int32_t n, const std::u16string& text) {
  if (!text.empty()) return UCase(Narrow(text));
  if (t.PipeKind[n - 1] == kKindP1 && std::fabs(t.Diameter[n - 1]) < PolyDuctileDiameter)
    return std::u16string(kKindP);
  return t.PipeKind[n - 1];
}

}  // namespace

void MakeExistingPipeRow(AppState& state, int32_t n) {
  RouteTable& t = state.route;
  t.ItemName[n] = u"既設管 φ" + NumberText(t.Diameter[n]);
  t.ItemIndex[n] = 2;
  t.ItemCode[n].clear();
  t.Category[n] = 1;
  t.Length1[n] = 0;
  t.Length2[n] = 0;
  t.Restraint[n] = 0;
  t.BendPoint[n].clear();
}

void CommitPipeKindCell(AppState& state, CommitContext& c) {
  RouteTable& t = state.route;
  const int32_t n = c.routeRow;
  const int32_t row = c.gridRow;
  const std::u16string arg = RowArgument(n);
  // The kind the row has, committed again (the user moving through the
  // row): the row stays as it is, as it does for the same size in 口径.
  // Taking the kind afresh would return the lengths to the catalogue's (a
  // pipe count to 1) and empty the 曲点.
  if (t.KindStatus[n] == 0 && t.KindIndex[n] != 0 && !ShowsEndRow(state, row) &&
      CommittedKind(t, n, c.text) == t.PipeKind[n]) {
    WriteGridCell(state, kCellPipeKind, row, 3, arg);
    if (c.shift == 0) c.gridCol += 1;
    return;
  }
  if (!c.text.empty()) {
    t.KindStatus[n] = 0;
    t.PipeKind[n] = CommittedKind(t, n, c.text);
  } else if (!t.PipeKind[n - 1].empty()) {
    t.PipeKind[n] = CommittedKind(t, n, c.text);
  } else {
    ClearKindlessRow(state, c);
  }
  c.kindAtEntry = NormalizedPipeKind(state, n, 0);
  t.KindIndex[n] = 0;
  Recalc(state, n, 1);
  // A typed kind the row cannot take is refused with a word; the row keeps
  // its kind and everything else.
  if (!c.text.empty() && ShowsEndRow(state, row)) {
    RefuseTypedText(state, c, kTextEndRowEntry, {c.text});
    return;
  }
  if (!c.text.empty() && t.KindIndex[n] == 0) {
    RefuseTypedText(state, c, kTextKindNotListed, {t.PipeKind[n]});
    return;
  }
  if (t.KindIndex[n] == 0 || ShowsEndRow(state, row)) {
    t.PipeKind[n].clear();
    // The row without a kind as reading the route from its document derives
    // it: a code it keeps has no catalogue item (a name taken from the
    // catalogue goes with it), and the kind status follows the name left.
    t.KindIndex[n] = 0;
    if (!t.ItemCode[n].empty()) {
      t.ItemIndex[n] = 0;
      Recalc(state, n, 3);
      WriteGridCell(state, kCellItemName, row, 5, arg);
    }
    Recalc(state, n, 1);
    state.platform.window.SetEditorText(u"");
    WriteGridCell(state, kCellPipeKind, row, 3, u" ");
    return;
  }
  if (c.diameterAtEntry != 0) {
    t.SizeIndex[n] = 0;
    Recalc(state, n, 2);
    Recalc(state, n, 4);
    if (t.SizeIndex[n] == 0) t.Diameter[n] = 0;
  }
  bool coded = false;
  if (t.PipeKind[n] == kKindX) {
    MakeExistingPipeRow(state, n);
  } else if (!t.ItemCode[n].empty()) {
    coded = true;
    t.ItemIndex[n] = 0;
    Recalc(state, n, 3);
    Recalc(state, n, 9);
    if (t.ItemIndex[n] == 0) {
      t.ItemCode[n].clear();
      t.ItemName[n].clear();
      WriteGridCell(state, kCellItemName, row, 5, u" ");
    } else {
      if (MakeTCollarK(state, n)) c.kindAtEntry = NormalizedPipeKind(state, n, 0);
      BuildRowDisplayName(state, c);
    }
  }
  // The class code and then the junction checks from the row as it now
  // stands (also without a diameter or a code), as reading the route from
  // its document derives them.
  Recalc(state, n, 9);
  if (coded) Recalc(state, n, 5);
  WriteGridCell(state, kCellPipeKind, row, 3, arg);
  WriteGridCell(state, kCellDiameter, row, 4, arg);
  WriteGridCell(state, kCellItemName, row, 5, arg);
  ApplyMasterValuesToRow(state, n, 0);
  // An existing pipe takes no catalogue lengths: the pipe count of 1 the
  // catalogue gives a straight pipe would count as a millimetre no cell
  // shows.
  if (t.PipeKind[n] == kKindX) MakeExistingPipeRow(state, n);
  WriteGridCell(state, kCellLength, row, 6, arg);
  t.BendPoint[n].clear();
  WriteGridCell(state, kCellRestraint, row, 7, arg);
  WriteGridCell(state, kCellBendPoint, row, 8, arg);
  WriteGridCell(state, kCellShape, row, 12, arg);
  if (c.shift == 0) c.gridCol += 1;
}

void CommitDiameterCell(AppState& state, CommitContext& c) {
  RouteTable& t = state.route;
  const int32_t n = c.routeRow;
  const int32_t row = c.gridRow;
  const std::u16string arg = RowArgument(n);
  // A typed diameter the row cannot take is refused with a word; the row
  // keeps its diameter and everything else. A diameter copied from the row
  // above is refused as before.
  const bool typed = !c.text.empty() && t.KindStatus[n] != 2;
  if (typed && ShowsEndRow(state, row)) {
    RefuseTypedText(state, c, kTextEndRowEntry, {c.text});
    return;
  }
  if (typed && c.kindAtEntry.empty()) {
    RefuseTypedText(state, c, kTextColumnFirst, {c.text, kColumnPipeKind});
    return;
  }
  auto notMade = [&] {
    RefuseTypedText(state, c, kTextDiameterNotMade, {c.text, t.PipeKind[n], KindSizes(state, n)});
  };
  double l1 = 0, l2 = 0;
  if (!typed) {
    t.Diameter[n] = t.Diameter[n - 1];
  } else {
    double diameter = 0;
    try {
      diameter = TypedDiameter(c.text);
    } catch (const RuntimeError& e) {
      // No number: the column takes the kind's sizes. A number past single
      // precision is no size of the kind.
      if (e.number() == kErrOverflow)
        notMade();
      else
        RefuseTypedText(state, c, kTextNotANumber, {c.text, kColumnDiameter, KindSizes(state, n)});
      return;
    }
    // The diameter the row has, committed again (the user moving through
    // the row): the row stays as it is, as it does for the same kind in
    // 管種. Taking it afresh would drop the typed mark of a pipe count.
    // An existing pipe is still made one here: its kind's commit leaves
    // that to its 口径.
    if (diameter == t.Diameter[n] && t.KindStatus[n] == 0 && t.KindIndex[n] != 0 &&
        t.SizeIndex[n] != 0 && t.PipeKind[n] != kKindX) {
      WriteGridCell(state, kCellDiameter, row, 4, arg);
      if (c.shift == 0) c.gridCol += 1;
      return;
    }
    // The same size (at most the socket side changed) keeps the lengths.
    // A number past the fixed-point quantity is no size of any kind.
    if (std::fabs(diameter) > kLargestFixedPointValue) {
      notMade();
      return;
    }
    if (std::fabs(FixedPointToDouble(ParseCellNumber(c.text))) == std::fabs(t.Diameter[n])) {
      l1 = t.Length1[n];
      l2 = t.Length2[n];
    }
    t.Diameter[n] = diameter;
  }
  auto refuse = [&] {
    t.Diameter[n] = 0;
    state.platform.window.SetEditorText(u"");
    WriteGridCell(state, kCellDiameter, row, 4, u" ");
  };
  if (typed && t.Diameter[n] != 0) {
    t.SizeIndex[n] = 0;
    Recalc(state, n, 2);
  }
  if (typed && (t.Diameter[n] == 0 || t.SizeIndex[n] == 0)) {
    notMade();
    return;
  }
  if (c.kindAtEntry.empty() || t.Diameter[n] == 0 || ShowsEndRow(state, row)) {
    refuse();
    if (c.kindAtEntry.empty() && c.shift == 0) c.gridCol = 3;
    DropRowSize(state, c);
    return;
  }
  t.SizeIndex[n] = 0;
  Recalc(state, n, 2);
  if (t.SizeIndex[n] == 0) {
    refuse();
    DropRowSize(state, c);
    return;
  }
  // The item and its name at the new size (a hydrant's outlets, an item
  // without values there), as reading the route from its document derives
  // them.
  if (!t.ItemCode[n].empty() && t.PipeKind[n] != kKindX) Recalc(state, n, 3);
  Recalc(state, n, 4);
  WriteGridCell(state, kCellDiameter, row, 4, arg);
  ApplyMasterValuesToRow(state, n, 0);
  if (t.Length2[n] == 0) {
    t.Length2[n] = l2;
    t.Length2Entered[n] = 0;
    if (t.Length1[n] == 0 && l1 > 0 && t.Length1Entered[n] == 0) t.Length1[n] = l1;
  } else if (c.categoryAtEntry == kCatStraight) {
    t.Length1[n] = l1 != 0 ? l1 : 1;
    t.Length1Entered[n] = 0;
  } else if (t.Length1[n] == 0 && l1 > 0 && t.Length1Entered[n] == 0) {
    t.Length1[n] = l1;
  }
  WriteGridCell(state, kCellLength, row, 6, arg);
  Recalc(state, n, 9);
  Recalc(state, n, 5);
  WriteGridCell(state, kCellRestraint, row, 7, arg);
  if (t.PipeKind[n] == kKindX) {
    MakeExistingPipeRow(state, n);
    WriteGridCell(state, kCellItemName, row, 5, arg);
  }
  WriteGridCell(state, kCellItemName, row, 5, arg);
  WriteGridCell(state, kCellShape, row, 12, arg);
  if (c.shift == 0) c.gridCol += 1;
}

int16_t TypedRestraint(std::u16string_view typed) {
  const std::u16string text = UCase(Narrow(typed));
  if (text == u"G") return 5;
  if (text == u"-G") return 7;
  if (text == u"+G") return 8;
  return ToInt16(FixedPointToDouble(ParseCellNumber(text)));
}

void CommitRestraintCell(AppState& state, CommitContext& c) {
  RouteTable& t = state.route;
  const int32_t n = c.routeRow;
  // A typed text is a GF code, the mark the cell shows for a restraint
  // built into the fitting (read as before), or a number whose whole value
  // without sign is a restraint code.
  const std::u16string code = UCase(Narrow(c.text));
  const bool letters =
      code == u"G" || code == u"-G" || code == u"+G" || c.text == kBuiltInRestraint;
  if (!c.text.empty() && !letters) {
    const NumberColumn column{kColumnRestraint,
                              RangeText(0, kHighestRestraint, 0) + u" , G , -G , +G"};
    const std::optional<double> number = ReadColumnNumber(state, c, column, c.text);
    if (!number) return;
    if (RoundHalfEven(std::fabs(*number)) > kHighestRestraint) {
      RefuseOutOfRange(state, c, column);
      return;
    }
  }
  t.Restraint[n] = 0;
  t.Restraint[n] = TypedRestraint(c.text);
  Recalc(state, n, 5);
  WriteGridCell(state, kCellRestraint, c.gridRow, 7, RowArgument(n));
  WriteGridCell(state, kCellShape, c.gridRow, 12, RowArgument(n));
  if (c.shift == 0) {
    if (t.Category[n] == 3) {
      c.gridCol = 8;
    } else {
      c.gridRow += 2;
      c.gridCol = 1;
    }
  }
}

}  // namespace sayanami
