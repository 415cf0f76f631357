#include "compute/ip_division.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/number_format.h"
#include "codes/number_ranges.h"
#include "codes/pipe_kinds.h"
#include "codes/size_angle_texts.h"
#include "codes/text_transforms.h"
#include "compute/insert_fitting_row.h"
#include "compute/ip_geometry.h"
#include "compute/length_pass.h"
#include "compute/open_slopes.h"
#include "compute/recalc_row.h"
#include "compute/station_rows.h"
#include "model/app_state.h"
#include "model/route_rows.h"
#include "model/route_transaction.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

using code_match::IsOneOf;
using code_match::StartsWith;

namespace {

// Thrown inside the division when a row it must insert does not fit.
struct NoRoomForRow {};

// Thrown before any row changed when the pipes cannot be counted, or when
// the span leaves nothing to divide.
struct NotDivided {
  IpDivisionOutcome outcome;
};

double Round(double v) { return RoundHalfEven(v, 0); }

// The pipes cannot be counted: straight-pipe row `row` has no length (0:
// the row would be opened and the catalogue gives none).
IpDivisionOutcome NoPipeLengthOn(int32_t row) {
  IpDivisionOutcome outcome;
  outcome.result = IpDivisionResult::NoPipeLength;
  outcome.row = row;
  return outcome;
}

// How far (mm) the stations inside a slope or offset may lie from what its
// pipes give them: their shares and stations are rounded to the millimetre.
constexpr double kStationRounding = 1;

// The angle of a bend code in degrees (0 for a code without one).
double BendAngle(const AppState& state, std::u16string_view code) {
  return Val(BendAngleText(state, 2, code));
}

bool NoPipeKind(std::u16string_view kind) { return kind.empty() || kind == u"X"; }

// The span goes on past row w: w carries no station and is a route row.
bool SpanGoesOn(const RouteTable& t, int32_t w) {
  return t.StationNo[w] == 0 && t.PlusStation[w] == 0 && w <= t.RowCount;
}

// An S-bend marked SU that faces back (a negative size) carries its
// station at its far end: the walk counts both its legs up to it.
bool StationAtFarEndOfSBend(const RouteTable& t, int32_t r) {
  return code_match::Contains(t.ItemCode[r], u"SB") && t.BendPoint[r] == u"SU" && t.Diameter[r] < 0;
}

bool IsCutTypeRow(const RouteTable& t, int32_t r) {
  const std::u16string& c = t.ItemCode[r];
  return IsOneOf(c, {u"2", u"3", u"4N", u"4R"}) || (c == u"4" && t.PipeKind[r] != u"P");
}

class IpDivision {
 public:
  IpDivision(AppState& state, int32_t start) : state_(state), t_(state.route), start_(start) {}

  void Run();
  // The row that carries the end station, where the division left it.
  int32_t StationRow() const { return stationRow_; }

 private:
  // Opens an empty row before `insertion`, filled with the kind and size of
  // the row below it (with `afterStart`, before a valve or fitting of kind
  // Z, with the kind of the start row above it); the end row moves down
  // with the shift.
  void InsertDivisionRow(int32_t insertion, bool afterStart);
  // Re-derives the refresh row after the division changed it.
  void RefreshDivisionRow();
  // Takes row r out of the route; the end row follows when r lies above it.
  void DeleteDivisionRow(int32_t r);
  // Opens the row that the division would open before `wanted` inside the
  // span: where `wanted` is the start row or a row before it (the span's
  // last pipe row is its start row), right after the start row instead.
  // Answers the new row.
  int32_t InsertInSpan(int32_t wanted) {
    const int32_t insertion = std::max(wanted, start_ + 1);
    InsertDivisionRow(insertion, wanted <= start_);
    return insertion;
  }
  // Refuses the whole division unless one more row fits.
  void CheckRoomForOneRow() const {
    if (t_.RowCount >= MaxRowsWithAutomaticRows) throw NoRoomForRow{};
  }

  void Walk();
  // Ends the division before any row changed: the span cannot be divided.
  [[noreturn]] void Refuse(IpDivisionResult result) const { throw NotDivided{Refusal(result)}; }
  IpDivisionOutcome Refusal(IpDivisionResult result) const {
    IpDivisionOutcome outcome;
    outcome.result = result;
    outcome.row = start_;
    outcome.endRow = spanEndRow_;
    outcome.span = d_;
    outcome.fittings = allowance_;
    return outcome;
  }
  void AddSpanEnds();
  void CorrectForSlopeOrOffset();
  // The pipe per metre of plan of the offset whose bends stand on rows k
  // and c, by the bend codes there (1 where the pair measures no triangle).
  double OffsetPipePerPlan(int32_t k, int32_t c) const;
  // Corrects the span where part of it lies inside a slope or an offset
  // that does not end it on both sides.
  void CorrectForPairsInSpan();
  // A length the division counts in the span: of row `row`, before its
  // bend's IP (Length1), after it (Length2) or the whole row (a pipe).
  enum class Part : int8_t { Before, After, Whole };
  struct Piece {
    int32_t row;
    Part part;
    double length;
  };
  void Count(int32_t row, Part part, double length) { pieces_.push_back({row, part, length}); }
  void CheckBeforeChangingRows() const;
  void NameAndOrientCutPipe();
  void MakeSecondCut();
  void InsertTransitionRows();
  bool IsTransitionT1(int32_t i) const;
  bool IsTransitionT2(int32_t i) const;
  bool IsTransitionT3(int32_t i) const;

  AppState& state_;
  RouteTable& t_;
  const int32_t start_;
  int32_t end_ = 0;
  double s1_ = 0;
  double d_ = 0;
  double allowance_ = 0;
  // The distance to divide, along a slope or offset.
  double span_ = 0;
  // The pipes of the straight rows the division keeps, at their own unit
  // lengths (mm): they may be of another kind than the unit length's.
  double keptPipeLength_ = 0;
  double keptCut_ = 0;
  int32_t straight_ = 0;
  int32_t cut_ = 0;
  std::u16string endCategory_;
  double unit_ = 0;
  int32_t refresh_ = 0;
  // The last row of the transition walk: the span's last row after the
  // insertions.
  int32_t lastWalked_ = 0;
  // The end row is the row before the one that carries the end station.
  bool endBeforeStationRow_ = false;
  // The row that carries the end station; rows opened or taken out before
  // it move it.
  int32_t stationRow_ = 0;
  // The row that carried the end station before the division.
  int32_t spanEndRow_ = 0;
  // The lengths the walk and the span's ends counted, by row.
  std::vector<Piece> pieces_;
};

void IpDivision::Run() {
  const Settings& s = state_.settings;
  // 1. Start station.
  s1_ = RoundHalfEven(t_.StationNo[start_] * s.LEN + t_.PlusStation[start_], 4);

  // 2, 3. The walk and the ends of the span.
  Walk();
  spanEndRow_ = stationRow_ = end_;
  // The end of the route without a station measures nothing.
  if (t_.StationNo[end_] == 0 && t_.PlusStation[end_] == 0)
    Refuse(IpDivisionResult::EndWithoutStation);
  AddSpanEnds();

  // 4. Span.
  const double s2 = RoundHalfEven(t_.StationNo[end_] * s.LEN + t_.PlusStation[end_], 4);
  d_ = Round((s2 - s1_) * 1000);
  if (d_ <= 0) Refuse(IpDivisionResult::NoSpan);

  // 5. Slope and offset.
  CorrectForSlopeOrOffset();

  span_ = d_;
  // 6. Fittings: a span shorter than its fittings is not divided.
  if (d_ - allowance_ < 0) Refuse(IpDivisionResult::FittingsTooLong);
  d_ = d_ - allowance_;

  // 7. Last row that can hold pipe.
  if (NoPipeKind(t_.PipeKind[end_]) ||
      (RowElementCategory(state_, end_ - 1) == kCatReducer && s.KATAOTIKAN == 0 &&
       RowElementCategory(state_, end_) != kCatReducer)) {
    end_ = end_ - 1;
    endBeforeStationRow_ = true;
  }

  // 8. Kept pipes.
  if (straight_ != 0)
    keptPipeLength_ -=
        (t_.Length1[straight_] + (t_.Length1[straight_] == 0 ? 1 : 0)) * t_.Length2[straight_];
  if (cut_ != 0) keptCut_ = keptCut_ - t_.Length2[cut_];

  // 9. Unit length. A valve or fitting row (kind Z) takes it from the pipe
  // before it, a row of the span; with none there (the span's last pipe row
  // is its start row) from its own kind.
  const int16_t k =
      t_.PipeKind[end_] == u"Z" && end_ - 1 >= start_ ? t_.KindIndex[end_ - 1] : t_.KindIndex[end_];
  unit_ = state_.catalog.Value(k, 2, t_.SizeIndex[end_], 1);
  d_ = d_ - keptPipeLength_ - keptCut_;
  // The pipes the span keeps on its other rows, with its fittings, are
  // longer than the span: what is left for the last straight and cut rows
  // is below 0, a count or a length below 0 taking the pipes back. Not
  // divided, as a span shorter than its fittings.
  if (d_ < 0) {
    allowance_ = span_ - d_;
    d_ = span_;
    Refuse(IpDivisionResult::FittingsTooLong);
  }

  CheckBeforeChangingRows();

  // 10. Straight row needed.
  if (straight_ == 0 && d_ >= unit_ && !NoPipeKind(t_.PipeKind[end_])) {
    straight_ = InsertInSpan(endCategory_ == kCatValve ? end_ - 1 : end_);
    if (straight_ <= cut_) cut_ = cut_ + 1;
    t_.ItemCode[straight_] = u"1";
    t_.ItemName[straight_] = kCatStraight;
    t_.Length2[straight_] = unit_;
    refresh_ = straight_;
    RefreshDivisionRow();
    if (t_.ClassCode[straight_] == 1 &&
        (t_.ClassCode[straight_ - 1] == 2 || t_.ClassCode[straight_ - 1] == 3)) {
      t_.Diameter[straight_] = -t_.Diameter[straight_];
      int32_t r = straight_;
      RecalcRow(state_, r, RecalcMode::ClassCode);
    }
  }

  // 11. Pipe count.
  if (straight_ != 0) {
    // Checked before any row changed; the row's length cannot have changed since.
    if (t_.Length2[straight_] == 0) throw NotDivided{NoPipeLengthOn(straight_)};
    t_.Length1[straight_] = Int(d_ / t_.Length2[straight_] + PipeCountEpsilon);
  }

  // 12. A straight row that would hold no pipe goes. The start row itself
  // (the span's only pipe row, before the end of the route) stays where a
  // cut pipe is wanted and becomes that cut pipe: taken out, the span would
  // lose the row its start station stands on, and a row opened after the
  // end row would take no kind or size from it.
  if (straight_ != 0 && t_.Length1[straight_] == 0) {
    if (straight_ == start_ && cut_ == 0 && 1 <= d_ && d_ < unit_) {
      cut_ = straight_;
      t_.Length1[cut_] = 0;
      t_.Length1Entered[cut_] = 0;
      t_.Length2Entered[cut_] = 0;
      t_.ItemCode[cut_] = u"2";
      t_.ItemName[cut_] = u"甲切管";
      refresh_ = cut_;
      RefreshDivisionRow();
    } else {
      DeleteDivisionRow(straight_);
      if (straight_ < cut_) cut_ = cut_ - 1;
    }
    straight_ = 0;
  }

  // 13. An old cut row of zero length goes.
  if (cut_ != 0 && t_.Length2[cut_] < 1) {
    DeleteDivisionRow(cut_);
    if (cut_ < straight_) straight_ = straight_ - 1;
    cut_ = 0;
  }

  // 14. Remainder: the cut length.
  if (straight_ != 0) d_ = d_ - t_.Length1[straight_] * t_.Length2[straight_];

  // 15. Cut row needed.
  if (cut_ == 0 && 1 <= d_ && d_ < unit_) {
    cut_ = InsertInSpan(t_.PipeKind[end_] == u"Z" ? end_ - 1 : end_);
    t_.ItemCode[cut_] = u"2";
    t_.ItemName[cut_] = u"甲切管";
    refresh_ = cut_;
    RefreshDivisionRow();
  }

  // 16. Name and orientation of the cut pipe.
  if (cut_ != 0) NameAndOrientCutPipe();

  // 17. Cut length.
  if (cut_ != 0) t_.Length2[cut_] = Round(d_);

  // 18. Whole pipes.
  if (straight_ != 0) t_.Length1[straight_] = Round(t_.Length1[straight_]);

  // 19. Transition rows.
  InsertTransitionRows();

  // 20. A cut pipe of zero length goes.
  if (cut_ != 0 && t_.Length2[cut_] == 0 && IsOneOf(t_.ItemCode[cut_], {u"2", u"3"})) {
    t_.RowCount = CheckedInt16(int64_t{t_.RowCount} - 1);
    ShiftRowsUp(state_, cut_);
    if (cut_ < stationRow_) --stationRow_;
  }

  // 21. Final refresh: the cut row's place (the row that moved into it when
  // the cut pipe went).
  refresh_ = cut_;
  RefreshDivisionRow();

  // The rows of the span and those beside it as reading the route derives
  // them: the division re-derives only the rows it wrote, while their
  // neighbours' orientation and restraint follow from them too.
  SettleEditedRows(state_, start_, std::max(end_, lastWalked_) + 1);
}

void IpDivision::Walk() {
  int32_t w = start_;
  do {
    if (RowElementCategory(state_, w) == kCatStraight) {
      straight_ = w;
      keptPipeLength_ += (t_.Length1[w] + (t_.Length1[w] == 0 ? 1 : 0)) * t_.Length2[w];
      Count(w, Part::Whole, (t_.Length1[w] + (t_.Length1[w] == 0 ? 1 : 0)) * t_.Length2[w]);
    } else if (IsCutTypeRow(t_, w)) {
      cut_ = w;
      keptCut_ = keptCut_ + t_.Length2[w];
      Count(w, Part::Whole, t_.Length2[w]);
    } else if (w == start_) {
      // (An S-bend whose station stands at its far end has its whole
      // length before the span.)
      if (!StationAtFarEndOfSBend(t_, w)) {
        allowance_ = allowance_ + t_.Length2[w];
        Count(w, Part::After, t_.Length2[w]);
      }
    } else {
      allowance_ = allowance_ + t_.Length1[w] + t_.Length2[w];
      Count(w, Part::Before, t_.Length1[w]);
      Count(w, Part::After, t_.Length2[w]);
    }
    w = w + 1;
  } while (SpanGoesOn(t_, w));
  end_ = w;
}

void IpDivision::AddSpanEnds() {
  const Settings& s = state_.settings;
  endCategory_ = RowElementCategory(state_, end_);
  const bool startReducer = RowElementCategory(state_, start_) == kCatReducer;
  // A reducer counted on its larger side carries its station at its far
  // end, its length before the span; not one the walk moves to by a station
  // distance of its own (at a change of kind), whose station stands at its
  // start.
  if (startReducer && s.KATAOTIKAN == 0 &&
      std::fabs(t_.Diameter[start_ - 1]) == std::fabs(t_.Diameter[start_]) &&
      t_.StationLen1[start_] <= 0) {
    allowance_ = allowance_ - t_.Length2[start_];
    Count(start_, Part::After, -t_.Length2[start_]);
  }
  if (startReducer && s.KATAOTIKAN == 0) {
    t_.StationNoEntered[start_] = 0;
    t_.PlusEntered[start_] = 0;
  }
  // The end station becomes a computed value, save on a row whose station
  // distance is typed (the station calculation would put that row by the
  // distance, not by the pipes fitted to its station) and on a gate valve,
  // tee or branch whose typed station makes it a station row, and on the
  // first row of a stretch a span from a heading row ends on, and on a row
  // without a pipe kind that holds the typed first station of the stretch
  // after it (a span with no pipe ends there): no walk gives that row its
  // station, which stays the user's.
  if (t_.StationLenEntered[end_] == 0 && !IsTypedStationAnchor(state_, end_) &&
      !(t_.KindStatus[start_] == 2 && t_.PipeKind[end_ - 1].empty()) &&
      StretchWalkStart(state_, end_ + 1) != end_) {
    t_.StationNoEntered[end_] = 0;
    t_.PlusEntered[end_] = 0;
  }
  // A fitting that starts its stretch stands at its start: its first leg
  // lies inside the span. After an existing pipe the walk puts it at its
  // point, its first leg before its station.
  if (t_.PipeKind[start_ - 1].empty() && RowElementCategory(state_, start_) != kCatStraight) {
    allowance_ = allowance_ + t_.Length1[start_];
    Count(start_, Part::Before, t_.Length1[start_]);
  }
  // A pipe row of another length (直管2) holds its pipe count in its first
  // length, no leg: the walk puts its station at its start, as a straight
  // row's.
  if (endCategory_ != kCatStraight && endCategory_ != kCatStraight2) {
    allowance_ = allowance_ + t_.Length1[end_];
    Count(end_, Part::Before, t_.Length1[end_]);
  }
  // An S-bend whose station stands at its far end ends the span there: its
  // second leg lies inside it too.
  if (StationAtFarEndOfSBend(t_, end_)) {
    allowance_ = allowance_ + t_.Length2[end_];
    Count(end_, Part::After, t_.Length2[end_]);
  }
  if (endCategory_ == kCatReducer && s.KATAOTIKAN == 1 &&
      std::fabs(t_.Diameter[end_ + 1]) == std::fabs(t_.Diameter[end_])) {
    allowance_ = allowance_ + t_.Length2[end_];
    Count(end_, Part::After, t_.Length2[end_]);
  }
  // A reducer counted on its larger side that carries the end station
  // carries it at its far end, where the size changes, as one that starts
  // the span does: its length lies inside the span. Not one the walk moves
  // to by a station distance of its own (at a change of kind, where it
  // ends its stretch): its station stands where that distance ends, at its
  // start, and its length lies past the span.
  if (endCategory_ == kCatReducer && s.KATAOTIKAN == 0 &&
      std::fabs(t_.Diameter[end_ - 1]) == std::fabs(t_.Diameter[end_]) &&
      t_.StationLen1[end_] <= 0) {
    allowance_ = allowance_ + t_.Length2[end_];
    Count(end_, Part::After, t_.Length2[end_]);
  }
}

void IpDivision::CorrectForSlopeOrOffset() {
  const std::u16string& b1 = t_.BendPoint[start_];
  const std::u16string& b2 = t_.BendPoint[end_];
  const std::u16string l1 = Left(b1, 1), l2 = Left(b2, 1);
  const std::u16string angle1 = Mid(b1, 2), angle2 = Mid(b2, 2);
  const bool sameAngle = angle1 == angle2 && Val(angle1) != 0;

  // A plane offset. (A vertical slope, also one whose two bends end the
  // span, lays its pipe from the plan as any span with a part in a slope
  // does: one whose pipes give its stations to their rounding keeps them.)
  if (!((l1 == u"S" && l2 == u"O") || (l1 == u"O" && l2 == u"S" && sameAngle))) {
    CorrectForPairsInSpan();
    return;
  }
  const double v1 = Val(t_.ItemCode[start_]), v2 = Val(t_.ItemCode[end_]);
  if ((v1 > 0 && v2 > 0) || (v1 < 0 && v2 < 0)) {
    const double a1 = BendAngle(state_, t_.ItemCode[start_]);
    const double a2 = BendAngle(state_, t_.ItemCode[end_]);
    const double c = 180 - a1 - a2;
    // The two bends turn the pipe across the stations, which then do not
    // move along it: they cannot measure it.
    if (c == 0) Refuse(IpDivisionResult::OffsetAcross);
    const double sinC = std::sin(c * DegreeFactor);
    const double sinA1 = std::sin(a1 * DegreeFactor);
    const double sinA2 = std::sin(a2 * DegreeFactor);
    // A start code that is no bend (or no triangle at all) leaves nothing to
    // solve: the distance stays as measured.
    if (sinC == 0 || sinA1 == 0 || sinA1 + sinA2 == 0) return;
    const double x1 = 1 * sinA2 / sinC;
    const double x2 = 1 * sinA1 / sinC;
    if (x1 + x2 == 0) return;
    const double part = d_ * x2 / (x1 + x2);
    d_ = Round(part * sinC / sinA1);
  } else {
    const double a1 = BendAngle(state_, t_.ItemCode[start_]);
    if (a1 < 90) d_ = Round(d_ / std::cos(a1 * DegreeFactor));
  }
}

double IpDivision::OffsetPipePerPlan(int32_t k, int32_t c) const {
  const double v1 = Val(t_.ItemCode[k]), v2 = Val(t_.ItemCode[c]);
  const double a1 = BendAngle(state_, t_.ItemCode[k]);
  if ((v1 > 0 && v2 > 0) || (v1 < 0 && v2 < 0)) {
    const double a2 = BendAngle(state_, t_.ItemCode[c]);
    const double sinC = std::sin((180 - a1 - a2) * DegreeFactor);
    const double sinA1 = std::sin(a1 * DegreeFactor);
    const double sinA2 = std::sin(a2 * DegreeFactor);
    // Two bends across the stations (or no triangle): nothing to solve.
    if (180 - a1 - a2 == 0 || sinC == 0 || sinA1 == 0 || sinA1 + sinA2 == 0) return 1;
    return sinC / (sinA1 + sinA2);
  }
  return a1 < 90 ? 1 / std::cos(a1 * DegreeFactor) : 1;
}

void IpDivision::CorrectForPairsInSpan() {
  // The slopes and offsets that hold a part of the span: each with the
  // pipe it lays per metre of plan. An offset measures its pipe by its two
  // bends, as a span from its opening bend to its closing one does.
  struct Pair {
    int32_t k;
    int32_t c;
    double pipePerPlan;
  };
  std::vector<Pair> pairs;
  // A slope measures its pipe by the angle the stations project it by.
  const HeldSlopesScope slopes(state_);
  for (int32_t r = start_; r <= end_; ++r) {
    const ClosedSlope slope = ClosedSlopeAround(state_, r);
    if (slope.opening == 0) continue;
    if (slope.angle > 0 && slope.angle < 90)
      pairs.push_back({slope.opening, slope.closing, 1 / std::cos(slope.angle * DegreeFactor)});
    r = std::max(r, slope.closing);
  }
  // An offset's closing bend lies at most seven rows after its opening one,
  // within the run: looked for up to seven rows past the span's end.
  int32_t runStart = start_;
  while (runStart > 1 && !NormalizedPipeKind(state_, runStart - 1, 0).empty()) --runStart;
  const int32_t last = std::min<int32_t>(end_ + 7, t_.RowCount + 1);
  for (int32_t c = start_ + 1; c <= last && !NormalizedPipeKind(state_, c, 0).empty(); ++c) {
    const std::u16string& closing = t_.BendPoint[c];
    if (Left(closing, 1) != u"O") continue;
    for (int32_t k = c - 1; k >= std::max(c - 7, runStart); --k) {
      const std::u16string& opening = t_.BendPoint[k];
      if (Left(opening, 1) == u"O") break;
      if (Left(opening, 1) == u"S" && Mid(opening, 2) == Mid(closing, 2)) {
        // An offset that opens at or after the span's end holds none of it.
        if (k < end_) pairs.push_back({k, c, OffsetPipePerPlan(k, c)});
        break;
      }
    }
  }
  if (pairs.empty()) return;

  // The pair that holds a length of `row` (its leg before the bend's IP,
  // after it, or the whole row), or none.
  auto pairOf = [&](int32_t row, Part part) -> const Pair* {
    for (const Pair& p : pairs) {
      const bool inside = part == Part::Before  ? p.k < row && row <= p.c
                          : part == Part::After ? p.k <= row && row < p.c
                                                : p.k < row && row < p.c;
      if (inside) return &p;
    }
    return nullptr;
  };
  // The lengths the division keeps, along the pipe and in plan.
  double pipe = 0, plan = 0;
  for (const Piece& piece : pieces_) {
    if (piece.part == Part::Whole && (piece.row == straight_ || piece.row == cut_)) continue;
    const Pair* p = pairOf(piece.row, piece.part);
    pipe += piece.length;
    plan += p != nullptr ? piece.length / p->pipePerPlan : piece.length;
  }
  // Where the pipes it lays go: the last straight-pipe row, else the last
  // cut row, else the new row it opens before the span's last pipe row.
  const Pair* laid = nullptr;
  if (straight_ != 0 || cut_ != 0) {
    laid = pairOf(straight_ != 0 ? straight_ : cut_, Part::Whole);
  } else {
    int32_t before = end_;
    if (NoPipeKind(t_.PipeKind[end_]) ||
        (RowElementCategory(state_, end_ - 1) == kCatReducer && state_.settings.KATAOTIKAN == 0 &&
         RowElementCategory(state_, end_) != kCatReducer))
      before = end_ - 1;
    if (endCategory_ == kCatValve || t_.PipeKind[before] == u"Z") before = before - 1;
    before = std::max(before, start_ + 1);
    for (const Pair& p : pairs)
      if (p.k <= before - 1 && before <= p.c) laid = &p;
  }
  // The plan the kept lengths leave is laid as pipe along its slope. The
  // stations measure the pipes laid now to the millimetre their rounding
  // leaves: a span whose stations differ from what its pipes give by no
  // more than that keeps them (laid anew from the rounded stations, a pipe
  // that fits could come out a millimetre short, a whole pipe less).
  const double perPlan = laid != nullptr ? laid->pipePerPlan : 1;
  const double laidNow = (straight_ != 0 ? t_.Length1[straight_] * t_.Length2[straight_] : 0) +
                         (cut_ != 0 ? t_.Length2[cut_] : 0);
  const double planNow = plan + laidNow / perPlan;
  const double toLay = std::abs(d_ - planNow) <= kStationRounding ? laidNow : (d_ - plan) * perPlan;
  d_ = Round(pipe + toLay);
}

// Runs steps 10 to 15 in numbers only, so that a zero standard length, more
// pipes than a row holds or a route with no room for the new rows is
// refused before any row changes.
void IpDivision::CheckBeforeChangingRows() const {
  int32_t rows = t_.RowCount;
  bool hasStraight = straight_ != 0;
  bool hasCut = cut_ != 0;
  double divisor = hasStraight ? t_.Length2[straight_] : 0;
  IpDivisionOutcome noLength = NoPipeLengthOn(straight_);
  if (!hasStraight && d_ >= unit_ && !NoPipeKind(t_.PipeKind[end_])) {
    if (rows >= MaxRowsWithAutomaticRows) throw NoRoomForRow{};
    rows = rows + 1;
    hasStraight = true;
    divisor = unit_;
    noLength.kind = t_.PipeKind[end_];
    noLength.diameter = std::abs(t_.Diameter[end_]);
  }
  double remainder = d_;
  if (hasStraight) {
    if (divisor == 0) throw NotDivided{noLength};
    const double count = Int(d_ / divisor + PipeCountEpsilon);
    // A row holds no more pipes than its 長さ takes when typed: the drawing
    // draws them one by one.
    if (count > kMostPipes) {
      IpDivisionOutcome tooMany = Refusal(IpDivisionResult::TooManyPipes);
      tooMany.pipes = count;
      tooMany.pipeLength = divisor;
      throw NotDivided{tooMany};
    }
    if (count == 0) {
      rows = rows - 1;
    } else {
      remainder = d_ - count * divisor;
    }
  }
  if (hasCut && t_.Length2[cut_] < 1) {
    rows = rows - 1;
    hasCut = false;
  }
  if (!hasCut && 1 <= remainder && remainder < unit_ && rows >= MaxRowsWithAutomaticRows)
    throw NoRoomForRow{};
}

void IpDivision::MakeSecondCut() {
  t_.ItemCode[cut_] = u"3";
  t_.ItemName[cut_] = u"乙切管";
  ResolvePartName(state_, cut_, 0);
}

void IpDivision::NameAndOrientCutPipe() {
  const int32_t c = cut_;
  t_.ItemCode[c] = u"2";
  t_.ItemName[c] = u"甲切管";
  ResolvePartName(state_, c, 0);

  const std::u16string& prevCode = t_.ItemCode[c - 1];
  const int16_t prevClass = t_.ClassCode[c - 1];
  const int16_t nextClass = t_.ClassCode[c + 1];
  if (t_.Diameter[c - 1] < 0 && t_.Diameter[c + 1] > 0) {  // a
    MakeSecondCut();
    RefreshDivisionRow();
  } else if (NormalizedPipeKind(state_, c, 0) == u"P") {  // b
    MakeSecondCut();
    RefreshDivisionRow();
  } else if (IsOneOf(t_.PipeKind[c - 1], {u"V", u"HV", u"TV"}) && t_.Diameter[c + 1] > 0 &&
             (IsOneOf(prevCode, {u"90", u"45", u"22", u"11", u"A", u"H", u"D"}) ||
              StartsWith(prevCode, u"K") || StartsWith(prevCode, u"FT") ||
              StartsWith(prevCode, u"AF"))) {  // c
    MakeSecondCut();
    RefreshDivisionRow();
  } else if ((prevClass == 2 || prevClass == 3 || prevClass == 12) &&
             (nextClass == 1 || nextClass == 3 || nextClass == 11)) {  // d
    MakeSecondCut();
    RefreshDivisionRow();
  } else if (t_.Diameter[c + 1] > 0 && t_.PipeKind[c] == u"NS" &&
             IsOneOf(prevCode, {u"W45", u"W22", u"-W45", u"-W22"})) {  // e
    MakeSecondCut();
  } else if (t_.PipeKind[c] == u"R") {  // f
    t_.ItemName[c] = kCatStraight;
  }

  int32_t r = c;
  RecalcRow(state_, r, RecalcMode::Category);

  if (t_.ItemCode[c] != u"2" || t_.ItemName[c] != u"甲切管") return;
  const int16_t before = t_.ClassCode[c - 1];
  const int16_t after = t_.ClassCode[c + 1];
  if (t_.Diameter[c] > 0 && (before == 2 || before == 3 || before == 12) &&
      (after == 0 || after == 2 || after == 7)) {
    t_.Diameter[c] = -t_.Diameter[c];
  } else if (t_.Diameter[c] < 0 && (before == 0 || before == 1 || before == 8) &&
             (after == 1 || after == 3 || after == 11)) {
    t_.Diameter[c] = -t_.Diameter[c];
  }
}

bool IpDivision::IsTransitionT1(int32_t i) const {
  const int16_t cc = t_.ClassCode[i], ccNext = t_.ClassCode[i + 1];
  const std::u16string kindNext = NormalizedPipeKind(state_, i, 1);
  return (cc <= 1 || cc == 6) && (ccNext == 0 || ccNext == 2 || ccNext == 7) &&
         (kindNext == u"P" || kindNext == u"PE" || t_.ItemCode[i + 1] == u"VP") &&
         !t_.ItemCode[i + 1].empty() && !NoPipeKind(t_.PipeKind[i + 1]);
}

bool IpDivision::IsTransitionT2(int32_t i) const {
  const int16_t cc = t_.ClassCode[i], ccNext = t_.ClassCode[i + 1];
  return IsOneOf(NormalizedPipeKind(state_, i, 1), {u"NS", u"GX", u"NE", u"S2"}) &&
         (cc <= 1 || cc == 6) && !IsOneOf(t_.ItemCode[i], {u"1", u"2", u"R"}) &&
         (ccNext == 1 || ccNext == 3) && t_.Diameter[i] > 0 &&
         IsOneOf(t_.ItemCode[i + 1], {u"1", u"2"}) && !NoPipeKind(t_.PipeKind[i + 1]);
}

bool IpDivision::IsTransitionT3(int32_t i) const {
  const int16_t ccNext = t_.ClassCode[i + 1];
  return IsOneOf(NormalizedPipeKind(state_, i, 1), {u"NS", u"GX", u"NE", u"S2"}) &&
         t_.ClassCode[i] == 2 && (ccNext == 0 || ccNext == 2) && t_.Diameter[i] < 0 &&
         IsOneOf(t_.ItemCode[i], {u"1", u"2"}) &&
         !IsOneOf(t_.ItemCode[i + 1], {u"1", u"2", u"R", u""}) && !NoPipeKind(t_.PipeKind[i + 1]);
}

void IpDivision::InsertTransitionRows() {
  int32_t i = start_;
  // The span's last row. Where the span ends on the row before its station
  // row (an end row without a pipe kind, or the row after a reducer) the
  // walk stops there: a cut row taken out at the span's end leaves end_ on
  // the station row, and past an end row lies the next stretch.
  int32_t limit = endBeforeStationRow_ ? std::min(end_, stationRow_ - 1) : end_;
  do {
    if (IsTransitionT1(i) || IsTransitionT2(i) || IsTransitionT3(i)) {
      CheckRoomForOneRow();
      t_.RowCount = CheckedInt16(int64_t{t_.RowCount} + 1);
      i = i + 1;
      if (!InsertFittingRow(state_, i, -1)) throw NoRoomForRow{};
      // A row the fill could not name would stand in the route as a pipe
      // with no item: the joint checks blame its neighbours and the stations
      // count it for nothing. Not divided. (An existing pipe, kind X,
      // carries only a label.)
      if (!NoPipeKind(NormalizedPipeKind(state_, i, 0)) && Trim(t_.ItemCode[i]).empty()) {
        IpDivisionOutcome unnamed = Refusal(IpDivisionResult::TransitionWithoutItem);
        unnamed.kind = t_.PipeKind[i - 1];
        unnamed.nextKind = t_.PipeKind[i + 1];
        throw NotDivided{unnamed};
      }
      limit = limit + 1;
      if (cut_ != 0 && cut_ >= i) cut_ = cut_ + 1;
      // A new row in the span (before the row that carries the end station)
      // takes its catalogue length out of it: the length comes off the cut
      // pipe, or the span would end past its station.
      if (i <= stationRow_) {
        ++stationRow_;
        if (cut_ != 0) {
          t_.Length2[cut_] = Round(t_.Length2[cut_] - t_.Length1[i] - t_.Length2[i]);
          // No cut pipe is left for it: the span's rows are longer than
          // the span (the route goes back as it was).
          if (t_.Length2[cut_] < 0) {
            allowance_ = span_ - t_.Length2[cut_];
            d_ = span_;
            Refuse(IpDivisionResult::FittingsTooLong);
          }
        }
      }
    }
    i = i + 1;
  } while (i <= limit);
  lastWalked_ = limit;
}

void IpDivision::InsertDivisionRow(int32_t insertion, bool afterStart) {
  CheckRoomForOneRow();
  t_.RowCount = CheckedInt16(int64_t{t_.RowCount} + 1);
  ShiftRowsDown(state_, insertion);
  ClearRow(t_, insertion);
  const int32_t below = insertion + 1;
  end_ = end_ + 1;
  ++stationRow_;
  const std::u16string belowKind = NormalizedPipeKind(state_, insertion, 1);
  if (NoPipeKind(belowKind)) {
    // Before a row without a pipe kind (the end row, when the pipe row in
    // front of it was taken out) the new pipe continues the run above it.
    t_.PipeKind[insertion] = NormalizedPipeKind(state_, insertion, -1);
    t_.Diameter[insertion] = std::fabs(t_.Diameter[insertion - 1]);
    return;
  }
  if (afterStart && belowKind == u"Z") {
    // Between the start row and a valve: a pipe of the start row's kind (the
    // one its standard length was taken from), of the valve's size.
    t_.PipeKind[insertion] = NormalizedPipeKind(state_, insertion, -1);
    t_.Diameter[insertion] = std::fabs(t_.Diameter[below]);
    return;
  }
  t_.PipeKind[insertion] = belowKind;
  const std::u16string& belowCode = t_.ItemCode[below];
  const double belowDiameter = t_.Diameter[below];
  const bool ns = StartsWith(belowCode, u"NS");
  // A reducer that faces the new row with its other end gives that size.
  if (RowElementCategory(state_, below) == kCatReducer &&
      ((belowDiameter < 0 && !ns) || (belowDiameter > 0 && ns)))
    t_.Diameter[insertion] = FixedPointToDouble(ParseCellNumber(FormatText(state_, 12, belowCode)));
  else
    t_.Diameter[insertion] = belowDiameter;
}

void IpDivision::RefreshDivisionRow() {
  if (refresh_ <= 0) return;
  for (int32_t mode :
       {RecalcMode::KindIndex, RecalcMode::SizeIndex, RecalcMode::ItemIndex, RecalcMode::ClassCode,
        RecalcMode::Orientation, RecalcMode::JunctionChecks, RecalcMode::Category}) {
    int32_t r = refresh_;
    RecalcRow(state_, r, mode);
  }
  ComputeRowLengths(state_, refresh_, 0);
}

void IpDivision::DeleteDivisionRow(int32_t r) {
  t_.RowCount = CheckedInt16(int64_t{t_.RowCount} - 1);
  ShiftRowsUp(state_, r);
  // The rows below moved up one place, the end row (the place of the next
  // insertion and the end of the transition walk) with them.
  if (r < end_) end_ = end_ - 1;
  if (r < stationRow_) --stationRow_;
}

}  // namespace

IpDivisionOutcome CalculateIpDivision(AppState& state, int32_t row) {
  // Nothing is left half-changed: a refusal or an error restores the route.
  RouteTransaction transaction(state);
  IpDivisionOutcome divided;
  try {
    IpDivision division(state, row);
    division.Run();
    divided.endRow = division.StationRow();
  } catch (const NoRoomForRow&) {
    IpDivisionOutcome noRoom;
    noRoom.result = IpDivisionResult::NoRoom;
    return noRoom;
  } catch (const NotDivided& e) {
    return e.outcome;
  }
  transaction.Commit();
  return divided;
}

int32_t IpSpanEndRow(const RouteTable& t, int32_t row) {
  int32_t w = row + 1;
  while (SpanGoesOn(t, w)) ++w;
  return w;
}

}  // namespace sayanami
