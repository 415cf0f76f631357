// Spans and run labels inside a closed vertical slope. There a flag's
// station is the plan distance of its point from the opening bend, the
// pipe-centre distance projected by the slope's angle; a span between two
// flags of one slope shows the difference of their stations with the pipe
// between their points beside it, whatever the rows' own lengths say (a
// row's 管芯長 runs from the station row before it that the length pass
// knows, which inside a slope need not be the flag before it).
#include <algorithm>
#include <cmath>
#include <optional>

#include "cad/annotations/flag_labels.h"
#include "cad/annotations/run_dimension.h"
#include "cad/annotations/run_dimension_internal.h"
#include "codes/category_names.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/size_angle_texts.h"
#include "compute/open_slopes.h"
#include "compute/station_rows.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"

namespace sayanami::dimension {

namespace {

// A reducer right before the bend that closes the slope `s`, with the
// station the walk gave its far end: the size change's flag stands there,
// the first of the closing row's marks.
bool ReducerBeforeClosing(const AppState& a, const ClosedSlope& s, int32_t m) {
  const RouteTable& t = a.route;
  return m + 1 == s.closing && RowElementCategory(a, m) == kCatReducer &&
         (t.StationNo[m] != 0 || t.PlusStation[m] != 0);
}

// The station of row m in mm, as the walk wrote it.
double StationMm(const AppState& a, int32_t m) {
  const RouteTable& t = a.route;
  return RoundHalfEven((t.StationNo[m] * a.settings.LEN + t.PlusStation[m]) * 1000);
}

// The first leg of row m: the pipe from its start to its point. A straight
// pipe has none (its Length1 is its count); its station stands at its start.
// Nor has an existing pipe without a bend code: its Length1 is no pipe of
// the run (SlopeRowLength).
double SlopeRowFirstLeg(const AppState& a, int32_t m) {
  const RouteTable& t = a.route;
  const bool existing = t.PipeKind[m] == kKindX && t.BendPoint[m].empty();
  return RowElementCategory(a, m) == kCatStraight || existing ? 0 : t.Length1[m];
}

// What the S-bend on row m adds along the pipe to its legs (its length
// difference) past a flag on the row: all of it from the row's start; from
// its point, what lies on its second leg (facing forward, or turned and
// facing back: the whole of it).
double SBendRisePastFlag(const AppState& a, int32_t m, bool atStart) {
  const RouteTable& t = a.route;
  // (A welded S-bend's difference is its middle part, which the walk lays
  // as a length of its own.)
  if (IsSlopeSBend(t, m) || IsSBendWeldedCode(t.BendPoint[m])) return 0;
  const double rise = SBendLengthDifference(a, m);
  if (rise == 0 || atStart) return rise;
  const bool forward = t.BendPoint[m].find(u'F') != std::u16string::npos;
  const bool back = t.BendPoint[m].find(u'B') != std::u16string::npos;
  return (forward && t.Diameter[m] > 0) || (back && t.Diameter[m] < 0) ? rise : 0;
}

}  // namespace

double SlopeFlagCentre(const AppState& a, const ClosedSlope& s, int32_t m) {
  if (m <= s.opening) return 0;
  const SlopeDistance end = SlopeDistanceTo(a, m);
  if (m >= s.closing) return end.centre;
  const double start =
      m - 1 == s.opening ? a.route.Length2[s.opening] : SlopeDistanceTo(a, m - 1).centre;
  const double point = start + SlopeRowFirstLeg(a, m);
  // The reducer right before the closing bend stands at its far end, where
  // the size changes: at 90° every station of the slope is the same, so its
  // station cannot tell.
  if (ReducerBeforeClosing(a, s, m)) return end.centre;
  // A row whose station stands at its far end (the reducer before a bend
  // that closes the slope, placed from the bend by its leg: within a
  // millimetre) marks that end.
  const double plan = std::fabs(StationMm(a, m) - StationMm(a, s.opening));
  auto near = [&](double v) { return std::fabs(v - plan) <= 1; };
  if (!near(SlopePlanDistance(s, point)) && near(end.plan)) return end.centre;
  return point;
}

bool SlopeFlagAtRowStart(const AppState& a, int32_t m, std::optional<double> flag) {
  const RouteTable& t = a.route;
  const double leg = SlopeRowFirstLeg(a, m);
  if (!flag || m < 2 || leg <= 0) return false;
  const double sign = t.Subtract[m] == 1 ? -1 : 1;
  auto startsBefore = [&](double back) {
    return std::fabs(RoundHalfEven(*flag * 1000) - (StationMm(a, m) - sign * back)) <= 1;
  };
  if (t.StationLen2[m] > 0) return startsBefore(t.StationLen2[m]);
  // A fitting whose station is its point, flagged at its start too (a
  // change of kind there): the flag stands the first leg's plan length
  // before the station.
  const ClosedSlope s = ClosedSlopeAround(a, m);
  if (s.opening == 0 || m <= s.opening || m > s.closing) return false;
  // Where the slope is vertical the leg has no plan length: start and
  // point stand at one station, and the flag is taken as the point's.
  const double point = SlopeFlagCentre(a, s, m);
  const double plan = SlopePlanDistance(s, point) - SlopePlanDistance(s, point - leg);
  return plan >= 1 && startsBefore(plan);
}

std::optional<double> SlopeSpanCentre(const AppState& a, int32_t from, int32_t to,
                                      std::optional<double> fromFlag,
                                      std::optional<double> toFlag) {
  // A span within one row runs from the flag at its start to its point
  // (a fitting whose kind differs from the row before it): its first leg.
  const bool withinRow =
      to == from && SlopeFlagAtRowStart(a, from, fromFlag) && !SlopeFlagAtRowStart(a, to, toFlag);
  if (from < 1 || to < from || (to == from && !withinRow)) return std::nullopt;
  const ClosedSlope slope = ClosedSlopeAround(a, to);
  if (slope.opening == 0 || from < slope.opening || to > slope.closing) return std::nullopt;
  // A flag at a row's start stands its first leg before the row's point.
  auto point = [&](int32_t m, std::optional<double> flag) {
    const double centre = SlopeFlagCentre(a, slope, m);
    return SlopeFlagAtRowStart(a, m, flag) ? centre - SlopeRowFirstLeg(a, m) : centre;
  };
  double centre = point(to, toFlag) - point(from, fromFlag);
  // The legs tell the pipe without the S-bends' length differences, which
  // lie along it all the same (the run's total counts them).
  for (int32_t m = std::max(from, slope.opening + 1); m <= to && m < slope.closing; ++m) {
    const double whole = SBendRisePastFlag(a, m, true);
    if (whole == 0) continue;
    centre += m == from ? SBendRisePastFlag(a, m, SlopeFlagAtRowStart(a, m, fromFlag)) : whole;
    if (m == to) centre -= SBendRisePastFlag(a, m, SlopeFlagAtRowStart(a, m, toFlag));
  }
  if (centre < 0) return std::nullopt;
  return centre;
}

void SlopeSpanValues(DimCall& c) {
  const AppState& a = c.app;
  // The pipe-centre length alone: the pipe from the flag the span before
  // closed at.
  if (a.settings.SUNNPOUTI == 2 && !c.ValueText.empty() && c.SecondText.empty()) {
    // The first span to reach the closing row ends at the size change's
    // flag when a reducer with a station stands right before it.
    // The closing row's own second line (its leg after that size change)
    // spans from the reducer's end to the bend.
    int32_t from = c.PrevSpanRow;
    int32_t to = c.row;
    const ClosedSlope slope = ClosedSlopeAround(a, c.row);
    if (slope.closing == c.row && ReducerBeforeClosing(a, slope, c.row - 1)) {
      if (c.PrevSpanRow < c.row - 1)
        to = c.row - 1;
      else if (c.PrevSpanRow == c.row)
        from = c.row - 1;
    }
    if (const std::optional<double> pipe = SlopeSpanCentre(a, from, to)) {
      c.fired.push_back("slope span pipe");
      c.ValueText = LengthText(a, *pipe);
    }
    return;
  }
  if (!c.StationSpan || !c.FlagEnd || c.ValueText.empty() || c.StationSpan->pendingStartSlot > 0)
    return;
  StationSpanText& span = *c.StationSpan;
  const std::optional<double> pipe =
      SlopeSpanCentre(a, span.startRow, span.endRow, span.start, c.FlagEnd);
  if (!pipe) return;
  const double centre = *pipe;
  const double station = RoundHalfEven(std::fabs(*c.FlagEnd - span.start) * 1000);
  span.inSlope = true;
  if (station == centre) return;
  c.fired.push_back("slope span");
  const std::u16string plan = LengthText(a, station);
  const std::u16string pipeText = LengthText(a, centre);
  if (span.inParentheses) {
    c.ValueText = pipeText;
    c.SecondText = u"(" + plan + u")";
  } else {
    c.ValueText = plan;
    c.SecondText = u"(" + pipeText + u")";
  }
  span.centreFollows = true;
  span.excess = station - centre;
  span.typedOffset = false;
}

double SlopePartToRunEnd(const DrawingState& ds, int32_t end) {
  const AppState& a = ds.app;
  const ClosedSlope s = ClosedSlopeAround(a, end);
  const int32_t flag = ds.LastSpanRow;
  if (s.opening == 0 || end <= s.opening || end >= s.closing || flag < s.opening ||
      flag > s.closing)
    return 0;
  // The last flag queued is that span's own: at a row's start it stands
  // the row's first leg before its point.
  double from = SlopeFlagCentre(a, s, flag);
  const int32_t last = ds.StationMarkCount - 1;
  if (last >= 1 && ds.StationMarks.Row[last] == flag && ds.StationMarks.Flag[last] == 1) {
    std::optional<double> station;
    try {
      station = FlagStation(ds, last, nullptr);
    } catch (const RuntimeError&) {
    }
    if (SlopeFlagAtRowStart(a, flag, station)) from -= SlopeRowFirstLeg(a, flag);
  }
  const double to = SlopeDistanceTo(a, end).centre;
  if (to < 0) return 0;
  return (SlopePlanDistance(s, to) - SlopePlanDistance(s, from)) - (to - from);
}

double SlopePartCarriedOn(const DrawingState& ds, int32_t end, double part) {
  const RouteTable& t = ds.app.route;
  if (ds.LastSpanRow > end && (t.StationNo[end] != 0 || t.PlusStation[end] != 0)) return 0;
  return -part;
}

}  // namespace sayanami::dimension
