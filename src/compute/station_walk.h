// The working values of one run of the station calculation and the station
// routines that turn its running station into the StationNo and PlusStation
// columns of row r or of row r-1.
#pragma once

#include <cstdint>
#include <string>

#include "compute/station_context.h"

namespace sayanami {

struct AppState;
struct RouteTable;

// Whole intervals are counted with this much slack, so that a quotient a
// hair below a whole number counts as that number.
inline constexpr double kIntervalSlack = 0.0000001;

// x rounded to 3 decimals, halves to even: every change of the running
// station and every plus computed from it or from a length.
double R3(double x);

struct StationWalk {
  StationWalk(AppState& state, int32_t startRow);

  AppState& state;
  RouteTable& t;

  // The start row, after its adjustment.
  int32_t row;
  // The row of the current turn.
  int32_t r = 0;

  // +1 counting upward, -1 counting downward.
  double StationSign = 0;
  // Station number of the current anchor.
  double AnchorNo = 0;
  // Plus of the start row, replaced by a typed plus passed on the way.
  double StartPlus = 0;
  // The running station (m): the distance past station AnchorNo while the
  // anchor is 0 or more, the absolute station while it is negative.
  double RunStation = 0;
  // Whole LEN intervals in RunStation, signed like StationSign.
  int32_t WholeIntervals = 0;
  // Added to the station number by WriteStationNo.
  int32_t IntervalCorrection = 0;
  double TurnStartStation = 0;
  int32_t TurnStartIntervals = 0;
  std::u16string StartBend;
  std::u16string OpenBend;
  int32_t StationRule = 0;

  StationContext ctx;

  // The station interval (m) and the direction setting.
  double Len() const;
  int16_t StationMode() const;
  // x / LEN; a LEN of 0 raises error 11.
  double PerLen(double x) const;
  // Int(|RunStation / LEN| + slack): the whole intervals run so far.
  double WholeIntervalsRun() const;
  // RunStation := R3(RunStation + mm / 1000 * StationSign).
  void Advance(double mm);
};

// The routines. Those named Previous... act on row r-1, the others on row r.
// Each leaves a typed value alone unless its description says otherwise.
void WriteStationNo(StationWalk& w);
void NormaliseStation(StationWalk& w);
void ClearNo(StationWalk& w);
void NoFromNegativeStation(StationWalk& w);
void NoFromAnchor(StationWalk& w);
void NoFromRunStation(StationWalk& w);
void DecrementNo(StationWalk& w);
void ClearPlus(StationWalk& w);
void CopyPlusFromPrevious(StationWalk& w);
void PlusFromIntervals(StationWalk& w);
void PlusFromAnchorDifference(StationWalk& w);
void PlusFromRunStation(StationWalk& w);
void AddIntervalToPlus(StationWalk& w);
void SubtractIntervalFromPlus(StationWalk& w);
void CopyNoToPrevious(StationWalk& w);
void DecrementPreviousNo(StationWalk& w);
void PreviousNoLessIntervals(StationWalk& w);
void PreviousNoPlusIntervals(StationWalk& w);
void ClearPreviousPlus(StationWalk& w);
void AddIntervalToPreviousPlus(StationWalk& w);
// The plus of the row before: the running plus less the row's second
// distance and `further` (mm) before that.
void PreviousPlusBeforeSecondLeg(StationWalk& w, double further = 0);
void WrapPreviousPlus(StationWalk& w);
void PreviousPlusBeforeCentreLen2(StationWalk& w);
void PreviousPlusBeforeReducer(StationWalk& w);
void PreviousPlusBeforeLeg(StationWalk& w);
void PreviousPlusBeforeFitting(StationWalk& w);
void RaisePreviousPlus(StationWalk& w);
void RaisePreviousPlusPastZero(StationWalk& w);
void LowerPreviousPlus(StationWalk& w);
void LowerPreviousPlusPastZero(StationWalk& w);
// The plus of the row before a bend: the running plus less the bend's leg
// Length1(r) times the cosine of angleDegrees.
void BendStartPlus(StationWalk& w, double angleDegrees);
// The same with the leg as the plan shows it given, `planLeg` mm.
void BendStartPlusByLeg(StationWalk& w, double planLeg);

}  // namespace sayanami
