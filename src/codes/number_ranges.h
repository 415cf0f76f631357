// What the number columns of the route hold. The editor refuses a typed value
// outside these ranges, so that every view, printout, workbook, drawing and
// calculation can take any route the editor makes without an overflow.
#pragma once

#include <cstdint>

#include "codes/number_format.h"
#include "model/route_table.h"

namespace sayanami {

// 測点: a 16-bit station number. 9998 and 9999 are the section-break and
// end codes, so the highest station a route holds is 9997; a subtracted
// stretch may count as far below 0. The station arithmetic adds whole
// intervals to it in 16 bits, which stays clear of the 32767 limit.
inline constexpr int16_t kHighestStationNo = SectionStation - 1;

// 長さ on the first line of a straight pipe: the number of standard pipes of
// the run. The drawing draws every pipe of a run one by one and the material
// table counts them, so the count keeps to four digits (9,999 pipes of 4 to
// 6 m make 40 to 60 km in one row).
inline constexpr double kMostPipes = 9999;

// A length in mm: the legs and single lengths of 長さ, the length of one
// pipe, an existing pipe, 測点間. The grid, the printouts and the workbooks
// show lengths and their running totals through the fixed-point quantity,
// which fails (error 6) past kLargestFixedPointValue. A route holds 500 rows;
// with every row at the most pipes of the longest length its totals still
// stay below that, so every total the route can reach is shown.
inline constexpr double kLongestLength = 99999999;
static_assert(MaxRows * kMostPipes * kLongestLength < kLargestFixedPointValue);

// ＋測点 in metres: a distance along the route, no longer than the longest
// length (99,999.999 m); whole station intervals in it are carried into the
// station number, which must stay within ±kHighestStationNo.
inline constexpr double kLongestPlusStation = kLongestLength / 1000;

// 測点間距離 (LEN) in metres, as the settings dialog takes it and a file is
// read with it: above 0, since every station counts in whole intervals of
// it, and no longer than the longest ＋測点; three decimals.
inline constexpr double kShortestStationInterval = 0.001;
inline constexpr double kLongestStationInterval = kLongestPlusStation;
inline constexpr int kStationIntervalDecimals = 3;
constexpr bool StationIntervalUsable(double metres) {
  return metres >= kShortestStationInterval && metres <= kLongestStationInterval;
}

// 離脱: a one-digit restraint code. 0 none, 1 to 3 restrained joints, 4 to 9
// the GF kinds (typed G, -G, +G); the junction checks, part codes and
// material rows tell no further codes apart.
inline constexpr int16_t kHighestRestraint = 9;

}  // namespace sayanami
