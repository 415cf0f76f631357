// The station walk: from a start row whose station is known, row by row to
// the end of the stretch, carrying a running station in metres, writing the
// station points where the user has not typed them and checking every
// junction on the way.
#include "compute/station_calculation.h"
#include "codes/category_names.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/pipe_kinds.h"
#include "compute/ip_geometry_sbend.h"
#include "compute/joint_checks.h"
#include "compute/junction_rules.h"
#include "compute/open_slopes.h"
#include "compute/recalc_row.h"
#include "compute/station_rows.h"
#include "compute/station_walk.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/string_table.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;

namespace {

bool NoKind(std::u16string_view kind) { return kind.empty() || kind == u"X"; }
bool IsFlexibleOrReducingValve(std::u16string_view cat) {
  return cat == kCatFlexible || cat == kCatReducingValve;
}
bool IsBendOrValveCategory(int16_t category) { return category == 2 || category == 3; }

// One run of the calculation over the route.
class StationCalculation {
 public:
  // checkJoints false: the walk alone, with no junction check and no change
  // of the window.
  StationCalculation(AppState& state, int32_t& row, bool checkJoints)
      : w_(state, row), t_(state.route), rowArg_(row), checkJoints_(checkJoints) {}

  CalcStatus Run();

 private:
  double Len() const { return w_.Len(); }
  int16_t Mode() const { return w_.StationMode(); }
  int16_t Kata() const { return w_.state.settings.KATAOTIKAN; }
  std::u16string Kind(int32_t r, int32_t offset) const {
    return NormalizedPipeKind(w_.state, r, offset);
  }
  bool BendSet(int32_t row) const { return !t_.BendPoint[row].empty(); }
  // A bend code that makes the row a point the pipes beside it stand off:
  // not the front or back mark of a reducer that starts or ends a run, which
  // names no bend.
  bool BendPointBeside(int32_t row) const {
    return BendSet(row) && !(IsOneOf(t_.BendPoint[row], {u"F", u"B"}) &&
                             RowElementCategory(w_.state, row) == kCatReducer);
  }

  // Under KATAOTIKAN 1, a reducer at row r counted with the size before it:
  // a smaller size before it, or the same size on both sides (no smaller
  // side to count it on). The row after it runs on through it from the
  // station before, and the reducer stands at its far end.
  bool ReducerCountedWithSizeBefore(int32_t r, double dia) const {
    const double before = std::fabs(t_.Diameter[r - 1]), here = std::fabs(dia);
    return before < here || (before == here && std::fabs(t_.Diameter[r + 1]) == here);
  }

  void Start();
  void StartRowLength();
  // Returns false when the walk ends at this row.
  bool Turn(int32_t r);
  void StationPointAdvance();
  void StationNumber();
  void PlusDistance();
  void SizeChange();
  void SBendAndKindChange();
  void RunRow();
  void StationFromRun();
  // NormaliseStation on a fitting row that the walk does not move on at.
  void NormaliseUnmoved();
  // A computed station number of rows from..to that is the end or section
  // code stops the run: everything it wrote is put back and the error says
  // which row would have had which number.
  void StopAtReservedStation(int32_t from, int32_t to);

  // The stations typed on the rows after the start row. The walk measures
  // the stretch from its lengths alone; a typed station is then taken in
  // where the walk gave the row a station of its own (it moves every later
  // station by its difference to that one) and left as typed elsewhere.
  struct TypedStation {
    int32_t row;
    int16_t no, noEntered, plusEntered;
    double plus;
  };
  void TakeTypedStations();
  void PutBack(const TypedStation& typed);
  const TypedStation* TypedAt(int32_t r) const;
  // The joint checks of row r read its station as typed.
  bool CheckJoints(int32_t r);
  // The station (m) the walk stands at: counting down from the start row's
  // number, up from the anchor, or absolute below station 0.
  double StationStoodAt() const;
  void ApplyTypedStations(int32_t endRow);
  std::optional<double> RunUpStation(int32_t k, int32_t endRow,
                                     const std::vector<double>& walked) const;

  StationWalk w_;
  RouteTable& t_;
  int32_t& rowArg_;
  const bool checkJoints_;
  // The row closes a pair of bend-point rows.
  bool closesBend_ = false;
  // How far (mm) the row's own point lies past where the walk stands after
  // its turn: a pipe with a typed 測点間長 starts that far on.
  double pointAhead_ = 0;
  JointCheckRun checks_;
  bool stoppedBySignCheck_ = false;
  std::vector<TypedStation> typed_;
  // StationStoodAt() after the turn of each typed row, in the order of typed_.
  std::vector<double> typedStoodAt_;
  // The rows right after a gate valve, tee or branch with a typed station
  // that the walk did not move on at: once the walk is over, such a row that
  // still carries no station stands at the one before it.
  std::vector<int32_t> standAtTypedStop_;
  // StationStoodAt() once the start row's own length is taken.
  double startStoodAt_ = 0;
  // The last row whose turn moved the walk on.
  int32_t lastMover_ = 0;
  // The columns and the setting the run writes, as they were before it.
  RouteColumn<int16_t> stationNoBefore_ = t_.StationNo;
  RouteColumn<double> plusBefore_ = t_.PlusStation;
  RouteColumn<int16_t> subtractBefore_ = t_.Subtract;
  RouteColumn<int16_t> kindStatusBefore_ = t_.KindStatus;
  int16_t stationModeBefore_ = w_.state.settings.SOKUTENNKAGENN;
};

void StationCalculation::StopAtReservedStation(int32_t from, int32_t to) {
  for (int32_t r = std::max(from, w_.row); r <= to; ++r) {
    // A typed number is never one of the codes: typing them ends the route
    // or breaks it instead.
    if (t_.StationNoEntered[r] != 0 || !IsReservedStation(t_.StationNo[r])) continue;
    const int16_t reached = t_.StationNo[r];
    t_.StationNo = stationNoBefore_;
    t_.PlusStation = plusBefore_;
    t_.Subtract = subtractBefore_;
    t_.KindStatus = kindStatusBefore_;
    w_.state.settings.SOKUTENNKAGENN = stationModeBefore_;
    RaiseError(kErrCalculationStopped,
               FilledText(kTextReservedStationReached, {NumberText(r), NumberText(reached)}));
  }
}

// The row a walk asked to start at `row` starts at: the row after it where
// `row` has no pipe kind and ends no stretch (an end row at the top of the
// route) and the next stretch's first row has its station typed. Such a
// row carries no stretch's station: walked from, it would take the place
// of the typed one (an empty row before an untyped first row stays the
// walk's origin, station 0).
int32_t StretchStartPast(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  const bool noStretch =
      row >= 1 && row <= t.RowCount && NormalizedPipeKind(state, row, 0).empty() &&
      NormalizedPipeKind(state, row, -1).empty() && !NormalizedPipeKind(state, row, 1).empty();
  const bool typedAfter = row + 1 <= t.RowCount + 1 &&
                          (t.StationNoEntered[row + 1] != 0 || t.PlusEntered[row + 1] != 0);
  return noStretch && typedAfter ? row + 1 : row;
}

CalcStatus StationCalculation::Run() {
  const HeldSlopesScope held(w_.state);
  // Every division by the station interval would fail; refuse before any row
  // is written.
  if (Len() == 0) RaiseError(kErrDivisionByZero);

  // 1. A text row is no start row.
  if (t_.KindStatus[rowArg_] == 2) ++rowArg_;
  // Nor is a row of no stretch.
  rowArg_ = StretchStartPast(w_.state, rowArg_);
  w_.row = rowArg_;
  checks_.startRow = rowArg_;
  w_.state.PassedOverStations.clear();

  TakeTypedStations();
  // Whatever stops the run, the typed stations are there again.
  struct PutBackTyped {
    StationCalculation& c;
    ~PutBackTyped() {
      for (const TypedStation& typed : c.typed_) c.PutBack(typed);
    }
  } putBack{*this};

  Start();
  startStoodAt_ = StationStoodAt();

  const int32_t last = t_.RowCount + 1;
  int32_t r = w_.row + 1;
  for (; r <= last; ++r) {
    const bool goesOn = Turn(r);
    // Row r-1 is final once the turn of row r is over: no later turn writes it.
    StopAtReservedStation(r - 1, r - 1);
    if (!goesOn) break;
    if (stoppedBySignCheck_) {
      StopAtReservedStation(r, r);
      ApplyTypedStations(r);
      return CalcStatus::Stopped;  // rowArg_ keeps the start row
    }
  }
  StopAtReservedStation(r, std::min(r, last));
  ApplyTypedStations(std::min(r, last));
  // A plus that came out as -0 is 0: the document holds no sign of a zero,
  // and the route opened again would differ.
  for (int32_t k = w_.row; k <= std::min(r, last); ++k)
    if (t_.PlusStation[k] == 0) t_.PlusStation[k] = 0;

  // 17. Finish.
  w_.state.settings.SOKUTENNKAGENN = kStationAsBefore;
  if (checkJoints_) w_.state.services->SetUiState(w_.state, kUiShowStationMode, u"True");
  rowArg_ = r;
  if (checks_.InputErrorShown >= 1) {
    rowArg_ = CalcAbortCode;
    return CalcStatus::Aborted;
  }
  return CalcStatus::Completed;
}

void StationCalculation::Start() {
  const int32_t row = w_.row;
  Settings& settings = w_.state.settings;
  // 2. Direction. The setting keeps the value it has now until the finish.
  if (settings.SOKUTENNKAGENN == kStationCountDown) {
    w_.StationSign = -1;
    t_.Subtract[row] = 1;
  } else if (settings.SOKUTENNKAGENN == kStationCountUp) {
    w_.StationSign = 1;
    t_.Subtract[row] = 0;
  } else if (t_.Subtract[row] == 1) {
    settings.SOKUTENNKAGENN = kStationCountDown;
    w_.StationSign = -1;
  } else {
    w_.StationSign = 1;
    t_.Subtract[row] = 0;
  }
  // 3. Start station.
  w_.AnchorNo = t_.StationNo[row];
  w_.StartPlus = t_.PlusStation[row];
  w_.RunStation =
      t_.StationNo[row] >= 0 ? w_.StartPlus : Len() * t_.StationNo[row] + t_.PlusStation[row];
  w_.StartBend = t_.BendPoint[row];
  w_.OpenBend.clear();
  StartRowLength();
}

// 4. The length of the start row itself.
void StationCalculation::StartRowLength() {
  const int32_t row = w_.row;
  w_.ctx.CatHere = RowElementCategory(w_.state, row);
  const std::u16string& cat = w_.ctx.CatHere;
  // A station distance typed on the start row (a short pipe) says nothing
  // of its first leg: where the next row's centre length runs on through
  // the whole row from its start, that row counts the leg, and advancing by
  // it here would count it twice.
  const bool typedRunsOn = t_.StationLenEntered[row] == 1 && t_.CentreLen1[row] > 0 &&
                           t_.CentreLen1[row + 1] >= t_.CentreLen1[row] + t_.Length2[row];
  if (NoKind(Kind(row, -1)) && t_.Length1[row] > 0 && cat != kCatStraight &&
      !IsOneOf(t_.ItemCode[row], {u"3P", u"4P"}) && t_.StationLen1[row] > 0 && !typedRunsOn) {
    w_.Advance(t_.Length1[row]);
    if (!t_.PipeKind[row].empty() && NoKind(t_.PipeKind[row - 1]) && t_.Length2[row] > 0 &&
        t_.PlusStation[row] > 0 && t_.PlusEntered[row] == 0)
      w_.Advance(-t_.Length1[row]);
    // A welded S-bend that starts the stretch: past its bend point its
    // middle part (its second station length) lies in the plan as well,
    // as where it stands after other rows; the next row's distance only
    // holds the rest of its second leg.
    if (t_.StationLen2[row] > 0 && SBendWeldedAlongItsWay(w_.state, row))
      w_.Advance(t_.StationLen2[row]);
  }
  if (cat == kCatReducer && Kata() == 0 &&
      std::fabs(t_.Diameter[row - 1]) == std::fabs(t_.Diameter[row]) &&
      t_.PipeKind[row - 1] == t_.PipeKind[row]) {
    w_.Advance(-t_.Length2[row]);
    return;
  }
  // A slope S-bend ("U" or "D") that starts the stretch: the rows after it
  // count its length themselves.
  const bool slopeSBend = IsSlopeSBend(t_, row);
  if (NoKind(t_.PipeKind[row - 1]) && t_.Length2[row - 1] == 0 &&
      (t_.Length1[row] == 0 || (t_.Length1[row] > 0 && t_.ItemCode[row] == u"1")) &&
      t_.StationLen1[row] > 0 && t_.PipeKind[row] != u"X" && !slopeSBend) {
    w_.Advance(t_.StationLen1[row]);
    if (w_.StartPlus == R3(t_.StationLen1[row] / 1000 * w_.StationSign) &&
        t_.PipeKind[row + 1] != t_.PipeKind[row])
      w_.Advance(-t_.StationLen1[row]);
  }
}

bool StationCalculation::Turn(int32_t r) {
  StationContext& ctx = w_.ctx;
  w_.r = r;
  checks_.r = r;

  // 5. Turn start: a computed station of the row is always recomputed.
  w_.TurnStartStation = w_.RunStation;
  w_.TurnStartIntervals = w_.WholeIntervals;
  w_.StationRule = 0;
  ComputeTurnStartContext(w_.state, r, ctx);
  ClearNo(w_);
  ClearPlus(w_);

  // 6. Bend pairs. A slope closes at the closing bend of its pair; the
  // other bend points open and close pairs in turn among themselves, so
  // that a plane code changes nothing of a slope.
  const std::u16string& bend = t_.BendPoint[r];
  if (IsSlopeBendPoint(bend)) {
    closesBend_ = ClosedSlopeAround(w_.state, r).closing == r;
  } else {
    if (w_.OpenBend.empty() && !bend.empty()) {
      w_.OpenBend = bend;
    } else if (!w_.OpenBend.empty() && !bend.empty()) {
      w_.OpenBend.clear();
    }
    closesBend_ = !bend.empty() && w_.OpenBend.empty();
  }

  // 7. Direction mark.
  t_.Subtract[r] = Mode() == kStationCountDown ? 1 : 0;

  // 8. Station rule, with its own overrides.
  w_.StationRule = TestJunctionRule(w_.state, r, kJunctionStations);
  if ((IsOneOf(t_.ItemCode[r], {u"F", u"NF", u"FM"}) || ctx.CatHere == kCatFlangedBranch ||
       ctx.CatHere == kCatBranch) &&
      !bend.empty()) {
    w_.StationRule = 0;
  } else if (IsFlexibleOrReducingValve(ctx.CatBefore) && !NoKind(t_.PipeKind[r]) &&
             t_.BendPoint[r - 1] == u"F" && (t_.Length1[r] == 0 || ctx.CatHere == kCatStraight)) {
    w_.StationRule = 0;
  } else if (IsSlopeSBend(t_, r) && t_.PipeKind[r - 1] != kKindX && ctx.CatBefore != kCatReducer &&
             !(SlopeSBendAtJointChange(w_.state, r) && !Kind(r, 1).empty())) {
    // A slope S-bend whose distance the rows after it count (from the
    // station before it) is passed, also before a change of kind: as a
    // station row it would count that distance a second time. (Where the
    // joint changes to it the rows after it count from its start, up to
    // which its own distance runs: it is a station row there.)
    w_.StationRule = 0;
  }

  // 9. Station-point row or run row.
  // A gate valve, tee or branch with a typed station is one too: the
  // length pass measured to it (a distance of 0 where it stands at the
  // station row before it). So is a gate valve between the bends of a
  // closed slope, which takes its share of the slope's plan length: as a
  // run row it would show its station only within the first interval, and
  // the next station-point row would take it.
  const bool valveInSlope = ctx.CatHere == kCatValve && t_.StationLen1[r] != 0 &&
                            ClosedSlopeAround(w_.state, r).opening != 0;
  // So is a pipe at a change of kind there (between two plain kinds), to
  // which the slope gave its share: the change stands at its start.
  auto plainKind = [](std::u16string_view k) { return !k.empty() && k != kKindX && k != kKindZ; };
  const bool kindChangeInSlope =
      t_.Category[r] == 1 && t_.StationLen1[r] != 0 && Kind(r, -1) != Kind(r, 0) &&
      plainKind(Kind(r, -1)) && plainKind(Kind(r, 0)) && plainKind(t_.PipeKind[r - 1]) &&
      plainKind(t_.PipeKind[r]) && ClosedSlopeAround(w_.state, r).opening != 0;
  // A pipe with a typed station distance that the next row's pipe-centre
  // length runs on through is passed as a run row (the junction rule takes
  // a long pipe between pipes of its own kind for a row with two legs).
  const bool typedPipeRunsOn = TypedPipeRunsOn(w_.state, r);
  const bool stationPoint = (w_.StationRule == 1 && !typedPipeRunsOn) ||
                            (ctx.CatAfter == kCatValve && t_.BendPoint[r + 1] == u"F") ||
                            (IsFlexibleOrReducingValve(ctx.CatHere) && bend == u"F") ||
                            (TypedAt(r) != nullptr && IsStationAnchorRow(w_.state, r)) ||
                            valveInSlope || kindChangeInSlope;
  pointAhead_ = 0;
  if (stationPoint) {
    StationPointAdvance();
    StationNumber();
    PlusDistance();
    SizeChange();
    SBendAndKindChange();
  } else {
    RunRow();
  }
  if (w_.RunStation != w_.TurnStartStation || w_.WholeIntervals != w_.TurnStartIntervals)
    lastMover_ = r;
  if (const TypedStation* typed = TypedAt(r)) {
    // A slope S-bend that the walk passes (the rows after it count its
    // distance from the station before it) stands where its own distance
    // ends: its typed station stands for that point.
    const bool slopeSBendPassed = !stationPoint && Contains(t_.ItemCode[r], u"SB") &&
                                  IsOneOf(bend, {u"U", u"D"}) && t_.PipeKind[r - 1] != u"X" &&
                                  t_.StationLen1[r] > 0;
    const double passed =
        (slopeSBendPassed ? t_.StationLen1[r] : pointAhead_) / 1000 * w_.StationSign;
    typedStoodAt_[static_cast<size_t>(typed - typed_.data())] = R3(StationStoodAt() + passed);
  }

  // 16. End of the turn.
  ctx.KindHere = Kind(r, 0);
  if (r == t_.RowCount + 1 || ctx.KindHere.empty()) {
    // The row that ends the walk keeps the kind status reading gives it: a
    // text line stays one.
    t_.KindStatus[r] = DerivedKindStatus(w_.state, r);
    return false;
  }
  ComputeCheckContext(w_.state, r, ctx);
  if (checkJoints_ && !CheckJoints(r)) stoppedBySignCheck_ = true;
  return true;
}

// The rows after the start row up to the one the walk ends at (the first
// without a pipe kind, or the one after the last row); an end or section
// code typed there is no station.
void StationCalculation::TakeTypedStations() {
  for (int32_t r = w_.row + 1; r <= t_.RowCount + 1; ++r) {
    if (HasTypedStation(t_, r) &&
        !(t_.StationNoEntered[r] != 0 && IsReservedStation(t_.StationNo[r]))) {
      typed_.push_back(
          {r, t_.StationNo[r], t_.StationNoEntered[r], t_.PlusEntered[r], t_.PlusStation[r]});
      t_.StationNo[r] = 0;
      t_.PlusStation[r] = 0;
      t_.StationNoEntered[r] = 0;
      t_.PlusEntered[r] = 0;
    }
    if (Kind(r, 0).empty()) break;
  }
  typedStoodAt_.assign(typed_.size(), 0);
}

double StationCalculation::StationStoodAt() const {
  if (Mode() == kStationCountDown) return R3(t_.StationNo[w_.row] * Len() + w_.RunStation);
  return w_.AnchorNo >= 0 ? R3(w_.AnchorNo * Len() + w_.RunStation) : w_.RunStation;
}

// A typed value goes back as it was typed; the other column keeps what the
// run gave it.
void StationCalculation::PutBack(const TypedStation& typed) {
  const int32_t r = typed.row;
  if (typed.noEntered != 0) t_.StationNo[r] = typed.no;
  if (typed.plusEntered != 0) t_.PlusStation[r] = typed.plus;
  t_.StationNoEntered[r] = typed.noEntered;
  t_.PlusEntered[r] = typed.plusEntered;
}

const StationCalculation::TypedStation* StationCalculation::TypedAt(int32_t r) const {
  const auto at = std::lower_bound(typed_.begin(), typed_.end(), r,
                                   [](const TypedStation& s, int32_t row) { return s.row < row; });
  return at != typed_.end() && at->row == r ? &*at : nullptr;
}

bool StationCalculation::CheckJoints(int32_t r) {
  const TypedStation* typed = TypedAt(r);
  if (typed == nullptr) return RunJointChecks(w_.state, checks_, w_.ctx);
  const int16_t no = t_.StationNo[r];
  const double plus = t_.PlusStation[r];
  t_.StationNo[r] = typed->no;
  t_.PlusStation[r] = typed->plus;
  t_.StationNoEntered[r] = typed->noEntered;
  t_.PlusEntered[r] = typed->plusEntered;
  const bool goesOn = RunJointChecks(w_.state, checks_, w_.ctx);
  t_.StationNo[r] = no;
  t_.PlusStation[r] = plus;
  t_.StationNoEntered[r] = 0;
  t_.PlusEntered[r] = 0;
  return goesOn;
}

// The walk has given the rows after the start row up to endRow the
// stations their lengths give. A typed station on a station row stands for
// the station the row got (or, on a row the walk moves the station on at,
// ends at or stops at as a typed gate valve, tee or branch without writing
// one, the station it stood at), and every later row moves by the
// difference; a typed number alone keeps the plus the row got, a typed plus
// alone its number. A typed station on any other row is
// not used: it stays as typed, and the warning names the next row with a
// station beside it.
void StationCalculation::ApplyTypedStations(int32_t endRow) {
  const double len = Len();
  auto carries = [&](int32_t k) { return t_.StationNo[k] != 0 || t_.PlusStation[k] != 0; };
  for (const int32_t k : standAtTypedStop_) {
    if (k > endRow || carries(k)) continue;
    t_.StationNo[k] = t_.StationNo[k - 1];
    t_.PlusStation[k] = t_.PlusStation[k - 1];
  }
  auto metres = [&](int32_t k) { return R3(t_.StationNo[k] * len + t_.PlusStation[k]); };
  // The stations as the walk gave them, before any typed one moves them.
  std::vector<double> walked(static_cast<size_t>(endRow + 1), 0);
  for (int32_t k = w_.row; k <= endRow; ++k)
    walked[static_cast<size_t>(k)] = k == w_.row || carries(k) ? metres(k) : std::nan("");
  double shift = 0;
  std::vector<int32_t> notUsed;
  for (int32_t k = w_.row + 1; k <= endRow; ++k) {
    const TypedStation* typed = TypedAt(k);
    if (typed == nullptr) {
      if (shift == 0 || !carries(k)) continue;
      const StationParts moved = SplitStation(metres(k) + shift, len);
      t_.StationNo[k] = moved.no;
      t_.PlusStation[k] = moved.plus;
      StopAtReservedStation(k, k);
      continue;
    }
    // The row the walk ends at is a station row too, and so is a gate
    // valve, tee or branch with a typed station, which the walk stops at
    // even where it gives the row no station (right after a row of neither
    // length that carries none itself, whose plus it copies).
    const bool stops = t_.StationLen1[k] != 0 || t_.StationLen2[k] != 0 || k == endRow ||
                       IsStationAnchorRow(w_.state, k);
    if (!carries(k) && !stops) {
      notUsed.push_back(k);
      continue;
    }
    double own = carries(k) ? metres(k) : typedStoodAt_[static_cast<size_t>(typed - typed_.data())];
    // (Not on a row the walk moves on at by a station distance of its own.)
    if (!carries(k) && t_.StationLen1[k] <= 0)
      if (const std::optional<double> runUp = RunUpStation(k, endRow, walked)) own = *runUp;
    const double computed = R3(own + shift);
    const StationParts parts = SplitStation(computed, len);
    const int16_t no = typed->noEntered != 0 ? typed->no : parts.no;
    const double plus = typed->plusEntered != 0 ? typed->plus : parts.plus;
    shift = R3(shift + R3(no * len + plus) - computed);
    t_.StationNo[k] = no;
    t_.PlusStation[k] = plus;
  }
  // The next row with a station: the rows whose typed station is not used
  // carry none yet (the guard puts their typed values back).
  for (const int32_t k : notUsed) {
    int32_t next = k + 1;
    while (next < endRow && !carries(next)) ++next;
    w_.state.PassedOverStations.push_back({k, next});
  }
}

// Row k carries no station of its own, and the next row with one counts
// its distance from the row with a station before k, over k: the
// pipe-centre length the length pass ran up from there to the next one.
// Where that run-up reaches the next row's station, row k stands at the
// station before it advanced by the run-up to k (the walk itself stood at
// the station before it). Empty where the run-up does not tell.
std::optional<double> StationCalculation::RunUpStation(int32_t k, int32_t endRow,
                                                       const std::vector<double>& walked) const {
  auto at = [&](int32_t m) { return walked[static_cast<size_t>(m)]; };
  int32_t from = k - 1;
  while (from > w_.row && std::isnan(at(from))) --from;
  if (from < w_.row || std::isnan(at(from))) return std::nullopt;
  int32_t to = k + 1;
  while (to <= endRow && std::isnan(at(to))) ++to;
  if (to > endRow) return std::nullopt;
  // The run-up starts anew nowhere between (a restart would count from
  // another row).
  for (int32_t m = from + 2; m <= to; ++m)
    if (t_.CentreLen1[m] < t_.CentreLen1[m - 1]) return std::nullopt;
  const double sign = w_.StationSign;
  if (std::fabs(R3(at(from) + sign * t_.CentreLen1[to] / 1000) - at(to)) > 0.0005)
    return std::nullopt;
  return R3(at(from) + sign * t_.CentreLen1[k] / 1000);
}

// 10. How far a station-point row moves the running station.
void StationCalculation::StationPointAdvance() {
  const int32_t r = w_.r;
  const int32_t row = w_.row;
  const StationContext& ctx = w_.ctx;
  const std::u16string& bend = t_.BendPoint[r];
  const double sl1 = t_.StationLen1[r];
  const double sl2 = t_.StationLen2[r];
  const double dia = t_.Diameter[r];
  w_.IntervalCorrection = 0;

  if ((BendPointBeside(r - 1) || BendPointBeside(r + 1)) &&
      IsOneOf(t_.ItemCode[r], {u"1", u"2", u"3"}) && sl1 == 0) {
    ClearPlus(w_);
  } else if (Contains(bend, u"BW") && dia > 0 && sl1 > 0) {
    // (Behind an existing pipe the distance holds the first leg already. The
    // kinds compare as joints: a P3 S-bend after its EF socket, kind P, has
    // no change of kind, and its distance holds its leg item's first leg.
    // After a flange or TO joint the distance holds the first leg too.)
    if (Kind(r, -1) != Kind(r, 0) && !IsOneOf(Kind(r, -1), {kKindX, kKindFR, kKindTO})) {
      w_.Advance(sl1 + t_.Length1[r]);
    } else {
      // Less the default first leg of the next item of the row's kind (0
      // when the kind lists no item after it).
      const double nextLeg =
          w_.state.catalog.NextItemValue(t_.KindIndex[r], t_.ItemIndex[r], t_.SizeIndex[r], 0);
      w_.Advance(sl1 + t_.Length1[r] - nextLeg);
    }
  } else if ((Contains(bend, u"FW") || bend == u"SW") && dia < 0 && sl1 > 0) {
    w_.Advance(sl1 + sl2);
  } else if (IsFlexibleOrReducingValve(ctx.CatHere) && bend == u"F") {
    w_.Advance(sl1);
    // Right after the start the row stands at the end of its run-up, where
    // the row after it counts from it. Where that row's centre length runs
    // on through this one from the station before, the row carries no
    // station: moved here, the walk would count the run-up twice.
    const bool runUpGoesOn = t_.CentreLen1[r + 1] >= t_.CentreLen1[r] + t_.Length2[r];
    if (w_.RunStation == 0 && t_.CentreLen1[r] > 0 && !runUpGoesOn)
      w_.RunStation = R3(t_.CentreLen1[r] / 1000 * w_.StationSign);
  } else if (NoKind(Kind(r, -2)) && ctx.CatHere == kCatValve && bend == u"F" &&
             t_.StationLen1[r - 1] > 0) {
    w_.Advance(sl1);
    if (sl2 > 0) w_.Advance(sl2);
  } else if (sl1 > 0) {
    if ((r == row + 1 && t_.PipeKind[row] == u"X") ||
        (sl2 > 0 && r == row + 1 && w_.RunStation == 0 && t_.PipeKind[row] != u"X")) {
      w_.Advance(sl1);
    } else if (ctx.CatBefore == kCatReducer && Kata() == 1 && t_.StationLen1[r - 1] == 0) {
      if (sl2 <= 0) w_.Advance(t_.CentreLen1[r]);
    } else {
      w_.Advance(sl1);
    }
    if (t_.CentreLen2[r] > 0 && Kata() == 1 && sl2 == 0 && Kind(r, -1) != Kind(r, 0) &&
        IsBendOrValveCategory(t_.Category[r - 1]) && Kind(r, 0) != u"X")
      w_.Advance(t_.CentreLen1[r]);
    if (!Contains(t_.ItemCode[r], u"SB") &&
        (sl2 > 0 || (t_.CentreLen2[r] > 0 && t_.CentreLen2[r] != sl1 &&
                     t_.CentreLen1[r] + t_.CentreLen2[r] != sl1)))
      w_.Advance(sl2);
  } else if (ctx.CatHere == kCatReducer && Kata() == 1 && ReducerCountedWithSizeBefore(r, dia) &&
             sl1 == 0 && t_.StationLen1[r + 1] > 0) {
    w_.Advance(t_.StationLen1[r + 1]);
  } else if (sl1 == ZeroMarker && sl2 > 0 && ClosedSlopeAround(w_.state, r).opening != 0) {
    // Inside a closed slope, a row whose start projects onto the station
    // before it (after a short existing pipe) stands its leg on, the
    // projected second line.
    w_.Advance(sl2);
  } else if (sl1 == 0 && sl2 > 0 && t_.CentreLen1[r] == 0 && t_.CentreLen2[r] == sl2 &&
             !Contains(t_.ItemCode[r], u"SB")) {
    // A fitting where the kind changes, right after a row of no length (a
    // cut pipe whose length is not typed yet): nothing runs up to its
    // start, and it stands its first leg (its second distance) on.
    w_.Advance(sl2);
  }
}

// 11. The station number of a station-point row.
void StationCalculation::StationNumber() {
  const int32_t r = w_.r;
  if (t_.PlusEntered[r] == 1)
    w_.RunStation = R3(w_.WholeIntervalsRun() * w_.StationSign * Len() + t_.PlusStation[r]);
  w_.WholeIntervals = ToInt32(w_.WholeIntervalsRun() * w_.StationSign);
  if ((w_.StartPlus < 0 || (w_.StartPlus == 0 && Mode() == kStationCountDown)) &&
      w_.RunStation > 0 && std::abs(int32_t{t_.StationNo[r]}) < w_.WholeIntervals)
    w_.IntervalCorrection = ToInt32(std::fabs(w_.AnchorNo));
  if (w_.StartPlus <= 0 && w_.RunStation < 0 && w_.AnchorNo < 0 && Mode() == kStationCountDown)
    w_.IntervalCorrection = ToInt32(w_.AnchorNo);
  WriteStationNo(w_);
}

// 12. The plus distance of a station-point row.
void StationCalculation::PlusDistance() {
  const int32_t r = w_.r;
  const StationContext& ctx = w_.ctx;
  const bool moved = w_.RunStation != w_.TurnStartStation ||
                     w_.WholeIntervals != w_.TurnStartIntervals || t_.PipeKind[r].empty();
  if (moved) {
    NormaliseStation(w_);
    const std::u16string here = Kind(r, 0);
    // ctx.KindAfter still holds the previous turn's value here. The bends of
    // the closed slope that holds the row are no point its pipe stands off:
    // a pipe with a distance of its own keeps its station there, projected.
    const ClosedSlope slope = ClosedSlopeAround(w_.state, r);
    auto standsOff = [&](int32_t k) {
      return BendPointBeside(k) &&
             !(slope.opening != 0 && (k == slope.opening || k == slope.closing));
    };
    if ((standsOff(r - 1) || standsOff(r + 1)) && t_.Category[r] == 1 &&
        IsOneOf(t_.ItemCode[r], {u"1", u"2", u"3", u"4", u"5", u"6"}) && Kind(r, -1) == here &&
        ctx.KindAfter == here) {
      // A pipe before a bend keeps its station where no bend stands just
      // before it; nor where a reducer does, the bend before that: it
      // stands at the size change, its start.
      const bool sizeChangeBefore = ctx.CatBefore == kCatReducer;
      if (!(BendSet(r + 1) && w_.StationRule == 1 && !BendSet(r - 1) &&
            (!BendSet(r - 2) || sizeChangeBefore))) {
        // No station: the number goes with the plus, past the first
        // interval too (its number alone would name a station it does not
        // stand at), unless the plus was typed.
        ClearPlus(w_);
        if (t_.PlusStation[r] == 0) ClearNo(w_);
      }
    } else if (t_.Category[r] == 1 && ((t_.PipeKind[r] == u"FR" && t_.PipeKind[r - 1] != u"X") ||
                                       (t_.PipeKind[r - 1] == u"FR" && t_.PipeKind[r] != u"X") ||
                                       (t_.PipeKind[r + 1] == u"FR" && t_.Category[r + 1] == 1 &&
                                        t_.PipeKind[r - 1] != u"X" && t_.PipeKind[r] != u"X"))) {
      // A pipe where the kind changes to or from FR carries no station:
      // its number goes with its plus, past the first interval too.
      ClearPlus(w_);
      ClearNo(w_);
    }
    return;
  }
  // Right after a row with a typed station the walk stopped at, a station
  // distance too short to move the station leaves the row at its station.
  // The walk goes on as without the typed station (a later row may still
  // give this one a station of its own, as it would there); the row takes
  // the station before it only if it ends the walk without one. So does an
  // S-bend leg item, which draws nothing of its own; any other row of no
  // station distance (the collar after a branch) carries none, as without
  // the typing.
  if (TypedAt(r - 1) != nullptr && IsStationAnchorRow(w_.state, r - 1) &&
      (IsSBendLegCode(t_.ItemCode[r]) || t_.StationLen1[r] != 0 || t_.StationLen2[r] != 0))
    standAtTypedStop_.push_back(r);
  // A station row of no plan distance inside a closed slope stands where
  // the walk stands, also after a row of no length (an existing pipe, which
  // may carry no station to copy).
  const bool zeroInSlope =
      t_.StationLen1[r] == ZeroMarker && ClosedSlopeAround(w_.state, r).opening != 0;
  if (t_.Length1[r - 1] == 0 && t_.Length2[r - 1] == 0 && !zeroInSlope) {
    CopyPlusFromPrevious(w_);
  } else if (zeroInSlope || (t_.StationLen1[r] == ZeroMarker && !t_.BendPoint[r].empty()) ||
             (t_.StationLen1[r] != 0 && std::fabs(t_.StationLen1[r]) < 0.5 &&
              ClosedSlopeAround(w_.state, r).opening != 0)) {
    // A distance of 0 on a bend, or inside a closed slope (one at 90°, or
    // a typed one too short to move the station).
    PlusFromIntervals(w_);
  } else if (IsOneOf(ctx.CatHere,
                     {kCatValve, kCatReducer, kCatTee, kCatBranch, kCatFlangedBranch}) ||
             IsSBendLegCode(t_.ItemCode[r])) {
    // An S-bend leg item the walk does not move at (the row after it took
    // the distance) stands there as such a fitting does: it got the
    // station's number alone, the interval the walk is in.
    NormaliseUnmoved();
  }
}

// 13. Fittings with a change of size.
void StationCalculation::SizeChange() {
  const int32_t r = w_.r;
  const StationContext& ctx = w_.ctx;
  const int16_t category = t_.Category[r];
  if (category != 1 && ctx.DiaRelPrev >= 5 && t_.Length1[r] != 0 && Kata() == 0 &&
      ctx.CatHere != kCatSplitTee) {
    if (IsBendOrValveCategory(category)) {
      if (r > w_.row + 1) {
        if (closesBend_ && ctx.CatHere == kCatBend) {
          const std::u16string& code = t_.ItemCode[r];
          double angle = 0;
          if (Contains(code, u"45") && !Contains(code, u"450")) {
            angle = 45;
          } else if (Contains(code, u"22")) {
            angle = 22.5;
          } else if (Contains(code, u"11") && !Contains(code, u"1100")) {
            angle = 11.25;
          } else if (Contains(code, u"5") && !Contains(code, u"45")) {
            angle = 5.625;
          }
          // The bend that closes a vertical slope: the size change stands
          // where the slope's running projection puts the reducer's end
          // (at 90° on the bend's own station), so that it agrees with the
          // stations around it to the millimetre.
          const ClosedSlope slope = ClosedSlopeAround(w_.state, r);
          if (slope.closing == r) angle = std::max(angle, slope.angle);
          if (angle > 0) {
            if (slope.closing == r) {
              const SlopeDistance bend = SlopeDistanceTo(w_.state, r);
              BendStartPlusByLeg(w_,
                                 bend.plan - SlopePlanDistance(slope, bend.centre - t_.Length1[r]));
            } else {
              BendStartPlus(w_, angle);
            }
            // The size change before the bend stands in the bend's
            // interval, or, counting up, the one before where the leg
            // reaches back past its start (counting down, the step below
            // turns a negative plus): its plus alone would name station 0.
            if (t_.StationNo[r - 1] == 0 && t_.StationNo[r] != 0) {
              CopyNoToPrevious(w_);
              if (Mode() != kStationCountDown && t_.StationNo[r - 1] > 0 &&
                  t_.PlusStation[r - 1] < 0) {
                DecrementPreviousNo(w_);
                WrapPreviousPlus(w_);
              }
            }
          }
        }
        if (!closesBend_ && t_.CentreLen2[r] == 0) {
          if (t_.StationNo[r - 1] == 0 && t_.StationNo[r] != 0) CopyNoToPrevious(w_);
          PreviousPlusBeforeFitting(w_);
        }
      }
    } else if (ctx.CatHere == kCatReducer) {
      // A row of one length only (a spigot ring after the larger size)
      // whose station distance holds that length already is not counted a
      // second time.
      const bool lengthCounted = t_.Length2[r] == 0 && t_.StationLen1[r] >= t_.Length1[r];
      if (!lengthCounted) w_.Advance(t_.Length1[r]);
    } else if (ctx.CatBefore == kCatReducer && Kata() == 0 && t_.PlusStation[r - 1] == 0 &&
               r - 1 != w_.row) {
      // The size change stands a leg before this row, in its interval (or
      // the one before, counting up, where the leg reaches back past it):
      // its plus alone would name station 0. (Not a reducer that starts the
      // walk: its station is where the walk counts from, its start; moved
      // to its end, the next calculation would count from there.) A row
      // whose first leg went on to its second line stands at its start,
      // where the reducer ends: the size change stands at its station.
      const bool legAfterStation = t_.CentreLen2[r] == t_.Length1[r] && t_.StationLen2[r] == 0 &&
                                   t_.StationLen1[r] == t_.CentreLen1[r];
      if (legAfterStation)
        PreviousPlusBeforeSecondLeg(w_, 0);
      else
        PreviousPlusBeforeLeg(w_);
      if (t_.StationNo[r - 1] == 0 && t_.StationNo[r] != 0) {
        CopyNoToPrevious(w_);
        if (Mode() != kStationCountDown && t_.StationNo[r - 1] > 0 && t_.PlusStation[r - 1] < 0) {
          DecrementPreviousNo(w_);
          WrapPreviousPlus(w_);
        }
      }
    }
    if (t_.StationNo[r] > 0 && Mode() == kStationCountDown) {
      if (t_.PlusStation[r] < 0) AddIntervalToPlus(w_);
      if (t_.PlusStation[r - 1] < 0) AddIntervalToPreviousPlus(w_);
    }
    return;
  }
  // The previous turn's materials (all empty in the first turn).
  const bool pvcLine = ctx.MatHere == u"VP" && (ctx.MatBefore == u"VP" || ctx.MatBefore.empty()) &&
                       (ctx.MatAfter == u"VP" || ctx.MatAfter.empty());
  const std::u16string jointBefore =
      ValveEndJointType(w_.state, r, -1, JunctionJointType(w_.state, r, -1));
  const std::u16string jointHere =
      ValveEndJointType(w_.state, r, 0, JunctionJointType(w_.state, r, 0));
  if (jointBefore != jointHere && t_.PipeKind[r] != u"FR" && t_.PipeKind[r - 1] != u"FR" &&
      IsBendOrValveCategory(category) && ctx.CatBefore != kCatValve &&
      ctx.CatHere != kCatSplitTee && t_.Length1[r] != 0 && !pvcLine) {
    if (IsOneOf(t_.ItemCode[r - 1], {u"1", u"2", u"3"}) && t_.Length1[r] != 0 &&
        t_.Length2[r] != 0 && t_.CentreLen2[r - 1] == 0)
      PlusFromIntervals(w_);
  }
}

// 14. S-bends and changes of pipe kind.
void StationCalculation::SBendAndKindChange() {
  const int32_t r = w_.r;
  const StationContext& ctx = w_.ctx;
  const std::u16string& bend = t_.BendPoint[r];
  const std::u16string& code = t_.ItemCode[r];
  const double dia = t_.Diameter[r];
  const std::u16string before = Kind(r, -1);
  const std::u16string here = Kind(r, 0);
  const bool forwardWeld = Contains(bend, u"FW") || bend == u"SW";
  auto plainKind = [](std::u16string_view k) { return !IsOneOf(k, {u"", u"X", u"Z", u"FR"}); };
  // An S-bend right after a valve meets the joint of the valve's end: no
  // change of kind where that joint is the S-bend's own.
  const std::u16string sBendBefore =
      before == u"Z" ? PipeKindBesideValve(w_.state, r - 1, 0) : before;

  // A welded S-bend facing on that starts another joint stands at its bend
  // point, its first leg past the distance up to it, also where its welded
  // allowance is nil (its first leg then holds the second distance).
  // (A welded allowance short of nil, where the leg falls short of the
  // standard value of the item after it, is no length the walk adds.)
  const bool legMovedAtChange = Contains(code, u"SB") && Contains(bend, u"FW") && dia > 0 &&
                                t_.StationLen2[r] <= 0 && t_.Length1[r] > 0 &&
                                t_.CentreLen2[r] == t_.Length1[r] && plainKind(sBendBefore) &&
                                sBendBefore != here;
  // An S-bend under SF or SB (codes no bend geometry measures) where the
  // kind changes to it, whose first leg went on to its second line, holds
  // that leg as its second distance, as one marked F or B does: it stands
  // at its bend point, that leg past its distance. (Where its distance
  // holds the leg, the row before it marks the change, as before.)
  const bool sBendUnmeasuredAtChange = IsOneOf(bend, {u"SF", u"SB"}) && plainKind(sBendBefore) &&
                                       sBendBefore != here && t_.Length1[r] > 0 &&
                                       t_.CentreLen2[r] == t_.Length1[r];
  if (Contains(code, u"SB") && (t_.StationLen2[r] > 0 || legMovedAtChange) &&
      ((Contains(bend, u"FW") && dia > 0) || (bend == u"SW" && dia > 0) ||
       IsOneOf(bend, {u"F", u"DF", u"UF", u"B", u"DB", u"UB"}) ||
       IsOneOf(w_.StartBend, {u"SF", u"SB"}) || (Contains(bend, u"BW") && dia < 0) ||
       sBendUnmeasuredAtChange)) {
    // Behind an existing pipe a welded S-bend's distance already holds its
    // first leg (the length pass keeps it on its first line there): no
    // change of kind.
    const bool kindChange = sBendBefore != here && !(forwardWeld && sBendBefore == u"X");
    // Where its first leg stayed on its first line, its distance already
    // runs to its bend point and on by the welded allowance (its second
    // distance): it stands that allowance back, not a leg further.
    const bool legOnFirstLine = t_.CentreLen2[r] > 0 && t_.CentreLen2[r] != t_.Length1[r] &&
                                t_.StationLen1[r] == t_.CentreLen1[r] + t_.StationLen2[r];
    // Counted afresh after a fitting at the change (a tee), its first leg
    // stayed in its distance, which runs to its bend point: no leg more.
    const bool legInDistance =
        t_.CentreLen2[r] != t_.Length1[r] && t_.StationLen1[r] == t_.CentreLen1[r];
    if (forwardWeld && kindChange) {
      w_.Advance(legOnFirstLine ? -t_.StationLen2[r] : legInDistance ? 0 : t_.Length1[r]);
      PlusFromIntervals(w_);
      w_.Advance(std::max(t_.StationLen2[r], 0.0));
    } else if (kindChange) {
      // (After a bend, its first leg is in its distance already.)
      if (!legInDistance) w_.Advance(t_.StationLen2[r]);
      PlusFromIntervals(w_);
    } else if ((forwardWeld && dia > 0) || (Contains(bend, u"BW") && dia < 0)) {
      w_.Advance(t_.StationLen2[r]);
    }
  } else if (before != here && ctx.KindAfter != here && plainKind(t_.PipeKind[r - 1]) &&
             plainKind(t_.PipeKind[r + 1]) && t_.PipeKind[r] != u"FR" && t_.CentreLen2[r] > 0 &&
             !Contains(code, u"SB") && !IsBendOrValveCategory(t_.Category[r - 1])) {
    if (t_.PlusStation[r - 1] < 0 && w_.StationSign > 0) {
      PreviousNoLessIntervals(w_);
      if (t_.StationNo[r - 1] > 0) {
        RaisePreviousPlusPastZero(w_);
      } else {
        RaisePreviousPlus(w_);
      }
    } else if (t_.PlusStation[r - 1] > Len() && w_.StationSign < 0) {
      PreviousNoPlusIntervals(w_);
      if (t_.StationNo[r - 1] > 0) {
        LowerPreviousPlus(w_);
      } else {
        LowerPreviousPlusPastZero(w_);
      }
    }
  } else if (t_.StationLen1[r] > 0 && t_.StationLen2[r] > 0 &&
             ((t_.StationNo[r - 1] == 0 && t_.PlusStation[r - 1] == 0) ||
              (TypedAt(r - 1) != nullptr && AnchorStandsBeforeSecondDistance(w_.state, r - 1))) &&
             !t_.PipeKind[r - 2].empty()) {
    // (A gate valve with a typed station the walk stopped at too: the
    // station typed on it stands for the point between the distances.)
    // The row before ends where the second distance starts; a valve without
    // a first leg and without a code (the second of two valves) stands at
    // its start, its own length before that; one marked B stands at its
    // back end.
    // A station typed on such a valve stands for its start as well.
    const bool valveAtStart = ValveStandsAtItsStart(t_, r - 1);
    PreviousPlusBeforeSecondLeg(w_, valveAtStart ? t_.Length2[r - 1] : 0);
    CopyNoToPrevious(w_);
    if (valveAtStart && t_.StationNo[r - 1] > 0 && t_.PlusStation[r - 1] < 0 &&
        w_.StationSign > 0) {
      DecrementPreviousNo(w_);
      WrapPreviousPlus(w_);
    }
  }
  // A row without a distance of its own that the walk left on a whole
  // interval carries no station, below station 0 as above it.
  if (t_.StationNo[r] != 0 && t_.StationLen1[r] == 0 && t_.PlusStation[r] == 0 &&
      t_.StationLen1[r + 1] >= 0 && t_.StationLen2[r + 1] >= 0)
    ClearNo(w_);
}

// After a skipped row (an existing pipe) the station is taken straight
// from the run.
void StationCalculation::StationFromRun() {
  const int32_t r = w_.r;
  if (w_.RunStation < -Len()) {
    NoFromNegativeStation(w_);
    PlusFromAnchorDifference(w_);
  } else if (w_.RunStation < 0) {
    PlusFromRunStation(w_);
    ClearNo(w_);
  } else {
    w_.WholeIntervals = ToInt32(w_.WholeIntervalsRun() * w_.StationSign);
    if (t_.StationNo[r] < 0 && w_.RunStation > 0 &&
        std::abs(int32_t{t_.StationNo[r]}) > w_.WholeIntervals)
      w_.IntervalCorrection = 1;
    PlusFromIntervals(w_);
    if (w_.RunStation > 0 && w_.AnchorNo > 0) {
      NoFromAnchor(w_);
    } else {
      NoFromRunStation(w_);
    }
  }
}

// 15. Run rows.
void StationCalculation::RunRow() {
  const int32_t r = w_.r;
  const StationContext& ctx = w_.ctx;
  const double sl1 = t_.StationLen1[r];
  const double sl2 = t_.StationLen2[r];
  const double dia = t_.Diameter[r];
  // A station row inside a closed slope whose plan distance from the
  // station before is 0 (a slope at 90°) stands at that station.
  // After an existing pipe whose length rounds away in plan (1 mm), the row
  // takes its station from the run, as after any existing pipe.
  if (sl1 == ZeroMarker && ClosedSlopeAround(w_.state, r).opening != 0) {
    if (t_.PipeKind[r - 1] == kKindX)
      StationFromRun();
    else
      NormaliseStation(w_);
    return;
  }
  // A pipe or cut pipe with a typed station distance is no station row: the
  // length pass counts the lengths up to it (its pipe-centre length) on to
  // the next station row, and the typed distance moves the later stations
  // by its difference from them.
  const bool pipe =
      IsOneOf(ctx.CatHere, {kCatStraight, kCatStraight2, kCatFirstCut, kCatSecondCut});
  if (sl1 > 0 && t_.StationLenEntered[r] == 1 && pipe && t_.PipeKind[r] != kKindX &&
      ClosedSlopeAround(w_.state, r).opening == 0) {
    w_.Advance(sl1 - t_.CentreLen1[r]);
    // The walk stands where the next row's distance counts from; the pipe
    // starts its own pipe-centre length further, where the typed distance
    // ends: a station typed on it stands for that point.
    pointAhead_ = t_.CentreLen1[r];
    return;
  }
  // An S-bend that ends its stretch is passed like any other row: its
  // distance runs up to it, and the end counts on from there. So is one
  // right before a gate or reducing valve, which counts on from it.
  // A slope S-bend's distance is counted by the rows after it, except
  // behind an existing pipe or a reducer, where the S-bend stands at that
  // row's end.
  const bool sBendEndsStretch =
      Contains(t_.ItemCode[r], u"SB") &&
      (Kind(r, 1).empty() ||
       IsOneOf(RowElementCategory(w_.state, r + 1), {kCatValve, kCatReducingValve}) ||
       (RowElementCategory(w_.state, r + 1) == kCatReducer && t_.Length1[r] > 0));
  const bool slopeSBendCounted = !IsOneOf(t_.BendPoint[r], {u"U", u"D"}) ||
                                 t_.PipeKind[r - 1] == u"X" || ctx.CatBefore == kCatReducer;
  // An S-bend with a 曲点 code right before a change of kind is no station
  // row (the row where the kind changes is), yet its distance runs up to
  // its bend point (under SF, SB, SW or SU to the point its code names) and
  // the next station row counts on from there: the walk passes it, and a
  // welded allowance after it. (Before a valve or fitting of kind Z, a
  // flexible pipe among them, the row after it counts the distance.)
  const bool beforeKindChange = sl1 > 0 && !sBendEndsStretch &&
                                !IsOneOf(t_.BendPoint[r], {u"U", u"D"}) && Kind(r, 1) != Kind(r, 0);
  const bool sBendCoded = Contains(t_.ItemCode[r], u"SB") && !t_.BendPoint[r].empty();
  if (beforeKindChange && sBendCoded && !IsOneOf(Kind(r, 1), {u"", kKindX, kKindZ, kKindFR})) {
    w_.Advance(sl1);
    if (t_.BendPoint[r] == u"SW" && sl2 > 0 && sl2 <= sl1) w_.Advance(sl2);
    return;
  }
  // So is an S-bend without a code there whose distance runs up to its
  // start, where the measured S-bend of the other kind after it sums from:
  // that one counts this one's length and its own, not the run before.
  if (beforeKindChange && Contains(t_.ItemCode[r], u"SB") && t_.BendPoint[r].empty() &&
      !IsOneOf(Kind(r, 1), {u"", kKindX, kKindZ, kKindFR}) && SBendCaseApplies(w_.state, r + 1) &&
      SBendStartRow(w_.state, r + 1) == r) {
    w_.Advance(sl1);
    return;
  }
  // Where that row of kind Z, or a flange pipe (FR) there, counts only from
  // the S-bend's bend point on (its own distance is shorter than the
  // S-bend's), the walk passes the S-bend too, under SF, SB, SW or SU as
  // under the other codes.
  if (beforeKindChange && (SBendCaseApplies(w_.state, r) || sBendCoded) &&
      IsOneOf(Kind(r, 1), {kKindZ, kKindFR}) && t_.StationLen1[r + 1] < sl1) {
    w_.Advance(sl1);
    // Under SW its welded allowance too, which the row after it leaves out.
    if (sBendCoded && t_.BendPoint[r] == u"SW" && sl2 > 0 && sl2 <= sl1) w_.Advance(sl2);
  }
  // Pipes where the kind changes to them, with no station point there (the
  // joint of a casing kind): the length pass split the run up to them (the
  // first distance) from their own length (the second), and the row after
  // them counts anew from their end. The row stands where they start; both
  // distances count.
  const bool ownPipesAfter = sl1 > 0 && sl2 > 0 && ctx.CatHere == kCatStraight &&
                             t_.Length1[r] >= 1 && sl2 == t_.CentreLen2[r] &&
                             t_.CentreLen1[r + 1] < t_.CentreLen1[r] + sl2 &&
                             t_.PipeKind[r - 1] != kKindX;
  if (ownPipesAfter) {
    w_.Advance(sl1);
    NormaliseStation(w_);
    w_.Advance(sl2);
    return;
  }
  // A welded S-bend facing on that ends the stretch where the kind changes
  // to it counts as it does before a pipe of its kind: its first leg up to
  // its bend point, then its welded allowance (its second leg less the
  // standard second leg of the item after it; none where that falls short
  // of nil), and the end the rest.
  const std::u16string kindBefore =
      Kind(r, -1) == kKindZ ? PipeKindBesideValve(w_.state, r - 1, 0) : Kind(r, -1);
  const bool weldedLastAtChange =
      sBendEndsStretch && Kind(r, 1).empty() &&
      (Contains(t_.BendPoint[r], u"FW") || t_.BendPoint[r] == u"SW") && dia > 0 && sl2 <= 0 &&
      t_.Length1[r] > 0 && t_.CentreLen2[r] == t_.Length1[r] &&
      !IsOneOf(kindBefore, {u"", kKindX, kKindZ, kKindFR}) && kindBefore != Kind(r, 0);
  // Welded at its back there (BW, UBW), its distance runs up to its start
  // and the end's holds its second leg and its welded allowance: it stands
  // at its bend point, its first leg past its distance, and the allowance
  // comes off again, as between two pipes, so that the end lies its second
  // leg on.
  const bool weldedBackLastAtChange =
      sBendEndsStretch && Kind(r, 1).empty() && Contains(t_.BendPoint[r], u"BW") && dia > 0 &&
      sl2 <= 0 && t_.Length1[r] > 0 && t_.CentreLen2[r] > 0 &&
      t_.StationLen1[r + 1] == t_.Length2[r] + t_.CentreLen2[r] &&
      !IsOneOf(kindBefore, {u"", kKindX, kKindZ, kKindFR}) && kindBefore != Kind(r, 0);
  if (sl1 > 0 && (!Contains(t_.ItemCode[r], u"SB") || sBendEndsStretch) && slopeSBendCounted) {
    if (sl2 > 0 && sl2 > sl1 && sl2 > t_.Length2[r]) {
      w_.Advance(sl2);
    } else if (sBendEndsStretch && Contains(t_.BendPoint[r], u"BW") && dia > 0 &&
               t_.PipeKind[r - 1] == t_.PipeKind[r]) {
      // Welded at its back, it stands where it stands between two pipes:
      // its own first leg in place of the next item's (its leg item's).
      w_.Advance(
          sl1 + t_.Length1[r] -
          w_.state.catalog.NextItemValue(t_.KindIndex[r], t_.ItemIndex[r], t_.SizeIndex[r], 0));
    } else if (weldedLastAtChange || weldedBackLastAtChange) {
      // Its first leg went on to its second line: it stands at its bend
      // point, that leg past its distance, as before a pipe of its kind.
      w_.Advance(sl1 + t_.Length1[r]);
    } else if (ctx.CatHere == kCatValve && t_.BendPoint[r] == u"F" && r - 1 > w_.row &&
               !IsOneOf(ctx.CatBefore,
                        {kCatStraight, kCatStraight2, kCatFirstCut, kCatSecondCut}) &&
               t_.BendPoint[r - 1].empty() && t_.StationLen1[r - 1] > 0 &&
               std::abs(sl1 - t_.StationLen1[r - 1] - t_.CentreLen1[r]) < 0.5) {
      // The fitting before a gate valve marked F stood as a station of its
      // own, yet the valve's distance runs from the station before that
      // fitting (it holds the fitting's distance and its own centre
      // length): the walk stands at the fitting already, so only the rest
      // moves it.
      w_.Advance(sl1 - t_.StationLen1[r - 1]);
    } else {
      w_.Advance(sl1);
    }
    // A welded S-bend's allowance counts after its station.
    const bool weldAfter = Contains(t_.ItemCode[r], u"SB") && !Kind(r, 1).empty() &&
                           (Contains(t_.BendPoint[r], u"FW") || t_.BendPoint[r] == u"SW");
    if (t_.PipeKind[r - 1] == u"X") {
      StationFromRun();
    } else {
      NormaliseStation(w_);
    }
    if (weldAfter && sl2 > 0 && sl2 <= sl1) w_.Advance(sl2);
    if (weldedLastAtChange)
      w_.Advance(std::max(t_.Length2[r] - w_.state.catalog.NextItemValue(
                                              t_.KindIndex[r], t_.ItemIndex[r], t_.SizeIndex[r], 1),
                          0.0));
    if (weldedBackLastAtChange) w_.Advance(-t_.CentreLen2[r]);
    return;
  }
  if (t_.StationLen1[r - 1] > 0 && t_.PlusStation[r - 1] == 0 && t_.StationNo[r - 1] == 0 &&
      t_.CentreLen2[r] > 0) {
    PreviousPlusBeforeCentreLen2(w_);
    CopyNoToPrevious(w_);
    if (t_.StationNo[r - 1] > 0 && t_.PlusStation[r - 1] < 0) {
      DecrementPreviousNo(w_);
      WrapPreviousPlus(w_);
    }
  } else if (ctx.CatBefore == kCatReducer && Kata() == 0 && t_.PlusStation[r - 1] == 0) {
    PreviousPlusBeforeReducer(w_);
  } else if (ctx.CatBefore2 == kCatReducer && Kata() == 0 && t_.PlusStation[r - 1] != 0 &&
             t_.StationLen2[r - 1] > 0 && !Contains(t_.ItemCode[r - 1], u"SB")) {
    // (An S-bend's second distance, its welded allowance, counted at it.)
    const bool startReducer = r - 2 == w_.row;
    double p1 = t_.PlusStation[r - 1];
    double p2 = t_.PlusStation[r - 2];
    // The row before may stand in a later interval than the reducer
    // (No.0＋19.9, then No.1＋0.415, where the reducer starts the walk or a
    // bend closing a slope puts it back in the interval before): both
    // measured in whole stations.
    if (Len() > 0 && Mode() != kStationCountDown) {
      p1 = R3(p1 + t_.StationNo[r - 1] * Len());
      p2 = R3(p2 + t_.StationNo[r - 2] * Len());
    }
    // Whether the row before already stands its second line after the
    // reducer, to the whole mm: the difference of two pluses on the 0.001 m
    // grid comes out a hair off (0.72 - 0.54 gives 179.99999... mm), and cut
    // to 179 it sent the walk on by the second line a second time.
    // A reducer that starts the walk carries its station at its start (0+0
    // too): the row before stands its reducer's length and its second line
    // after it.
    const double secondLine = t_.StationLen2[r - 1] + (startReducer ? t_.Length2[r - 2] : 0);
    if ((!startReducer && t_.StationNo[r - 2] == 0 && p2 == 0) || p2 >= p1 ||
        std::round((p1 - p2) * 1000) != secondLine) {
      w_.Advance(t_.StationLen2[r - 1]);
      NormaliseStation(w_);
    }
  } else if (ctx.CatHere == kCatReducer && Kata() == 1 && ReducerCountedWithSizeBefore(r, dia) &&
             sl1 == 0 && t_.StationLen1[r + 1] > 0 && t_.StationLen2[r + 1] > 0) {
    w_.Advance(t_.StationLen1[r + 1]);
    NormaliseStation(w_);
  } else if (r == w_.row + 1) {
    // A fitting with two legs that starts its stretch stands at its start,
    // the stretch's first station; the walk counts its first leg on from
    // there. A plus of that first leg on it (an earlier calculation's) is
    // cleared, so that every calculation leaves it where the last one did.
    if (t_.PipeKind[r - 2].empty() &&
        t_.PlusStation[r - 1] == R3(t_.StationLen1[r - 1] / 1000 * w_.StationSign)) {
      ClearPreviousPlus(w_);
    }
  } else {
    const bool unchanged =
        w_.RunStation == w_.TurnStartStation && w_.WholeIntervals == w_.TurnStartIntervals;
    if ((unchanged && IsOneOf(ctx.CatHere, {kCatValve, kCatTee, kCatBranch, kCatFlangedBranch})) ||
        (ctx.CatHere == kCatReducer && sl1 > 0 &&
         ((Kata() == 1 && dia > 0) || (Kata() == 0 && dia < 0))))
      NormaliseUnmoved();
  }
}

// NormaliseStation on a fitting row that has not moved the running station
// by a station length of its own: it gets the station the walk stands at.
// Where that is the station of the last row carrying one and a length lies
// between the two (the length pass counts it towards a later station row),
// the row is not at that station and keeps none, as a straight pipe in its
// place does. A typed station, or a typed station distance of 0, keeps what
// NormaliseStation made of it.
void StationCalculation::NormaliseUnmoved() {
  NormaliseStation(w_);
  const int32_t r = w_.r;
  if (t_.StationNoEntered[r] != 0 || t_.PlusEntered[r] != 0 || t_.StationLen1[r] == ZeroMarker)
    return;
  auto carries = [&](int32_t k) { return t_.StationNo[k] != 0 || t_.PlusStation[k] != 0; };
  if (!carries(r)) return;
  int32_t carrier = r - 1;
  bool lengthBetween = false;
  for (; carrier > w_.row && !carries(carrier); --carrier)
    lengthBetween = lengthBetween || t_.Length1[carrier] > 0 || t_.Length2[carrier] > 0;
  // An S-bend's station is its bend point: its second leg lies after it,
  // and so does a welded allowance the walk counted past that point.
  const bool sBendCarrier =
      Contains(t_.ItemCode[carrier], u"SB") && t_.Length2[carrier] > 0 && carrier == r - 1;
  auto station = [&](int32_t k) { return R3(t_.StationNo[k] * Len() + t_.PlusStation[k]); };
  // The walk stands where the last row carrying a station left it: at that
  // station, or, for the start row, past its own first length.
  // (Past a welded S-bend facing its way the walk went on by its welded
  // allowance, its second distance, from its point.)
  const double pastPoint = SBendWeldedAlongItsWay(w_.state, carrier)
                               ? std::max(t_.StationLen2[carrier], 0.0) / 1000 * w_.StationSign
                               : 0.0;
  const bool standsThere = station(r) == station(carrier) ||
                           (pastPoint != 0 && station(r) == R3(station(carrier) + pastPoint)) ||
                           (carrier == w_.row && station(r) == startStoodAt_);
  // The row right after the one carrying the station stands past that
  // row's second length (a pipe's, or a bend's or tee's second leg).
  const bool ownLengthAfter = carrier == r - 1 && t_.Length2[carrier] > 0;
  // Or the walk stands where a row after that one, with no station of its
  // own, took it: the start of a fitting with no first leg (a gate valve the
  // walk passed), whose length lies after that point, up to this row.
  const bool atLeglessStart = lastMover_ > carrier && lastMover_ < r &&
                              t_.Length1[lastMover_] == 0 && t_.Length2[lastMover_] > 0;
  if (sBendCarrier || atLeglessStart || ((lengthBetween || ownLengthAfter) && standsThere)) {
    ClearNo(w_);
    ClearPlus(w_);
  }
}

}  // namespace

CalcStatus CalculateStationsAndCheckJoints(AppState& state, int32_t& row) {
  StationCalculation calculation(state, row, true);
  return calculation.Run();
}

void WalkStations(AppState& state, int32_t& row) {
  StationCalculation calculation(state, row, false);
  calculation.Run();
}

}  // namespace sayanami
