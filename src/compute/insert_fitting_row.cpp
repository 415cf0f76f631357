#include "compute/insert_fitting_row.h"

namespace sayanami {

// Filled in with the transition rows.
bool InsertFittingRow(AppState&, int32_t, int32_t) { return false; }

}  // namespace sayanami
