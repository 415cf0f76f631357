#include "compute/length_pass.h"

namespace sayanami {

// Filled in with the cases of this chain.
void CentreLengthChain4(LengthPass&) {}

}  // namespace sayanami
