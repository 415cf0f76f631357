#include "compute/station_recalculation.h"

namespace sayanami {

// Filled in with the driver.
void RecalculateStations(AppState&, int32_t&) {}

}  // namespace sayanami
