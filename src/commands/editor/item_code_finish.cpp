// The end of the 名称 commit: the out-of-standard warning, the clearing of
// an element that cannot stand, and the cell the editor goes to next.
#include <cmath>

#include "codes/code_classes.h"
#include "codes/code_matching.h"
#include "codes/kind_names.h"
#include "commands/editor/cell_commits.h"
#include "commands/editor/item_code_commit.h"
#include "commands/grid/grid_cell_writer.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/string_table.h"
#include "platform/runtime_numbers.h"
#include "platform/window_ports.h"

namespace sayanami {

using code_match::Contains;
using code_match::ContainsAny;
using code_match::EndsWith;
using code_match::IsOneOf;
using code_match::StartsWith;
using code_match::StartsWithAny;

namespace {

// Codes that have no catalogue lengths by nature: no warning for them.
bool HasNoLengthsByNature(const AppState& state, const ItemCodeCommit& s) {
  // Most tests read the stored code with its sign, so "-F" and "-U" need entries of their own and
  // "F" does not cover them. Only the material test reads the bare code. A prefix test can carve
  // out exceptions: "VC2M" starts with "VC" yet still draws the warning, unless the row's kind
  // exempts it.
  const RouteTable& t = state.route;
  const std::u16string& code = t.ItemCode[s.c.routeRow];
  const std::u16string& kind = s.c.kindAtEntry;
  return (StartsWithAny(s.bare, {u"B", u"P", u"F"}) && s.material == kMatWGP) ||
         IsOneOf(code, {u"2",   u"3",   u"4",   u"6",  u"7",  u"TU",   u"TUO", u"D",
                        u"DM",  u"DLM", u"F",   u"-F", u"NF", u"FM",   u"U",   u"-U",
                        u"NU",  u"UM",  u"H",   u"DR", u"S",  u"PS",   u"PSM", u"PC",
                        u"PCM", u"PV",  u"PVM", u"B",  u"BM", u"SLTU", u"T1M"}) ||
         (StartsWith(code, u"VC") && code != u"VC2M") ||
         (StartsWith(code, u"CV") && code.substr(0, 3) != u"CVK" && code != u"CV2KM") ||
         (StartsWith(code, u"CA") && code != u"CAKM") || StartsWithAny(code, {u"VA", u"VS"}) ||
         ContainsAny(code, {u"J", u"WT"}) ||
         (StartsWithAny(code, {u"FT", u"-FT"}) && EndsWith(code, u"M")) ||
         IsOneOf(kind, {kKindFR, kKindTO}) || (kind == kKindPE && code == u"C");
}

// The length rule of the next cell: elements whose length is typed next.
bool LengthComesNext(const AppState& state, const ItemCodeCommit& s) {
  const RouteTable& t = state.route;
  const int32_t n = s.c.routeRow;
  const std::u16string& code = s.bare;
  const std::u16string& kind = s.c.kindAtEntry;
  // The tests from here down to the Length2 check hold even when the row already has a second
  // length, so "1" with a Length2 of 500 still sends the editor to the length.
  if (IsOneOf(code, {u"1", u"2", u"3", u"4"})) return true;
  if (IsOneOf(code, {u"6", u"7"}) && IsOneOf(kind, {kKindGX, kKindNE, kKindS5})) return true;
  if (IsOneOf(code, {u"U", u"NU", u"NF", u"FJ", u"UM", u"FM"})) return true;
  if (code == u"F" && kind != kKindPE) return true;
  if (code == u"TU" && kind != kKindPN) return true;
  if (code == u"D" &&
      !IsOneOf(kind, {kKindR, kKindRG, kKindRP, kKindP, kKindP1, kKindP2, kKindP3, kKindP4}))
    return true;
  // From here on a second length already in the table means there is nothing left to type, and the
  // row falls through to the later rules of ChooseNextCell.
  if (t.Length2[n] != 0) return false;
  return TestCodeClass(state, n, 1) == 0 || ContainsAny(code, {u"DT", u"WT"}) ||
         StartsWithAny(code, {u"CA", u"VA"}) ||
         IsOneOf(code, {u"VSS", u"VC", u"VCL", u"CV1", u"DR", u"1R", u"1N", u"1F", u"4R", u"4N",
                        u"4F"}) ||
         (code == u"VS" && kind != kKindZ) ||
         (kind == kKindZ &&
          (code == u"H" || StartsWithAny(code, {u"KJ", u"SJ", u"S2J", u"NSJ", u"KFJ"})));
}

// The attachment rule: pieces whose restraint is typed next.
bool RestraintComesNext(const AppState& state, const ItemCodeCommit& s) {
  const RouteTable& t = state.route;
  const int32_t n = s.c.routeRow;
  const std::u16string& code = s.bare;
  const std::u16string& kind = s.c.kindAtEntry;
  // "T1" stands in both of the first two alternatives with different excluded kinds, so a kind is
  // shut out for it only when both lists name it. Kind Z passes by the first, kind P by the
  // second, and NS by neither. The last alternative is the counterpart of LengthComesNext: the
  // same class test leads to the length while Length2 is 0 and to the restraint once it is above
  // 0.
  return (StartsWithAny(code, {u"F", u"T1", u"T2"}) &&
          !IsOneOf(kind,
                   {kKindR, kKindRG, kKindRP, kKindP, kKindP1, kKindP2, kKindP3, kKindP4, kKindPE,
                    kKindNS, kKindGX, kKindNE, kKindS5, kKindS2, kKindPN, kKindTV})) ||
         ((IsOneOf(code, {u"A", u"H", u"HS", u"AA", u"AH", u"AHS", u"A1", u"A2", u"T1"}) ||
           StartsWithAny(code, {u"HF", u"AFT"})) &&
          !IsOneOf(kind, {kKindR, kKindRG, kKindRP, kKindNS, kKindGX, kKindNE, kKindS5, kKindS2,
                          kKindZ, kKindV, kKindHV})) ||
         (code == u"HV" && kind == kKindZ) ||
         (t.Length2[n] > 0 &&
          (TestCodeClass(state, n, 1) == 0 || ContainsAny(code, {u"BF", u"DT", u"HF"})));
}

// The text of a code the row's pipe kind does not list: the table's text
// with %1 the code and %2 the kind, put in one pass (a typed "%2" stays).
std::u16string CodeNotListedMessage(std::u16string_view code, std::u16string_view kind) {
  return FilledText(kTextCodeNotListed, {code, kind});
}

}  // namespace

void ShowOutOfStandardWarning(AppState& state) {
  MessageBoxRequest box;
  box.text = kOutOfStandardMessage;
  box.title = ErrorText(kTextProgramTitle);
  box.icon = MsgIcon::Exclamation;
  box.buttons = MsgButtons::Ok;
  state.platform.messageBoxes.Show(box);
}

// Builds the list of sizes from the catalogue entry the row points at. The table is only read
// here; taking the commit back is left to the caller.
void ShowCodeNotMadeWarning(AppState& state, const ItemCodeCommit& s) {
  const RouteTable& t = state.route;
  const MasterCatalog& catalog = state.catalog;
  const int32_t n = s.c.routeRow;
  const int32_t k = t.KindIndex[n];
  const int32_t j = t.ItemIndex[n];
  // The sizes whose second value is not the catalogue's -1 mark.
  std::u16string sizes;
  // An item index of 0 or past the kind's items leaves the list empty, and the box is still shown
  // with the code, kind and diameter.
  if (j > 0 && j <= catalog.ItemCount(k)) {
    for (int32_t m = 1; m <= catalog.SizeCount(k); ++m) {
      if (catalog.Value(k, j, m, 1) == -1) continue;
      if (!sizes.empty()) sizes += u" , ";
      // The size itself is read from item 1 of the kind, whichever item is being listed. With
      // sizes 75, 100 and 150 and the mark on 100, the text reads "75 , 150".
      sizes += NumberText(catalog.Value(k, 1, m, 0));
    }
  }
  MessageBoxRequest box;
  // The diameter can be negative in the table, where its sign selects between rules. The user is
  // shown the plain size, so -100 appears as 100.
  box.text = FilledText(kTextCodeNotMadeInSize,
                        {s.code, t.PipeKind[n], NumberText(std::fabs(t.Diameter[n])), sizes});
  box.title = ErrorText(kTextProgramTitle);
  box.icon = MsgIcon::Exclamation;
  box.buttons = MsgButtons::Ok;
  state.platform.messageBoxes.Show(box);
}

void ShowCodeNotListedWarning(AppState& state, std::u16string_view code, std::u16string_view kind) {
  MessageBoxRequest box;
  box.text = CodeNotListedMessage(code, kind);
  box.title = ErrorText(kTextProgramTitle);
  box.icon = MsgIcon::Exclamation;
  box.buttons = MsgButtons::Ok;
  state.platform.messageBoxes.Show(box);
}

// Empties what depends on the code and leaves the row's kind and diameter, so another code can be
// typed on the same row. Every field is cleared before its cell is written, because the writer is
// handed the row number and not the new value.
void ClearRowElement(AppState& state, ItemCodeCommit& s) {
  RouteTable& t = state.route;
  const CommitContext& c = s.c;
  const int32_t n = c.routeRow;
  const std::u16string arg = RowArgument(n);
  t.ItemCode[n].clear();
  state.platform.window.SetEditorText(u"");
  t.ItemName[n].clear();
  // " " stands for route row 0, which holds nothing: the cell shows blank.
  WriteGridCell(state, kCellItemName, c.gridRow, c.gridCol, u" ");
  t.Category[n] = 0;
  t.Length1[n] = 0;
  // The typed marks go together with the lengths, otherwise a length of 0 would still count as
  // entered by hand.
  t.Length1Entered[n] = 0;
  t.Length2[n] = 0;
  t.Length2Entered[n] = 0;
  WriteGridCell(state, kCellLength, c.gridRow, 6, arg);
  t.Restraint[n] = 0;
  WriteGridCell(state, kCellRestraint, c.gridRow, 7, arg);
  t.BendPoint[n].clear();
  WriteGridCell(state, kCellBendPoint, c.gridRow, 8, arg);
}

// Runs on the lengths as the earlier stages left them. A first warning only informs and keeps the
// row; a second one ends in a refusal or a cleared element.
int32_t WarnOutOfStandard(AppState& state, ItemCodeCommit& s) {
  const RouteTable& t = state.route;
  const int32_t n = s.c.routeRow;
  // A row without kind or diameter is not judged by its missing lengths, since there is nothing to
  // look them up with.
  const bool sized = !s.c.kindAtEntry.empty() && t.Diameter[n] != 0;
  const bool noLengths = t.Length1[n] == 0 && t.Length2[n] == 0;
  if (sized && !t.ItemCode[n].empty() && noLengths) {
    if (HasNoLengthsByNature(state, s)) return 0;
    ShowOutOfStandardWarning(state);
    return 1;
  }
  // A Length2 of -1 is not 0, so such a row never enters the branch above and is caught here,
  // whether or not it is sized.
  if (t.Length2[n] == -1 || (sized && t.ItemCode[n].empty() && noLengths)) {
    // A typed code not made in the row's size is refused with a word naming
    // it: the commit is taken back whole, with any row it inserted.
    if (t.Length2[n] == -1 && !s.code.empty()) {
      ShowCodeNotMadeWarning(state, s);
      // The row is not cleared on this path, because the refusal takes the whole commit back. An
      // empty code has nothing to refuse and goes to the clearing branch instead.
      s.c.refused = true;
    } else {
      ShowOutOfStandardWarning(state);
      ClearRowElement(state, s);
    }
    return 2;
  }
  return 0;
}

// The first rule that holds decides, so the order matters: special cases for a kind stand before
// the general length rule. The returned number names the rule even when a held modifier keeps the
// cell where it is.
int32_t ChooseNextCell(AppState& state, ItemCodeCommit& s) {
  const RouteTable& t = state.route;
  CommitContext& c = s.c;
  const int32_t n = c.routeRow;
  const std::u16string& code = s.bare;
  const std::u16string& kind = c.kindAtEntry;
  auto column = [&](int32_t col) {
    if (c.shift == 0) c.gridCol = col;
  };
  // A route row takes two grid lines, so the next row is two lines down, starting at column 1.
  auto moveOn = [&] {
    if (c.shift != 0) return;
    c.gridRow += 2;
    c.gridCol = 1;
  };

  // Must come before the length rule, which accepts "2", "3" and "4" for every kind and would send
  // these rows to column 6 instead of the next row.
  if ((IsOneOf(kind, {kKindR, kKindRG, kKindRP}) &&
       IsOneOf(code, {u"2", u"3", u"4", u"5", u"6", u"F"})) ||
      (kind == kKindF && IsOneOf(code, {u"3P", u"4P"}))) {
    moveOn();
    return 1;
  }
  if ((IsOneOf(kind, {kKindV, kKindHV, kKindTV}) && IsOneOf(code, {u"RS", u"S"})) ||
      (kind == kKindTV && code == u"SB")) {
    column(7);
    return 2;
  }
  // Also an exception to the length rule: on kind F the code "2" goes to the restraint, while "1"
  // goes on to the length.
  if (IsOneOf(kind, {kKindF, kKindSP, kKindNC, kKindSS}) && code == u"2") {
    column(7);
    return 3;
  }
  if (LengthComesNext(state, s)) {
    column(6);
    return 4;
  }
  if (IsOneOf(kind, {kKindFR, kKindTO})) {
    column(6);
    return 5;
  }
  if (kind == kKindF || (kind == kKindNC && !EndsWith(code, u"R")) ||
      IsOneOf(kind, {kKindSS, kKindSP, kKindT})) {
    column(7);
    return 6;
  }
  const bool bend = t.Category[n] == 3 || IsOneOf(code, {u"90", u"45", u"22", u"11"}) ||
                    (code == u"5" && kind != kKindPE) || Contains(t.ItemCode[n], u"SB");
  // A bend whose bend point is already filled is not stopped here and is tried against the
  // remaining rules. On the first route row n - 1 is the blank row 0, whose empty kind counts as
  // the start of a run.
  if (bend && t.BendPoint[n].empty() && kind != kKindT) {
    // A GX or NE bend right after a short pipe (or at the start of a run)
    // takes its restraint first.
    const bool restraintFirst = IsOneOf(kind, {kKindGX, kKindNE}) && s.d >= 0 &&
                                t.Diameter[n - 1] >= 0 &&
                                (IsOneOf(t.ItemCode[n - 1], {u"4", u"6", u"7"}) ||
                                 t.PipeKind[n - 1].empty() || t.PipeKind[n - 1] == kKindX);
    column(restraintFirst ? 7 : 8);
    return 7;
  }
  if (IsOneOf(kind, {kKindGX, kKindNE}) &&
      ((t.Category[n] == 1 && StartsWithAny(code, {u"US", u"SU"})) || t.Category[n] == 2 ||
       t.Category[n] == 4)) {
    // Unlike the bend rule, this one wants a diameter above 0 on the edited row. An empty code
    // above counts like "4", "6" or "7", so the first row of a run also gets its restraint asked.
    if (s.d > 0 && t.Diameter[n - 1] >= 0 && IsOneOf(t.ItemCode[n - 1], {u"4", u"6", u"7", u""}))
      column(7);
    else
      moveOn();
    return 8;
  }
  if (RestraintComesNext(state, s)) {
    column(7);
    return 9;
  }
  // A short pipe "T1" at the end of a run takes its restraint, whatever
  // modifier is held.
  const auto runEnd = [&](int32_t r) { return t.PipeKind[r].empty() || t.PipeKind[r] == kKindX; };
  // "T1" gets this far only on kinds that RestraintComesNext shuts out for it, such as NS or R.
  // The column is set directly because the helper would ignore it under a modifier.
  if (code == u"T1" && (runEnd(n - 1) || runEnd(n + 1)))
    c.gridCol = 7;
  else
    moveOn();
  return 10;
}

}  // namespace sayanami
