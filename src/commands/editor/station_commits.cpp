// The station columns 測点 and ＋測点 and the station-distance column 測点間.
#include <algorithm>
#include <cmath>
#include <optional>

#include "codes/number_format.h"
#include "codes/number_ranges.h"
#include "commands/editor/cell_commits.h"
#include "commands/grid/grid_cell_writer.h"
#include "commands/grid/input_grid.h"
#include "commands/window/calc_commands.h"
#include "compute/length_pass.h"
#include "compute/open_slopes.h"
#include "model/app_state.h"
#include "model/string_table.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/window_ports.h"

namespace sayanami {

namespace {

constexpr char16_t kClearsLaterRows[] = u"以降が削除されます。";
constexpr char16_t kClearsThisRow[] = u"この欄のデータが削除されます。";

// Whether row i holds a kind or a text line that ending the route at or
// before it would lose (the old end row holds neither).
bool RowHoldsData(const RouteTable& t, int32_t i) {
  return (!t.PipeKind[i].empty() || t.KindStatus[i] == 2) && t.ItemName[i] != kEndRowName;
}

bool LaterRowsHoldData(const RouteTable& t, int32_t n) {
  for (int32_t i = n + 1; i <= kRouteRows.hi; ++i)
    if (RowHoldsData(t, i)) return true;
  return false;
}

// 9999: the route ends before row n.
void EndRouteAt(AppState& state, CommitContext& c, const auto& cancel) {
  RouteTable& t = state.route;
  const int32_t n = c.routeRow;
  // Past the rows asked about originally, asking also guards rows that new
  // input would otherwise lose without a word: row n itself, which becomes
  // the end row and leaves the count, and the rows after it. OK then clears
  // row n, so that no row outside the count still shows its data.
  const bool clearsRow = (n < t.RowCount && state.flags.InputFinished == 1) || RowHoldsData(t, n);
  if (clearsRow || LaterRowsHoldData(t, n)) {
    RefreshInputGrid(state, state.platform.gridView.TopRow());
    if (!AskOkCancel(state, kClearsLaterRows)) return cancel();
    if (clearsRow) ClearRow(t, n);
  }
  // Its undo puts every cleared row and the row count back.
  c.changesSeveralRows = true;
  state.flags.InputFinished = 1;
  t.RowCount = CheckedInt16(n - 1);
  t.StationNo[n] = 0;
  t.StationNoEntered[n] = 0;
  {
    // A slope that no row of its stretch closes counts for nothing.
    const UnclosedSlopesSetAside slopes(state, 1, t.RowCount + 1);
    for (int32_t i = 1; i <= t.RowCount + 1; ++i) {
      ComputeRowLengths(state, i, 0);
      Recalc(state, i, 4);
    }
  }
  for (int32_t i = t.RowCount + 2; i <= kRouteRows.hi; ++i) ClearRow(t, i);
  RefreshInputGrid(state, 0);
}

// 9998: row n becomes a section break.
void BreakSectionAt(AppState& state, CommitContext& c, const auto& cancel) {
  RouteTable& t = state.route;
  const int32_t n = c.routeRow;
  // A coded row is asked about wherever it stands; OK clears it as before
  // only inside the route.
  if (!t.ItemCode[n].empty()) {
    RefreshInputGrid(state, state.platform.gridView.TopRow());
    if (!AskOkCancel(state, kClearsThisRow)) return cancel();
    if (n < t.RowCount) ClearRow(t, n);
  }
  // Its undo puts the whole row back, what the break derived included.
  c.changesSeveralRows = true;
  ComputeRowLengths(state, n, 0);
  if (c.shift == 0) {
    c.gridRow += 2;
    c.gridCol = 1;
  }
  t.StationNo[n] = 0;
  RefreshInputGrid(state, state.platform.gridView.TopRow());
}

// A station number with the whole station intervals of a plus distance
// carried into it, and the distance left.
struct CarriedStation {
  int64_t no = 0;
  double plus = 0;
};

// Moves whole station intervals from the plus distance into the station
// number: one station per interval, counted down when the row subtracts.
CarriedStation CarryIntervals(int64_t no, double plus, double len, bool subtract) {
  const int64_t step = subtract ? -1 : 1;
  while (plus > 0 && plus >= len) {
    plus -= len;
    no += step;
  }
  if (plus <= 0) {
    while (plus <= -len) {
      plus += len;
      no -= step;
    }
  }
  return {no, plus};
}

// The largest distance on the 0.001 m grid below x (x >= 0).
double GridBelow(double x) { return x <= 0 ? 0 : (std::ceil(x * 1000) - 1) / 1000; }

// What ＋測点 takes on a row with station number `no`: at most the longest
// plus distance, and no more whole intervals than keep the carried station
// number within ±kHighestStationNo.
std::u16string PlusStationTakes(int16_t no, double len, bool subtract) {
  double high = kLongestPlusStation;
  double low = -kLongestPlusStation;
  if (len > 0) {
    // Stations left above and below the row's own, in the direction the
    // carry counts.
    const double up = kHighestStationNo + 1 - (subtract ? -no : no);
    const double down = kHighestStationNo + 1 + (subtract ? -no : no);
    high = std::min(high, std::max(GridBelow(up * len), GridBelow(len)));
    low = std::max(low, -std::max(GridBelow(down * len), GridBelow(len)));
  }
  return RangeText(low, high, 3, u"m");
}

// The station number a typed number gives, whole (halves to even): a station
// within ±kHighestStationNo, or one of the section and end codes.
std::u16string StationNoTakes() {
  return RangeText(-kHighestStationNo, kHighestStationNo, 0) + u" , " + NumberText(SectionStation) +
         u" , " + NumberText(EndRowStation);
}

}  // namespace

void CommitStationNoCell(AppState& state, CommitContext& c) {
  RouteTable& t = state.route;
  const int32_t n = c.routeRow;
  // A typed text must be a station number or a code, also where it is not
  // kept.
  double typed = 0;
  if (!c.text.empty()) {
    const NumberColumn column{kColumnStation, StationNoTakes()};
    const std::optional<double> number = ReadColumnNumber(state, c, column, c.text);
    if (!number) return;
    // A station number is a whole number: a fraction or an exponent is
    // refused, not rounded to another station than the one typed.
    const std::u16string narrow = Narrow(c.text);
    if (*number != std::floor(*number) || narrow.find_first_of(u"eE") != std::u16string::npos) {
      RefuseTypedText(state, c, kTextNotAWholeNumber, {c.text, column.name, column.takes});
      return;
    }
    typed = RoundHalfEven(*number);
    if (std::fabs(typed) > kHighestStationNo && typed != SectionStation && typed != EndRowStation) {
      RefuseOutOfRange(state, c, column);
      return;
    }
  }
  if (c.text.empty() || t.KindStatus[n] == 2) {
    t.StationNo[n] = 0;
    t.StationNoEntered[n] = 0;
  } else {
    t.StationNo[n] = ToInt16(typed);
    if (c.shift == 0) t.StationNoEntered[n] = 1;
  }
  WriteGridCell(state, kCellStation, c.gridRow, 1, RowArgument(n));
  if (c.shift == 0) c.gridCol += 1;

  // A cancelled prompt keeps the route as it was: the commit is taken back
  // as a refused one is, the editor keeps the typed code, selected, and a
  // command that committed the typing first does not run.
  auto cancel = [&] { c.refused = true; };
  if (t.StationNo[n] == EndRowStation) EndRouteAt(state, c, cancel);
  if (t.StationNo[n] == SectionStation) BreakSectionAt(state, c, cancel);
}

void CommitPlusStationCell(AppState& state, CommitContext& c) {
  RouteTable& t = state.route;
  Settings& s = state.settings;
  const int32_t n = c.routeRow;
  const double len = s.LEN;
  // The row's direction as the commit fixes it below.
  const bool subtract = s.SOKUTENNKAGENN == 2 || (s.SOKUTENNKAGENN == 0 && t.Subtract[n] == 1);
  // Full-width digits and signs read as their narrow forms.
  const std::u16string typed = Narrow(c.text);
  double plus = 0;
  CarriedStation carried{t.StationNo[n], 0};
  if (!c.text.empty()) {
    // The text must be a number that the row can take: within the longest
    // plus distance, and not carrying the station number past its range.
    const NumberColumn column{kColumnPlusStation, PlusStationTakes(t.StationNo[n], len, subtract)};
    const std::optional<double> number = ReadColumnNumber(state, c, column, typed);
    if (!number) return;
    // Far past the range: refused before the cell reading below, whose
    // fixed point would overflow.
    if (std::fabs(*number) > 2 * kLongestPlusStation) {
      RefuseOutOfRange(state, c, column);
      return;
    }
    plus = RoundHalfEven(FixedPointToDouble(ParseCellNumber(typed)), 3);
    if (plus > 0 && Left(typed, 1) == u"-") plus = -plus;
    bool inRange = std::fabs(plus) <= kLongestPlusStation;
    if (inRange && len > 0 && t.KindStatus[n] != 2) {
      // Beyond this many intervals no station number of the table stays in
      // range: refused before the carry counts them.
      constexpr double kMostIntervals = 2 * 32768.0;
      inRange = std::fabs(plus) / len <= kMostIntervals;
      if (inRange) {
        carried = CarryIntervals(t.StationNo[n], plus, len, subtract);
        // The end and section codes are typed into 測点, never carried into it.
        if (carried.no != t.StationNo[n] && IsReservedStation(static_cast<int32_t>(carried.no))) {
          RefuseTypedText(state, c, kTextReservedStationCarry, {c.text, NumberText(carried.no)});
          return;
        }
        inRange = carried.no == t.StationNo[n] || std::abs(carried.no) <= kHighestStationNo;
      }
    }
    if (!inRange) {
      RefuseOutOfRange(state, c, column);
      return;
    }
  }

  if (s.SOKUTENNKAGENN == 2) {
    t.Subtract[n] = 1;
  } else if (s.SOKUTENNKAGENN == 1) {
    t.Subtract[n] = 0;
  } else if (t.Subtract[n] == 1) {
    s.SOKUTENNKAGENN = 2;
    // The route's own direction: a new route starts without it.
    state.flags.StationModeFromRow = true;
  } else {
    t.Subtract[n] = 0;
  }

  t.PlusStation[n] = plus;
  if (t.PlusStation[n] == 0 || c.text.empty() || t.KindStatus[n] == 2) {
    t.PlusStation[n] = 0;
    t.PlusEntered[n] = 0;
    if (!c.text.empty() && c.shift == 0) t.PlusEntered[n] = 1;
  } else if (std::fabs(t.PlusStation[n]) < len) {
    if (c.shift == 0) t.PlusEntered[n] = 1;
  } else {
    if (c.shift == 0) t.PlusEntered[n] = 1;
    // Without a positive interval the distance stays as typed.
    if (len > 0) {
      t.StationNo[n] = CheckedInt16(carried.no);
      t.PlusStation[n] = carried.plus;
    }
    WriteGridCell(state, kCellStation, c.gridRow, 1, RowArgument(n));
  }
  WriteGridCell(state, kCellPlusStation, c.gridRow, 2, RowArgument(n));

  if (state.flags.StationCalcDone == 1 && state.flags.StationCalcRow == n) {
    // The IP division that was refused on this row for want of stations
    // runs again.
    state.flags.EndStationCalcRequest();
    c.changesSeveralRows = true;  // the division opens and closes rows
    IpCalcCommand(state);
  } else if (c.shift == 0) {
    c.gridCol += 1;
  }
}

void CommitStationLenCell(AppState& state, CommitContext& c) {
  RouteTable& t = state.route;
  const int32_t n = c.routeRow;
  const std::u16string& text = c.text;
  // A typed text must be a distance in mm, also where the row does not take
  // it; read as a whole, thousands commas included. A distance between two
  // stations is never below 0: a negative one would place the row before
  // the station it counts from, while the rows after still counted on.
  double typed = 0;
  if (!text.empty()) {
    const NumberColumn column{kColumnStationLen, RangeText(0, kLongestLength, 0, u"mm")};
    const std::optional<double> number = ReadColumnNumber(state, c, column, text);
    if (!number) return;
    if (*number < 0 || *number > kLongestLength) {
      RefuseOutOfRange(state, c, column);
      return;
    }
    typed = *number;
  }
  const bool hasStation = t.StationNo[n] != 0 || t.PlusStation[n] != 0;
  const bool takesDistance = (!text.empty() || t.StationLen1[n] != 0 || !t.BendPoint[n].empty()) &&
                             (hasStation || t.StationLen1[n] != 0);
  if (!takesDistance) {
    t.StationLen1[n] = 0;
    t.StationLenEntered[n] = 0;
  } else if (t.StationLen1[n] == 0 ||
             (!hasStation && t.StationNoEntered[n] <= 0 && t.PlusEntered[n] <= 0)) {
    // A row without a station, or without a distance yet.
    if (t.StationLen1[n] == t.CentreLen1[n] && t.StationLenEntered[n] == 0) {
      // The computed distance stays.
    } else if (text.empty() && !t.BendPoint[n].empty()) {
      t.StationLen1[n] = 0;
      Recalc(state, n, 18);
    } else {
      t.StationLen1[n] = typed;
      if (text == u"0") t.StationLen1[n] = ZeroMarker;
      if (c.shift == 0) t.StationLenEntered[n] = 1;
    }
  } else {
    // A station row that shows a distance.
    t.StationLen1[n] = typed;
    if (text.empty()) {
      t.StationLenEntered[n] = 0;
    } else {
      if (text == u"0") t.StationLen1[n] = ZeroMarker;
      if (c.shift == 0) t.StationLenEntered[n] = 1;
    }
  }
  WriteGridCell(state, kCellStationLen, c.gridRow, 10, RowArgument(n));
  if (c.shift == 0) {
    if (c.gridRow < 2 * t.RowCount) c.gridRow += 2;
    c.gridCol = 1;
  }
}

}  // namespace sayanami
