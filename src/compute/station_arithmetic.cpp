// The station routines: how the running station of the walk becomes a station
// number and a plus distance. A station S >= 0 is No whole intervals plus a
// plus in [0, LEN); a negative station carries its sign in both columns
// (No = Fix(S / LEN), plus = S - No * LEN).
#include <cmath>

#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/pipe_kinds.h"
#include "compute/station_walk.h"
#include "model/app_state.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

namespace {

// Degrees to radians as the bend legs use it.
constexpr double kDegreesToRadians = 0.017453292519943278;

int16_t& No(StationWalk& w, int32_t row) { return w.t.StationNo[row]; }
double& Plus(StationWalk& w, int32_t row) { return w.t.PlusStation[row]; }
bool NoTyped(const StationWalk& w, int32_t row) { return w.t.StationNoEntered[row] != 0; }
bool PlusTyped(const StationWalk& w, int32_t row) { return w.t.PlusEntered[row] != 0; }

// Writes a station number held as a double (16-bit, error 6 outside).
void SetNo(StationWalk& w, int32_t row, double value) { No(w, row) = ToInt16(value); }

// (WholeIntervals + IntervalCorrection) as one whole number.
double IntervalsWithCorrection(const StationWalk& w) {
  return static_cast<double>(int64_t{w.WholeIntervals} + w.IntervalCorrection);
}

// Int(|plus / LEN|) of row r-1.
double PreviousPlusIntervals(const StationWalk& w) {
  return Int(std::fabs(w.PerLen(w.t.PlusStation[w.r - 1])));
}

// A branch fitting on the same joint as the row before it starts again at
// station 0 + 0 when counting upward.
bool BranchRestarts(const StationWalk& w) {
  const RouteTable& t = w.t;
  const int32_t r = w.r;
  const std::u16string& cat = w.ctx.CatHere;
  if ((cat == kCatBranch || cat == kCatFlangedBranch) &&
      (t.PipeKind[r - 1] == t.PipeKind[r] ||
       ValveEndJointType(w.state, r, -1, JunctionJointType(w.state, r, -1)) == t.PipeKind[r]))
    return true;
  return cat == kCatFlangedBranch && t.PipeKind[r - 1] == u"Z" && t.ItemCode[r - 1] == u"V";
}

}  // namespace

double R3(double x) { return RoundHalfEven(x, 3); }

StationWalk::StationWalk(AppState& s, int32_t startRow) : state(s), t(s.route), row(startRow) {}

double StationWalk::Len() const { return state.settings.LEN; }

int16_t StationWalk::StationMode() const { return state.settings.SOKUTENNKAGENN; }

double StationWalk::PerLen(double x) const {
  const double len = Len();
  if (len == 0) RaiseError(kErrDivisionByZero);
  return x / len;
}

double StationWalk::WholeIntervalsRun() const {
  return Int(std::fabs(PerLen(RunStation)) + kIntervalSlack);
}

void StationWalk::Advance(double mm) { RunStation = R3(RunStation + mm / 1000 * StationSign); }

void WriteStationNo(StationWalk& w) {
  const int32_t r = w.r;
  const bool countDown = w.StationMode() == kStationCountDown;
  if (!NoTyped(w, r) && !PlusTyped(w, r)) {
    SetNo(w, r, w.AnchorNo + IntervalsWithCorrection(w));
    if (countDown)
      No(w, r) = CheckedInt16(int64_t{No(w, w.row)} + w.WholeIntervals + w.IntervalCorrection);
    if (w.AnchorNo < 0 && !countDown) {
      SetNo(w, r, Fix(w.PerLen(w.RunStation) + kIntervalSlack) * w.StationSign);
      // Exactly one interval below zero is No. -1 + 0, not 0 - LEN.
      if (No(w, r) == 0 && w.RunStation == -w.Len()) No(w, r) = -1;
    }
    if (No(w, r) > 0 && countDown) {
      DecrementNo(w);
    } else if (No(w, r) < 0 && countDown && w.AnchorNo < 0) {
      No(w, r) = CheckedInt16(int64_t{No(w, r)} + 1);
    }
    return;
  }
  // A typed row re-anchors the walk.
  if (w.t.StationNoEntered[r] == 1) {
    w.AnchorNo = No(w, r);
  } else {
    SetNo(w, r, w.AnchorNo + IntervalsWithCorrection(w));
  }
  if (w.t.PlusEntered[r] > 0) {
    w.StartPlus = Plus(w, r);
    w.AnchorNo = No(w, r);
    w.RunStation = w.Len() * No(w, r) + Plus(w, r);
  }
}

void NormaliseStation(StationWalk& w) {
  const int32_t r = w.r;
  const double len = w.Len();
  // 1. A typed plus is kept and moves the running station.
  if (PlusTyped(w, r)) {
    w.StartPlus = Plus(w, r);
    w.RunStation = (Plus(w, r) < 0 || w.AnchorNo < 0) ? len * w.AnchorNo + Plus(w, r) : Plus(w, r);
    // The whole intervals are counted again from the new anchor. Left as
    // counted from the old one, they changed at the next station point even
    // where the route does not move the station (a straight pipe before a
    // reducer), and that row took this row's station.
    w.WholeIntervals = ToInt32(w.WholeIntervalsRun() * w.StationSign);
    return;
  }
  const bool countDown = w.StationMode() == kStationCountDown;
  double& P = Plus(w, r);
  const double startNo = No(w, w.row);
  if (countDown) {
    // 2. Counting down: an absolute station through the start row's number.
    if (w.AnchorNo >= 0 && startNo >= 0) {
      P = R3(startNo * len + w.RunStation);
      w.AnchorNo = P > 0 ? Int(w.PerLen(P)) : Fix(w.PerLen(P));
      SetNo(w, r, w.AnchorNo);
      P = R3(P - w.AnchorNo * len);
    } else if (w.AnchorNo < 0 && startNo >= 0) {
      P = R3(startNo * len + w.RunStation);
      w.AnchorNo = Fix(w.PerLen(w.RunStation)) + startNo;
      SetNo(w, r, w.AnchorNo);
      P = R3(P - w.AnchorNo * len);
    } else if (w.AnchorNo <= 0 && startNo < 0) {
      P = R3(w.RunStation - startNo * len);
      w.AnchorNo = Fix(w.PerLen(w.RunStation));
      SetNo(w, r, w.AnchorNo);
    }
  } else {
    // 3. Counting up.
    const bool branch = BranchRestarts(w);
    if (w.RunStation > 0 && w.AnchorNo > 0) {
      P = R3(w.RunStation - (No(w, r) - w.AnchorNo) * len);
      if (branch || P >= len) {
        P = 0;
        No(w, r) = 0;
      }
    } else if (w.RunStation > 0) {
      P = R3(w.RunStation - No(w, r) * len);
      const bool largerReducerBefore = w.ctx.CatBefore == kCatReducer &&
                                       w.state.settings.KATAOTIKAN == 0 && w.ctx.DiaRelPrev == 6;
      if ((branch || P >= len) && !largerReducerBefore) {
        P = 0;
        No(w, r) = 0;
      }
    } else if (branch) {
      P = 0;
      No(w, r) = 0;
    } else {
      // Past a positive anchor the running station counts from the anchor,
      // also at or before it (a typed station re-anchors to 0): without this
      // a row at the anchor showed No. n with a plus of -n x LEN. A row
      // without a number of its own (a gate valve the station has not moved
      // past) counts none: anchored at No.1 it read one interval below it,
      // No.-1.
      const double intervals = w.AnchorNo > 0 && No(w, r) != 0 ? No(w, r) - w.AnchorNo : No(w, r);
      P = R3(w.RunStation - intervals * len);
    }
  }
  // 4. Boundary fix-ups.
  if (P >= 0 && std::fabs(P) == len && No(w, r) <= 0) {
    P = 0;
    No(w, r) = CheckedInt16(int64_t{No(w, r)} - 1);
  }
  if (P < 0 && countDown && No(w, r) != 0) {
    if (std::fabs(w.PerLen(P)) >= 1 && No(w, r) < 0) {
      AddIntervalToPlus(w);
      DecrementNo(w);
    }
    return;
  }
  if (No(w, r) < 0 && P != 0 && std::fabs(P) > len) {
    SubtractIntervalFromPlus(w);
  } else if (No(w, r) > 0 && P == len) {
    ClearPlus(w);
    No(w, r) = CheckedInt16(int64_t{No(w, r)} + 1);
  } else if (No(w, r) > 0 && P < 0 && std::fabs(P) <= len) {
    AddIntervalToPlus(w);
    DecrementNo(w);
  }
}

void ClearNo(StationWalk& w) {
  if (!NoTyped(w, w.r)) No(w, w.r) = 0;
}

void NoFromNegativeStation(StationWalk& w) {
  if (NoTyped(w, w.r)) return;
  const double len = w.Len();
  if (len == 0) RaiseError(kErrDivisionByZero);
  SetNo(w, w.r, -Int((w.AnchorNo * len + w.RunStation) / (-len)));
}

void NoFromAnchor(StationWalk& w) {
  if (!NoTyped(w, w.r)) SetNo(w, w.r, Int(w.PerLen(w.RunStation)) * w.StationSign + w.AnchorNo);
}

void NoFromRunStation(StationWalk& w) {
  if (!NoTyped(w, w.r)) SetNo(w, w.r, Int(w.PerLen(w.RunStation)) * w.StationSign);
}

void DecrementNo(StationWalk& w) {
  if (!NoTyped(w, w.r) && w.AnchorNo == 0) No(w, w.r) = CheckedInt16(int64_t{No(w, w.r)} - 1);
}

void ClearPlus(StationWalk& w) {
  if (!PlusTyped(w, w.r)) Plus(w, w.r) = 0;
}

void CopyPlusFromPrevious(StationWalk& w) {
  if (!PlusTyped(w, w.r)) Plus(w, w.r) = Plus(w, w.r - 1);
}

void PlusFromIntervals(StationWalk& w) {
  if (!PlusTyped(w, w.r)) Plus(w, w.r) = R3(w.RunStation - IntervalsWithCorrection(w) * w.Len());
}

void PlusFromAnchorDifference(StationWalk& w) {
  if (!PlusTyped(w, w.r)) Plus(w, w.r) = R3((w.AnchorNo - No(w, w.r)) * w.Len() + w.RunStation);
}

void PlusFromRunStation(StationWalk& w) {
  if (!PlusTyped(w, w.r)) Plus(w, w.r) = R3(w.RunStation);
}

void AddIntervalToPlus(StationWalk& w) {
  if (!PlusTyped(w, w.r) && w.AnchorNo <= 0) Plus(w, w.r) = w.Len() + Plus(w, w.r);
}

void SubtractIntervalFromPlus(StationWalk& w) {
  if (!PlusTyped(w, w.r)) Plus(w, w.r) = Plus(w, w.r) - w.Len();
}

void CopyNoToPrevious(StationWalk& w) {
  if (!NoTyped(w, w.r - 1)) No(w, w.r - 1) = No(w, w.r);
}

void DecrementPreviousNo(StationWalk& w) {
  if (!NoTyped(w, w.r - 1)) No(w, w.r - 1) = CheckedInt16(int64_t{No(w, w.r - 1)} - 1);
}

void PreviousNoLessIntervals(StationWalk& w) {
  if (!NoTyped(w, w.r - 1)) SetNo(w, w.r - 1, No(w, w.r - 1) - PreviousPlusIntervals(w));
}

void PreviousNoPlusIntervals(StationWalk& w) {
  if (!NoTyped(w, w.r - 1))
    SetNo(w, w.r - 1, Int(std::fabs(w.PerLen(Plus(w, w.r - 1))) + 1) + No(w, w.r - 1));
}

void ClearPreviousPlus(StationWalk& w) {
  if (!PlusTyped(w, w.r - 1)) Plus(w, w.r - 1) = 0;
}

void AddIntervalToPreviousPlus(StationWalk& w) {
  if (!PlusTyped(w, w.r - 1)) Plus(w, w.r - 1) = w.Len() + Plus(w, w.r - 1);
}

void PreviousPlusBeforeSecondLeg(StationWalk& w, double further) {
  if (PlusTyped(w, w.r - 1) || PlusTyped(w, w.r)) return;
  Plus(w, w.r - 1) = R3(Plus(w, w.r) - (w.t.StationLen2[w.r] + further) / 1000 * w.StationSign);
}

void WrapPreviousPlus(StationWalk& w) {
  if (!PlusTyped(w, w.r - 1)) Plus(w, w.r - 1) = R3(w.StationSign * Plus(w, w.r - 1) + w.Len());
}

void PreviousPlusBeforeCentreLen2(StationWalk& w) {
  if (!PlusTyped(w, w.r - 1))
    Plus(w, w.r - 1) = R3(Plus(w, w.r) - w.t.CentreLen2[w.r] / 1000 * w.StationSign);
}

void PreviousPlusBeforeReducer(StationWalk& w) {
  if (!PlusTyped(w, w.r - 1))
    Plus(w, w.r - 1) = R3(Plus(w, w.r) - w.t.CentreLen2[w.r - 1] / 1000 * w.StationSign);
}

void PreviousPlusBeforeLeg(StationWalk& w) {
  if (!PlusTyped(w, w.r - 1))
    Plus(w, w.r - 1) = R3(Plus(w, w.r) - w.t.Length1[w.r] / 1000 * w.StationSign);
}

void PreviousPlusBeforeFitting(StationWalk& w) {
  if (PlusTyped(w, w.r - 1)) return;
  Plus(w, w.r - 1) =
      R3(w.RunStation - No(w, w.r - 1) * w.Len() - w.t.Length1[w.r] / 1000 * w.StationSign);
}

void RaisePreviousPlus(StationWalk& w) {
  if (!PlusTyped(w, w.r - 1))
    Plus(w, w.r - 1) = R3(PreviousPlusIntervals(w) * w.Len() + Plus(w, w.r - 1));
}

void RaisePreviousPlusPastZero(StationWalk& w) {
  if (!PlusTyped(w, w.r - 1))
    Plus(w, w.r - 1) = R3((PreviousPlusIntervals(w) + 1) * w.Len() + Plus(w, w.r - 1));
}

void LowerPreviousPlus(StationWalk& w) {
  if (!PlusTyped(w, w.r - 1))
    Plus(w, w.r - 1) = R3(Plus(w, w.r - 1) - PreviousPlusIntervals(w) * w.Len());
}

void LowerPreviousPlusPastZero(StationWalk& w) {
  if (!PlusTyped(w, w.r - 1))
    Plus(w, w.r - 1) =
        R3(Plus(w, w.r - 1) - Int(std::fabs(w.PerLen(Plus(w, w.r - 1))) + 1) * w.Len());
}

void BendStartPlus(StationWalk& w, double angleDegrees) {
  BendStartPlusByLeg(w, w.t.Length1[w.r] * std::cos(angleDegrees * kDegreesToRadians));
}

void BendStartPlusByLeg(StationWalk& w, double planLeg) {
  if (PlusTyped(w, w.r - 1)) return;
  const double leg = planLeg / 1000 * w.StationSign;
  Plus(w, w.r - 1) = R3(w.RunStation - IntervalsWithCorrection(w) * w.Len() - leg);
}

}  // namespace sayanami
