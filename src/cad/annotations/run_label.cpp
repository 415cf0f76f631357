// The run of a tier-B dimension (kinds 40 and 41): which row labels the run,
// the "L=" run length, the material label and its name form, and where both
// texts go on the pieces of the run.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "cad/annotations/run_dimension.h"
#include "cad/annotations/run_dimension_internal.h"
#include "cad/writer/jwc_writer.h"
#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/materials.h"
#include "codes/number_format.h"
#include "codes/pipe_kinds.h"
#include "codes/size_angle_texts.h"
#include "codes/text_transforms.h"
#include "codes/width_forms.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami::dimension {

namespace {

using code_match::Contains;
using code_match::IsOneOf;
using code_match::StartsWith;
using code_match::StartsWithAny;

bool EmptyOrX(std::u16string_view k) { return k.empty() || k == kKindX; }

bool IsBranch(std::u16string_view cat) { return cat == kCatBranch || cat == kCatFlangedBranch; }

// |Diameter| of a route row as text (150, 13.5).
std::u16string SizeOf(const AppState& a, int32_t r) {
  return NumberText(std::fabs(a.route.Diameter[r]));
}

double AbsDia(const AppState& a, int32_t r) { return std::fabs(a.route.Diameter[r]); }

// ---- The labelled row and the run length ------------------------------

// Row − 1 is a valve whose joint is taken from its code (pipe kind Z): a
// gate valve, or a strainer or reducing valve.
bool FlangeValveBefore(const AppState& a, int32_t row) {
  return a.route.PipeKind[row - 1] == kKindZ &&
         IsOneOf(RowElementCategory(a, row - 1), {kCatValve, kCatReducingValve});
}

void InitialOffset(DimCall& c) {
  const AppState& a = c.app;
  const RouteTable& t = a.route;
  const Settings& s = a.settings;
  const int32_t row = c.row;
  int32_t d = c.kind == 41 ? 0 : 1;
  if (c.kind == 40) {
    const bool lastRow = Holds([&] { return row == t.RowCount || c.NextKind.empty(); });
    auto markRowBefore = [&] { return c.ds.StationMarks.Row[c.ds.StationMarkCount - 2]; };
    if (lastRow) {
      d = 0;
      const bool any = Holds([&] {
        return (c.HereMaterial == kMatVP &&
                IsOneOf(c.HereCode, {u"D", u"VC", u"CV", u"VCM", u"CVM", u"VCL", u"CV1"})) ||
               (c.runLength > 5 && JunctionJointType(a, row, 0) != JunctionJointType(a, row, -1)) ||
               (c.PrevDiaRel == 5 && s.KATAOTIKAN == 1) ||
               (c.PrevCategory == kCatReducer && c.PrevDiaRel == 6 && s.KATAOTIKAN == 0) ||
               ((c.HereCategory == kCatReducer || c.PrevCategory == kCatReducer) &&
                (s.KATAOTIKAN == 1 || (s.KATAOTIKAN == 0 && c.PrevDiaRel == 5))) ||
               // A turned reducer before a pipe of its own size (its larger
               // side): the run the call closes is the reducer's, not the
               // pipe's, which the end's call closes.
               (c.PrevCategory == kCatReducer && c.HereCategory != kCatReducer &&
                c.PrevDiaRel == kSameDiameter && !t.PipeKind[row].empty()) ||
               // A flange valve marked F closes the run before it at its
               // start, the gate valve V as the others.
               (c.HereKind == kKindZ && IsOneOf(c.HereCode, {u"V", u"FJ", u"FA", u"GV"}) &&
                c.HereBend == u"F") ||
               c.PrevKind != c.HereKind;
      });
      if (any) d = 1;
      c.fired.push_back("offset A");
    } else if (Holds([&] { return t.Category[row + 1] != 2 && t.Category[row + 1] != 3; })) {
      c.fired.push_back("offset B");
    } else if (c.NextKind != c.HereKind) {
      d = 0;
      const bool reducer = c.HereCategory == kCatReducer;
      if (Holds([&] { return reducer && markRowBefore() != row && s.KATAOTIKAN == 0; })) {
        d = c.NextDiaRel < 5 ? 1 : 0;
        c.fired.push_back("offset C1");
      } else if (Holds([&] {
                   return c.PrevKind != c.HereKind && reducer && markRowBefore() == row &&
                          s.KATAOTIKAN == 1;
                 })) {
        d = c.PrevDiaRel < 5 ? 1 : 0;
        c.fired.push_back("offset C2");
      } else if (Holds([&] {
                   auto plain = [](std::u16string_view k) { return !EmptyOrX(k) && k != kKindZ; };
                   // A flange valve (or a strainer) before the row is a run
                   // of its own that ends at the row, as a pipe of another
                   // kind is.
                   const bool valveBefore = FlangeValveBefore(a, row);
                   return c.PrevKind != c.HereKind && (plain(t.PipeKind[row - 1]) || valveBefore) &&
                          plain(t.PipeKind[row + 1]) && !Contains(c.HereCode, u"SB") &&
                          markRowBefore() < row;
                 })) {
        d = 1;
        c.fired.push_back("offset C3");
      } else if (Holds([&] { return reducer && markRowBefore() != row && c.NextDiaRel >= 5; })) {
        d = 1;
        c.fired.push_back("offset C4");
      } else if (Holds([&] {
                   // A straight pipe of a new kind before a flanged bend:
                   // the run closed at the pipe's start is the one before
                   // it, not the pipe (that run closes at the bend). Not
                   // where a reducer counted on its smaller side closes the
                   // pipe's own run from the bend's row.
                   const bool valveBefore = FlangeValveBefore(a, row);
                   const std::u16string& before = t.PipeKind[row - 1];
                   return c.PrevKind != c.HereKind && c.HereCategory == kCatStraight &&
                          !EmptyOrX(t.PipeKind[row]) && t.PipeKind[row] != kKindZ &&
                          ((!EmptyOrX(before) && before != kKindZ) || valveBefore) &&
                          t.PipeKind[row + 1] == kKindZ && !Contains(c.HereCode, u"SB") &&
                          markRowBefore() < row && !(s.KATAOTIKAN == 1 && c.PrevDiaRel >= 5);
                 })) {
        d = 1;
        c.fired.push_back("offset C5");
      } else {
        c.fired.push_back("offset C");
      }
    } else {
      if (c.HereCategory == kCatReducer && s.KATAOTIKAN == 0 && c.NextDiaRel >= 5) {
        d = c.PrevKind != c.HereKind ? 1 : 0;
        c.fired.push_back("offset D1");
      } else if (s.KATAOTIKAN == 1 && c.PrevDiaRel >= 5 &&
                 (c.PrevKind == c.HereKind || IsOneOf(c.HereKind, {kKindT, kKindA, kKindK}) ||
                  IsOneOf(c.PrevKind, {kKindT, kKindA, kKindK}))) {
        d = 0;
        c.fired.push_back("offset D2");
      } else {
        c.fired.push_back("offset D3");
      }
    }
  }
  c.LabelRowOffset = static_cast<int16_t>(d);
}

// "L=123.456ｍ": the running total in metres with three decimals, in the
// length display of the drawing.
std::u16string RunMetres(const AppState& a, double v) {
  return FormatText(a, 7, FormatText(a, 11, FormatGrouped(v / 1000, 3)));
}

// What row r adds to the pipe-centre running total: a counted straight
// pipe its count times its length, any other row its two lengths (and an
// S-bend its length difference).
double OwnCentreLength(const AppState& a, int32_t r) {
  const RouteTable& t = a.route;
  if (RowElementCategory(a, r) == kCatStraight && t.Length1[r] != 0)
    return t.Length1[r] * t.Length2[r];
  return t.Length1[r] + t.Length2[r] + SBendLengthDifference(a, r);
}

// The rows from `first` to `r` add each its own length to the total of
// the row before: no new total starts among them.
bool TotalsCarryOn(const AppState& a, int32_t first, int32_t r) {
  const RouteTable& t = a.route;
  for (int32_t m = first; m <= r; ++m)
    if (t.TotalCentre[m] != RoundHalfEven(t.TotalCentre[m - 1] + OwnCentreLength(a, m)))
      return false;
  return true;
}

// The part of row r's running total that belongs to a run drawn before r's
// own. The existing pipe (pipe kind X) is drawn and labelled as a run of
// its own: a run after it counts only its own pipe, not the pipe's total
// the totals carry on; and the pipe, where its total carries on the run
// before it (a pipe without a length that ends its stretch starts no new
// total), counts only its own length.
double ExistingPipeCarried(const AppState& a, int32_t r) {
  const RouteTable& t = a.route;
  const std::u16string kind = NormalizedPipeKind(a, r, 0);
  if (kind.empty()) return 0;
  int32_t first = r;
  if (kind == kKindX) {
    while (first > 1 && NormalizedPipeKind(a, first, -1) == kKindX) --first;
    if (NormalizedPipeKind(a, first, -1).empty()) return 0;
  } else {
    while (first > 1 && !EmptyOrX(NormalizedPipeKind(a, first, -1))) --first;
    if (NormalizedPipeKind(a, first, -1) != kKindX) return 0;
  }
  return TotalsCarryOn(a, first, r) ? t.TotalCentre[first - 1] : 0;
}

// From row − d back to the first earlier row whose joint is not taken from
// a code (pipe kind Z), or to the last Z row where the stretch begins.
void StepBackPastFlangedRows(const AppState& a, int32_t row, int32_t& d) {
  const RouteTable& t = a.route;
  std::u16string kind;
  do {
    ++d;
    kind = JunctionJointType(a, row, -d);
  } while (kind == kKindZ && !t.PipeKind[row - d].empty());
  if (t.PipeKind[row - d].empty()) --d;
}

// The running totals restart where the pipe kind changes.
bool TotalsRestartByKind(const AppState& a) {
  const int16_t mode = a.settings.SOUENTYOU;
  return mode == kTotalCentreByKind || mode == kTotalStationByKind || mode == kTotalPlanByKind;
}

// The row whose running total the run label shows. A run that ends on rows
// whose joint is taken from a code (a flange valve) is labelled from the
// pipe before them (ChooseLabelledRow); where those rows begin a total of
// their own (another joint), the run's length is the pipe's total with
// their own lengths (FlangedRowsLength).
int32_t RunTotalRow(const DimCall& c) {
  const AppState& a = c.app;
  const int32_t row = c.row;
  const int32_t r = row - c.LabelRowOffset;
  int32_t d = c.LabelRowOffset;
  const bool flanged = Holds([&] {
    return !(RowElementCategory(a, r) == kCatValve && d == 1) &&
           ValveEndJointType(a, row, -d, JunctionJointType(a, row, -d)) == kKindZ;
  });
  if (!flanged) return r;
  Step([&] { StepBackPastFlangedRows(a, row, d); });
  const int32_t pipe = row - d;
  if (pipe >= r || Holds([&] { return TotalsCarryOn(a, pipe + 1, r); })) return r;
  return pipe;
}

// What the rows after `totalRow` up to `r` (flange valves at the run's end
// whose totals do not carry on the pipe's) add to the run's length where
// the totals restart at changes of kind: their own lengths. The run's line
// spans them and no later run counts them, and their totals tell neither
// their length (a valve between two kinds carries the total before it and
// adds nothing) nor a total of their own.
double FlangedRowsLength(const AppState& a, int32_t totalRow, int32_t r) {
  if (!TotalsRestartByKind(a)) return 0;
  double length = 0;
  for (int32_t m = totalRow + 1; m <= r; ++m) length += OwnCentreLength(a, m);
  return length;
}

double RunTotal(const AppState& a, int32_t r) {
  return a.route.TotalCentre[r] - ExistingPipeCarried(a, r);
}

// Row m's pipe-centre total starts afresh (a change of kind) rather than
// carrying on the total of the row before it: it lies nearer to the row's
// own length than to that total plus its own length.
bool TotalStartsAfresh(const AppState& a, int32_t m) {
  const RouteTable& t = a.route;
  const double own = OwnCentreLength(a, m);
  return std::fabs(t.TotalCentre[m] - own) <
         std::fabs(t.TotalCentre[m] - (t.TotalCentre[m - 1] + own));
}

// A valve between two kinds whose total took its second leg off again
// (the total after it is its first leg alone, or the total before it with
// its first leg): the total tells nothing of the valve, yet the run it
// stands in spans it and no other run counts it, so its label counts the
// valve's own length.
bool ValveTotalLostItsLength(const AppState& a, int32_t m) {
  const RouteTable& t = a.route;
  if (!TotalsRestartByKind(a) || m <= 1 || t.PipeKind[m - 1].empty() || t.Length2[m] <= 0.5 ||
      RowElementCategory(a, m) != kCatValve)
    return false;
  const double firstLeg = OwnCentreLength(a, m) - t.Length2[m];
  return std::fabs(t.TotalCentre[m] - RoundHalfEven(firstLeg)) < 0.5 ||
         std::fabs(t.TotalCentre[m] - RoundHalfEven(t.TotalCentre[m - 1] + firstLeg)) < 0.5;
}

// A row after a valve whose total adds the valve's second leg to its own
// length again (a split tee after a valve takes it in): the valve's run
// counted that leg already.
bool TakesInValveLegBefore(const AppState& a, int32_t m) {
  const RouteTable& t = a.route;
  if (!TotalsRestartByKind(a) || m <= 2 || t.PipeKind[m - 1].empty() || t.Length2[m - 1] <= 0.5 ||
      RowElementCategory(a, m - 1) != kCatValve)
    return false;
  const double added = t.TotalCentre[m] - t.TotalCentre[m - 1];
  return std::fabs(added - (OwnCentreLength(a, m) + t.Length2[m - 1])) < 0.5;
}

// A row after a valve whose total lost its length, whose own total takes
// the valve's running total off again and its second leg in (the row's
// own length and the leg, less the valve's total): the valve's run
// counted that leg already, by the valve's own length.
bool TakesValveTotalOff(const AppState& a, int32_t m) {
  const RouteTable& t = a.route;
  if (m <= 2 || !ValveTotalLostItsLength(a, m - 1)) return false;
  const double total = OwnCentreLength(a, m) + t.Length2[m - 1] - t.TotalCentre[m - 1];
  return std::fabs(t.TotalCentre[m] - RoundHalfEven(total)) < 0.5;
}

// A total that starts afresh at row m may begin with the lengths of the
// rows right before it (the second of two valves after a change of kind
// takes in the first one's): `base` is that part. Those rows carried on the
// total before them, so a label already counted each of them: true where
// `base` is their whole lengths, counted back from m − 1.
bool TakesInCountedRows(const AppState& a, int32_t first, int32_t m, double base) {
  const RouteTable& t = a.route;
  double rows = 0;
  for (int32_t k = m - 1; k >= first && rows < base - 0.5; --k) {
    // A valve whose total lost its length was counted by its own length.
    if (t.TotalCentre[k] != RoundHalfEven(t.TotalCentre[k - 1] + OwnCentreLength(a, k)) &&
        !ValveTotalLostItsLength(a, k))
      return false;
    rows += OwnCentreLength(a, k);
  }
  return std::fabs(rows - base) < 0.5;
}

// Row m's total does not carry on the one before it but starts afresh from
// the lengths of the rows right before it, which labels counted already (a
// pipe after a valve between two kinds takes the valve in). The nearness
// test of TotalStartsAfresh cannot tell so where those rows are long
// beside the total before them.
bool StartsAfreshOnCountedRows(const AppState& a, int32_t first, int32_t m) {
  const RouteTable& t = a.route;
  const double own = OwnCentreLength(a, m);
  const double base = t.TotalCentre[m] - own;
  return t.TotalCentre[m] != RoundHalfEven(t.TotalCentre[m - 1] + own) && base > 0.5 &&
         TakesInCountedRows(a, first, m, base);
}

// A gate valve marked S that opens its stretch counts only its first leg
// in the running total, yet its second leg lies in the stretch: what the
// total of row `first` leaves out of the row's own length.
double OpeningValveLegLeftOut(const AppState& a, int32_t first) {
  const RouteTable& t = a.route;
  if (!t.PipeKind[first - 1].empty() || t.PipeKind[first].empty() || t.BendPoint[first] != u"S" ||
      RowElementCategory(a, first) != kCatValve)
    return 0;
  const double own = OwnCentreLength(a, first);
  return std::fabs(t.TotalCentre[first] - RoundHalfEven(own - t.Length2[first])) < 0.5
             ? t.Length2[first]
             : 0;
}

// The length a run label shows where the totals restart at changes of
// kind: what the rows after the stretch's last labelled row add to the
// running total, up to row r. A total that starts afresh inside the run
// (a fitting of a kind of its own that the run takes in) adds its own
// total to the part before it; a run whose total carries on the one a
// label showed before counts only what it adds. The labels of a stretch
// so add up to its length.
double RunLabelLength(const AppState& a, int32_t last, int32_t r) {
  const RouteTable& t = a.route;
  const int16_t mode = a.settings.SOUENTYOU;
  if (mode != kTotalCentreByKind && mode != kTotalStationByKind && mode != kTotalPlanByKind)
    return RunTotal(a, r);
  int32_t first = r;
  while (first > 1 && !t.PipeKind[first - 1].empty()) --first;
  const int32_t from = last >= first && last < r ? last + 1 : first;
  double length = 0;
  for (int32_t m = from; m <= r; ++m) {
    if (m == first) {
      length += t.TotalCentre[m] + OpeningValveLegLeftOut(a, m);
    } else if (ValveTotalLostItsLength(a, m) || TakesInValveLegBefore(a, m) ||
               TakesValveTotalOff(a, m) || StartsAfreshOnCountedRows(a, first, m)) {
      length += OwnCentreLength(a, m);
    } else if (TotalStartsAfresh(a, m)) {
      // Rows an earlier part of the total counted add nothing again.
      const double base = t.TotalCentre[m] - OwnCentreLength(a, m);
      length += base > 0 && TakesInCountedRows(a, first, m, base) ? t.TotalCentre[m] - base
                                                                  : t.TotalCentre[m];
    } else {
      length += t.TotalCentre[m] - t.TotalCentre[m - 1];
    }
  }
  return length;
}

void BuildRunLengthText(DimCall& c, int32_t totalRow) {
  const AppState& a = c.app;
  const RouteTable& t = a.route;
  const Settings& s = a.settings;
  const int32_t r = c.row - c.LabelRowOffset;
  auto len = [&](double v) { return u"L=" + RunMetres(a, v) + u"ｍ"; };
  auto len2 = [&](double v) { return u"(L'=" + RunMetres(a, v) + u"ｍ)"; };
  const int32_t lastLabelled = c.ds.LastLabelledRow;
  // A run whose label would go back to a row the run before it already
  // labelled (rows of another joint that start a total of their own, such
  // as a flanged bend after the pipe) shows its own total, up to its end:
  // its last row where the call stands on the first row of the next run,
  // whose total that run's label shows.
  if (totalRow <= lastLabelled && c.row > lastLabelled && t.TotalCentre[c.row] > 0 &&
      Holds([&] { return !TotalsCarryOn(a, lastLabelled + 1, c.row); })) {
    c.fired.push_back("length own run");
    totalRow = r > lastLabelled ? r : c.row;
  }
  // A run whose label goes back to a row the run before it already
  // labelled, and whose flange valves no label counted yet (their total
  // tells no length of their own), shows those valves' own lengths.
  const bool pipeCounted = TotalsRestartByKind(a) && totalRow <= lastLabelled && r > lastLabelled;
  const double tc =
      pipeCounted ? FlangedRowsLength(a, lastLabelled, r)
                  : RunLabelLength(a, lastLabelled, totalRow) + FlangedRowsLength(a, totalRow, r);
  // The flange valves the run's length took in are labelled.
  c.ds.LastLabelledRow = TotalsRestartByKind(a) ? std::max(totalRow, r) : totalRow;
  EndTypedOffsetsAtRunEnd(c.ds, r, c.row);
  MeasureSlopeSpansAgain(c.ds);
  double& carry = DimCarry(c.ds.app);
  // Where the pipe-centre length alone is shown no difference is carried.
  const double slopePart = s.SUNNPOUTI == 2 ? 0 : SlopePartToRunEnd(c.ds, r);
  carry = Fix(carry + slopePart);
  if (carry != 0 && s.HYOUZI == 1 && s.SAKUZU != 3) {
    c.RunLengthText = len(tc + carry) + len2(tc);
    carry = 0;
    ++c.ds.CarryTaken;
  } else if (carry != 0 && (s.HYOUZI == 2 || s.SAKUZU == 3)) {
    c.RunLengthText = len(tc) + len2(tc + carry);
    carry = 0;
    ++c.ds.CarryTaken;
  } else {
    c.RunLengthText = len(tc);
  }
  // The span that goes on past the run's end carries the slope's part
  // before it again.
  if (slopePart != 0 && carry == 0) carry = SlopePartCarriedOn(c.ds, r, slopePart);
  // A run that ends in a pair of reducers counted on their smaller side is
  // measured to the second one; the carried difference is not shown.
  Step([&] {
    if (s.KATAOTIKAN == 1 && RowElementCategory(a, r) == kCatReducer &&
        RowElementCategory(a, r + 1) == kCatReducer && t.TotalCentre[r] < t.TotalCentre[r + 1] &&
        t.Diameter[c.row] != t.Diameter[r]) {
      c.RunLengthText = len(RunLabelLength(a, lastLabelled, r + 1));
      c.ds.LastLabelledRow = r + 1;
      c.fired.push_back("length reducer pair");
    }
  });
}

bool IsTransitionAfterDip(std::u16string_view k, std::u16string_view code) {
  if (k == kKindK)
    return IsOneOf(code, {u"TU",   u"VC",    u"VCM",   u"VC2M",  u"VC2LM", u"CV",     u"CVM",
                          u"CVLM", u"CV45M", u"CV90M", u"CV2KM", u"VC2KM", u"VC2KLM", u"PDM",
                          u"PCM",  u"PC45M", u"PC90M", u"CA",    u"CAM",   u"CAKM"}) ||
           StartsWithAny(code, {u"VCK", u"PCK"});
  if (k == kKindV)
    return IsOneOf(code, {u"VC", u"CV", u"VCM", u"CVM", u"VCS", u"KS", u"CV2M", u"CV2KM", u"VC2KM",
                          u"VC2KLM", u"CVLM", u"CV45M", u"CV90M", u"VCLM", u"VC2M", u"VC2LM"}) ||
           StartsWithAny(code, {u"CVK", u"DVK"});
  if (k == kKindP)
    return IsOneOf(code, {u"PC", u"PCM", u"PCPM", u"PS2M", u"PNSM", u"PC45M", u"PC90M", u"PDM"}) ||
           StartsWithAny(code, {u"PCK", u"CPK"});
  return false;
}

bool IsTransitionAfterVp(std::u16string_view k, std::u16string_view code) {
  if (k == kKindK)
    return IsOneOf(code, {u"VC", u"VCM", u"VC2M", u"VC2LM", u"CV", u"CVM", u"CVLM", u"CV45M",
                          u"CV90M", u"CV2KM", u"VC2KM", u"VC2KLM"}) ||
           StartsWith(code, u"VCK");
  if (k == kKindP)
    return IsOneOf(code, {u"PV", u"PVM", u"PV45M", u"PV90M", u"-PV45M", u"-PV90M"}) ||
           StartsWithAny(code, {u"PVK", u"VPK"});
  return false;
}

bool IsTransitionAfterPe(std::u16string_view k, std::u16string_view code) {
  if (k == kKindK)
    return IsOneOf(code, {u"PC", u"PCKM", u"PDM", u"PCM", u"PC45M", u"PC90M"}) ||
           StartsWith(code, u"CPK");
  if (k == kKindV)
    return IsOneOf(code, {u"VP", u"PV", u"PVM", u"PV45M", u"PV90M", u"-PV45M", u"-PV90M"}) ||
           StartsWithAny(code, {u"PVK", u"VPK"});
  return false;
}

bool ReducerCode(std::u16string_view code) {
  return IsOneOf(code.substr(0, 2), {u"CV", u"VC", u"PC", u"PN"});
}

void ChooseLabelledRow(DimCall& c) {
  const AppState& a = c.app;
  const RouteTable& t = a.route;
  const Settings& s = a.settings;
  const int32_t row = c.row;
  int32_t d = c.LabelRowOffset;
  Step([&] { c.HereKind = ValveEndJointType(a, row, -d, JunctionJointType(a, row, -d)); });
  Step([&] { c.HereMaterial = RowMaterial(a, row - d, 0); });
  const bool nextEnds = EmptyOrX(c.NextKind);
  auto rule = [&](const char* name, auto&& test) {
    if (!Holds(test)) return false;
    c.fired.push_back(name);
    return true;
  };
  if (rule("label 1", [&] { return RowElementCategory(a, row - d) == kCatValve && d == 1; })) {
    d = 2;
  } else if (rule("label 2", [&] { return c.HereKind == kKindZ; })) {
    Step([&] { StepBackPastFlangedRows(a, row, d); });
  } else if (
      rule("label 3", [&] {
        return IsOneOf(c.PrevKind, {kKindT, kKindF}) && d == 0 && c.HereCode == u"TU" && nextEnds;
      })) {
    d = 1;
  } else if (rule("label 4", [&] {
               return IsOneOf(t.PipeKind[row - 2], {kKindT, kKindF}) && d == 0 &&
                      t.ItemCode[row - 1] == u"TU" && c.HereCode == u"S" && nextEnds;
             })) {
    d = 2;
  } else if (rule("label 5", [&] {
               return t.PipeKind[row - d] == kKindZ && EmptyOrX(t.PipeKind[row - d - 1]) &&
                      IsOneOf(t.ItemCode[row - d], {u"FJ", u"FA", u"GV"}) &&
                      t.BendPoint[row - d] == u"B";
             })) {
  } else if (rule("label 6", [&] {
               return t.PipeKind[row - d] == kKindZ && EmptyOrX(t.PipeKind[row - d + 1]) &&
                      IsOneOf(t.ItemCode[row - d], {u"FJ", u"FA", u"GV"}) &&
                      t.BendPoint[row - d] == u"F";
             })) {
  } else if (rule("label 7", [&] {
               return c.PrevKind != c.HereKind && d == 0 && c.PrevMaterial == kMatDIP && nextEnds &&
                      IsTransitionAfterDip(c.HereKind, c.HereCode);
             })) {
    d = 1;
  } else if (rule("label 8", [&] {
               return c.PrevKind != c.HereKind && d == 0 && c.PrevMaterial == kMatVP && nextEnds &&
                      IsTransitionAfterVp(c.HereKind, c.HereCode);
             })) {
    d = 1;
  } else if (rule("label 9", [&] {
               return c.PrevKind != c.HereKind && d == 0 && c.PrevMaterial == kMatHPPE &&
                      nextEnds && IsTransitionAfterPe(c.HereKind, c.HereCode);
             })) {
    d = 1;
  } else if (rule("label 10", [&] {
               return c.HereKind == kKindK && d == 0 && c.PrevKind != c.HereKind &&
                      c.PrevMaterial == kMatDIP && nextEnds &&
                      IsOneOf(c.HereCode, {u"TU", u"B", u"S"});
             })) {
    d = 1;
  } else if (rule("label 11", [&] {
               return c.PrevMaterial == kMatDIP && d == 1 && c.PrevCategory == kCatReducer;
             })) {
    if (ReducerCode(c.PrevCode) || c.PrevFarMaterial != c.PrevMaterial) {
      d = 2;
    } else if (Holds([&] {
                 return RowElementCategory(a, row - 2) == kCatReducer &&
                        (ReducerCode(RowItemCode(a, row - 2)) ||
                         FarSideMaterial(a, row, -2) != RowMaterial(a, row, -2));
               })) {
      d = 3;
    }
  } else if (rule("label 12", [&] {
               auto valveSide = [](std::u16string_view k) {
                 return IsOneOf(k, {kKindV, kKindHV, kKindX, u""});
               };
               return c.HereKind == kKindTV && valveSide(c.PrevKind) && valveSide(c.NextKind);
             })) {
    d = 1;
  } else if (rule("label 13", [&] {
               return c.PrevCategory == kCatReducer && d == 1 && s.KATAOTIKAN == 1 &&
                      AbsDia(a, row - 2) < AbsDia(a, row - 1);
             })) {
    d = 2;
  } else if (rule("label 14", [&] {
               return c.PrevMaterial != c.HereMaterial && c.PrevMaterial == c.HereFarMaterial &&
                      s.KATAOTIKAN == 1 && c.HereCategory == kCatReducer;
             })) {
    d = 1;
  }
  c.LabelRowOffset = static_cast<int16_t>(d);
  Step([&] { c.HereKind = ValveEndJointType(a, row, -d, JunctionJointType(a, row, -d)); });
  Step([&] { c.HereMaterial = RowMaterial(a, row - d, 0); });
  c.ReducerLabelFlag = Holds([&] {
    const int32_t r = row - d;
    return RowElementCategory(a, r) == kCatReducer && s.KATAOTIKAN == 1 &&
           AbsDia(a, r - 1) != AbsDia(a, r) && t.Diameter[r - 1] != 0;
  });
}

// ---- The material label ------------------------------------------------

void ChooseLabelDiameter(DimCall& c) {
  const AppState& a = c.app;
  const RouteTable& t = a.route;
  const Settings& s = a.settings;
  const int32_t row = c.row;
  int32_t d = c.LabelRowOffset;
  auto R = [&] { return row - d; };
  auto cr = [&] { return RowElementCategory(a, R()); };
  std::u16string& T = c.LabelDiameterText;
  auto fired = [&](const char* name) { c.fired.push_back(name); };
  const bool reducerHere = c.HereCategory == kCatReducer;
  if (c.ReducerLabelFlag) {
    fired("size D1");
    Step([&] {
      if (c.kind == 41)
        T = FormatText(a, 12, c.HereCode);
      else if (reducerHere && d == 2)
        T = SizeOf(a, row - 1);
      else
        T = SizeOf(a, R() - 1);
    });
  } else if (Holds([&] {
               return cr() == kCatReducer && s.KATAOTIKAN == 1 && EmptyOrX(t.PipeKind[row - 2]) &&
                      AbsDia(a, R() - 1) == 0;
             })) {
    fired("size D2");
    Step([&] { T = FormatText(a, 12, t.ItemCode[R()]); });
  } else if (Holds([&] {
               return cr() == kCatReducer && s.KATAOTIKAN == 1 &&
                      t.PipeKind[row] != t.PipeKind[row - 1] && AbsDia(a, R()) != AbsDia(a, row);
             })) {
    fired("size D3");
    Step([&] { T = FormatText(a, 12, t.ItemCode[R()]); });
  } else if (Holds([&] {
               return cr() == kCatReducer && s.KATAOTIKAN == 0 && AbsDia(a, R()) > AbsDia(a, row) &&
                      d != 1;
             })) {
    fired("size D4");
    Step([&] { T = FormatText(a, 12, t.ItemCode[R()]); });
  } else if (Holds([&] {
               return reducerHere && s.KATAOTIKAN == 1 && EmptyOrX(t.PipeKind[row + 1]) &&
                      c.kind == 41;
             })) {
    fired("size D5");
    T = FormatText(a, 12, c.HereCode);
  } else if (Holds([&] {
               return reducerHere && s.KATAOTIKAN == 1 && d == 0 && c.kind == 40 &&
                      c.HereKind != t.PipeKind[row + 1] && !EmptyOrX(t.PipeKind[row + 1]) &&
                      c.NextDiaRel >= 5;
             })) {
    fired("size D6");
    T = FormatText(a, 12, c.HereCode);
  } else if (Holds([&] {
               return IsBranch(c.HereCategory) && t.PipeKind[row + 1].empty() &&
                      c.NextDiaRel == 2 && c.PrevCategory != kCatReducer;
             })) {
    fired("size D7");
    Step([&] { T = SizeOf(a, row - 1); });
  } else {
    fired("size D8");
    Step([&] { T = SizeOf(a, R()); });
    // A branch labelled by a row of another size shows the size after it.
    auto branchFix = [&] {
      Step([&] {
        if (IsBranch(cr()) && AbsDia(a, R()) != AbsDia(a, row) && AbsDia(a, R()) > 0)
          T = SizeOf(a, R() + 1);
      });
    };
    if (Holds([&] { return AbsDia(a, R()) == 0 && d >= 2; })) {
      --d;
      Step([&] { T = SizeOf(a, R()); });
      branchFix();
      if (Holds([&] { return AbsDia(a, R()) == 0 && d >= 2; })) {
        --d;
        Step([&] { T = SizeOf(a, R()); });
        branchFix();
      }
    } else {
      branchFix();
    }
  }
  c.LabelRowOffset = static_cast<int16_t>(d);
}

// A size text read as a number; one that is no number is not 80.
bool SizeIs80(std::u16string_view text) {
  try {
    return TextToDouble(text) == 80;
  } catch (const RuntimeError&) {
    return false;
  }
}

std::u16string ValveRowLabel(const DimCall& c, const std::u16string& T) {
  const AppState& a = c.app;
  const TextList30& z = a.settings.ZAISITUNAME;
  const std::u16string& j = c.HereKind;
  const int32_t R = c.row - c.LabelRowOffset;
  struct Suffix {
    std::u16string_view joint;
    int32_t name;
    std::u16string_view text;
  };
  static constexpr Suffix kSuffixes[] = {
      {kKindA, 1, u"-A-3 φ"},    {kKindK, 1, u"-K-3 φ"},    {kKindT, 1, u"-T-3 φ"},
      {kKindU, 1, u"-U-3 φ"},    {kKindUF, 1, u"-UF-PF φ"}, {kKindS2, 1, u"-SⅡ-3 φ"},
      {kKindNS, 1, u"-NS-3 φ"},  {kKindGX, 1, u"-GX-1 φ"},  {kKindNE, 1, u"-NS-E φ"},
      {kKindKF, 1, u"-KF-PF φ"}, {kKindS, 1, u"-S-3 φ"},    {kKindUS, 1, u"-US-3 φ"}};
  for (const Suffix& sfx : kSuffixes)
    if (j == sfx.joint) return z[sfx.name] + std::u16string(sfx.text) + T;
  if (j == kKindP1 && AbsDia(a, R) >= 300) return z[1] + u"-PⅠ-3 φ" + T;
  if (j == kKindP2 && AbsDia(a, R) >= 300) return z[1] + u"-PⅡ-3 φ" + T;
  if (j == kKindPN) return z[1] + u"-PN-3 φ" + T;
  if (j == kKindF || j == kKindZ) return z[1] + u"-F φ" + T;
  static constexpr std::pair<std::u16string_view, int32_t> kOthers[] = {
      {kKindNC, 2}, {kKindSS, 3}, {kKindSP, 4}, {kKindV, 5},
      {kKindHV, 6}, {kKindTV, 7}, {kKindP, 8}};
  for (const auto& [joint, name] : kOthers)
    if (j == joint) return z[name] + u" φ" + T;
  if (j == kKindR) return z[9] + u"-F φ" + T;
  return u"";
}

std::u16string PipeRunLabel(DimCall& c, const std::u16string& T) {
  const AppState& a = c.app;
  const RouteTable& t = a.route;
  const int32_t row = c.row;
  const int32_t R = row - c.LabelRowOffset;
  const std::u16string& j = c.HereKind;
  const std::u16string kl = a.catalog.KindLabel[t.KindIndex[R]];
  if (IsOneOf(j, {kKindA, kKindK, kKindS2, kKindS, kKindZ})) {
    if (Contains(kl, u"GX") || Contains(kl, u"NS")) return kl + u"-S φ" + T;
    if (Contains(kl, u"KF") || Contains(kl, u"UF")) return kl + u"-PF φ" + T;
    if (Contains(kl, u"U")) return kl + u"-4 φ" + T;
    if (IsOneOf(c.PrevMaterial, {kMatVP, kMatSP, kMatHPPE})) return kl + u" φ" + T;
    return kl + u"-3 φ" + T;
  }
  if (j == kKindUS || j == kKindU) return kl + u"-4 φ" + T;
  if (j == kKindKF || j == kKindUF) return kl + u"-PF φ" + T;
  if (j == kKindNS && AbsDia(a, R) < 500) return kl + u"-3 φ" + T;
  if (j == kKindGX || j == kKindNS) return kl + u"-S φ" + T;
  if (j == kKindNE || j == kKindF) return kl + u" φ" + T;
  if (j == kKindR) return u"REPCS " + T + u"A";
  if (j == kKindRG) return u"REPCS(G) " + T + u"A";
  if (c.HereMaterial == kMatSP) {
    const std::u16string code = RowItemCode(a, R);
    if (StartsWith(code, u"N")) return kl + u"(ネック) " + T + u"A";
    if (StartsWith(code, u"R")) return kl + u"(リング) " + T + u"A";
    return kl + u" " + T + u"A";
  }
  if (j == kKindX) return t.PipeKind[row - 1] == kKindX ? t.ItemName[row - 1] : t.ItemName[row];
  // The default: the kind label and the size; size 80 is labelled 75.
  if (SizeIs80(T)) return kl + u" φ75";
  if (Holds([&] {
        return j == kKindTV && IsOneOf(c.PrevKind, {kKindV, kKindHV}) && c.NextKind.empty() &&
               t.Length1[row] == 0 && t.Length2[row] == 0;
      }))
    return a.catalog.KindLabel[t.KindIndex[row - 1]] + u" φ" + T;
  if (Holds([&] { return c.PrevCategory == kCatReducingValve && t.BendPoint[row - 1] != u"B"; }))
    return u"FCD φ" + T;
  return kl + u" φ" + T;
}

void BuildRunMaterialLabel(DimCall& c) {
  ChooseLabelDiameter(c);
  Step([&] {
    const int32_t R = c.row - c.LabelRowOffset;
    if (c.app.route.PipeKind[R] == kKindZ)
      c.ValueText = ValveRowLabel(c, c.LabelDiameterText);
    else
      c.ValueText = PipeRunLabel(c, c.LabelDiameterText);
  });
}

// ---- Placement -----------------------------------------------------------

void PlacePendingPieces(DimCall& c) {
  DrawingState& ds = c.ds;
  const Settings& s = c.app.settings;
  DimBreakList& list = ds.DimBreakListB;
  const std::u16string both = c.ValueText + u" " + c.RunLengthText;
  const double charStep = s.MOZIYOKO[1] + s.MOZIKANKAKU[1];
  while (list.Count() > 0) {
    const int32_t n = ToInt32(list.Count());
    const double X = list.At(n, 0);
    const double A = list.At(n, 1);
    const double Y = list.At(n, 2);
    // Pieces on earlier lines stand a fixed 30 below their pipe line while
    // pipe lengths are written.
    const double base =
        s.KANTYOUKINYU == 0 ? Y - (s.SUNPOU[3] + s.SUNPOU[4] + 2 * s.SUNPOU[5]) : Y - 30;
    const double cx = X - ds.XSign * A / 2;
    const double w = charStep * Len(both) / 2 + 0.2;
    if (w < A) {
      WriteJwcText(ds, kJwcTextRunLabel, cx, base + s.SUNPOU[1], both);
    } else {
      WriteJwcText(ds, kJwcTextRunLabel, cx, base - s.MOZITATE[1] - s.SUNPOU[1], c.RunLengthText);
      WriteJwcText(ds, kJwcTextRunLabel, cx, base + s.SUNPOU[1], c.ValueText);
    }
    list.SetCount(list.Count() - 1);
  }
}

void PlaceLastPiece(DimCall& c) {
  DrawingState& ds = c.ds;
  const Settings& s = c.app.settings;
  const std::u16string both = c.ValueText + u" " + c.RunLengthText;
  const double w = (s.MOZIYOKO[1] + s.MOZIKANKAKU[1]) * AnsiByteLength(both) / 2 + 0.2;
  if (w < c.runLength) {
    c.ValueText = both;
  } else {
    WriteJwcText(ds, kJwcTextRunLabel, c.x - ds.XSign * c.runLength / 2,
                 c.y - c.TierOffset - s.MOZITATE[1] - s.SUNPOU[1], c.RunLengthText);
  }
}

void PlaceRunLine(DimCall& c) {
  if (c.runLength == 0) return;
  c.DimStartX = c.x - c.ds.XSign * c.runLength;
  c.DimLineY = c.y - c.TierOffset;
  c.runLength = 0;
}

}  // namespace

std::u16string ApplyLabelNameForm(const AppState& app, std::u16string label,
                                  std::u16string_view j) {
  const Settings& s = app.settings;
  const std::u16string& z1 = s.ZAISITUNAME[1];
  const bool hasZ1 = InStr(label, z1) > 0;
  // Stage 1: the joint code in brackets, DIP-K-3 -> DIP(K)3.
  if (hasZ1 && (s.NAMEFORM >= 1 || s.SAKUZU == 3) && InStr(label, u"-") > 0) {
    const int32_t p1 = InStr(label, u"-");
    int32_t p2 = InStr(p1 + 1, label, u"-");
    if (p2 > 0) {
      label =
          Left(label, p1 - 1) + u"(" + Mid(label, p1 + 1, p2 - p1 - 1) + u")" + Mid(label, p2 + 1);
    } else {
      p2 = InStr(p1 + 1, label, u" ");
      // Without a blank after the hyphen the bracket closes at the end.
      if (p2 == 0) p2 = Len(label) + 1;
      label =
          Left(label, p1 - 1) + u"(" + Mid(label, p1 + 1, p2 - p1 - 1) + u") " + Mid(label, p2 + 1);
    }
  }
  if (!(s.NAMEFORM == 2 || s.SAKUZU == 3) || label.empty()) return label;
  // Stage 2: the association's form, ＤＩＰ(Ｋ形)3種.
  const int32_t p1 = InStr(label, u"(");
  const int32_t p2 = InStr(label, u")");
  if (InStr(label, z1) > 0 && p1 > 0) {
    if (p2 < p1) return label;  // no closing bracket: stage 1's text stays
    std::u16string out = Widen(Left(label, p1 - 1)) + u"(" +
                         Widen(Mid(label, p1 + 1, p2 - p1 - 1)) + u"形" + Mid(label, p2);
    const int32_t blank = InStr(out, u" ");
    if (blank > InStr(out, u")") && j != kKindF) out.insert(static_cast<size_t>(blank - 1), u"種");
    return out;
  }
  const int32_t blank = InStr(label, u" ");
  if (blank == 0) return Widen(label);
  return Widen(Left(label, blank - 1)) + Mid(label, blank);
}

void RunBody(DimCall& c) {
  const AppState& a = c.app;
  InitialOffset(c);
  const int32_t totalRow = RunTotalRow(c);
  const bool skip = Holds([&] {
    return (RunTotal(a, totalRow) <= 0 && !ValveTotalLostItsLength(a, totalRow)) ||
           a.route.Diameter[c.row] == 0 || c.runLength == 0;
  });
  if (!skip) {
    Step([&] { BuildRunLengthText(c, totalRow); });
    ChooseLabelledRow(c);
    BuildRunMaterialLabel(c);
    c.ValueText = ApplyLabelNameForm(a, c.ValueText, c.HereKind);
    Step([&] { PlacePendingPieces(c); });
    Step([&] { PlaceLastPiece(c); });
  } else {
    c.fired.push_back("no run label");
  }
  Step([&] { PlaceRunLine(c); });
}

}  // namespace sayanami::dimension

namespace sayanami {

bool RunTotalStartsAfresh(const AppState& app, int32_t row) {
  const int16_t mode = app.settings.SOUENTYOU;
  if (mode != kTotalCentreByKind && mode != kTotalStationByKind && mode != kTotalPlanByKind)
    return false;
  return row > 1 && app.route.TotalCentre[row - 1] > 0 && app.route.TotalCentre[row] > 0 &&
         dimension::TotalStartsAfresh(app, row);
}

}  // namespace sayanami
