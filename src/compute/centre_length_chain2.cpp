#include "compute/length_pass.h"

namespace sayanami {

// Filled in with the cases of this chain.
void CentreLengthChain2(LengthPass&) {}

}  // namespace sayanami
