// The two printouts of the 印刷 menu, on A4 portrait pages of the printer
// surface: the input data (20 route rows a page, in colour when ColourOutput
// is 1) and the material table (40 rows a page, numbered or plain layout).
// Each prints rows PrintFromRow to PrintToRow as the print dialog left them
// and ends the job; an error abandons the job (KillDoc, EndDoc) and is
// reported in the error box, except a cancel (32755), which stays silent.
#pragma once

#include "model/app_state.h"

namespace sayanami {

// Error prefixes of the two printouts.
inline constexpr int32_t kPrintInputDataErrorId = 122;      // "入力データpri　エラーNo( "
inline constexpr int32_t kPrintMaterialTableErrorId = 123;  // "材料表pri　エラーNo( "

void PrintInputData(AppState& state);

// Prints the material table as it stands (the commands build it first).
void PrintMaterialTable(AppState& state);

}  // namespace sayanami
