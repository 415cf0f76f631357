// The 名称 commit beside its neighbours: the restraint of a pipe next to a
// fitting, the row's category and bend point, the automatic transition row
// (a liner on the restrained joints, a socket on polyethylene) and the
// lengths of the piece a liner stands against.
#include <cmath>

#include "codes/code_matching.h"
#include "codes/kind_names.h"
#include "codes/pipe_kinds.h"
#include "commands/editor/cell_commits.h"
#include "commands/editor/item_code_commit.h"
#include "commands/grid/grid_cell_writer.h"
#include "compute/insert_fitting_row.h"
#include "files/route_document_reader.h"
#include "model/app_state.h"
#include "platform/window_ports.h"

namespace sayanami {

using code_match::Codes;
using code_match::Contains;
using code_match::ContainsAny;
using code_match::EndsWith;
using code_match::IsAmong;
using code_match::IsOneOf;
using code_match::StartsWith;
using code_match::StartsWithAny;

namespace {

// --- Automatic restraint ------------------------------------------------------

bool IsRestrainablePipe(std::u16string_view kind, std::u16string_view code) {
  // The code must match exactly. For the edited row the callers pass the bare code, for a
  // neighbour the stored one, so a neighbour's code with a sign does not count.
  return IsOneOf(kind, {kKindA, kKindK, kKindV, kKindHV}) && IsOneOf(code, {u"1", u"2"});
}

// A fitting beside which a pipe's joint is restrained; `category` is the
// row's category as stored (for the edited row still the one before this
// commit).
bool IsRestrainingFitting(const RouteTable& t, int32_t r) {
  // The code tests at the end catch fittings whatever category is stored, which matters on the
  // edited row, where the category is only worked out again in a later stage.
  const std::u16string& code = t.ItemCode[r];
  const int16_t cat = t.Category[r];
  return cat == 2 || cat == 3 || (cat == 4 && code != u"S") ||
         StartsWithAny(code, {u"US", u"SU"}) || code == u"T2";
}

// --- Transition rows ----------------------------------------------------------

constexpr Codes kRestrainedKinds = {kKindS2, kKindNS, kKindGX, kKindNE, kKindS5};
bool IsRestrainedKind(std::u16string_view kind) { return IsOneOf(kind, kRestrainedKinds); }

// The pipe test: "1" or "2", or "4" when the kind condition holds.
bool PassesPipeTest(std::u16string_view code, bool shortPipeCounts) {
  // Which kinds let "4" count differs by rule: GX and NE in rule 1 of RestrainedJoints, GX alone
  // in the other three.
  return IsOneOf(code, {u"1", u"2"}) || (code == u"4" && shortPipeCounts);
}

// The fitting test with the categories `cats`; `code` is the row's code as
// the rules read it.
bool PassesFittingTest(const RouteTable& t, int32_t r, std::u16string_view code,
                       std::initializer_list<int32_t> cats) {
  // One match is enough, so a code ending in "FS" passes with a category outside the given list.
  // The valve codes at the end count on kind Z only.
  return IsAmong(t.Category[r], cats) || code == u"T2" || StartsWithAny(code, {u"US", u"SU"}) ||
         Contains(code, u"SB") || EndsWith(code, u"FS") ||
         (t.PipeKind[r] == kKindZ && IsOneOf(code, {u"VG", u"VN", u"VS", u"VS5"}));
}

// The form fixes the row that is opened and the side passed to InsertFittingRow: BeforeN is row n
// with side 1, AfterN is row n + 1 with side -1, BeforeNFromAbove is row n with side -1.
enum class Form { BeforeN, AfterN, BeforeNFromAbove };

// Opens the transition row in the given form and follows the edited row.
// Below the cap RowCount rises with the row, whatever waits past the data.
// At the cap the row goes in only when the last data row (502) is blank, as
// on a new document still being typed; otherwise nothing moves and the cap
// box is shown, so no row is lost.
bool OpenTransitionRow(AppState& state, ItemCodeCommit& s, Form form, bool follow) {
  RouteTable& t = state.route;
  CommitContext& c = s.c;
  const int32_t n = c.routeRow;
  const int32_t row = form == Form::AfterN ? n + 1 : n;
  const int32_t side = form == Form::BeforeN ? 1 : -1;
  // Kept because the count is raised before the insertion is tried; a failed insertion must put it
  // back, or the table would claim a row it does not have.
  const int16_t before = t.RowCount;
  bool opened = false;
  if (before < MaxRowsWithAutomaticRows) {
    t.RowCount = static_cast<int16_t>(before + 1);
    opened = InsertFittingRow(state, row, side, RowRoom::CheckedByCaller);
  } else if (before == MaxRowsWithAutomaticRows) {
    // The count stays as it is here, as the new row takes the place of the blank last one. Above
    // the cap neither branch runs and the row is reported as not opened.
    opened = InsertFittingRow(state, row, side, RowRoom::KeepLastRow);
  }
  if (!opened) {
    t.RowCount = before;
    ShowRowCapMessage(state);
    return false;
  }
  c.changesSeveralRows = true;
  // The insertion redraws the view; the rest of the commit writes with the
  // grid hidden again, as the frame keeps it.
  state.platform.gridView.SetGridVisible(false);
  if (form != Form::AfterN && follow) {
    c.routeRow = n + 1;
    if (c.shift == 0) c.gridRow += 2;
  }
  return true;
}

// The rule must be a string literal, because the outcome keeps only a view of it. When no row
// could be opened the alternative is kept and the rule becomes "cap".
TransitionOutcome Insert(AppState& state, ItemCodeCommit& s, TransitionAlt alt,
                         std::u16string_view rule, Form form, bool follow = true) {
  TransitionOutcome out{alt, rule, OpenTransitionRow(state, s, form, follow)};
  if (!out.inserted) out.rule = u"cap";
  return out;
}

// Alternative 1: liners on the restrained joints.
TransitionOutcome RestrainedJoints(AppState& state, ItemCodeCommit& s) {
  // First come the exclusions E1 to E8, which end the search without a row, then the four joints.
  // At most one liner is inserted per commit, even if both sides of the row would qualify.
  const RouteTable& t = state.route;
  const int32_t n = s.c.routeRow;
  const double d = s.d;
  const std::u16string& code = s.bare;
  const std::u16string& kind = s.c.kindAtEntry;
  const TransitionAlt alt = TransitionAlt::Restrained;
  const bool pipeCode = IsOneOf(code, {u"1", u"2"});
  const bool a1 = IsOneOf(code, {u"A1", u"-A1"});
  const Codes airValveBends = {u"A1", u"-A1", u"W45", u"-W45", u"W22", u"-W22"};
  // With emptyCounts set, a blank kind is not taken for a foreign one. Only E1 sets it, so a blank
  // row below does not stop the search, while a pipe "1" with positive diameter on the first row
  // ends at E2 because the row above it has no kind.
  auto otherKind = [&](int32_t r, bool emptyCounts) {
    const std::u16string& k = t.PipeKind[r];
    return !IsRestrainedKind(k) && k != kKindZ && !(emptyCounts && k.empty());
  };
  // Relies on RepairCategoryAndBendPoint having run, since that stage works out the category for
  // the new code.
  const bool categoryNotOne = t.Category[n] != 1;
  if (otherKind(n + 1, true) && d > 0 && categoryNotOne) return {alt, u"E1", false};
  if (otherKind(n - 1, false) && d > 0 && pipeCode) return {alt, u"E2", false};
  if (otherKind(n - 1, false) && d < 0 && categoryNotOne) return {alt, u"E3", false};
  if (otherKind(n + 1, false) && d < 0 && pipeCode) return {alt, u"E4", false};
  // A pipe gets no liner against one of these codes when both diameters have the same sign: the
  // row above is tested for positive ones, the row below for negative ones.
  if (d > 0 && pipeCode && IsOneOf(t.ItemCode[n - 1], airValveBends) && t.Diameter[n - 1] > 0)
    return {alt, u"E5", false};
  if (d < 0 && pipeCode && IsOneOf(t.ItemCode[n + 1], airValveBends) && t.Diameter[n + 1] > 0)
    return {alt, u"E6", false};
  if (d < 0 && a1 && IsOneOf(t.ItemCode[n - 1], {u"1", u"2"}) && t.Diameter[n - 1] < 0)
    return {alt, u"E7", false};
  if (d > 0 && a1 && IsOneOf(t.ItemCode[n + 1], {u"1", u"2"}) && t.Diameter[n + 1] < 0)
    return {alt, u"E8", false};

  const int16_t cc = t.ClassCode[n];
  const int16_t ccUp = t.ClassCode[n - 1];
  const int16_t ccDown = t.ClassCode[n + 1];
  // Rules 1 and 2 describe the same joint, a fitting with the pipe below it and a positive pipe
  // diameter. Rule 1 fires when the pipe is committed and opens above it; rule 2 fires when the
  // fitting is committed and opens below it. Either way the liner lands between the two.
  if (d > 0 && cc == 1 && PassesPipeTest(code, IsOneOf(kind, {kKindGX, kKindNE})) &&
      t.Diameter[n - 1] > 0 && IsAmong(ccUp, {0, 1, 6}) &&
      PassesFittingTest(t, n - 1, t.ItemCode[n - 1], {2, 3, 5}))
    return Insert(state, s, alt, u"1", Form::BeforeN);
  // A fitting of class 0 can satisfy both this rule and rule 4; this one is tested first, so the
  // liner goes below.
  if (d > 0 && IsAmong(cc, {0, 1, 6}) && PassesFittingTest(t, n, code, {2, 3}) &&
      PassesPipeTest(t.ItemCode[n + 1], t.PipeKind[n + 1] == kKindGX) && t.Diameter[n + 1] > 0 &&
      ccDown == 1)
    return Insert(state, s, alt, u"2", Form::AfterN);
  // Rules 3 and 4 are the joint the other way round, with the pipe above the fitting and a
  // negative pipe diameter. A class of 0 on the row below is accepted whatever the sign of its
  // diameter.
  if (d < 0 && cc == 2 && PassesPipeTest(code, kind == kKindGX) &&
      ((t.Diameter[n + 1] < 0 && IsAmong(ccDown, {2, 7})) || ccDown == 0) &&
      PassesFittingTest(t, n + 1, t.ItemCode[n + 1], {2, 3, 5}))
    return Insert(state, s, alt, u"3", Form::AfterN);
  // Case 4 follows the edited row only with Shift 0; with a modifier held
  // the later stages work on the row now holding the liner.
  if (IsAmong(cc, {0, 2, 7}) && PassesFittingTest(t, n, code, {2, 3, 5}) && t.Diameter[n - 1] < 0 &&
      ccUp == 2 && PassesPipeTest(t.ItemCode[n - 1], t.PipeKind[n - 1] == kKindGX))
    return Insert(state, s, alt, u"4", Form::BeforeN, s.c.shift == 0);
  return {alt, {}, false};
}

// Alternative 2: a valve row after a restrained pipe gets its liner above.
bool ValveAfterPipe(const AppState& state, const ItemCodeCommit& s) {
  const RouteTable& t = state.route;
  const int32_t n = s.c.routeRow;
  const std::u16string& code = t.ItemCode[n];
  // A code ending in "SS" qualifies with either sign of the diameter, one ending in "US" or "FS"
  // only with a negative one. The pipe above must have a negative diameter in both cases.
  return s.c.kindAtEntry == kKindZ &&
         (EndsWith(code, u"SS") || (s.d < 0 && (EndsWith(code, u"US") || EndsWith(code, u"FS")))) &&
         t.Diameter[n - 1] < 0 && IsRestrainedKind(t.PipeKind[n - 1]) &&
         IsOneOf(t.ItemCode[n - 1], {u"1", u"2"});
}

// Alternative 3: a socket beside a polyethylene element.
TransitionOutcome Polyethylene(AppState& state, ItemCodeCommit& s) {
  const RouteTable& t = state.route;
  const int32_t n = s.c.routeRow;
  const TransitionAlt alt = TransitionAlt::Polyethylene;
  const int16_t cc = t.ClassCode[n];
  const double dn = t.Diameter[n];
  // X1 and X2 rule the socket out before either neighbour is looked at.
  if ((cc == 1 && dn < 0) || cc == 3 || cc == 5 || cc >= 8) return {alt, u"X1", false};
  if (t.PipeKind[n - 1] == kKindP && IsOneOf(t.ItemCode[n - 1], {u"PS2", u"PK", u"PV"}) && dn > 0)
    return {alt, u"X2", false};
  // The neighbour counts by its normalised kind or by the code "VP", but a row lacking its code or
  // its kind never does, so no socket is put against a row still being typed.
  auto polyNeighbour = [&](int32_t side) {
    const int32_t r = n + side;
    return (IsOneOf(NormalizedPipeKind(state, n, side), {kKindP, kKindPE}) ||
            t.ItemCode[r] == u"VP") &&
           !t.ItemCode[r].empty() && !t.PipeKind[r].empty();
  };
  // The row below is tried first. A class 0 row between two matching neighbours of class 0 gets
  // its socket below, and 3b is not reached.
  if ((cc <= 1 || cc == 6) && IsAmong(t.ClassCode[n + 1], {0, 2, 7}) && polyNeighbour(1))
    return Insert(state, s, alt, u"3a", Form::AfterN);
  if (IsAmong(cc, {0, 2, 7}) && IsAmong(t.ClassCode[n - 1], {0, 1, 6}) && polyNeighbour(-1))
    return Insert(state, s, alt, u"3b", Form::BeforeN);
  return {alt, {}, false};
}

}  // namespace

// Looks at the edited row as the pipe and as the fitting, against the row above and the row below,
// and restrains at most one pipe. It works with the category stored before this commit, so it has
// to run ahead of RepairCategoryAndBendPoint.
int32_t ApplyAutomaticRestraint(AppState& state, ItemCodeCommit& s) {
  RouteTable& t = state.route;
  const CommitContext& c = s.c;
  const int32_t n = c.routeRow;
  const double d = s.d;
  const bool pipeHere = IsRestrainablePipe(c.kindAtEntry, s.bare);
  auto pipeAt = [&](int32_t r) { return IsRestrainablePipe(t.PipeKind[r], t.ItemCode[r]); };

  struct Case {
    int32_t pipe, fitting;
    bool holds;
  };
  // All four conditions are evaluated before anything is written. Cases 1 and 2 pair a pipe of
  // class 1 with a fitting of class 1 or 6 above it; cases 3 and 4 pair a pipe of class 2 with a
  // fitting of class 2 or 7 below it.
  const Case cases[] = {
      {n, n - 1,
       pipeHere && IsRestrainingFitting(t, n - 1) && d > 0 && t.ClassCode[n] == 1 &&
           IsAmong(t.ClassCode[n - 1], {1, 6})},
      {n + 1, n,
       pipeAt(n + 1) && IsRestrainingFitting(t, n) && t.Diameter[n + 1] > 0 &&
           t.ClassCode[n + 1] == 1 && IsAmong(t.ClassCode[n], {1, 6})},
      {n, n + 1,
       pipeHere && IsRestrainingFitting(t, n + 1) && d < 0 && t.ClassCode[n] == 2 &&
           IsAmong(t.ClassCode[n + 1], {2, 7})},
      {n - 1, n,
       pipeAt(n - 1) && IsRestrainingFitting(t, n) && d < 0 && t.ClassCode[n - 1] == 2 &&
           IsAmong(t.ClassCode[n], {2, 7})},
  };
  int32_t applied = 0;
  for (int32_t i = 0; i < 4; ++i) {
    const Case& k = cases[i];
    // A restraint already set is left alone, and the next case is still tried.
    if (!k.holds || t.Restraint[k.pipe] != 0) continue;
    applied = i + 1;
    t.Restraint[k.pipe] = 1;
    const std::u16string& pipeKind = k.pipe == n ? c.kindAtEntry : t.PipeKind[k.pipe];
    // Kinds A and K stay unrestrained beside these two codes. The case is still recorded as
    // applied and ends the search.
    if (IsOneOf(pipeKind, {kKindA, kKindK}) && IsOneOf(t.ItemCode[k.fitting], {u"VCS", u"CV2"}))
      t.Restraint[k.pipe] = 0;
    if (k.pipe != n) {
      const int32_t line = c.gridRow + 2 * (k.pipe - n);
      WriteGridCell(state, kCellRestraint, line, 7, RowArgument(k.pipe));
      WriteGridCell(state, kCellShape, line, 12, RowArgument(k.pipe));
    }
    break;
  }
  WriteGridCell(state, kCellRestraint, c.gridRow, 7, RowArgument(n));
  return applied;
}

int32_t RepairCategoryAndBendPoint(AppState& state, ItemCodeCommit& s) {
  RouteTable& t = state.route;
  const int32_t n = s.c.routeRow;
  // Reset first so that the old code's category cannot survive; the tests below read the field
  // again after Recalc.
  t.Category[n] = 0;
  Recalc(state, n, 6);
  const std::u16string& code = t.ItemCode[n];
  const std::u16string& bend = t.BendPoint[n];
  const bool bendPiece =
      (t.Category[n] == 3 || IsOneOf(code, {u"U", u"-U", u"UM", u"FM", u"F", u"-F"}) ||
       ContainsAny(code, {u"WT", u"SB"})) &&
      !IsOneOf(code, {u"B1", u"B1S2"});
  // Category 3 needs one of D, U, S or O and neither F nor B: "D" stays, "DF" is emptied by rule
  // 2. An "SB" code of another category needs D, U, F or B. The other bend pieces keep whatever
  // they have. A rule is also reported when the bend point was empty before.
  int32_t rule = 0;
  if (!bendPiece)
    rule = 1;
  else if (t.Category[n] == 3 &&
           (!ContainsAny(bend, {u"D", u"U", u"S", u"O"}) || ContainsAny(bend, {u"F", u"B"})))
    rule = 2;
  else if (Contains(code, u"SB") && !ContainsAny(bend, {u"D", u"U", u"F", u"B"}))
    rule = 3;
  if (rule != 0) t.BendPoint[n].clear();
  WriteGridCell(state, kCellBendPoint, s.c.gridRow, 8, RowArgument(n));
  return rule;
}

// Picks one alternative by the kind at entry and does not fall back to another: a restrained kind
// for which no rule fires does not go on to the tests below.
TransitionOutcome InsertTransitionRow(AppState& state, ItemCodeCommit& s) {
  RouteTable& t = state.route;
  const int32_t n = s.c.routeRow;
  const std::u16string& kind = s.c.kindAtEntry;
  if (IsRestrainedKind(kind) ||
      (kind == kKindZ && IsOneOf(t.ItemCode[n], {u"VG", u"VN", u"VS", u"VS5"})))
    return RestrainedJoints(state, s);
  if (ValveAfterPipe(state, s))
    return Insert(state, s, TransitionAlt::ValveAfterPipe, u"2", Form::BeforeNFromAbove);
  // The material and size limits apply to kind P only; kind PE and a "VP" on kind Z always go to
  // the socket rules.
  if ((kind == kKindP && s.material != kMatWPP && std::fabs(t.Diameter[n]) < PolyDuctileDiameter) ||
      (kind == kKindZ && t.ItemCode[n] == u"VP") || kind == kKindPE)
    return Polyethylene(state, s);
  if (kind == kKindT && IsOneOf(t.ItemCode[n], {u"VC", u"VCL", u"CV1"})) {
    // No row is inserted here; the row's own kind is changed to K. The later stages go on choosing
    // their rules by kindAtEntry, not by this field.
    t.PipeKind[n].assign(1, u'K');
    WriteGridCell(state, kCellPipeKind, s.c.gridRow, 3, RowArgument(n));
    return {TransitionAlt::TKindValve, u"4", false};
  }
  return {};
}

// Reads the row from the context again, since the transition stage may have moved it down by one.
int32_t RepairLinerLengths(AppState& state, ItemCodeCommit& s) {
  RouteTable& t = state.route;
  const CommitContext& c = s.c;
  const int32_t n = c.routeRow;
  const std::u16string& kind = c.kindAtEntry;
  int32_t rule = 0;
  if (t.ItemCode[n] == u"R" && (kind == kKindGX || kind == kKindNE)) {
    const std::u16string_view partner = kind == kKindGX ? u"PL" : u"UT";
    // Numbers the rules by kind: 1 and 2 for GX, 3 and 4 for NE, the first of each pair for the
    // partner above.
    const int32_t base = kind == kKindGX ? 0 : 2;
    if (s.d > 0 && t.ItemCode[n - 1] == partner) {
      rule = base + 1;
      // The copy has to precede the zeroing. A partner with lengths 500 and 0 ends with 0 and 500;
      // the partner below, in the other branch, just loses its first length.
      t.Length2[n - 1] = t.Length1[n - 1];
      t.Length1[n - 1] = 0;
      WriteGridCell(state, kCellLength, c.gridRow - 2, 6, RowArgument(n - 1));
    } else if (s.d < 0 && t.ItemCode[n + 1] == partner) {
      rule = base + 2;
      t.Length1[n + 1] = 0;
      WriteGridCell(state, kCellLength, c.gridRow + 2, 6, RowArgument(n + 1));
    }
  }
  // Done for every commit, with or without a liner, so that the diameter and shape cells show the
  // row after all earlier stages.
  Recalc(state, n, 4);
  WriteGridCell(state, kCellDiameter, c.gridRow, 4, RowArgument(n));
  WriteGridCell(state, kCellShape, c.gridRow, 12, RowArgument(n));
  return rule;
}

}  // namespace sayanami
