// The frame of the row length pass: the context of the neighbour codes, the
// end-row rule, the reset, the open slope, the pipe-centre phase (four case
// chains), its end, and the station-length phase. Also the steps the case
// chains share.
#include <cmath>

#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/end_conditions.h"
#include "codes/materials.h"
#include "codes/pipe_kinds.h"
#include "compute/ip_geometry.h"
#include "compute/length_pass.h"
#include "compute/open_slopes.h"
#include "compute/station_length_steps.h"
#include "compute/station_rows.h"
#include "model/app_state.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;
using code_match::StartsWith;

namespace {

bool NamesSide(std::u16string_view b) {
  return Contains(b, u"UF") || Contains(b, u"UB") || Contains(b, u"DF") || Contains(b, u"DB");
}

bool SlopeLetter(std::u16string_view b) { return StartsWith(b, u"U") || StartsWith(b, u"D"); }

// Step 4: the slope open at the row, from the opening bend of its pair to
// the closing one. The pairs are those every calculation reads, however
// far apart their bends stand; a plane or S-bend code before the opening
// bend blocks nothing, and the slope is the same whichever row the pass
// starts from.
void UpdateOpenSlope(LengthPass& p) { p.state.OpenSlopeBend = OpenSlopeAt(p.state, p.r); }

// Cut to whole tens of millimetres (lengths shown in centimetres); values
// below 10 stay as they are.
double CutToTens(double v) { return v >= 10 ? Int(v / 10 + 0.0001) * 10 : v; }

// An S-bend under FW or BW (also DFW, UBW ..), SW, SF or SB, and an S-bend
// leg item, keep their first leg on the first line after an existing pipe
// too: the station takes the leg from there (no bend geometry measures it
// again), and the second line of the welded codes holds the allowance that
// the row after it takes off.
bool SBendKeepsFirstLeg(const LengthPass& p) {
  return IsSBendLegCode(p.C[0]) ||
         (Contains(p.C[0], u"SB") && (Contains(p.B[0], u"W") || IsOneOf(p.B[0], {u"SF", u"SB"})));
}

void RunCentreChains(LengthPass& p) {
  p.CountedFromSBendPoint = false;
  CentreLengthChain1(p);
  CentreLengthChain2(p);
  CentreLengthChain3(p);
  CentreLengthChain4(p);
}

// Row r-1 is a gate valve, tee or branch with a typed station, and
// the pass measures to it: row r counts its pipe-centre length from it,
// where the chains carried the length on past it from the rows before. The
// chains are run once more with row r-1's length moved by a probe; a
// length that moved with it was carried on, one that did not starts afresh
// and stays.
void CountOnFromTypedAnchor(LengthPass& p) {
  RouteTable& t = p.state.route;
  const int32_t r = p.r;
  if (r < 2 || t.StationLen1[r - 1] == 0 || p.PrecedingDeducted != 0 ||
      !IsTypedStationAnchor(p.state, r - 1))
    return;
  const double base = t.CentreLen1[r - 1];
  const double centre1 = t.CentreLen1[r];
  const double centre2 = t.CentreLen2[r];
  const int32_t legState = p.LegState;
  const double countedFromPrevious = p.CountedFromPrevious;
  // A power of two: every sum with it is exact.
  constexpr double kProbe = 1048576;
  t.CentreLen1[r - 1] = base + kProbe;
  t.CentreLen1[r] = 0;
  t.CentreLen2[r] = 0;
  p.LegState = 0;
  RunCentreChains(p);
  // Within a hair: a length carried on moves with the probe to the last
  // bits of a sum with fractions of a millimetre.
  const bool carried = std::fabs(t.CentreLen1[r] - centre1 - kProbe) < 0.001 &&
                       std::fabs(t.CentreLen2[r] - centre2) < 0.001 && p.PrecedingDeducted == 0;
  t.CentreLen1[r - 1] = base;
  t.CentreLen1[r] = carried ? centre1 - base : centre1;
  t.CentreLen2[r] = centre2;
  p.LegState = legState;
  p.CountedFromPrevious = carried ? 0 : countedFromPrevious;
  p.PrecedingDeducted = carried ? 1 : 0;
}

// A case counted row r from a station it took row r-1 to carry (a change
// of joint behind it). Where row r-1 ends the pass with no station of its
// own, the walk does not stop there: the length taken off goes back onto
// row r, and onto its station distance where that was its centre length.
// A station typed on row r-1 makes it a stop only on a gate valve, tee or
// branch; on another row the walk does not use it.
void GiveBackCountedFromPrevious(LengthPass& p) {
  RouteTable& t = p.state.route;
  const int32_t r = p.r;
  const double given = p.CountedFromPrevious;
  if (given == 0 || r < 2 || t.StationLen1[r - 1] != 0 || t.StationLen2[r - 1] != 0 ||
      IsTypedStationAnchor(p.state, r - 1))
    return;
  const double centre = t.CentreLen1[r];
  t.CentreLen1[r] = RoundHalfEven(centre + given);
  // The end of the stretch (a row without a joint) stands where its centre
  // length ends, also where nothing was left of it.
  if ((t.StationLen1[r] != 0 || p.J[0].empty()) && t.StationLenEntered[r] == 0 &&
      std::fabs(t.StationLen1[r] - centre) < 0.001)
    t.StationLen1[r] = t.CentreLen1[r];
}

// A row with a joint right after an S-bend at which the walk counts its
// first leg past its distance (a turned S-bend where the kind changes to
// it): the S-bend stands at its bend point, up to which its own centre
// length runs from the stretch's start. Where the chains carried that length
// on into this row, it counts from the point instead, so that the rows
// after it (and the stations the walk gives them) do not take it twice.
void CountOnFromSBendPoint(LengthPass& p) {
  RouteTable& t = p.state.route;
  const int32_t r = p.r;
  if (r < 2 || p.J[0].empty() || !Contains(p.C[-1], u"SB") ||
      !SBendSecondDistanceCountsAtIt(p.state, r - 1))
    return;
  const double centre = t.CentreLen1[r - 1];
  if (centre <= 0) return;
  // Carried on: the S-bend's length, its second leg and (but on a pipe,
  // whose own length the next row counts) the row's own first leg.
  const double carried = centre + t.Length2[r - 1];
  const bool pipe = Contains(p.E[0], kCatStraight);
  if (pipe ? std::fabs(t.CentreLen1[r] - carried) > 0.5
           : t.CentreLen1[r] < carried + t.Length1[r] - 0.5)
    return;
  t.CentreLen1[r] -= centre;
}

// The row that ends a stretch right after an S-bend that carries its
// station distance up to its point: the end's station distance counts from
// there, and so does its pipe-centre length. Where the pipe-centre chains
// carried the length on from the stretch's first row (an S-bend of another
// joint right after that row), the length up to the S-bend's point is taken
// off after the station phase, which reads the carried length: the
// S-bend's own pipe-centre length, and the welded allowance by which its
// station distance reaches past it.
void CountEndFromSBendPoint(LengthPass& p) {
  RouteTable& t = p.state.route;
  const int32_t r = p.r;
  if (r < 2 || !p.J[0].empty() || !Contains(p.C[-1], u"SB")) return;
  const double centre = t.CentreLen1[r - 1];
  const double station = t.StationLen1[r - 1];
  // An S-bend at which the walk counts its first leg past its distance
  // stands at its bend point, up to which its own centre length runs.
  if (SBendSecondDistanceCountsAtIt(p.state, r - 1) && centre > 0 &&
      t.CentreLen1[r] >= centre + t.Length2[r - 1] - 0.5) {
    t.CentreLen1[r] -= centre;
    return;
  }
  // Carried on, the end's length holds the length up to the S-bend's point
  // and its second leg; one the chains counted afresh (the S-bend of a kind
  // that starts a total of its own) holds less and stays.
  if (centre <= 0 || station < centre || t.CentreLen1[r] < centre + t.Length2[r - 1]) return;
  const double after = t.CentreLen1[r] - station;
  if (after > 0) t.CentreLen1[r] = after;
}

}  // namespace

std::u16string FilteredBendText(const AppState& state, int32_t row) {
  const std::u16string& b = state.route.BendPoint[row];
  if (!Contains(b, u"U") && !Contains(b, u"D")) return b;
  const bool drop = !SlopeLetter(b) ||
                    (!Contains(state.route.ItemCode[row], u"SB") && b.size() <= 1) ||
                    (b.size() >= 2 && NamesSide(b));
  return drop ? std::u16string() : b;
}

void DeriveLengthContext(LengthPass& p) {
  const AppState& s = p.state;
  const RouteTable& t = s.route;
  const int32_t r = p.r;
  for (int32_t o = -4; o <= 1; ++o) {
    if (o <= -2 && r < -o) continue;
    p.J[o] = ValveEndJointType(s, r, o, JunctionJointType(s, r, o));
  }
  p.JJprev = JunctionJointType(s, r, -1);
  for (int32_t o = -3; o <= 1; ++o) {
    if (o <= -2 && r < -o) continue;
    p.E[o] = RowElementCategory(s, r + o);
  }
  for (int32_t o = -2; o <= 1; ++o) {
    if (o == -2 && r < 2) continue;
    p.M[o] = RowMaterialOfJoint(s, r, o, p.J[o]);  // p.J[o] is the joint met there
  }
  for (int32_t o = -2; o <= 0; ++o) {
    if (o == -2 && r < 2) continue;
    p.C[o] = t.ItemCode[r + o];
  }
  p.B[-1] = t.BendPoint[r - 1];
  p.B[0] = t.BendPoint[r];
  p.F[1] = FilteredBendText(s, r + 1);
  for (int32_t o = -2; o >= -5 && r >= -o; --o) p.F[o] = FilteredBendText(s, r + o);
  p.A[-1] = std::abs(t.Diameter[r - 1]);
  p.A[0] = std::abs(t.Diameter[r]);
  p.D[0] = CompareNeighbourDiameter(s, r, -1);
  if (r >= 2) p.D[-1] = CompareNeighbourDiameter(s, r - 1, -1);
  if (r >= 3) p.D[-2] = CompareNeighbourDiameter(s, r - 2, -1);
  p.DN = CompareNeighbourDiameter(s, r, 1);
}

void ComputeRowLengths(AppState& state, int32_t row, int32_t /*quiet*/) {
  RouteTable& t = state.route;
  LengthPass p(state, row);
  const int32_t r = row;

  // 1. Context, fixed for the whole call.
  DeriveLengthContext(p);

  // 2. End row: blanked and named; the phases still run on it.
  if (t.StationNo[r] == SectionStation || t.StationNo[r] == EndRowStation ||
      (p.J[0].empty() && t.KindStatus[r] == 1 && t.StationNoEntered[r] == 0 &&
       t.PlusEntered[r] == 0 && t.StationLenEntered[r] == 0)) {
    ClearRow(t, r);
    t.ItemName[r] = u"終　了";
    state.OpenSlopeBend.clear();
  }

  // 3. Reset: a typed station distance and that of a bend row stay. (A gate
  // valve marked B stands at its back end, no bend: its distance is measured
  // afresh, or one to its start left from before its code was typed would
  // stay.)
  if (t.StationLenEntered[r] == 0 && (p.B[0].empty() || (p.E[0] == kCatValve && p.B[0] == u"B")))
    t.StationLen1[r] = 0;
  t.StationLen2[r] = 0;
  t.CentreLen1[r] = 0;
  t.CentreLen2[r] = 0;
  p.LegState = 0;
  p.PrecedingDeducted = 0;

  // 4. Open slope.
  UpdateOpenSlope(p);

  // 5. Pipe-centre lengths.
  RunCentreChains(p);
  CountOnFromTypedAnchor(p);
  CountOnFromSBendPoint(p);

  // 6. End of the pipe-centre phase.
  if (state.settings.NAGASAHYOUZI == 1) {
    t.CentreLen1[r] = CutToTens(t.CentreLen1[r]);
    t.CentreLen2[r] = CutToTens(t.CentreLen2[r]);
  } else if (p.J[-1] == u"X" && t.Length1[r] > 0 && t.Length2[r] > 0 && p.E[0] != kCatStraight &&
             p.PrecedingDeducted == 0 && t.CentreLen1[r] > t.Length2[r - 1] &&
             t.Length2[r - 1] > 0 && !SBendKeepsFirstLeg(p)) {
    // After an existing pipe with a length, the fitting's first leg goes to
    // its second line, after the station the pipe's length gives. A fitting
    // after an existing pipe without a length keeps its first leg on its own
    // first line, as after any other row: its station is its point.
    MoveLegToCentreLen2(p);
  }

  // 7. Station distances, ending with the finish of the row. A row before
  // it that the pass measures to for its typed station keeps its distance:
  // where the phase would take it over or clear it, it stays, and this row
  // counts from there.
  const double anchorDistance =
      r >= 2 && IsTypedStationAnchor(state, r - 1) ? t.StationLen1[r - 1] : 0;
  StationLengthPhase(p);
  if (anchorDistance > 0 && t.StationLen1[r - 1] == 0) {
    t.StationLen1[r - 1] = anchorDistance;
    if (t.StationLen1[r] == anchorDistance) t.StationLen1[r] = t.CentreLen1[r];
  }
  GiveBackCountedFromPrevious(p);
  CountEndFromSBendPoint(p);
  // Read last: the length given back above is part of the run it checks.
  KeepCentreLengthOnLeglessFittingAfterReducer(p);
}

void DeductPrecedingCentre(LengthPass& p) {
  RouteTable& t = p.state.route;
  const int32_t r = p.r;
  t.CentreLen1[r] = t.CentreLen1[r] - t.CentreLen1[r - 1];
  p.PrecedingDeducted = 1;
  const std::u16string& Bp = p.B[-1];
  if (Contains(Bp, u"FW") || Contains(Bp, u"BW") || Bp == u"SW") {
    t.CentreLen1[r] = t.CentreLen1[r] - t.CentreLen2[r - 1];
  } else if (Contains(p.B[0], u"BW") && t.Diameter[r] > 0) {
    // Welded at its back as laid; reversed (negative diameter) the weld is
    // at its front, as under FW, and the row keeps its first leg.
    t.CentreLen1[r] = t.CentreLen1[r] - p.state.catalog.NextItemValue(
                                            t.KindIndex[r], t.ItemIndex[r], t.SizeIndex[r], 0);
  } else if (Contains(Bp, u"O") && (p.J[0].empty() || p.J[0] == u"X") &&
             PlaneBendHasPair(p.state, r - 1)) {
    // An offset bend that closes its pair before a row without joint: the
    // previous length stays. An "O" no pair takes is no offset: the row
    // counts from the bend as without the code.
    t.CentreLen1[r] = t.CentreLen1[r] + t.CentreLen1[r - 1];
  }
}

void MoveLegToCentreLen2(LengthPass& p) {
  if (p.LegState != 1) return;
  RouteTable& t = p.state.route;
  const int32_t r = p.r;
  t.CentreLen1[r] = t.CentreLen1[r] - t.Length1[r];
  t.CentreLen2[r] = t.Length1[r];
  p.LegState = 2;
}

void DeductAtTransition(LengthPass& p) {
  if (p.J[-1] == p.J[-2]) return;
  const std::u16string& a = p.M[-1];
  const std::u16string& b = p.M[-2];
  auto pair = [&](std::u16string_view x, std::u16string_view y) {
    return (a == x && b == y) || (a == y && b == x);
  };
  int32_t rule = 0;
  if (pair(u"DIP", u"VP"))
    rule = 11;
  else if (pair(u"DIP", u"HPPE"))
    rule = 12;
  else if (pair(u"HPPE", u"VP"))
    rule = 21;
  if (rule != 0 && TestEndCondition(p.state, rule, p.r - 1) == 1) DeductPrecedingCentre(p);
}

}  // namespace sayanami
