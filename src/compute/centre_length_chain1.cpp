#include "compute/length_pass.h"

namespace sayanami {

// Filled in with the cases of this chain.
void CentreLengthChain1(LengthPass&) {}

}  // namespace sayanami
