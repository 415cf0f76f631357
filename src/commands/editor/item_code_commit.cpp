// The 名称 column's commit: the choice between a text line, the label of an
// existing-pipe row and an item code; for a code, which of the row's values
// survive the change, the catalogue lookup (polyethylene rows retry their
// sibling kinds) and the acceptance test. The later stages live in
// item_code_rows.cpp and item_code_finish.cpp.
#include "commands/editor/item_code_commit.h"

#include <array>
#include <cmath>

#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/kind_names.h"
#include "codes/materials.h"
#include "codes/pipe_kinds.h"
#include "commands/editor/cell_commits.h"
#include "commands/grid/grid_cell_writer.h"
#include "compute/recalc_row.h"
#include "files/route_document_writer.h"
#include "model/app_state.h"
#include "model/string_table.h"
#include "platform/runtime_text.h"
#include "platform/window_ports.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;

namespace {

// The cell codes of grid columns 1 to 12.
constexpr std::array<std::pair<int32_t, int32_t>, 12> kRowCells{{
    {kCellStation, 1},
    {kCellPlusStation, 2},
    {kCellPipeKind, 3},
    {kCellDiameter, 4},
    {kCellItemName, 5},
    {kCellLength, 6},
    {kCellRestraint, 7},
    {kCellBendPoint, 8},
    {kCellCentreLen, 9},
    {kCellStationLen, 10},
    {kCellTotalLength, 11},
    {kCellShape, 12},
}};

// With Shift 0 the cursor goes to the 測点 cell of the next route row.
void MoveOn(CommitContext& c) {
  if (c.shift != 0) return;
  c.gridRow += 2;
  c.gridCol = 1;
}

// A free text line (a heading of a stretch) on a row without pipe kind.
ItemEntryRule CommitTextLine(AppState& state, CommitContext& c) {
  RouteTable& t = state.route;
  const int32_t n = c.routeRow;
  const bool allowed =
      n == 1 || (t.KindStatus[n - 1] == 1 && (t.KindStatus[n] == 1 || t.KindStatus[n] == 2));
  if (!allowed) {
    // A typed text is refused with a word: on the end row as in the other
    // columns, elsewhere saying where a text line may stand.
    if (!c.text.empty()) {
      if (InStr(state.platform.gridView.CellText(c.gridRow, 5), u"終") > 0)
        RefuseTypedText(state, c, kTextEndRowEntry, {c.text});
      else
        RefuseTypedText(state, c, kTextTextLinePlace, {c.text});
      return ItemEntryRule::TextLineRefused;
    }
    // An empty commit on a text line that stands where none may: the row
    // is no text line any more.
    t.KindStatus[n] = 1;
    return ItemEntryRule::TextLineDropped;
  }
  ClearRow(t, n);
  // Stored as the document gives it back, look-alikes already replaced.
  t.ItemName[n] = DocumentTextForm(c.text);
  const std::u16string arg = RowArgument(n);
  for (const auto& [code, col] : kRowCells)
    WriteGridCell(state, code, c.gridRow, col, code == kCellPipeKind ? u" " : arg);
  MoveOn(c);
  t.KindStatus[n] = t.ItemName[n].empty() ? 1 : 2;
  return ItemEntryRule::TextLine;
}

// The label of an existing-pipe row, stored as typed (in the form the
// document gives it back); input goes on in 長さ.
void CommitExistingPipeLabel(AppState& state, CommitContext& c) {
  RouteTable& t = state.route;
  const int32_t n = c.routeRow;
  t.ItemName[n] = DocumentTextForm(c.text);
  t.ItemIndex[n] = 2;
  t.Category[n] = 1;
  t.Length1[n] = 0;
  t.Length1Entered[n] = 0;
  t.Restraint[n] = 0;
  t.BendPoint[n].clear();
  const std::u16string arg = RowArgument(n);
  WriteGridCell(state, kCellItemName, c.gridRow, 5, arg);
  WriteGridCell(state, kCellShape, c.gridRow, 12, arg);
  c.gridCol = 6;
}

// One try of the lookup under the kind now in PipeKind(n): its kind, size
// and item derived afresh. A kind whose size list lacks the row's size does
// not list the code there, so it is not taken.
void TryKind(AppState& state, int32_t n, bool applyLengths) {
  RouteTable& t = state.route;
  t.KindIndex[n] = 0;
  Recalc(state, n, 1);
  t.SizeIndex[n] = 0;
  Recalc(state, n, 2);
  t.ItemIndex[n] = 0;
  Recalc(state, n, 3);
  if (t.SizeIndex[n] == 0) t.ItemIndex[n] = 0;
  if (applyLengths) ApplyMasterValuesToRow(state, n, 0);
}

}  // namespace

void ApplyItemCodeChange(RouteTable& t, int32_t n, std::u16string_view was, std::u16string_view now,
                         std::u16string_view kind) {
  if (ItemCodesRelated(was, now, t.PipeKind[n])) return;
  t.Length1[n] = 0;
  t.Length1Entered[n] = 0;
  t.Restraint[n] = 0;
  t.BendPoint[n].clear();
  // The second length stays where the old code's value still fits the new
  // one: a cut length, a short pipe becoming a cut pipe.
  const bool keepsSecond =
      IsOneOf(was, {u"2", u"3"}) ||
      (kind == kKindNC && ((was == u"4N" && now == u"4R") || (was == u"4R" && now == u"4N"))) ||
      (IsOneOf(kind, {kKindGX, kKindNE, kKindS5}) && IsOneOf(was, {u"4", u"6", u"7"})) ||
      (!IsOneOf(kind, {kKindR, kKindRG, kKindRP, kKindP}) && was == u"4" &&
       (now == u"3" || (now == u"2" && !IsOneOf(kind, {kKindF, kKindSP, kKindNC, kKindSS}))));
  if (keepsSecond) return;
  t.Length2[n] = 0;
  t.Length2Entered[n] = 0;
}

bool ItemCodesRelated(std::u16string_view was, std::u16string_view now, std::u16string_view kind) {
  // Equal codes and codes holding one another (an empty code, the sign
  // changes) keep everything.
  if (Contains(was, now) || Contains(now, was)) return true;
  return ((was == u"2" && now == u"3") || (was == u"3" && now == u"2")) &&
         !IsOneOf(kind, {kKindR, kKindRG, kKindF, kKindSP, kKindNC, kKindSS});
}

bool LookUpItemCode(AppState& state, ItemCodeCommit& s) {
  RouteTable& t = state.route;
  CommitContext& c = s.c;
  const int32_t n = c.routeRow;
  ApplyItemCodeChange(t, n, s.oldCode, s.code, c.kindAtEntry);
  t.ItemCode[n] = s.code;
  t.ItemIndex[n] = 0;

  // The lookup by the kind as stored now.
  const std::u16string kind = t.PipeKind[n];
  const bool cutPipe = IsOneOf(s.code, {u"2", u"3"});
  bool polyethylene = false;
  double remembered = 0;
  if (kind == kKindP) {
    polyethylene = true;
    remembered = cutPipe ? t.Length2[n] : 0;
    TryKind(state, n, true);
    for (std::u16string_view sibling : {u"P1", u"P2", u"P3"}) {
      if (t.ItemIndex[n] != 0) break;
      t.PipeKind[n] = sibling;
      TryKind(state, n, true);
    }
    if (t.ItemIndex[n] != 0) {
      WriteGridCell(state, kCellPipeKind, c.gridRow, 3, RowArgument(n));
    } else {
      t.PipeKind[n] = kKindP;
      TryKind(state, n, false);
    }
  } else if (IsOneOf(kind, {kKindP1, kKindP2, kKindP3, kKindP4}) &&
             std::fabs(t.Diameter[n]) < PolyDuctileDiameter) {
    polyethylene = true;
    remembered = cutPipe ? t.Length2[n] : 0;
    TryKind(state, n, false);
    if (t.ItemIndex[n] == 0) {
      t.PipeKind[n] = kKindP;
      TryKind(state, n, false);
      if (t.ItemIndex[n] == 0) {
        t.PipeKind[n] = kind;
        TryKind(state, n, false);
      }
    }
  } else {
    Recalc(state, n, 3);
  }
  // A cut pipe keeps its cut length through the lookup, as a computed value.
  if (polyethylene && cutPipe && remembered > 0) {
    t.Length2[n] = remembered;
    t.Length2Entered[n] = 0;
  }

  // Acceptance. A typed code the kind does not list (or not in this size)
  // is refused with a word and the row stays as it was, for the user to
  // correct the code; an empty code clears the row's element.
  const int32_t j = t.ItemIndex[n];
  if (j <= 0 || j > state.catalog.ItemCount(t.KindIndex[n]) || t.Length2[n] == -1) {
    s.trace.warning = 3;
    if (!s.code.empty()) {
      if (t.Length2[n] == -1)
        ShowCodeNotMadeWarning(state, s);
      else
        ShowCodeNotListedWarning(state, s.code, kind);
      c.refused = true;
      return false;
    }
    if (t.Length2[n] == -1) ShowOutOfStandardWarning(state);
    ClearRowElement(state, s);
    return false;
  }

  MakeTCollarK(state, n);
  s.d = t.Diameter[n];
  s.material = RowMaterial(state, n, 0);
  BuildRowDisplayName(state, c);
  const std::u16string arg = RowArgument(n);
  WriteGridCell(state, kCellPipeKind, c.gridRow, 3, arg);
  WriteGridCell(state, kCellItemName, c.gridRow, 5, arg);
  // Every accepted code returns to the catalogue's lengths, except a cut or
  // short pipe that already has its length.
  const std::u16string& category = c.categoryAtEntry;
  const bool keepsLength =
      (category == kCatFirstCut || category == kCatSecondCut || category == kCatShortPipe) &&
      t.Length2[n] > 0;
  if (!keepsLength) {
    t.Length1Entered[n] = 0;
    t.Length2Entered[n] = 0;
    ApplyMasterValuesToRow(state, n, 0);
  }
  WriteGridCell(state, kCellLength, c.gridRow, 6, arg);
  s.bare = RowItemCode(state, n);
  Recalc(state, n, 5);
  return true;
}

bool CommitItemCode(AppState& state, CommitContext& c, ItemCodeTrace& trace) {
  RouteTable& t = state.route;
  const int32_t n = c.routeRow;
  if ((!c.text.empty() && t.PipeKind[n].empty()) || t.KindStatus[n] == 2) {
    trace.entry = CommitTextLine(state, c);
    return true;
  }
  if (t.PipeKind[n] == kKindX) {
    CommitExistingPipeLabel(state, c);
    trace.entry = ItemEntryRule::ExistingPipeLabel;
    return true;
  }
  if (t.KindStatus[n] != 0) return true;

  const std::u16string code = UCase(Narrow(c.text));
  if (c.diameterAtEntry == 0) {
    t.ItemCode[n].clear();
    t.ItemName[n].clear();
    t.ItemIndex[n] = 0;
    WriteGridCell(state, kCellItemName, c.gridRow, 5, RowArgument(n));
    if (c.shift == 0) c.gridCol = 4;
    trace.entry = ItemEntryRule::NoDiameter;
    return true;
  }
  if (c.kindAtEntry.empty()) {
    trace.entry = ItemEntryRule::NoKind;
    return true;
  }
  trace.entry = ItemEntryRule::ItemCode;

  ItemCodeCommit s{c, trace, t.ItemCode[n], code, {}, 0, {}};
  if (!LookUpItemCode(state, s)) return true;
  trace.accepted = true;
  trace.restraintCase = ApplyAutomaticRestraint(state, s);
  trace.bendPointRule = RepairCategoryAndBendPoint(state, s);
  trace.transition = InsertTransitionRow(state, s);
  trace.linerRule = RepairLinerLengths(state, s);
  trace.warning = WarnOutOfStandard(state, s);
  if (c.refused) return true;
  trace.nextCellRule = ChooseNextCell(state, s);
  return true;
}

bool CommitItemCodeCell(AppState& state, CommitContext& c) {
  ItemCodeTrace trace;
  return CommitItemCode(state, c, trace);
}

}  // namespace sayanami
