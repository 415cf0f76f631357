#include "compute/fitting_orientation.h"

namespace sayanami {

void ResolveRowOrientation(AppState& state, int32_t& row, int32_t unused) {
  (void)state;
  (void)row;
  (void)unused;
}

}  // namespace sayanami
