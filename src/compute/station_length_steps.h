// The steps of the station-distance phase of the row length pass, each
// reporting which of its cases fired. StationLengthPhase runs them and drops
// the report; tests and diagnostics read it.
#pragma once

#include <cstdint>

#include "compute/length_pass.h"

namespace sayanami {

enum class StationRoad : int32_t {
  FirstRow = 1,  // row 1 without an S-bend code
  RuleTwo = 2,   // junction rule 2 holds, or row 1 with an S-bend code
  Ordinary = 3,
};

// What the bend-point step did.
enum class BendPointOutcome : int32_t {
  HoldDrop = 1,         // computed: hold test held, allowance dropped
  HoldKeep = 2,         // computed: hold test held, allowance kept pending
  FrontPositive = 3,    // computed: FW/SW, Diameter > 0
  BackPositive = 4,     // computed: BW, Diameter > 0
  FrontNegative = 5,    // computed: FW/SW, Diameter < 0
  BackNegative = 6,     // computed: BW, Diameter < 0
  Subtracted = 7,       // computed: allowance taken off StationLen1
  EnteredCopy = 8,      // entered: StationLen1 := CentreLen1 at a run start
  EnteredDrop = 9,      // entered: a pending allowance dropped
  EnteredNothing = 10,  // entered: nothing changed
};

// Steps around a joint or size change at a valve or fitting.
struct FittingJunctionTrace {
  int32_t veto = 0;      // the test of step 1 that held (1..13); 0: StationLen1(r-1) was set
  char list = 0;         // 'a' or 'b'
  int32_t listCase = 0;  // the case of that list that fired
  int32_t inner = 0;     // the item of its inner list, where it has one
};

struct StationPhaseTrace {
  StationRoad road = StationRoad::FirstRow;
  bool ruleAsked = false;        // whether TestJunctionRule(r, 2) was asked
  int32_t ruleTwo = 0;           // its answer (R2)
  BendPointOutcome bendPoint{};  // when the bend-point step ran
  bool bendPointRan = false;
  int32_t firstRowCase = 0;      // first-row road: 1 the valve case, 2 the bend-point step
  int32_t ordinaryCase = 0;      // ordinary road: 1..9
  int32_t ordinaryInner = 0;     // ordinary road case 1: its inner item
  bool geometryRun = false;      // RecalcRow(r, RecalcMode::IpGeometry) was called
  int32_t firstChainCase = 0;    // rule-2 road, first chain: 1..20, 0 none
  int32_t firstChainInner = 0;   // inner list of case 6 or 13
  FittingJunctionTrace fitting;  // first chain case 2
  int32_t secondChainCase = 0;   // rule-2 road, second chain: 1..7, 0 none
  int32_t secondChainInner = 0;  // inner list of case 1
};

// The whole phase: road choice, the road, the finish.
StationPhaseTrace RunStationLengthPhase(LengthPass& p);

// The pieces, in the order the phase runs them.
BendPointOutcome RunBendPointStep(LengthPass& p);
void RunFirstRowRoad(LengthPass& p, StationPhaseTrace& trace);
void RunOrdinaryRoad(LengthPass& p, StationPhaseTrace& trace);
void RunRuleTwoRoad(LengthPass& p, int32_t ruleTwo, StationPhaseTrace& trace);
int32_t RunRuleTwoFirstChain(LengthPass& p, int32_t ruleTwo, StationPhaseTrace& trace);
// A gate valve with no station distance before a row that counts its
// centre length afresh after it keeps the length run up to it. True when it
// wrote.
bool KeepCentreLengthOnValveBefore(LengthPass& p);
// A flange adapter or joint of kind Z with no first leg right after a
// reducer, with rows and no station between it and this station row, whose
// distance counts afresh at the fitting: the fitting keeps the run up to it
// as its station distance. Runs after the whole station phase of the row.
void KeepCentreLengthOnLeglessFittingAfterReducer(LengthPass& p);
int32_t RunRuleTwoSecondChain(LengthPass& p, StationPhaseTrace& trace);
FittingJunctionTrace RunFittingJunctionSteps(LengthPass& p, int32_t ruleTwo);
void FinishStationPhase(LengthPass& p);

// The bend geometry of row r (mode 8 of the row recomputation), through the
// state's services so that a recording double can stand in for it.
void RunBendGeometry(LengthPass& p);

}  // namespace sayanami
