#include "compute/station_rows.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "codes/category_names.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/pipe_kinds.h"
#include "compute/ip_geometry_sbend.h"
#include "compute/joint_check_terms.h"
#include "compute/junction_rules.h"
#include "compute/open_slopes.h"
#include "model/app_state.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

bool HasTypedStation(const RouteTable& t, int32_t r) {
  return t.StationNoEntered[r] != 0 || t.PlusEntered[r] != 0;
}

int32_t StretchWalkStart(const AppState& state, int32_t first) {
  const RouteTable& t = state.route;
  if (first < 2 || first > t.RowCount + 1) return first;
  const int32_t before = first - 1;
  const bool origin = !NormalizedPipeKind(state, first, 0).empty() &&
                      NormalizedPipeKind(state, before, 0).empty() &&
                      NormalizedPipeKind(state, before, -1).empty() && t.KindStatus[before] != 2 &&
                      HasTypedStation(t, before) && !HasTypedStation(t, first);
  return origin ? before : first;
}

bool IsTypedStationAnchor(const AppState& state, int32_t r) {
  return HasTypedStation(state.route, r) && IsStationAnchorRow(state, r);
}

bool TypedStationTakenIn(const AppState& state, int32_t r) {
  const RouteTable& t = state.route;
  return HasTypedStation(t, r) &&
         (t.StationLen1[r] != 0 || t.StationLen2[r] != 0 || IsStationAnchorRow(state, r));
}

bool IsStationAnchorRow(const AppState& state, int32_t r) {
  const RouteTable& t = state.route;
  if (r < 2 || r > t.RowCount) return false;
  if (NormalizedPipeKind(state, r, 0).empty() || NormalizedPipeKind(state, r, -1).empty())
    return false;
  const std::u16string cat = RowElementCategory(state, r);
  return cat == kCatValve || cat == kCatTee || cat == kCatBranch || cat == kCatFlangedBranch;
}

bool AnchorStandsBeforeSecondDistance(const AppState& state, int32_t r) {
  const RouteTable& t = state.route;
  // (A row at a change of joint has a station distance of its own: the walk
  // shows it at its start, and a station typed on it stands there.)
  return IsStationAnchorRow(state, r) && r < t.RowCount + 1 && t.PipeKind[r] == kKindZ &&
         t.StationLen1[r + 1] > 0 && t.StationLen2[r + 1] > 0 && !t.PipeKind[r + 1].empty() &&
         t.ItemCode[r + 1].find(u"SB") == std::u16string::npos &&
         TestJunctionRule(state, r, kJunctionLengthPass) != kJunctionLengthPass;
}

bool ValveStandsAtItsStart(const RouteTable& t, int32_t r) {
  return r >= 1 && r <= t.RowCount && t.Length1[r] == 0 && t.Length2[r] > 0 && t.Category[r] == 5 &&
         t.BendPoint[r].empty() && t.StationLen1[r + 1] >= t.Length2[r];
}

bool SBendSecondDistanceCountsAtIt(const AppState& state, int32_t r) {
  const RouteTable& t = state.route;
  const std::u16string& bend = t.BendPoint[r];
  if (t.ItemCode[r].find(u"SB") == std::u16string::npos || t.StationLen2[r] <= 0 ||
      !(bend == u"F" || bend == u"DF" || bend == u"UF" || bend == u"B" || bend == u"DB" ||
        bend == u"UB"))
    return false;
  const std::u16string before = NormalizedPipeKind(state, r, -1);
  const std::u16string met = before == kKindZ ? PipeKindBesideValve(state, r - 1, 0) : before;
  const bool legInDistance = t.CentreLen2[r] != t.Length1[r] && t.StationLen1[r] == t.CentreLen1[r];
  return met != NormalizedPipeKind(state, r, 0) && !legInDistance;
}

bool IsSlopeSBend(const RouteTable& t, int32_t r) {
  return t.ItemCode[r].find(u"SB") != std::u16string::npos &&
         (t.BendPoint[r] == u"U" || t.BendPoint[r] == u"D");
}

bool TypedPipeRunsOn(const AppState& state, int32_t r) {
  const RouteTable& t = state.route;
  if (r < 1 || r > t.RowCount || t.StationLenEntered[r] != 1 || t.StationLen1[r] <= 0 ||
      t.CentreLen1[r] <= 0 || t.PipeKind[r] == kKindX || !t.BendPoint[r].empty())
    return false;
  if (!joint_terms::IsPipeCategory(RowElementCategory(state, r))) return false;
  // What the pipe lays: its count of pipes, or a cut pipe's length.
  const double own = t.Category[r] == 1 && t.Length1[r] >= 1 ? t.Length1[r] * t.Length2[r]
                                                             : t.Length1[r] + t.Length2[r];
  return t.CentreLen1[r + 1] >= t.CentreLen1[r] + own - 0.5 &&
         ClosedSlopeAround(state, r).opening == 0;
}

namespace {

// The station typed on route row r off the station before it advanced by
// the pipe-centre length run up to r (m, along the stations' direction),
// where the next row with a station stands the rest of that run-up past r
// and the run-up starts anew nowhere between. Empty otherwise.
std::optional<double> RunUpOffset(const AppState& a, int32_t first, int32_t r, double sign) {
  const RouteTable& t = a.route;
  const double len = a.settings.LEN;
  auto carries = [&](int32_t k) { return t.StationNo[k] != 0 || t.PlusStation[k] != 0; };
  auto metres = [&](int32_t k) {
    return RoundHalfEven(t.StationNo[k] * len + t.PlusStation[k], 3);
  };
  int32_t from = r - 1;
  while (from > first && !carries(from)) --from;
  int32_t to = r + 1;
  while (to <= t.RowCount + 1 && !carries(to) && !NormalizedPipeKind(a, to - 1, 0).empty()) ++to;
  if (to > t.RowCount + 1 || !carries(to)) return std::nullopt;
  for (int32_t m = from + 2; m <= to; ++m)
    if (t.CentreLen1[m] < t.CentreLen1[m - 1]) return std::nullopt;
  if (std::fabs(sign * (metres(to) - metres(r)) - (t.CentreLen1[to] - t.CentreLen1[r]) / 1000) >=
      0.0005)
    return std::nullopt;
  return RoundHalfEven(sign * (metres(r) - metres(from)) - t.CentreLen1[r] / 1000, 3);
}

}  // namespace

double TypedStationOffset(const AppState& a, int32_t row) {
  const RouteTable& t = a.route;
  const double len = a.settings.LEN;
  auto carries = [&](int32_t r) {
    return t.StationNo[r] != 0 || t.PlusStation[r] != 0 || HasTypedStation(t, r);
  };
  auto metres = [&](int32_t r) {
    return RoundHalfEven(t.StationNo[r] * len + t.PlusStation[r], 3);
  };
  // The rows the station walk stops at, whose 測点間長 the length pass
  // measures from the one before: a station distance of their own, a gate
  // valve, tee or branch with a typed station, or the row the walk ends at.
  auto stops = [&](int32_t r) {
    return t.StationLen1[r] != 0 || t.StationLen2[r] != 0 || IsTypedStationAnchor(a, r) ||
           NormalizedPipeKind(a, r, 0).empty();
  };
  // An S-bend under SF or SB where the kind changes to it, whose first leg
  // went on to its second line: that leg, its second distance, the walk
  // counts at it, as under F.
  auto unmeasuredAtChange = [&](int32_t r) {
    const std::u16string& bend = t.BendPoint[r];
    if ((bend != u"SF" && bend != u"SB") || t.Length1[r] <= 0 || t.CentreLen2[r] != t.Length1[r])
      return false;
    const std::u16string before = NormalizedPipeKind(a, r, -1);
    const std::u16string met = before == kKindZ ? PipeKindBesideValve(a, r - 1, 0) : before;
    return !met.empty() && met != kKindX && met != kKindZ && met != kKindFR &&
           met != NormalizedPipeKind(a, r, 0);
  };
  // How far the walk moves the station at such a row: its first station
  // distance, and its second one but on an S-bend (save one whose second
  // distance the walk counts at it, and a turned S-bend welded facing on,
  // whose middle part lies before its point).
  auto distance = [&](int32_t r) {
    double d = std::max(t.StationLen1[r], 0.0);
    const std::u16string& bend = t.BendPoint[r];
    const bool turnedWeld = (bend.find(u"FW") != std::u16string::npos || bend == u"SW") &&
                            t.Diameter[r] < 0 && t.StationLen1[r] > 0;
    if (t.StationLen2[r] > 0 &&
        (t.ItemCode[r].find(u"SB") == std::u16string::npos || SBendSecondDistanceCountsAtIt(a, r) ||
         unmeasuredAtChange(r) || turnedWeld))
      d += t.StationLen2[r];
    return d;
  };
  // How far the walk moves on past the station it wrote at such a row: the
  // middle part of a welded S-bend facing its way lies past its point (but
  // before it where the joint changes at one welded at its back).
  auto pastPoint = [&](int32_t r) {
    if (t.StationLen2[r] <= 0 || !SBendWeldedAlongItsWay(a, r)) return 0.0;
    const std::u16string before = NormalizedPipeKind(a, r, -1);
    const std::u16string met = before == kKindZ ? PipeKindBesideValve(a, r - 1, 0) : before;
    if (t.BendPoint[r].find(u"BW") != std::u16string::npos && met != NormalizedPipeKind(a, r, 0))
      return 0.0;
    return t.StationLen2[r];
  };
  const double sign = t.Subtract[row] == 1 ? -1 : 1;
  // A typed station on another row that carries one is taken in where the
  // walk gave the row a station (where it stands at the station before it):
  // the next row it stops at then stands its distance past this one.
  auto movesOn = [&](int32_t r) {
    for (int32_t c = r + 1; c <= t.RowCount + 1; ++c) {
      if (NormalizedPipeKind(a, c, -1).empty()) return false;
      if (!carries(c) || HasTypedStation(t, c) || !stops(c)) continue;
      return std::fabs(sign * (metres(c) - metres(r)) - distance(c) / 1000) < 0.0005;
    }
    return false;
  };
  // A typed station on a row the walk does not stop at, where the next row
  // it stops at stands only its distance past its first one (a tee's first
  // leg past the run-up to it) past the typed station: the walk took the
  // typed station for the end of that row's first distance, the run-up
  // from the station row before. That run-up; none elsewhere.
  auto runUpTo = [&](int32_t r) -> std::optional<double> {
    for (int32_t c = r + 1; c <= t.RowCount + 1; ++c) {
      if (NormalizedPipeKind(a, c, -1).empty()) return std::nullopt;
      if (!carries(c) || HasTypedStation(t, c) || !stops(c)) continue;
      const double rest = distance(c) - t.StationLen1[c];
      if (t.StationLen1[c] > 0 && rest > 0 &&
          std::fabs(sign * (metres(c) - metres(r)) - rest / 1000) < 0.0005)
        return t.StationLen1[c];
      return std::nullopt;
    }
    return std::nullopt;
  };
  int32_t first = row;
  while (first > 1 && !NormalizedPipeKind(a, first, -1).empty()) --first;
  // As the walk starts, it goes on from the first row's station past the
  // first leg of a fitting that begins the stretch (and past the middle
  // part of a welded S-bend facing its way), or past the station distance
  // of a pipe that does (unless the row's plus already stands there and
  // the next row is of another kind, or the row is an S-bend under a slope
  // code).
  auto startLength = [&](int32_t r) {
    double mm = 0;
    if (t.Length1[r] > 0 && RowElementCategory(a, r) != kCatStraight && t.ItemCode[r] != u"3P" &&
        t.ItemCode[r] != u"4P" && t.StationLen1[r] > 0) {
      if (!(!t.PipeKind[r].empty() && t.Length2[r] > 0 && t.PlusStation[r] > 0 &&
            t.PlusEntered[r] == 0))
        mm += t.Length1[r];
      if (t.StationLen2[r] > 0 && SBendWeldedAlongItsWay(a, r)) mm += t.StationLen2[r];
    }
    if (t.Length2[r - 1] == 0 &&
        (t.Length1[r] == 0 || (t.Length1[r] > 0 && t.ItemCode[r] == u"1")) &&
        t.StationLen1[r] > 0 && t.PipeKind[r] != kKindX && !IsSlopeSBend(t, r) &&
        !(t.PlusStation[r] == RoundHalfEven(t.StationLen1[r] / 1000 * sign, 3) &&
          t.PipeKind[r + 1] != t.PipeKind[r]))
      mm += t.StationLen1[r];
    return mm;
  };
  // The offset of the stations taken in so far, and the station the walk
  // went on from at the last row it stopped at (as it left the stretch's
  // first row, at the start).
  double offset = 0;
  double fromAt = RoundHalfEven(metres(first) + sign * startLength(first) / 1000, 3);
  for (int32_t r = first + 1; r <= row; ++r) {
    // A row with a station distance but no station of its own (an S-bend
    // with a bend code) moves the walk on by that distance all the same.
    if (!carries(r)) {
      if (stops(r) && !NormalizedPipeKind(a, r, 0).empty())
        fromAt = RoundHalfEven(fromAt + sign * (distance(r) + pastPoint(r)) / 1000, 3);
      continue;
    }
    if (IsReservedStation(t.StationNo[r])) return 0;
    const bool typed = HasTypedStation(t, r);
    // The walk goes on from a pipe it passes with a typed station distance
    // where that distance less the centre length up to the pipe puts it.
    const double passedPipe = TypedPipeRunsOn(a, r) ? t.CentreLen1[r] : 0;
    if (!typed) {
      if (stops(r))
        fromAt = RoundHalfEven(metres(r) + sign * (pastPoint(r) - passedPipe) / 1000, 3);
      continue;
    }
    // A typed station the walk takes in stands for the station the row's
    // 測点間長 gives past the one before it, and moves the later rows by the
    // difference; one it does not take in stands off the pipe-centre length
    // run up to the row, alone.
    const bool own = stops(r);
    const bool movesOnAt = !own && movesOn(r);
    const std::optional<double> runUp = own || movesOnAt ? std::nullopt : runUpTo(r);
    const bool taken = own || movesOnAt || runUp;
    double lengths = own ? distance(r) : runUp ? *runUp : taken ? 0 : t.CentreLen1[r];
    if (own && AnchorStandsBeforeSecondDistance(a, r))
      lengths += t.StationLen1[r + 1] - (ValveStandsAtItsStart(t, r) ? t.Length2[r] : 0);
    double off = RoundHalfEven(sign * (metres(r) - fromAt) - lengths / 1000, 3);
    // A row the walk moves on at by no distance of its own, whose next
    // station row counts its pipe-centre run-up from the station row
    // before it, over it: the typed station stands for the run-up to it.
    if (own && t.StationLen1[r] <= 0)
      if (const std::optional<double> runUp = RunUpOffset(a, first, r, sign)) off = *runUp;
    if (taken) {
      offset = RoundHalfEven(offset + off, 3);
      fromAt = RoundHalfEven(metres(r) + sign * (pastPoint(r) - passedPipe) / 1000, 3);
    } else if (r == row) {
      return RoundHalfEven(offset + off, 3);
    }
  }
  return offset;
}

StationParts SplitStation(double metres, double interval) {
  const double s = RoundHalfEven(metres, 3);
  if (interval <= 0) return {0, s};
  double no = s >= 0 ? Int(s / interval + 0.0000001) : Fix(s / interval);
  double plus = RoundHalfEven(s - no * interval, 3);
  // Also a -0: the columns hold no sign of a zero.
  if ((s >= 0 && plus < 0) || plus == 0) plus = 0;
  if (std::fabs(plus) >= interval) {
    no += plus > 0 ? 1 : -1;
    plus = RoundHalfEven(s - no * interval, 3);
  }
  return {ToInt16(no), plus};
}

}  // namespace sayanami
