/*
 * Compares station numbers and plus values around a row command. The first function records them
 * before the step, together with the bounds of the edited stretch and the old row count; the
 * second looks the recorded rows up in the changed route. The snapshot must therefore be taken
 * before the step runs, while the old row positions still hold.
 */
#include "tools/random_edits/row_command_stations.h"

#include <cmath>
#include <sstream>

#include "platform/cp932.h"

namespace sayanami::random_edits {

namespace {

// Includes the row after RowCount, but stays below kRouteRows.hi.
int32_t LastRow(const RouteTable& t) {
  return std::min<int32_t>(t.RowCount + 1, kRouteRows.hi - 1);
}

}  // namespace

std::optional<RowCommandStations> StationsBeforeRowCommand(const RouteTable& t,
                                                           const std::vector<std::string>& step) {
  if (step.size() != 2 || (step[0] != "insert-row" && step[0] != "delete-row")) return std::nullopt;
  RowCommandStations s;
  s.deletes = step[0] == "delete-row";
  try {
    s.row = std::stoi(step[1]);
  } catch (...) {
    return std::nullopt;
  }
  s.rowCount = t.RowCount;
  const int32_t last = LastRow(t);
  if (s.row < 1 || s.row > last) return std::nullopt;
  // The rows without a pipe kind next to the command's row bound the
  // stretch it changes; an inserted row lands before the command's row.
  int32_t lo = s.row - 1;
  while (lo >= 1 && !t.PipeKind[lo].empty()) --lo;
  int32_t hi = s.row;
  // With kinds in rows 1-3 and 5-6 and none in 4 and 7, inserting at 4 edits rows 1-4, while
  // deleting 4 edits 1-7. Inserting at 5 edits 5-7.
  if (!t.PipeKind[hi].empty() || s.deletes || hi == lo + 1) {
    hi = s.row + (t.PipeKind[s.row].empty() ? 1 : 0);
    while (hi < last && !t.PipeKind[hi].empty()) ++hi;
  }
  s.first = lo + 1;
  s.last = hi;
  for (int32_t r = 1; r <= last; ++r)
    if (r < s.first || r > s.last) s.kept.push_back({r, t.StationNo[r], t.PlusStation[r]});
  return s;
}

std::string RowCommandStationsChanged(const RowCommandStations& before, const RouteTable& after) {
  const int32_t moved = before.deletes ? -1 : 1;
  if (after.RowCount != before.rowCount + moved) return {};
  std::ostringstream out;
  for (const RowCommandStations::Station& k : before.kept) {
    // Only rows behind the stretch move: old row 8 is read at 9 after an insertion, at 7 after a
    // deletion.
    const int32_t now = k.row > before.last ? k.row + moved : k.row;
    if (now < 1 || now >= kRouteRows.hi) continue;
    if (after.StationNo[now] == k.no && after.PlusStation[now] == k.plus) continue;
    out << "row " << k.row << " (now " << now << ") held station " << k.no << " + " << k.plus
        << ", now " << after.StationNo[now] << " + " << after.PlusStation[now] << '\n';
  }
  if (out.str().empty()) return {};
  return std::string(before.deletes ? "delete-row " : "insert-row ") + std::to_string(before.row) +
         " (its stretch rows " + std::to_string(before.first) + " to " +
         std::to_string(before.last) + ") changed the stations of other stretches:\n" + out.str();
}

}  // namespace sayanami::random_edits
