// Vertical slopes. A bend point U or D with its angle ("D45") opens or
// closes a slope, and one rule decides which of them pair: within a
// stretch, taken in row order, a slope bend point opens a slope, and the
// next one closes it when it has the other letter and the same angle
// ("U45"); when it has not, the one that opened is left over and the next
// one opens in its place. So no other slope bend point stands between the
// two of a pair: a nested or crossing one leaves the bend points around it
// over, and so does one left open at the stretch's end. Every calculation
// reads the pairs from here, however many rows lie between the two bends.
// A slope bend point that no pair takes takes no part in the lengths and
// the stations: the calculations set it aside while they run and put it
// back after, so that every length and station is what it is without it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/app_state.h"

namespace sayanami {

// A slope bend point: U or D, then its angle, naming no side.
bool IsSlopeBendPoint(std::u16string_view b);

// The bend point that closes the slope `b` opens: the other letter, the same
// angle.
std::u16string ClosingBendPoint(std::u16string_view b);

// The two bend points of a slope: the row that opens it and the row that
// closes it (0 and 0 for none).
struct SlopePair {
  int32_t opening = 0;
  int32_t closing = 0;
  bool operator==(const SlopePair&) const = default;
};

// The slope whose rows, from its opening bend to its closing one, hold
// `row`; none when no slope does.
SlopePair SlopeAround(const RouteTable& t, int32_t row);

// Every closed slope of the route, in row order, with the angle that
// projects its pipe: the opening fitting's, or the closing one's where the
// opening one names none, or names 90 and the closing one a smaller angle.
// One walk over the route.
std::vector<ClosedSlope> PairSlopes(const AppState& state);

// The closed slope whose rows, from its opening bend to its closing one,
// hold `row` (opening 0 for none): read from the slopes a calculation
// holds while it runs, else paired afresh.
ClosedSlope ClosedSlopeAround(const AppState& state, int32_t row);

// Holds the route's closed slopes, paired once, for every question asked
// of them while it lives (a calculation whose rows keep their bend points,
// kinds and station codes meanwhile). Within another scope it holds what
// that one holds.
class HeldSlopesScope {
 public:
  explicit HeldSlopesScope(AppState& state);
  ~HeldSlopesScope();
  HeldSlopesScope(const HeldSlopesScope&) = delete;
  HeldSlopesScope& operator=(const HeldSlopesScope&) = delete;

 private:
  AppState& state_;
  bool owns_;
};

// The pipe-centre length of a row as the slope's run counts it: a straight
// pipe's count times its unit length, any other row both legs.
double SlopeRowLength(const AppState& state, int32_t row);

// A plan distance inside a closed slope: the pipe-centre distance `centre`
// (mm, from the opening bend) projected by the slope's angle. Every share
// of the slope's rows is a difference of two of these, rounded to whole
// millimetres, so that the shares add up to the slope's plan length.
double SlopePlanDistance(const ClosedSlope& slope, double centre);

// The plan distance (mm, rounded) from the opening bend of the closed slope
// that holds `row` to the end of `row` (to the closing bend's point on the
// closing row), and the pipe-centre distance it projects; -1 for a row in
// no closed slope or the opening row.
struct SlopeDistance {
  double centre = -1;
  double plan = -1;
};
SlopeDistance SlopeDistanceTo(const AppState& state, int32_t row);

// The bend point that opened the slope open at `row` (its rows run from
// the opening bend to the closing one), empty when none is.
std::u16string OpenSlopeAt(const RouteTable& t, int32_t row);
// The same, from the slopes a calculation holds when it holds them.
std::u16string OpenSlopeAt(const AppState& state, int32_t row);

// The slope bend points of the stretches that hold rows `first` to `last`
// that no pair takes, in row order.
std::vector<UnclosedSlope> UnclosedSlopesOf(const AppState& state, int32_t first, int32_t last);

// For a slope bend point on `row` that no pair takes although the bend
// point that would close it stands further on in its stretch: the row of
// the slope bend point right after it, which took its place (a nested or
// crossing slope). 0 when the closing bend point stands nowhere after it.
int32_t SlopeBendPointBetween(const RouteTable& t, int32_t row);

// The S-bend shape codes of the route on rows that hold no S-bend (typed at
// a run's end, where a row keeps any code), in row order. They name
// nothing there: the row adds the distance its lengths give, as without.
std::vector<UnclosedSlope> IdleSBendShapeCodesOf(const RouteTable& t);

// Sets the slopes no row closes aside while it lives, and the S-bend shape
// codes on rows that hold no S-bend: their bend points are empty until it
// ends, also by an error. Rows must not move meanwhile.
class UnclosedSlopesSetAside {
 public:
  UnclosedSlopesSetAside(AppState& state, int32_t first, int32_t last);
  ~UnclosedSlopesSetAside();
  UnclosedSlopesSetAside(const UnclosedSlopesSetAside&) = delete;
  UnclosedSlopesSetAside& operator=(const UnclosedSlopesSetAside&) = delete;

  const std::vector<UnclosedSlope>& Slopes() const { return slopes_; }

 private:
  AppState& state_;
  std::vector<UnclosedSlope> slopes_;
  std::vector<UnclosedSlope> idle_;
};

}  // namespace sayanami
