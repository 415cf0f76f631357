#include "compute/station_rows.h"

#include <cmath>

#include "codes/category_names.h"
#include "codes/element_category.h"
#include "codes/pipe_kinds.h"
#include "model/app_state.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

bool HasTypedStation(const RouteTable& t, int32_t r) {
  return t.StationNoEntered[r] != 0 || t.PlusEntered[r] != 0;
}

bool IsTypedStationAnchor(const AppState& state, int32_t r) {
  return HasTypedStation(state.route, r) && IsStationAnchorRow(state, r);
}

bool IsStationAnchorRow(const AppState& state, int32_t r) {
  const RouteTable& t = state.route;
  if (r < 2 || r > t.RowCount) return false;
  if (NormalizedPipeKind(state, r, 0).empty() || NormalizedPipeKind(state, r, -1).empty())
    return false;
  const std::u16string cat = RowElementCategory(state, r);
  return cat == kCatValve || cat == kCatTee || cat == kCatBranch || cat == kCatFlangedBranch;
}

StationParts SplitStation(double metres, double interval) {
  const double s = RoundHalfEven(metres, 3);
  if (interval <= 0) return {0, s};
  double no = s >= 0 ? Int(s / interval + 0.0000001) : Fix(s / interval);
  double plus = RoundHalfEven(s - no * interval, 3);
  // Also a -0: the columns hold no sign of a zero.
  if ((s >= 0 && plus < 0) || plus == 0) plus = 0;
  if (std::fabs(plus) >= interval) {
    no += plus > 0 ? 1 : -1;
    plus = RoundHalfEven(s - no * interval, 3);
  }
  return {ToInt16(no), plus};
}

}  // namespace sayanami
