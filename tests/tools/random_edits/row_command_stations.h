// After a row insertion (insert-row) or deletion (delete-row), every
// stretch of the route other than the one the command changed keeps its
// stations: the command clears the computed stations of its own stretch
// only. The stretch a command changes runs from the row after the last
// row without a pipe kind before the command's row up to the first such row
// after it (the row that ends the stretch and holds its end station); a
// deleted row without a pipe kind joins the stretches on both sides.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/route_table.h"

namespace sayanami::random_edits {

// A failing row command names its stretch's rows and the rows whose
// stations changed.
inline constexpr char kFailedRowCommandStations[] = "row-stations";

struct RowCommandStations {
  bool deletes = false;
  int32_t row = 0;
  int32_t rowCount = 0;
  // The edited stretch: rows first to last (last holds its end station).
  int32_t first = 0;
  int32_t last = 0;
  struct Station {
    int32_t row = 0;
    int16_t no = 0;
    double plus = 0;
  };
  // The stations of every row outside the edited stretch, as they were.
  std::vector<Station> kept;
};

// The stations a row command must keep, taken before the step runs; none
// for a step that is no row command.
std::optional<RowCommandStations> StationsBeforeRowCommand(const RouteTable& t,
                                                           const std::vector<std::string>& step);

// After the step: a text naming the rows outside the edited stretch whose
// stations changed, or empty. A command that changed no row count (a row
// past the end, a full route) is not compared.
std::string RowCommandStationsChanged(const RowCommandStations& before, const RouteTable& after);

}  // namespace sayanami::random_edits
