// What the program keeps for the route being edited besides its rows and the
// settings. A new route, an opened document and a start with a document each
// begin with none of the last route's: entries that name its rows, a request
// that a refused calculation left for it, or what its last length pass
// carried from row to row would otherwise act on the rows of the next one.
#pragma once

#include <cstdint>
#include <string>

#include "model/undo_stack.h"

namespace sayanami {

struct AppState;

struct RouteMemory {
  UndoStack undo;
  int16_t InputFinished = 0;
  int16_t StationCalcDone = 0;
  int32_t StationCalcRow = 0;
  bool StationModeFromRow = false;
  std::u16string OpenSlopeBend;
  double PendingBendAllowance = 0;
};

// The route memory as it is now, to put back when a document fails to open.
RouteMemory KeepRouteMemory(const AppState& state);
void RestoreRouteMemory(AppState& state, RouteMemory memory);

// Starts an empty route as a start without a document has it: RowCount 500,
// every row blank (part codes and plan totals included), the route memory
// empty, no stamp of a document file,
// and the station direction back to 以前指定 when a row of the last route had
// switched it to 測点減算 (the check marks of its menu shown again). The
// other settings, the document's name, the row kept by １行コピー and the
// text kept by コピー stay, as a clipboard does.
void StartEmptyRoute(AppState& state);

}  // namespace sayanami
