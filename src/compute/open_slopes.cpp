#include "compute/open_slopes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/size_angle_texts.h"
#include "compute/ip_geometry.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;
using code_match::StartsWith;

namespace {

// A row of a stretch: one with a pipe kind that no station number of 9998
// or 9999 makes an end row (the length pass blanks such a row).
bool InStretch(const RouteTable& t, int32_t r) {
  return !t.PipeKind[r].empty() && t.StationNo[r] != SectionStation &&
         t.StationNo[r] != EndRowStation;
}

int32_t LastRow(const RouteTable& t) {
  return std::min<int32_t>(int32_t{t.RowCount} + 1, kRouteRows.hi - 1);
}

// The first row of the stretch that holds row r (a row of one).
int32_t StretchStart(const RouteTable& t, int32_t r) {
  while (r > 1 && InStretch(t, r - 1)) --r;
  return r;
}

// Walks the slope bend points of the stretch from row `from` (its first
// row) in row order under the pairing rule, handing each pair to `pair`
// and each bend point left over to `leftOver`. It stops early after the
// row `until` once the rows up to it are settled: no slope opened at or
// before it is still open. Returns the row it stopped at.
template <typename Pair, typename LeftOver>
int32_t WalkSlopes(const RouteTable& t, int32_t from, int32_t until, Pair&& pair,
                   LeftOver&& leftOver) {
  const int32_t lastRow = LastRow(t);
  int32_t open = 0;
  int32_t r = from;
  for (; r <= lastRow && InStretch(t, r); ++r) {
    if (r > until && (open == 0 || open > until)) return r;
    const std::u16string& b = t.BendPoint[r];
    if (!IsSlopeBendPoint(b)) continue;
    if (open != 0 && b == ClosingBendPoint(t.BendPoint[open])) {
      pair(SlopePair{open, r});
      open = 0;
      continue;
    }
    if (open != 0) leftOver(open);
    open = r;
  }
  if (open != 0) leftOver(open);
  return r;
}

// A branch or flanged fitting, whose bend angle is the other bend's.
bool IsBranchOrFlanged(const AppState& state, int32_t r) {
  return IsOneOf(RowElementCategory(state, r), {kCatBranch, kCatFlangedBranch, kCatSplitTee}) ||
         IsOneOf(state.route.ItemCode[r], {u"F", u"-F", u"NF", u"FM"});
}

double SlopeAngle(const AppState& state, int32_t opening, int32_t closing) {
  const RouteTable& t = state.route;
  std::u16string codeA = RowItemCode(state, opening);
  if (IsBranchOrFlanged(state, opening)) codeA = t.ItemCode[closing];
  const double a = Val(BendAngleText(state, 2, codeA));
  const double b = Val(BendAngleText(state, 2, RowItemCode(state, closing)));
  if ((a == 0 && b > 0) || (a == 90 && b > 0 && b < 90)) return b;
  return a;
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

SlopePair SlopeAround(const RouteTable& t, int32_t row) {
  if (row < 1 || row > LastRow(t) || !InStretch(t, row)) return {};
  // A slope that holds the row opens at or before it: without a slope bend
  // point there, none does, and the walk from the stretch's start is spared.
  int32_t start = row;
  bool slopeBefore = IsSlopeBendPoint(t.BendPoint[row]);
  for (; start > 1 && InStretch(t, start - 1); --start)
    slopeBefore = slopeBefore || IsSlopeBendPoint(t.BendPoint[start - 1]);
  if (!slopeBefore) return {};
  SlopePair around;
  WalkSlopes(
      t, start, row,
      [&](const SlopePair& p) {
        if (p.opening <= row && row <= p.closing) around = p;
      },
      [](int32_t) {});
  return around;
}

std::u16string OpenSlopeAt(const RouteTable& t, int32_t row) {
  const SlopePair p = SlopeAround(t, row);
  return p.opening == 0 ? std::u16string() : t.BendPoint[p.opening];
}

std::u16string OpenSlopeAt(const AppState& state, int32_t row) {
  if (state.heldSlopes.held && state.heldSlopes.slopes.empty()) return {};
  const ClosedSlope s = ClosedSlopeAround(state, row);
  return s.opening == 0 ? std::u16string() : state.route.BendPoint[s.opening];
}

std::vector<ClosedSlope> PairSlopes(const AppState& state) {
  const RouteTable& t = state.route;
  std::vector<ClosedSlope> slopes;
  const int32_t lastRow = LastRow(t);
  for (int32_t r = 1; r <= lastRow;) {
    if (!InStretch(t, r)) {
      ++r;
      continue;
    }
    r = WalkSlopes(
        t, r, lastRow,
        [&](const SlopePair& p) {
          slopes.push_back({p.opening, p.closing, SlopeAngle(state, p.opening, p.closing)});
        },
        [](int32_t) {});
  }
  return slopes;
}

ClosedSlope ClosedSlopeAround(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  if (!state.heldSlopes.held) {
    const SlopePair p = SlopeAround(t, row);
    if (p.opening == 0) return {};
    return {p.opening, p.closing, SlopeAngle(state, p.opening, p.closing)};
  }
  const std::vector<ClosedSlope>& slopes = state.heldSlopes.slopes;
  if (slopes.empty()) return {};
  // The first slope that closes at or after the row.
  const auto at = std::lower_bound(slopes.begin(), slopes.end(), row,
                                   [](const ClosedSlope& s, int32_t r) { return s.closing < r; });
  if (at == slopes.end() || at->opening > row) return {};
  return *at;
}

HeldSlopesScope::HeldSlopesScope(AppState& state) : state_(state), owns_(!state.heldSlopes.held) {
  if (!owns_) return;
  state_.heldSlopes.slopes = PairSlopes(state_);
  state_.heldSlopes.held = true;
}

HeldSlopesScope::~HeldSlopesScope() {
  if (!owns_) return;
  state_.heldSlopes.held = false;
  state_.heldSlopes.slopes.clear();
}

double SlopeRowLength(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  // A straight pipe of either category holds its count in its first length.
  // An existing pipe without a bend code has its station at its start and
  // only its Length2 after it, as the length pass counts it: its Length1
  // is no pipe of the run.
  if (t.PipeKind[row] == kKindX && t.BendPoint[row].empty()) return t.Length2[row];
  const std::u16string category = RowElementCategory(state, row);
  if (category == kCatStraight || (category == kCatStraight2 && t.Length1[row] != 0))
    return t.Length1[row] * t.Length2[row];
  return t.Length1[row] + t.Length2[row];
}

double SlopePlanDistance(const ClosedSlope& slope, double centre) {
  return RoundHalfEven(centre * std::cos(slope.angle * DegreeFactor));
}

SlopeDistance SlopeDistanceTo(const AppState& state, int32_t row) {
  const ClosedSlope s = ClosedSlopeAround(state, row);
  if (s.opening == 0 || row == s.opening) return {};
  const RouteTable& t = state.route;
  double centre = t.Length2[s.opening];
  for (int32_t m = s.opening + 1; m < row; ++m) centre += SlopeRowLength(state, m);
  centre += row == s.closing ? t.Length1[row] : SlopeRowLength(state, row);
  return {centre, SlopePlanDistance(s, centre)};
}

std::vector<UnclosedSlope> UnclosedSlopesOf(const AppState& state, int32_t first, int32_t last) {
  const RouteTable& t = state.route;
  first = std::max(first, 1);
  last = std::min(last, LastRow(t));
  std::vector<UnclosedSlope> found;
  int32_t r = first <= last ? StretchStart(t, first) : last + 1;
  while (r <= last) {
    if (!InStretch(t, r)) {
      ++r;
      continue;
    }
    r = WalkSlopes(
        t, r, LastRow(t), [](const SlopePair&) {},
        [&](int32_t row) {
          found.push_back({row, t.BendPoint[row]});
        });
  }
  return found;
}

std::vector<UnclosedSlope> IdleSBendShapeCodesOf(const RouteTable& t) {
  std::vector<UnclosedSlope> found;
  for (int32_t r = 1; r <= LastRow(t); ++r)
    if (IsSBendShapeCode(t.BendPoint[r]) && !Contains(t.ItemCode[r], u"SB"))
      found.push_back({r, t.BendPoint[r]});
  return found;
}

UnclosedSlopesSetAside::UnclosedSlopesSetAside(AppState& state, int32_t first, int32_t last)
    : state_(state),
      slopes_(UnclosedSlopesOf(state, first, last)),
      idle_(IdleSBendShapeCodesOf(state.route)) {
  for (const UnclosedSlope& s : slopes_) state_.route.BendPoint[s.row].clear();
  for (const UnclosedSlope& s : idle_) state_.route.BendPoint[s.row].clear();
}

UnclosedSlopesSetAside::~UnclosedSlopesSetAside() {
  for (const UnclosedSlope& s : slopes_) state_.route.BendPoint[s.row] = s.code;
  for (const UnclosedSlope& s : idle_) state_.route.BendPoint[s.row] = s.code;
}

int32_t SlopeBendPointBetween(const RouteTable& t, int32_t row) {
  if (row < 1 || row > LastRow(t) || !IsSlopeBendPoint(t.BendPoint[row])) return 0;
  const std::u16string closing = ClosingBendPoint(t.BendPoint[row]);
  int32_t between = 0;
  for (int32_t k = row + 1; k <= LastRow(t) && InStretch(t, k); ++k) {
    if (!IsSlopeBendPoint(t.BendPoint[k])) continue;
    if (between == 0) {
      // The next slope bend point pairs with it, or takes its place.
      if (t.BendPoint[k] == closing) return 0;
      between = k;
    } else if (t.BendPoint[k] == closing) {
      return between;
    }
  }
  return 0;
}

}  // namespace sayanami
