#include "compute/open_slopes.h"

#include <algorithm>
#include <cstddef>

#include "codes/code_matching.h"

namespace sayanami {

using code_match::Contains;
using code_match::StartsWith;

namespace {

// Leaves out of `slopes` (one stretch's slope bend points, in row order)
// those that pair with no other, and then the one a walk over them in order
// leaves open at the stretch's end, again until none is left open; they go
// to `out`. A bend point that pairs with none never closes a slope, so
// leaving it out leaves the others' pairs as they were; leaving out an open
// one may leave another open after it.
void LeaveOutUnclosed(std::vector<UnclosedSlope> slopes, std::vector<UnclosedSlope>& out) {
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i < slopes.size();) {
      const std::u16string closing = ClosingBendPoint(slopes[i].code);
      if (std::any_of(slopes.begin(), slopes.end(),
                      [&](const UnclosedSlope& s) { return s.code == closing; })) {
        ++i;
        continue;
      }
      out.push_back(std::move(slopes[i]));
      slopes.erase(slopes.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
    }
    size_t open = slopes.size();
    for (size_t i = 0; i < slopes.size(); ++i) {
      if (open == slopes.size())
        open = i;
      else if (slopes[i].code == ClosingBendPoint(slopes[open].code))
        open = slopes.size();
    }
    if (open == slopes.size()) continue;
    out.push_back(std::move(slopes[open]));
    slopes.erase(slopes.begin() + static_cast<std::ptrdiff_t>(open));
    changed = true;
  }
}

}  // namespace

bool IsSlopeBendPoint(std::u16string_view b) {
  if (b.size() < 2) return false;
  if (StartsWith(b, u"U")) return !Contains(b, u"UF") && !Contains(b, u"UB");
  if (StartsWith(b, u"D")) return !Contains(b, u"DF") && !Contains(b, u"DB");
  return false;
}

std::u16string ClosingBendPoint(std::u16string_view b) {
  if (b.empty()) return {};
  return (b[0] == u'U' ? u"D" : u"U") + std::u16string(b.substr(1));
}

std::vector<UnclosedSlope> UnclosedSlopesOf(const AppState& state, int32_t first, int32_t last) {
  const RouteTable& t = state.route;
  const int32_t lastRow = std::min<int32_t>(int32_t{t.RowCount} + 1, kRouteRows.hi - 1);
  first = std::max(first, 1);
  last = std::min(last, lastRow);
  std::vector<UnclosedSlope> found;
  if (first > last) return found;
  // A stretch runs over the rows with a pipe kind.
  int32_t r = first;
  while (r > 1 && !t.PipeKind[r - 1].empty()) --r;
  while (r <= last) {
    if (t.PipeKind[r].empty()) {
      ++r;
      continue;
    }
    std::vector<UnclosedSlope> slopes;
    for (; r <= lastRow && !t.PipeKind[r].empty(); ++r)
      if (IsSlopeBendPoint(t.BendPoint[r])) slopes.push_back({r, t.BendPoint[r]});
    LeaveOutUnclosed(std::move(slopes), found);
  }
  std::sort(found.begin(), found.end(),
            [](const UnclosedSlope& a, const UnclosedSlope& b) { return a.row < b.row; });
  return found;
}

UnclosedSlopesSetAside::UnclosedSlopesSetAside(AppState& state, int32_t first, int32_t last)
    : state_(state), slopes_(UnclosedSlopesOf(state, first, last)) {
  for (const UnclosedSlope& s : slopes_) state_.route.BendPoint[s.row].clear();
}

UnclosedSlopesSetAside::~UnclosedSlopesSetAside() {
  for (const UnclosedSlope& s : slopes_) state_.route.BendPoint[s.row] = s.code;
}

}  // namespace sayanami
