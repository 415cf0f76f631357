// The first two case chains of the pipe-centre phase with the label of the
// case that fired, so that tests can see which case ran. The pass itself
// calls CentreLengthChain1/2 (length_pass.h).
#pragma once

#include <string>

#include "compute/length_pass.h"

namespace sayanami {

// Chain 1, the centre length carried from the previous row. Answers the case
// that fired, with its sub-case ("1a", "3", "3b", "8d", ...).
std::string RunCarriedLengthChain(LengthPass& p);

// Chain 2, the row's own first length and the S-bend corrections. Answers ""
// for a row the chain passes to the next one, "own" when no correction case
// held after the own length, else the correction case ("S1" .. "S7").
std::string RunOwnLengthChain(LengthPass& p);

}  // namespace sayanami
