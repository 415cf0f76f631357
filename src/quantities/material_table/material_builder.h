// The material table builder: rebuilds the material table (and its block
// table) from the route, as a list per stretch (ZAIRYOUITIRAN 0) or one
// summary block. The commands that show, print or export materials, the
// cut-pipe schedule views and the CAD conversion call it; it reports nothing
// itself, and a run-time error (past 506 rows or 30 blocks, or below it)
// reaches the caller with the table as far as it was built.
#pragma once

#include "model/app_state.h"
#include "quantities/material_table/material_build.h"

namespace sayanami {

// The one entry point of the window's commands and the driver. Reads the
// committed settings and state.flags.MaterialsForCad; writes state.materials, the
// cut-pipe schedule, the links of the route rows (MaterialRow) and the
// route's scratch rows; the route's data rows are left as they were.
void BuildMaterialTable(AppState& state);

// The same build with the given steps (tests record them).
void BuildMaterialTable(AppState& state, MaterialBuildSteps& steps);

}  // namespace sayanami
