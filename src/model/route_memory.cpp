#include "model/route_memory.h"

#include <utility>

#include "model/app_state.h"

namespace sayanami {

RouteMemory KeepRouteMemory(const AppState& state) {
  const DocumentFlags& f = state.flags;
  RouteMemory m;
  m.undo = state.undo;
  m.InputFinished = f.InputFinished;
  m.StationCalcDone = f.StationCalcDone;
  m.StationCalcRow = f.StationCalcRow;
  m.StationModeFromRow = f.StationModeFromRow;
  m.OpenSlopeBend = state.OpenSlopeBend;
  m.PendingBendAllowance = state.PendingBendAllowance;
  return m;
}

void RestoreRouteMemory(AppState& state, RouteMemory memory) {
  DocumentFlags& f = state.flags;
  state.undo = std::move(memory.undo);
  f.InputFinished = memory.InputFinished;
  f.StationCalcDone = memory.StationCalcDone;
  f.StationCalcRow = memory.StationCalcRow;
  f.StationModeFromRow = memory.StationModeFromRow;
  state.OpenSlopeBend = std::move(memory.OpenSlopeBend);
  state.PendingBendAllowance = memory.PendingBendAllowance;
}

void StartEmptyRoute(AppState& state) {
  // The table of a fresh start: ClearRow would keep the part codes and plan
  // totals of the last route, which its rows' cells and the saved document
  // would show again.
  state.route = RouteTable{};
  const bool modeFromRow = state.flags.StationModeFromRow;
  RestoreRouteMemory(state, RouteMemory{});
  state.settings.DocStamp.reset();
  if (modeFromRow && state.settings.SOKUTENNKAGENN == kStationCountDown) {
    state.settings.SOKUTENNKAGENN = kStationAsBefore;
    state.services->SetUiState(state, kUiShowStationMode, u"");
  }
}

}  // namespace sayanami
