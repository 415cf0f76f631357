// The IP division: turns the span from a station row to the next row that
// carries a station value into standard pipes and at most one cut pipe,
// inserting and deleting route rows.
#pragma once

#include <cstdint>
#include <string>

namespace sayanami {

struct AppState;
struct RouteTable;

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
  // Nothing to divide: the walk from the start row found no later row with
  // a station before the end of the route (EndWithoutStation), the end
  // row's station is not past the start row's (NoSpan), or the fittings of
  // the span (with the pipes it keeps on rows other than its last straight
  // and cut ones) are longer than the distance between the two
  // (FittingsTooLong).
  EndWithoutStation,
  NoSpan,
  FittingsTooLong,
  // The span is a plane offset whose two bends add up to 180°: the pipe
  // between them runs across the stations, which give it no length.
  OffsetAcross,
  // The span holds more standard pipes than a straight-pipe row takes (the
  // most the 長さ column takes, which the drawing and the material table
  // rely on).
  TooManyPipes,
  // A transition row the division would open between a fitting and a pipe
  // of another joint family takes its kind from the row before it, which
  // gives no joint (a kind that takes no liner or socket): the row would
  // hold a pipe kind and no item code.
  TransitionWithoutItem,
};

struct IpDivisionOutcome {
  IpDivisionResult result = IpDivisionResult::Divided;
  // NoPipeLength: the straight-pipe row without a length, or 0 when the
  // row would have been opened (the catalogue's length is missing).
  int32_t row = 0;
  // NoPipeLength with row 0: the kind and size whose length is missing.
  // TransitionWithoutItem: the kind of the row before the transition row.
  std::u16string kind;
  double diameter = 0;
  // Divided: the row that carries the end station after the division.
  // EndWithoutStation, NoSpan, FittingsTooLong, OffsetAcross, TooManyPipes,
  // TransitionWithoutItem: the row the span ends at, the distance to be divided (mm, along a slope
  // or offset where the bend points form one) and the fittings' lengths in
  // it (FittingsTooLong: and the pipes it keeps).
  int32_t endRow = 0;
  double span = 0;
  double fittings = 0;
  // TooManyPipes (besides the rows above): the pipes the span would take and
  // the standard length they were counted in (mm).
  double pipes = 0;
  double pipeLength = 0;
  // TransitionWithoutItem: the kind of the row after the transition row.
  std::u16string nextKind;

  explicit operator bool() const { return result == IpDivisionResult::Divided; }
};

// Divides the span that starts at route row `row`. Shows no message; the
// caller tells the user why a division did not run. A run-time error (a
// row outside the table) restores the route before it passes to the
// caller. A span that cannot be divided changes nothing: the end row keeps
// its station and its typed marks.
IpDivisionOutcome CalculateIpDivision(AppState& state, int32_t row);

// The row the span from route row `row` ends at: the first later row that
// carries a station, or the row after the last counted one.
int32_t IpSpanEndRow(const RouteTable& table, int32_t row);

}  // namespace sayanami
