// The station text of a flag label ("No.12＋5.40"): the station of the point
// the label names, which often lies a leg length before or after the station
// point of its route row.
#include <optional>
#include <string_view>

#include "cad/annotations/flag_labels_internal.h"
#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/pipe_kinds.h"
#include "codes/text_transforms.h"
#include "compute/open_slopes.h"
#include "compute/station_rows.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami::flags {

namespace {

using code_match::Contains;
using code_match::IsAmong;
using code_match::IsOneOf;

double R3(double v) { return RoundHalfEven(v, 3); }

bool EmptyOrX(std::u16string_view k) { return k.empty() || k == kKindX; }

// The plan length of the first leg of row `row`: inside a closed slope
// (after its opening bend, up to the closing bend, whose first leg lies in
// the slope too) the difference of the projected distances of its start and
// its point, as the walk counts the row's station; elsewhere the leg
// itself. A vertical slope leaves the closing bend's leg no plan length:
// the flag at its start keeps standing the leg before its point there.
double FirstLegPlan(const AppState& a, int32_t row) {
  const RouteTable& t = a.route;
  const ClosedSlope s = ClosedSlopeAround(a, row);
  if (s.opening == 0 || row <= s.opening || row > s.closing) return t.Length1[row];
  const double start =
      row - 1 == s.opening ? t.Length2[s.opening] : SlopeDistanceTo(a, row - 1).centre;
  const double plan = SlopePlanDistance(s, start + t.Length1[row]) - SlopePlanDistance(s, start);
  return row == s.closing && plan < 1 ? t.Length1[row] : plan;
}

// The plan length of the second leg of row `row`: inside a closed slope
// (from its opening bend up to the closing one) the difference of the
// projected distances of its point and its end, as the walk counts the
// next row's station; elsewhere the leg itself.
double SecondLegPlan(const AppState& a, int32_t row) {
  const RouteTable& t = a.route;
  const ClosedSlope s = ClosedSlopeAround(a, row);
  if (s.opening == 0 || row < s.opening || row >= s.closing) return t.Length2[row];
  const double end = row == s.opening ? t.Length2[row] : SlopeDistanceTo(a, row).centre;
  return SlopePlanDistance(s, end) - SlopePlanDistance(s, end - t.Length2[row]);
}

// A station as the route table holds it: whole intervals and a plus.
struct Station {
  double no = 0;
  double plus = 0;
};

// A row carries a station when it shows one or the user typed it (a typed
// No.0 among them); the other rows show none, and read 0 and 0.
bool CarriesStation(const RouteTable& t, int32_t r) {
  return t.StationNo[r] != 0 || t.PlusStation[r] != 0 || t.StationNoEntered[r] != 0 ||
         t.PlusEntered[r] != 0;
}

// The first row of a stretch: the station walk starts there, at whatever
// station it holds.
bool StretchStart(const AppState& a, int32_t r) {
  return r <= 1 || NormalizedPipeKind(a, r, -1).empty();
}

// The last row before `row` that carries a station or starts the stretch;
// 0 where a section break comes first.
int32_t LastStationRow(const AppState& a, int32_t row) {
  int32_t from = row - 1;
  while (!CarriesStation(a.route, from) && !StretchStart(a, from)) {
    if (NormalizedPipeKind(a, from, 0).empty()) return 0;
    --from;
  }
  // A first row without a station counts from the row before the stretch
  // that holds its first station, where the walk starts.
  if (!CarriesStation(a.route, from)) return StretchWalkStart(a, from);
  return from;
}

// The end of a stretch whose lengths ran up nothing past its last station
// (a pipe without a length), or less than the half millimetre a station
// shows, stands at that station. At No.0＋0 the walk writes it as 0 and 0,
// which the end row cannot tell from no station.
std::optional<Station> EndAtLastStation(const AppState& a, int32_t row) {
  const RouteTable& t = a.route;
  if (!NormalizedPipeKind(a, row, 0).empty() || StretchStart(a, row) || t.CentreLen1[row] != 0 ||
      R3(t.StationLen1[row] / 1000) != 0)
    return std::nullopt;
  const int32_t from = LastStationRow(a, row);
  if (from == 0) return std::nullopt;
  return Station{static_cast<double>(t.StationNo[from]), t.PlusStation[from]};
}

// The station a row without one stands at: the last station before it,
// advanced by the pipe-centre length the length pass ran up from there to
// the row. The next station after the row must be that same station
// advanced by its own run-up (and by what a station typed there puts it
// off its lengths), so that both were measured with the same lengths; where
// they were not (a typed station distance, a slope, a run-up that starts
// again between them but right after the row) there is no station to give.
std::optional<Station> StationBetween(const AppState& a, int32_t row, double sign) {
  const RouteTable& t = a.route;
  const double len = a.settings.LEN;
  const int32_t from = LastStationRow(a, row);
  if (from == 0) return std::nullopt;
  auto metres = [&](int32_t r) { return R3(t.StationNo[r] * len + t.PlusStation[r]); };
  if (const std::optional<Station> end = EndAtLastStation(a, row)) return end;
  int32_t to = row + 1;
  for (; !CarriesStation(t, to); ++to)
    if (to > t.RowCount || NormalizedPipeKind(a, to, 0).empty()) return std::nullopt;
  // The run-up starts again after the row (a gate valve the length pass
  // measures from, which shows no station): the next station is measured
  // from the row's own point, where the run-up to it ends.
  int32_t restart = 0;
  for (int32_t m = from + 2; m <= to; ++m) {
    if (t.CentreLen1[m] >= t.CentreLen1[m - 1]) continue;
    if (m - 1 != row || restart != 0) return std::nullopt;
    restart = row;
  }
  double base = metres(from);
  auto runUp = [&](int32_t r) {
    if (restart != 0 && r > restart)
      return R3(base + sign * (t.CentreLen1[restart] + t.CentreLen1[r]) / 1000);
    return R3(base + sign * t.CentreLen1[r] / 1000);
  };
  const double typed =
      HasTypedStation(t, to) ? R3(TypedStationOffset(a, to) - TypedStationOffset(a, from)) : 0;
  // A row's station may stand at the far end of its own length (a reducer
  // just before the tee that starts the next size), its length past its
  // run-up.
  auto fits = [&]() {
    const double farEnd = R3(runUp(to) + sign * (t.Length1[to] + t.Length2[to]) / 1000);
    return R3(runUp(to) + sign * typed) == metres(to) || R3(farEnd + sign * typed) == metres(to);
  };
  if (!fits()) {
    // A fitting that begins the stretch (a hydrant) holds the station of its
    // start, while the lengths run up from its point, its first leg on.
    if (!StretchStart(a, from) || t.Length1[from] <= 0) return std::nullopt;
    base = R3(base + sign * t.Length1[from] / 1000);
    if (!fits()) return std::nullopt;
  }
  const double at = runUp(row);
  if (len <= 0) return Station{static_cast<double>(t.StationNo[from]), at};
  // As the station walk writes a station: a number and a plus below one
  // interval, both negative before No.0.
  const double no = at >= 0 ? Int(at / len + 0.0000001) : Fix(at / len);
  if (no < -32768 || no > 32767) return std::nullopt;
  const double plus = R3(at - no * len);
  return Station{no, at >= 0 && plus < 0 ? 0 : plus};
}

}  // namespace

int32_t ExistingPipesEndRow(const AppState& a, int32_t row) {
  const RouteTable& t = a.route;
  int32_t k = row;
  while (NormalizedPipeKind(a, k, 0) == kKindX && t.Length2[k] <= 0) ++k;
  return k > row && NormalizedPipeKind(a, k, 0).empty() ? k : 0;
}

// A gate valve without a first leg whose station (its own, or the one it
// stands at) is where the pipe-centre length from the last station row
// before it ends: the walk stands it at its start, its whole length after
// that station. Across a slope that length is longer than its plan
// distance: the station (typed or walked) then stands the row's station
// distance on.
bool StationAtValveStart(const AppState& a, int32_t row, const Station& own, double sign) {
  const RouteTable& t = a.route;
  if (t.Length1[row] != 0 || t.CentreLen1[row] <= 0) return false;
  const int32_t from = LastStationRow(a, row);
  if (from == 0) return false;
  const double len = a.settings.LEN;
  const double at = R3(own.no * len + own.plus);
  const double base = t.StationNo[from] * len + t.PlusStation[from];
  if (!HasTypedStation(t, row) && at == R3(base + sign * t.CentreLen1[row] / 1000)) return true;
  return t.StationLen1[row] > 0 && t.StationLen1[row] < t.CentreLen1[row] &&
         at == R3(base + sign * t.StationLen1[row] / 1000);
}

void BuildStationText(const DrawingState& ds, FlagWalk& w) {
  const AppState& a = ds.app;
  const RouteTable& t = a.route;
  const Settings& s = a.settings;
  if (s.SOKUTENNO == 0 && s.SAKUZU != 3) return;
  const int32_t row = w.SlotRow;
  const int32_t slot = w.slot;
  const double sg = w.StationSign;
  // A row without a station is read at the station it stands at; where that
  // cannot be told, the label gets no station text rather than a wrong one.
  Station own{static_cast<double>(t.StationNo[row]), t.PlusStation[row]};
  const bool derived = !CarriesStation(t, row) && !StretchStart(a, row);
  // A first row without a station stands at the stretch's first station,
  // which a row before it may hold (the walk starts there).
  if (StretchStart(a, row) && !CarriesStation(t, row)) {
    const int32_t origin = StretchWalkStart(a, row);
    own = Station{static_cast<double>(t.StationNo[origin]), t.PlusStation[origin]};
  }
  // An existing pipe without a length that ends its stretch: the walk
  // measures the stretch to the pipe's start and writes its end station on
  // the row after it, the stretch's end row.
  const int32_t end = ExistingPipesEndRow(a, row);
  const std::optional<Station> endStation =
      end == 0 ? std::nullopt
      : CarriesStation(t, end)
          ? std::optional(Station{static_cast<double>(t.StationNo[end]), t.PlusStation[end]})
          : EndAtLastStation(a, end);
  const bool endsOnLengthless = derived && endStation.has_value();
  // The row after an existing pipe without a length that begins the
  // stretch starts where the pipe does, at the stretch's first station.
  const bool afterLengthless = derived && row >= 2 && NormalizedPipeKind(a, row, -1) == kKindX &&
                               t.Length2[row - 1] <= 0 && StretchStart(a, row - 1);
  if (endsOnLengthless) {
    own = *endStation;
  } else if (afterLengthless) {
    own = Station{static_cast<double>(t.StationNo[row - 1]), t.PlusStation[row - 1]};
  } else if (derived) {
    const std::optional<Station> at = StationBetween(a, row, sg);
    if (!at) return;
    own = *at;
  }
  auto No = [&](int32_t r) { return r == row ? own.no : static_cast<double>(t.StationNo[r]); };
  auto P = [&](int32_t r) { return r == row ? own.plus : t.PlusStation[r]; };
  auto L1 = [&](int32_t r) { return t.Length1[r]; };
  auto L2 = [&](int32_t r) { return t.Length2[r]; };
  auto cat = [&](int32_t r) { return t.Category[r]; };
  auto back = [&](double v) { return R3(P(row) - sg * v / 1000); };
  auto forward = [&](double v) { return R3(P(row) + sg * v / 1000); };
  // The number of intervals the station text names.
  double named = No(row);
  auto plainNo = [&](int32_t r) {
    named = No(r);
    return u"No." + NumberText(No(r));
  };
  auto hasStation = [&](int32_t r) { return !(No(r) == 0 && P(r) == 0); };
  auto noSbNorV = [&](int32_t r) {
    return !Contains(t.ItemCode[r], u"SB") && !Contains(t.ItemCode[r], u"V");
  };
  const std::u16string& label = w.LabelText;
  const bool changeWord = label == u"管種変更" || label == u"口径変更";
  const int16_t rowNext = SlotRowAt(ds, slot + 1);
  const int16_t rowPrev = SlotRowAt(ds, slot - 1);
  const int16_t flagHere = SlotFlagAt(ds, slot);
  const double xNext = SlotXAt(ds, slot + 1);
  const double xPrev = SlotXAt(ds, slot - 1);
  double& plus = w.LabelPlus;
  // The station of route row r, measured from there: its plus, and its
  // number where it has another (a station typed past a whole interval on
  // the row, the row before it still short of it).
  auto from = [&](int32_t r) {
    plus = P(r);
    w.StationRow = r;
    if (No(r) != named) {
      named = No(r);
      w.StationText = Trim(s.SOKUTENMOZI) + u"No." + NumberText(named);
    }
  };

  w.StationText = Trim(s.SOKUTENMOZI) + u"No." + NumberText(No(row));
  plus = P(row);
  w.StationRow = row;
  // An existing pipe without a length that ends its stretch stands at the
  // end row's station: the spans to its flag are measured from that row
  // (a station typed there puts them off the lengths).
  if (endsOnLengthless && CarriesStation(t, end)) w.StationRow = end;
  // A plus the walk wrote on a fitting with two legs that begins its
  // stretch is the fitting's point already: the walk goes on from there, so
  // its second mark stands no first leg further on.
  const bool plusAtPoint = L1(row) > 0 && w.CategoryHere != kCatStraight && w.KindPrev.empty() &&
                           !t.PipeKind[row].empty() && L2(row) > 0 && t.PlusStation[row] > 0 &&
                           t.PlusEntered[row] == 0;

  if (w.CategoryHere == kCatValve && rowNext == row && row > 1 && !EmptyOrX(w.KindPrev)) {
    // A valve with two marks.
    const double d = t.Diameter[row];
    if (d > 0 && IsAmong(cat(row), {2, 3, 5}) && w.SizeToPrev >= 5) {
      if (P(row) > R3(P(row - 1) + sg * L2(row - 1) / 1000)) plus = back(L1(row));
    } else if (d > 0) {
      plus = back(L1(row));
      for (int32_t k = 1; k <= 4 && row > k + 1; ++k) {
        if (P(row) == P(row - k)) {
          plus = P(row);
          break;
        }
      }
    } else if (changeWord && w.CategoryPrev == kCatSBend && L1(row) >= 0 &&
               t.StationLen1[row] == L2(row - 1) + L1(row)) {
      // After an S-bend whose second leg the walk counts to the valve, the
      // valve begins its first leg before its own station (typed or not).
      plus = back(L1(row));
    } else if (changeWord && hasStation(row - 1)) {
      from(row - 1);
      // A tee, outlet or bend before stands at its point: the valve begins
      // its second leg further on, where the walk counts the valve from.
      if (IsAmong(cat(row - 1), {2, 3}) && L2(row - 1) > 0 && No(row - 1) == No(row))
        plus = R3(P(row - 1) + sg * SecondLegPlan(a, row - 1) / 1000);
    } else if (IsAmong(cat(row), {2, 3, 5}) && w.SizeToPrev >= 5) {
      plus = P(row);
    } else if (StationAtValveStart(a, row, own, sg)) {
      plus = P(row);
    } else {
      plus = back(L2(row));
    }
    if (w.SlotX == xNext && label == u"管種変更") {
      plus = 0;
      w.StationText.clear();
    } else {
      w.StationText = plainNo(row);
    }
  } else if (rowPrev == row && SlotFlagAt(ds, slot - 1) == 1 && w.SlotX != xPrev) {
    // The mark after a run start on the same row.
    const bool sb = Contains(w.CodeHere, u"SB");
    if (IsOneOf(t.ItemCode[row - 1], {u"FJ", u"FA"}) &&
        (w.BendPrev == u"B" || w.BendPrev.empty())) {
    } else if (t.ItemCode[row] == u"V" && (w.BendHere == u"F" || w.BendPrev == u"B")) {
    } else if (t.ItemCode[row] == u"V" && EmptyOrX(w.JointPrev)) {
      plus = forward(L1(row));
    } else if (L1(row) > 0 && w.CategoryHere != kCatStraight && w.KindPrev.empty()) {
      // A fitting that starts its stretch stands at its start; its point is
      // a first leg on. After an existing pipe the walk counts that leg to
      // the row's station already, with or without the pipe's length.
      if (!plusAtPoint) plus = forward(L1(row));
    } else if (!changeWord) {
    } else if (t.Diameter[row] > 0 && t.CentreLen2[row - 1] == 0 && !sb) {
      plus = forward(L1(row));
      if (t.StationLen2[row + 1] > 0 && w.KindHere != w.KindNext) {
        from(row + 1);
        plus = R3(plus - sg * t.StationLen2[row + 1] / 1000);
      }
    } else if (t.CentreLen2[row - 1] != 0 || sb) {
      if (t.Diameter[row] < 0 && t.CentreLen2[row - 1] > 0 && !sb && s.KATAOTIKAN == 1 &&
          w.CategoryHere == kCatReducer)
        plus = back(L2(row));
    } else if (IsAmong(cat(row), {2, 3, 5}) && w.SizeToPrev >= 5) {
      plus = forward(L1(row));
    } else if (w.JointHere != w.JointPrev && IsAmong(cat(row), {2, 3}) &&
               t.ItemCode[row - 1] != u"V") {
      plus = forward(L1(row));
    } else if (label == u"管種変更" && w.JointHere != w.JointNext && t.ItemCode[row - 1] != u"V" &&
               flagHere == 1) {
      plus = forward(L1(row));
    } else {
      plus = back(L2(row));
    }
    if (t.CentreLen2[row - 1] <= 0 || w.KindHere == w.KindPrev ||
        Contains(t.ItemCode[row - 1], u"SB"))
      w.StationText = plainNo(row);
  } else if (rowNext == row && SlotFlagAt(ds, slot + 1) == 1 && flagHere == 1 &&
             label != u"工事始点") {
    // The mark before a flagged mark of the same row.
    if (L1(row) > 0 && t.Diameter[row] > 0 && Contains(t.ItemCode[row], u"SB") &&
        (Contains(w.BendHere, u"BW") || w.BendHere == u"SW") && changeWord) {
      // A change of kind or size where an S-bend begins: its station is its
      // first leg further on.
      plus = back(L1(row));
    } else if (L1(row) != 0 && Contains(t.ItemCode[row], u"SB") && label == u"管種変更" &&
               (Contains(w.BendHere, u"F") || Contains(w.BendHere, u"B"))) {
    } else if (L1(row) != 0 && changeWord && IsAmong(cat(row), {2, 3})) {
      const double x = back(FirstLegPlan(a, row));
      plus = x;
      // The row before is read only when it has a station: one without
      // reads 0, which is no station to fall back on.
      if (hasStation(row - 1) && P(row - 1) != x && R3(x - sg * L2(row - 1) / 1000) != P(row - 1)) {
        if (L1(row) > 0 && w.JointPrev != w.JointHere)
          plus = x;
        else if (L2(row) > 0 && w.JointPrev != w.JointHere && back(L2(row)) != P(row - 1))
          plus = back(L2(row));
        else
          from(row - 1);
      }
    } else if (t.StationLen2[row] > 0 && label == u"既設管") {
      plus = back(t.StationLen2[row]);
    } else if (w.KindPrev == kKindX) {
      // The row's start is where the existing pipe before it ends: its
      // station less the first leg the walk counted to it (its plan length
      // inside a slope).
      plus = back(FirstLegPlan(a, row));
    } else {
      plus = back(L2(row));
    }
    if (t.CentreLen2[row - 1] > 0 && !Contains(t.ItemCode[row - 1], u"SB") && P(row - 1) != 0)
      from(row - 1);
    else if (t.CentreLen2[row + 1] > 0 && w.KindHere != w.KindNext && t.CentreLen2[row] == 0)
      from(row);
  } else {
    // The works begin where an existing pipe before a fitting ends: the
    // walk put the fitting at its point, a first leg past that start.
    const bool worksAfterExisting = label == u"工事始点" && rowPrev != row &&
                                    t.PipeKind[row - 1] == kKindX && L1(row) > 0 &&
                                    w.CategoryHere != kCatStraight && t.PlusEntered[row] == 0 &&
                                    P(row) == R3(P(row - 1) + sg * L1(row) / 1000);
    // An S-bend without a first leg or a 曲点 code whose station the walk
    // put at its far end, where a flange fitting (kind Z) follows and the
    // change of kind is flagged: its own flag stands at its start, its
    // whole length before that station.
    // (A fitting that begins the stretch holds the station of its start;
    // the lengths run up from its point, its first leg on.)
    const int32_t last = StretchStart(a, row) ? 0 : LastStationRow(a, row);
    const double lastPoint =
        last != 0 && StretchStart(a, last) && RowElementCategory(a, last) != kCatStraight ? L1(last)
                                                                                          : 0;
    const bool sBendAtItsEnd =
        last != 0 && rowNext != row && rowPrev != row && !derived &&
        t.PipeKind[row + 1] == kKindZ && Contains(t.ItemCode[row], u"SB") &&
        t.BendPoint[row].empty() && L1(row) == 0 && L2(row) > 0 && t.StationLen1[row] == 0 &&
        No(last) == No(row) &&
        P(row) == R3(P(last) + sg * (lastPoint + t.CentreLen1[row] + L2(row)) / 1000);
    if (worksAfterExisting) {
      plus = back(L1(row));
    } else if (sBendAtItsEnd) {
      plus = back(L2(row));
    } else if (rowNext != row && rowPrev != row && hasStation(row - 1) &&
               t.CentreLen2[row - 1] > 0 && noSbNorV(row - 1) && !IsAmong(cat(row - 1), {2, 3})) {
      // An S-bend the walk moved on to a station of its own (its bend point,
      // past the leg item before it) shows that station.
      const bool sBendAtOwnStation = Contains(t.ItemCode[row], u"SB") && !derived &&
                                     t.StationLen1[row] > 0 && P(row) != P(row - 1);
      // A row after an S-bend leg item behind a reducer stands the leg
      // item's second leg past it: the walk counted it there.
      const bool pastLegAfterReducer = row >= 3 && IsSBendLegCode(t.ItemCode[row - 1]) &&
                                       RowElementCategory(a, row - 2) == kCatReducer &&
                                       hasStation(row) && P(row) != P(row - 1);
      // The end of the works after a fitting whose second leg the walk
      // counted at it (its first leg, after an existing pipe's end): the
      // fitting stands at its point, and the end its own station further.
      const bool endPastCountedLeg = label == u"工事終点" && CarriesStation(t, row) &&
                                     t.StationLen2[row - 1] == t.CentreLen2[row - 1] &&
                                     P(row) != P(row - 1);
      if (!(w.KindHere != w.KindPrev && t.CentreLen2[row] == 0 && IsAmong(cat(row), {2, 3})) &&
          !sBendAtOwnStation && !pastLegAfterReducer && !endPastCountedLeg)
        from(row - 1);
    } else if (w.JointHere != w.JointPrev && rowPrev != row && hasStation(row - 1) &&
               t.CentreLen2[row] > 0 && !Contains(t.ItemCode[row], u"SB")) {
      if (IsAmong(cat(row - 1), {2, 3})) {
        from(row - 1);
        plus = R3(plus + sg * SecondLegPlan(a, row - 1) / 1000);
        w.StationText = plainNo(row - 1);
        // A row whose start is its point (a gate valve) stands at its own
        // station there: the spans measure from the row.
        if (L1(row) == 0 && plus == P(row) && named == No(row)) w.StationRow = row;
      } else if (w.JointPrev.empty() || Contains(t.ItemCode[row - 1], u"V")) {
      } else if (Contains(t.ItemCode[row - 1], u"SB")) {
        // After an S-bend the second station length is the S-bend's second
        // leg, which the walk counts to this row: the row starts its own
        // first leg before its station.
        plus = back(L1(row));
      } else {
        // The row's start: its station less the second station length the
        // walk counted to it (the leg's plan length inside a slope). A tee
        // after a fitting (a flexible joint), a tee of no named category (a
        // hydrant tee) or a bend after a joint piece (a gasket, whose own
        // flag shows the change of kind), shows its own station, its point.
        // So does a hydrant tee after an existing pipe: the pipe's own flag
        // stands at its start, and no station lies at its end.
        const bool teeAfterFitting =
            !changeWord && hasStation(row) &&
            ((w.CategoryHere == kCatTee && w.CategoryPrev == kCatFlexible) ||
             (w.CategoryHere.empty() && cat(row) == 2 &&
              (w.CategoryPrev == kCatJointPiece || w.KindPrev == kKindX)) ||
             (w.CategoryHere == kCatBend && w.CategoryPrev == kCatJointPiece));
        // An S-bend leg item the walk counts through its first leg shows
        // its own station, its point.
        const bool legItemAtPoint = !changeWord && IsSBendLegCode(t.ItemCode[row]) &&
                                    t.StationLen2[row] <= 0 &&
                                    t.StationLen1[row] == t.CentreLen1[row] + t.CentreLen2[row];
        if (!teeAfterFitting && !legItemAtPoint)
          plus = back(t.StationLen2[row] > 0 ? t.StationLen2[row] : t.CentreLen2[row]);
      }
    } else if (w.JointHere != w.JointPrev && !w.JointPrev.empty() && rowPrev != row &&
               !(No(row - 1) != 0 && P(row - 1) != 0) && t.CentreLen2[row] > 0 &&
               noSbNorV(row - 1) && !IsAmong(cat(row - 1), {2, 3})) {
      // A joint change at the row's start stands its second leg before the
      // row's station; a tee's or a bend's own flag shows the station. Where
      // the walk counted only the first pipe-centre length to the row (an
      // S-bend's leg lengths, whose first leg it does not count), the
      // station is the row's start itself.
      const bool stationAtStart = t.StationLen2[row] <= 0 && t.StationLen1[row] > 0 &&
                                  t.StationLen1[row] == t.CentreLen1[row];
      // The flag that shows the station of a fitting right after an existing
      // pipe with a length, whose first leg the walk counted past the pipe's
      // end: the fitting's station is its point.
      const bool pointAfterExisting = w.ShowRowStation && !changeWord && w.KindPrev == kKindX &&
                                      L2(row - 1) > 0 && t.StationLen2[row] == t.CentreLen2[row];
      if ((changeWord || !IsAmong(cat(row), {2, 3}) || !hasStation(row)) && !stationAtStart &&
          !pointAfterExisting)
        plus = back(t.CentreLen2[row]);
    } else if (label == u"口径変更" && w.CategoryPrev == kCatReducer && w.SlotX > 600 &&
               !(No(row - 1) != 0 && P(row - 1) <= 0)) {
      if (plus == 0 && P(row - 1) > 0) from(row - 1);
    } else if (rowPrev == row && rowNext == row + 1 && w.SlotX == xPrev &&
               SlotFlagAt(ds, slot + 1) == 1 && t.CentreLen2[row] > 0 && noSbNorV(row - 1) &&
               IsAmong(cat(row + 1), {2, 3}) && s.KATAOTIKAN == 0) {
      plus = R3(plus + sg * L1(row + 1) / 1000);
    } else if (label == u"工事終点" &&
               ((plus == 0 && No(row) == 0 && !CarriesStation(t, row)) || derived) &&
               P(row + 1) > 0) {
      // The end of the works is the next row's station, when the row has
      // none of its own. A row standing at a whole station (an existing pipe
      // that begins there, No.0＋0 typed among them) keeps it: the next
      // row's is the pipe's far end.
      from(row + 1);
      if (derived || (No(row) == 0 && No(row + 1) > 0)) {
        named = No(row + 1);
        w.StationText = Trim(s.SOKUTENMOZI) + u"No." + NumberText(No(row + 1));
      }
    }
  }

  // The second mark of the line's first row stands a first leg further on.
  if (slot <= 2 && rowPrev == row && plus == P(row) && plus != 0 && !plusAtPoint) {
    const double sum = Int(P(row - 1) * 1000 + L2(row - 1) + L1(row));
    const bool matches = (plus > 0 && sum == Int(plus * 1000)) || (plus < 0 && sum == plus * 1000);
    if (w.JointPrev != kKindX || !matches) plus = R3(plus + sg * L1(row) / 1000);
  }
  plus = R3(plus);
  // A plus of a whole interval or more is the next station. With no
  // interval set every plus would count as one, so there is no carry then.
  if (s.LEN > 0 && plus >= s.LEN) {
    plus = R3(plus - s.LEN);
    named = No(row) + 1;
    w.StationText = u"No." + NumberText(named);
  }
  if (plus > 0)
    w.StationText += u"＋" + FormatText(a, 7, NumberText(plus));
  else if (plus < 0)
    w.StationText += u" " + FormatText(a, 7, NumberText(plus));
  w.StationMetres = named * s.LEN + plus;
  // The end of the works at the far end of an existing pipe without a
  // length (or of several ending the stretch) is the same station as its
  // start, flagged or not.
  const bool endPastLengthless = label == u"工事終点" && NormalizedPipeKind(a, row, 0).empty() &&
                                 row >= 2 && NormalizedPipeKind(a, row, -1) == kKindX &&
                                 t.Length2[row - 1] <= 0;
  if (flagHere == 0 && !w.ShowRowStation &&
      !((endsOnLengthless || endPastLengthless) && label == u"工事終点"))
    w.StationText.clear();
}

}  // namespace sayanami::flags
