// The IP division: turns the span from a station row to the next row that
// carries a station value into standard pipes and at most one cut pipe,
// inserting and deleting route rows.
#pragma once

#include <cstdint>
#include <string>

namespace sayanami {

struct AppState;

// The standard-pipe count of a straight-pipe row is rounded up to the whole
// number when it falls short of it by less than this (in pipes).
inline constexpr double PipeCountEpsilon = 0.00001;

// How a division ended. Any end but Divided leaves the route exactly as it
// was.
enum class IpDivisionResult : int8_t {
  Divided,
  // The rows the division would insert do not fit (an insertion would raise
  // RowCount past 501).
  NoRoom,
  // The pipes cannot be counted: the span's straight-pipe row has no
  // standard length (its 長さ is 0), or, where a straight-pipe row would be
  // opened, the catalogue gives none for its kind and size.
  NoPipeLength,
};

struct IpDivisionOutcome {
  IpDivisionResult result = IpDivisionResult::Divided;
  // NoPipeLength: the straight-pipe row without a length, or 0 when the
  // row would have been opened (the catalogue's length is missing).
  int32_t row = 0;
  // NoPipeLength with row 0: the kind and size whose length is missing.
  std::u16string kind;
  double diameter = 0;

  explicit operator bool() const { return result == IpDivisionResult::Divided; }
};

// Divides the span that starts at route row `row`. Shows no message; the
// caller tells the user why a division did not run. A run-time error (a
// row outside the table) restores the route before it passes to the
// caller. A span whose fittings are longer than the station distance is not
// divided; only the station rows' typed flags change then.
IpDivisionOutcome CalculateIpDivision(AppState& state, int32_t row);

}  // namespace sayanami
