#include "compute/ip_geometry.h"

namespace sayanami {

// Filled in with the IP geometry.
void RecalcIpGeometry(AppState&, int32_t, int32_t) {}

}  // namespace sayanami
