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

// The bend point that opened the slope open at `row` (its rows run from
// the opening bend to the closing one), empty when none is.
std::u16string OpenSlopeAt(const RouteTable& t, int32_t row);

// The slope bend points of the stretches that hold rows `first` to `last`
// that no pair takes, in row order.
std::vector<UnclosedSlope> UnclosedSlopesOf(const AppState& state, int32_t first, int32_t last);

// For a slope bend point on `row` that no pair takes although the bend
// point that would close it stands further on in its stretch: the row of
// the slope bend point right after it, which took its place (a nested or
// crossing slope). 0 when the closing bend point stands nowhere after it.
int32_t SlopeBendPointBetween(const RouteTable& t, int32_t row);

// Sets the slopes no row closes aside while it lives: their bend points are
// empty until it ends, also by an error. Rows must not move meanwhile.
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
};

}  // namespace sayanami
