// The dimensions of one row: the legs of a fitting (kinds 20 to 28, leg
// tier) and the second station and pipe-centre length of a row (kind 31,
// tier A). Kinds 26 to 28 raise the bend-leg flag that the next span reads;
// kind 31 clears it and carries the difference of its two lengths.
#include <string_view>

#include "cad/annotations/run_dimension.h"
#include "cad/annotations/run_dimension_internal.h"
#include "codes/code_matching.h"
#include "codes/pipe_kinds.h"
#include "codes/size_angle_texts.h"
#include "compute/ip_geometry_sbend.h"
#include "model/route_table.h"
#include "platform/runtime_numbers.h"

namespace sayanami::dimension {

namespace {

bool HasUpDown(std::u16string_view bend) {
  return bend.find(u'U') != std::u16string_view::npos ||
         bend.find(u'D') != std::u16string_view::npos;
}

bool IsSOrSB(std::u16string_view bend) { return bend == u"SF" || bend == u"SB"; }

// The line starts at x; the pen moves to its end except for kind 20.
void CommonSetUp(DimCall& c) {
  c.DimStartX = c.x;
  c.DimLineY = c.y - c.TierOffset;
  if (c.kind != 20) c.x = c.x + c.ds.XSign * c.runLength;
}

// The four rules of kind 26 (also kind 27 outside its direction case).
void BendLegRules(DimCall& c, int32_t K, int32_t T, int32_t H, double d, double L2) {
  AppState& a = c.app;
  if (K == 0 && T == 2) {
    c.ValueText = Quantity(a, d + L2);
    c.fired.push_back("leg 1");
  } else if (H == 1 && K == 0 && T < 2) {
    c.ValueText = Quantity(a, L2);
    if (!IsSOrSB(c.HereBend)) c.SecondText = QuantityInParens(a, d + L2);
    BendLegFlag(a) = 1;
    c.fired.push_back("leg 2");
  } else if (H == 2 && K == 0 && T < 2) {
    c.ValueText = Quantity(a, d + L2);
    if (!IsSOrSB(c.HereBend)) c.SecondText = QuantityInParens(a, L2);
    BendLegFlag(a) = 1;
    c.fired.push_back("leg 3");
  }
}

void LegValues(DimCall& c) {
  AppState& a = c.app;
  const Settings& s = a.settings;
  const RouteTable& t = a.route;
  const int32_t K = s.KANTYOUKINYU;
  const int32_t T = s.SUNNPOUTI;
  const int32_t H = s.HYOUZI;
  const double L1 = t.Length1[c.row];
  const double L2 = t.Length2[c.row];
  auto d = [&] { return SBendLengthDifference(a, c.row); };
  const double k = c.kind;
  if (k == 21) {
    if (K == 0) c.ValueText = Quantity(a, L1);
  } else if (k == 22) {
    if (K == 0 && T < 2) {
      c.ValueText = Quantity(a, L2 - L1 - d());
      c.SecondText = QuantityInParens(a, L2 - L1);
    }
  } else if (k == 23) {
    if (K == 0) c.ValueText = Quantity(a, L2);
  } else if (k == 24) {
    if (K == 0 && T < 2) {
      c.ValueText = Quantity(a, L1 - L2 - d());
      c.SecondText = QuantityInParens(a, L1 - L2);
    }
  } else if (k == 25) {
    if (K == 0 && T < 2) {
      c.ValueText = Quantity(a, L2 - d());
      c.SecondText = QuantityInParens(a, L2);
    }
  } else if (k == 26) {
    if (K == 0) BendLegRules(c, K, T, H, d(), L2);
  } else if (k == 27) {
    const double dia = t.Diameter[c.row];
    const bool direction =
        (dia > 0 && (c.HereBend == u"F" || c.PrevBend == u"B")) || (dia < 0 && c.HereBend == u"B");
    if (direction && K == 0 && T >= 1) {
      c.ValueText = Quantity(a, d() + L2);
      c.fired.push_back("leg direction");
    } else if (K == 0) {
      BendLegRules(c, K, T, H, d(), L2);
      // The S-bend's second leg: where no span is drawn after it in its
      // stretch (the end's span has no length left), the difference of its
      // plan and along-the-pipe lengths the leg shows goes to the run's
      // label in that span's place (a drawn span shows it itself).
      c.ds.LastLegValues.emplace(c.ValueText, c.SecondText);
    }
  } else if (k == 28) {
    const bool plan = T == 0 || (T == 1 && HasUpDown(c.HereBend));
    if (plan && H == 1 && K == 0) {
      c.ValueText.clear();
      if (!IsSOrSB(c.HereBend)) c.SecondText = QuantityInParens(a, d() + L1);
      BendLegFlag(a) = 1;
      c.fired.push_back("leg plan 1");
    } else if (plan && H == 2 && K == 0) {
      c.ValueText.clear();
      if (!IsSOrSB(c.HereBend)) c.SecondText = QuantityInParens(a, L1);
      BendLegFlag(a) = 1;
      c.fired.push_back("leg plan 2");
    }
  }
}

// Whether the station walk moves by the row's second station length: never
// by one below 0, and on an item that is no S-bend only past a first station
// length of its own. (An S-bend point on another item at a run's end takes
// the next catalogue item's values, which are no leg of its own.)
bool WalkTakesSecondStationLength(const RouteTable& t, int32_t row) {
  if (t.StationLen2[row] < ZeroMarker) return false;
  // An S-bend coded SW inside a stretch that the walk passed over (no
  // station of its own, no second station length): its station distance
  // counts its whole second length, no flag stands at it, and the span over
  // it runs between the flags around it and holds the whole S-bend.
  if (t.StationLen2[row] == 0 && t.BendPoint[row] == u"SW" &&
      code_match::Contains(t.ItemCode[row], u"SB") && row > 1 && !t.PipeKind[row - 1].empty() &&
      t.StationNo[row] == 0 && t.PlusStation[row] == 0)
    return false;
  return code_match::Contains(t.ItemCode[row], u"SB") || t.StationLen1[row] > 0;
}

// Kind 31: the row's second station length with its centre length, or the
// centre length alone where the dimension shows centre or plan lengths.
void SecondLengthBody(DimCall& c) {
  AppState& a = c.app;
  const Settings& s = a.settings;
  const RouteTable& t = a.route;
  const double SL2 = t.StationLen2[c.row];
  // An S-bend welded along its way after a fitting, or where the kind
  // changes to it, has its first leg in its second pipe-centre length (the
  // span before measured it up to the S-bend's point): its middle part is
  // the welded part alone, whether the walk passes it (a second station
  // length of 0) or counts it (that part).
  const bool legMoved = SBendWeldedAlongItsWay(a, c.row) &&
                        (SL2 == 0 || SL2 == SBendWeldedMiddle(a, c.row)) && t.Length1[c.row] > 0 &&
                        t.CentreLen2[c.row] == t.Length1[c.row];
  const double CL2 = legMoved ? SBendWeldedMiddle(a, c.row) : t.CentreLen2[c.row];
  // Drawing style 3 shows the station length in parentheses, as the spans
  // of its runs do, whatever HYOUZI says.
  if (s.HYOUZI == 1 && s.SAKUZU != 3) {
    if (c.runLength != 0) {
      Step([&] { CommonSetUp(c); });
      c.ValueText = Quantity(a, SL2);
      if (SL2 != CL2) c.SecondText = QuantityInParens(a, CL2);
    }
  } else if (c.runLength != 0) {
    Step([&] { CommonSetUp(c); });
    c.ValueText = Quantity(a, CL2);
    c.SecondText = QuantityInParens(a, SL2);
  }
  // The middle part of an S-bend that the walk does not move by (a second
  // station length of 0, or below 0 where it is welded at its back) lies
  // between flags at one station: with plan lengths too the span shows
  // that 0, with its pipe-centre length beside it.
  const bool middleAtOnePoint =
      code_match::Contains(t.ItemCode[c.row], u"SB") && SL2 <= 0 && CL2 > 0 && s.SUNNPOUTI == 1;
  if (s.SUNNPOUTI == 2 || (s.SUNNPOUTI == 1 && !HasUpDown(c.HereBend) && !middleAtOnePoint)) {
    c.ValueText = Quantity(a, CL2);
    c.SecondText.clear();
  }
  // Where the walk that places the flags never moves by the second station
  // length, the span shows the pipe-centre length alone and carries nothing
  // into the run label (the flags' difference does not hold it).
  if (!WalkTakesSecondStationLength(t, c.row) && c.runLength != 0) {
    // An S-bend's second station length below 0 (welded at its back) is no
    // distance of the walk either: the flags at both ends of the span read
    // the S-bend's station, so the span's station length is 0, with the
    // pipe-centre length beside it, and the difference goes to the run label.
    if (code_match::Contains(t.ItemCode[c.row], u"SB") && SL2 < ZeroMarker && CL2 > 0 &&
        s.SUNNPOUTI < 2) {
      const bool stationFirst = s.HYOUZI == 1 && s.SAKUZU != 3;
      c.ValueText = Quantity(a, stationFirst ? 0 : CL2);
      c.SecondText = QuantityInParens(a, stationFirst ? CL2 : 0);
      DimCarry(a) = Fix(DimCarry(a) - CL2);
      BendLegFlag(a) = 0;
      return;
    }
    c.ValueText = Quantity(a, CL2);
    c.SecondText.clear();
  }
  if (!c.SecondText.empty()) DimCarry(a) = Fix(DimCarry(a) - CL2 + SL2);
  BendLegFlag(a) = 0;
}

}  // namespace

void LegBody(DimCall& c) {
  if (c.kind == 31) {
    Step([&] { SecondLengthBody(c); });
    return;
  }
  if (c.runLength == 0) return;
  Step([&] { CommonSetUp(c); });
  Step([&] { LegValues(c); });
}

}  // namespace sayanami::dimension
