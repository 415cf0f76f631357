// Vertical slopes that no row closes. A bend point U or D with its angle
// ("D45") opens a slope, and the next bend point of its stretch with the
// other letter and the same angle ("U45") closes it. A slope that no later
// row of its stretch closes takes no part in the lengths and the stations:
// the calculations set its bend point aside while they run and put it back
// after, so that every length and station is what it is without it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/app_state.h"

namespace sayanami {

// A bend point that opens a slope: U or D, then its angle, naming no side.
bool IsSlopeBendPoint(std::u16string_view b);

// The bend point that closes the slope `b` opens: the other letter, the same
// angle.
std::u16string ClosingBendPoint(std::u16string_view b);

// The slopes of the stretches that hold rows `first` to `last` that no row
// closes, in row order: a slope bend point that no other row of its stretch
// pairs with, and one that opens a slope no later row closes (taking the
// slope bend points in order, each one opens a slope when none is open and
// closes the open one when it pairs with it), each left out in turn until
// the rest pair off.
std::vector<UnclosedSlope> UnclosedSlopesOf(const AppState& state, int32_t first, int32_t last);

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
