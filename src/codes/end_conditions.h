// Whether unlike ends meet at the junction of route rows row-1 and row: the
// pipe kind, joint type or size changes there and no adapter, sleeve,
// coupling, valve or oriented fitting on either row takes the change up.
// Pure: reads the route table and the code vocabulary, writes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "model/app_state.h"

namespace sayanami {

// The questions TestEndCondition answers.
enum EndRule : int32_t {
  kEndJointChangeAcrossRow = 1,  // the joint type changes across the row itself
  kEndPvc = 2,                   // a PVC junction
  kEndPolyethylene = 3,          // a polyethylene junction
  kEndSteelR = 4,                // a junction with an R-type steel row
  kEndFittingJointChange = 5,    // a fitting or valve row changes the joint type
  kEndDuctile = 10,              // a ductile-iron junction
  kEndDuctilePvc = 11,           // ductile iron against PVC or steel
  kEndDuctilePolyethylene = 12,  // ductile iron against polyethylene
  kEndPvcPolyethylene = 21,      // PVC or steel against polyethylene
};

// 1 when unlike ends meet for the given rule, else 0; every rule number but
// 1..5, 10, 11, 12 and 21 answers 0. The inputs of rows row-2..row+2 are read
// whatever the rule, so a row that takes a read outside the table raises
// error 9. The class codes of rows row-1..row+1 must be up to date.
int32_t TestEndCondition(const AppState& state, int32_t rule, int32_t row);

// The size-and-class fallback of several rules: 1 when the sizes of rows
// row-1 and row differ (exactly: 75 against 80 differs), else 0 only when
// the previous row's class code is 7, 8, 11 or 23 and this row's 6, 8, 12
// or 22, else 1.
int32_t SizeClassTest(const AppState& state, int32_t row);

// One side of a junction as the joint-pair table sees it: its junction joint
// type and its valve-end joint type.
struct JointSide {
  std::u16string J;
  std::u16string V;
};

// True when the joints of a first and a second side form a matching change
// of the ductile joint-pair table. firstIsPrevious: the first side is the
// previous row (then a valve end "K" counts as a K joint); secondIsThisRow:
// the second side is this row (then a valve end "A" counts too).
bool JointPairTable(const JointSide& first, bool firstIsPrevious, const JointSide& second,
                    bool secondIsThisRow);

}  // namespace sayanami
