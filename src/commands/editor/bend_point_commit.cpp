// The bend-point column 曲点: whether a typed bend code stays on the row.
#include <initializer_list>
#include <string_view>

#include "codes/catalogue_values.h"
#include "codes/kind_names.h"
#include "codes/pipe_kinds.h"
#include "commands/editor/bend_point_commit.h"
#include "commands/editor/cell_commits.h"
#include "commands/grid/grid_cell_writer.h"
#include "files/route_document_writer.h"
#include "model/app_state.h"
#include "model/string_table.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace {

using Words = std::initializer_list<std::u16string_view>;

bool OneOf(std::u16string_view s, Words words) {
  for (std::u16string_view w : words)
    if (s == w) return true;
  return false;
}
bool Has(std::u16string_view s, std::u16string_view part) {
  return s.find(part) != std::u16string_view::npos;
}

// Whether an S-bend keeps its lengths when its code changes from `was` to
// `now`: the same shape, mirrored or with the same end letters.
bool KeepsSBendShape(std::u16string_view was, std::u16string_view now) {
  if ((was == u"U" && now == u"D") || (was == u"D" && now == u"U")) return true;
  if (Has(was, u"F") && Has(now, u"F") && !Has(was, u"FW") && !Has(now, u"FW") && was != u"SF" &&
      now != u"SF")
    return true;
  if (Has(was, u"B") && Has(now, u"B") && !Has(was, u"BW") && !Has(now, u"BW") && was != u"SB" &&
      now != u"SB")
    return true;
  return (Has(was, u"FW") && Has(now, u"FW")) || (Has(was, u"BW") && Has(now, u"BW"));
}

// Whether `angle` (what follows a slope code's letter) is an angle a bend
// turns: a plain decimal number above 0 and up to 90. A slope pairs its two
// codes by this text and measures by it whether it has one at all, so a code
// without one ("U"), with a blank ("U 45"), a sign ("U-1") or past a right
// angle ("U450") would be kept, drawn, and change nothing.
bool IsBendAngleText(std::u16string_view angle) {
  int32_t points = 0;
  for (char16_t ch : angle) {
    if (ch == u'.') {
      ++points;
    } else if (ch < u'0' || ch > u'9') {
      return false;
    }
  }
  if (angle.empty() || points > 1 || angle.front() == u'.' || angle.back() == u'.') return false;
  const double value = Val(angle);
  return value > 0 && value <= 90;
}

}  // namespace

BendCodeKept KeptBendCode(const AppState& state, int32_t n, std::u16string_view kind,
                          std::u16string_view code) {
  const RouteTable& t = state.route;
  const std::u16string letter = Left(code, 1);
  const std::u16string previous = NormalizedPipeKind(state, n, -1);
  const std::u16string next = NormalizedPipeKind(state, n, 1);
  const std::u16string& stored = t.ItemCode[n];
  BendCodeKept result;

  const bool bendLetter = OneOf(letter, {u"U", u"D", u"S", u"O"});
  const bool bendItem = (t.Category[n] == 3 && !Has(code, u"F") && !Has(code, u"B") &&
                         !Has(code, u"W") && stored != u"B1" && stored != u"B1S2") ||
                        OneOf(stored, {u"U", u"-U", u"NU", u"-NU", u"UM", u"-UM", u"-F", u"NF",
                                       u"-NF", u"FM", u"-FM"}) ||
                        (stored == u"F" && !OneOf(kind, {kKindPE, kKindR, kKindRG, kKindRP})) ||
                        (Has(stored, u"WT") && !Has(stored, u"WTV"));
  const bool valveKinds = kind == kKindZ && previous != next;
  if (bendLetter && bendItem) {
    // A bend code on a bend: the joints there are restrained.
    result.kept = code;
    result.restrains = true;
  } else if (Has(stored, u"SB") &&
             OneOf(code, {u"U", u"D", u"F", u"B", u"UF", u"UB", u"DF", u"DB", u"FW", u"DFW", u"UFW",
                          u"BW", u"DBW", u"UBW", u"SF", u"SB", u"SW", u"SU"})) {
    result.kept = code;
    result.refill = !KeepsSBendShape(t.BendPoint[n], code);
  } else if (valveKinds && ((stored == u"V" && OneOf(code, {u"F", u"S", u"B"})) ||
                            (OneOf(stored, {u"FJ", u"FA", u"GV"}) && OneOf(code, {u"F", u"B"})))) {
    // A valve's end mark needs a pipe on that side.
    if (!(code == u"F" && t.PipeKind[n - 1].empty()) &&
        !(code == u"B" && t.PipeKind[n + 1].empty()))
      result.kept = code;
  } else if (!kind.empty() &&
             (previous.empty() || previous == kKindX || next.empty() || next == kKindX)) {
    // The row starts or ends a run.
    if (!Has(stored, u"SB")) result.kept = code;
    result.refill = true;
  } else {
    result.refill = true;
  }
  return result;
}

bool RowTakesBendCode(const AppState& state, int32_t n) {
  const std::u16string kind = NormalizedPipeKind(state, n, 0);
  // One code of each kind the row may keep: a bend code (on a bend, with no
  // F, B or W), an S-bend's code, a valve's end marks, and any code at the
  // start or end of a run.
  for (std::u16string_view code : {u"U1", u"U", u"F", u"B", u"S"})
    if (!KeptBendCode(state, n, kind, code).kept.empty()) return true;
  return false;
}

void CommitBendPointCell(AppState& state, CommitContext& c) {
  RouteTable& t = state.route;
  const int32_t n = c.routeRow;
  // Narrow and upper case, in the form the document gives it back.
  const std::u16string code = DocumentTextForm(UCase(Narrow(c.text)));
  const std::u16string letter = Left(code, 1);
  const std::u16string& kind = c.kindAtEntry;
  const BendCodeKept kept = KeptBendCode(state, n, kind, code);
  // A code the row does not take (a bend code on a straight pipe within a
  // run, an end mark on a valve without a pipe on that side) is refused by
  // name; only an empty text clears the cell. A row that takes no code at
  // all says so; another points to the codes the guidance under the grid
  // lists for it.
  if (!code.empty() && kept.kept.empty()) {
    RefuseTypedText(state, c,
                    RowTakesBendCode(state, n) ? kTextBendPointNotTaken : kTextBendPointNoneTaken,
                    {c.text});
    return;
  }
  // A slope code on a bend needs the angle it turns by after its letter.
  if (kept.restrains && (letter == u"U" || letter == u"D") && !Has(t.ItemCode[n], u"SB") &&
      !IsBendAngleText(Mid(code, 2))) {
    RefuseTypedText(state, c, kTextSlopeCodeWithoutAngle, {c.text});
    return;
  }
  t.BendPoint[n] = kept.kept;
  if (kept.restrains && t.Restraint[n] == 0 && !OneOf(kind, {kKindV, kKindHV, kKindTV})) {
    t.Restraint[n] = 2;
    Recalc(state, n, 5);
  }
  // An existing pipe's length is what the user typed: a code that names no
  // slope (a plane offset O or S) takes no catalogue length onto it, which
  // the walk and the drawing would never read. A slope code (U, D) takes
  // the catalogue's leg, which lies out of the plan.
  const bool existingKeepsLengths = kind == kKindX && letter != u"U" && letter != u"D";
  if (kept.refill && !OneOf(kind, {kKindFR, kKindTO}) && !existingKeepsLengths)
    ApplyMasterValuesToRow(state, n, 0);

  // A vertical bend turns a reversed fitting forward.
  if ((letter == u"U" || letter == u"D") && Has(t.ItemCode[n], u"-") && t.ItemCode[n] != u"-U") {
    t.ItemCode[n] = Mid(t.ItemCode[n], 2);
    BuildRowDisplayName(state, c);
  }
  const int32_t row = 2 * n - 1;
  const std::u16string arg = RowArgument(n);
  WriteGridCell(state, kCellItemName, row, 5, arg);
  WriteGridCell(state, kCellLength, row, 6, arg);
  WriteGridCell(state, kCellRestraint, row, 7, arg);
  WriteGridCell(state, kCellBendPoint, row, 8, arg);
  WriteGridCell(state, kCellShape, row, 12, arg);
  if (c.shift == 0) {
    c.gridRow = 2 * n + 1;
    c.gridCol = 1;
  }
}

}  // namespace sayanami
