// The program's module-level state in one object. Procedures take it by
// reference; there are no mutable globals, so every test builds a fresh one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/app_services.h"
#include "model/cut_schedule.h"
#include "model/drawn_input_view.h"
#include "model/master_catalog.h"
#include "model/material_table.h"
#include "model/print_dialog_state.h"
#include "model/quantity_rows.h"
#include "model/quantity_table.h"
#include "model/route_table.h"
#include "model/row_category_memo.h"
#include "model/settings.h"
#include "model/undo_stack.h"
#include "platform/platform.h"

namespace sayanami {

// Document-state flags of the main window.
struct DocumentFlags {
  // 1 after any edit, mode change or settings commit; 0 after new, open, save.
  int32_t DataModified = 0;
  // 1 after a CAD conversion; every edit clears it.
  int16_t CadExported = 0;
  // 0 while the route's input is not finished (after a new document), 1 once it is.
  int16_t InputFinished = 0;
  // 1 while a refused IP間計算 waits for its retry: a ＋測点 committed on
  // the route row it sent the cursor to, StationCalcRow, runs it again. A
  // commit on another row or any command ends the request.
  int16_t StationCalcDone = 0;
  int32_t StationCalcRow = 0;
  void EndStationCalcRequest() {
    StationCalcDone = 0;
    StationCalcRow = 0;
  }
  // True once a ＋測点 commit on a row counted down switched the station
  // direction to 測点減算 by itself, until the direction is chosen again.
  bool StationModeFromRow = false;
  // True after a save or save as, until the next change: a save then writes nothing.
  bool SavedMark = false;
  // The editor text kept by コピー.
  std::u16string CellClipboard;
  // The route row kept by １行コピー, its values as they were when it was
  // copied; none until the first copy. A new route or an opened document
  // keeps it.
  std::optional<RouteRowValues> CopiedRow;
  // 1 while the material table is built for the CAD conversion (set by
  // JWW変換), 0 for the screen (set by the two material views).
  int16_t MaterialsForCad = 0;
  // 1 only while a colour printout or colour input export runs.
  int16_t ColourOutput = 0;
};

// The settings dialog's opening state and its running handlers.
struct SettingsDialogSession {
  // Opened for the CAD conversion (Cmd変換 reads "変換開始") rather than for
  // loading a settings file ("設定読込").
  bool exportState = false;
  // How many of the dialog's handlers are running: an activation meanwhile
  // (when a box or file dialog of the handler closes) does not reload it.
  int32_t handlersRunning = 0;
  // The dialog lost the active window to a box or file dialog of one of its
  // handlers: the activation that follows, when the user is back from it,
  // does not reload the dialog either.
  bool backFromOwnWindow = false;
};

// The cell the cell entry last loaded the in-cell editor over, and the text
// it loaded: a different text in the editor over that cell is typing not yet
// committed.
struct EditorLoad {
  bool placed = false;
  int32_t line = 0;
  int32_t col = 0;
  std::u16string text;
};

// A row whose typed station the station calculation walked past without
// reading it, and the next row the walk gave a station.
struct PassedOverStation {
  int32_t row = 0;
  int32_t nextStationRow = 0;
  bool operator==(const PassedOverStation&) const = default;
};

// A bend point that opens a vertical slope (U or D and its angle) that no
// later row of its stretch closes: the calculations leave it out.
struct UnclosedSlope {
  int32_t row = 0;
  std::u16string code;
  bool operator==(const UnclosedSlope&) const = default;
};

// A closed vertical slope: the rows of its opening and closing bends and
// the angle (degrees) that projects its pipe onto the plan.
struct ClosedSlope {
  int32_t opening = 0;
  int32_t closing = 0;
  double angle = 0;
  bool operator==(const ClosedSlope&) const = default;
};

// The closed slopes of the route in row order, paired once by the
// calculation that holds them while it runs (none held otherwise).
struct HeldSlopes {
  bool held = false;
  std::vector<ClosedSlope> slopes;
};

struct AppState {
  // services: the window, grid and recalculation services the layers below
  // them call (CoreServices without a window).
  AppState(Platform& platform, AppServices& services) : platform(platform), services(&services) {}
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  Platform& platform;

  RouteTable route;
  Settings settings;
  MasterCatalog catalog;
  QuantityTable quantities;
  MaterialTable materials;
  // The lines of the quantity workbook (state.quantities is the conversion table).
  QuantityRows quantityRows;
  CutPipeSchedule schedule;
  DocumentFlags flags;
  PrintDialogState print;
  // The editor's undo entries, newest first.
  UndoStack undo;
  // What the input view on screen was drawn from.
  DrawnInputView drawnView;
  SettingsDialogSession settingsDialog;
  EditorLoad editorLoad;

  // The bend text ("U" or "D" and its angle) of the vertical slope that an
  // earlier row has opened and no later row has closed; empty when none is
  // open. Kept row by row by the length pass and the running totals.
  std::u16string OpenSlopeBend;

  // The closed slopes a running calculation paired once for all its rows.
  HeldSlopes heldSlopes;

  // The joint-check boxes a command has shown while it runs, where it
  // shows each once although it calculates several stretches (null
  // otherwise).
  std::vector<std::u16string>* jointBoxesShown = nullptr;

  // Length (mm) that the S-bend case of the IP geometry has added and the
  // row length pass has not yet taken off a station distance.
  double PendingBendAllowance = 0;

  // The row a station recalculation runs from, while it runs (0 otherwise):
  // the IP geometry looks for bend pairs back to it rather than to the
  // cursor row, so that the stations do not depend on where the cursor is.
  int32_t RecalculationStartRow = 0;

  // The typed stations the last run of the station calculation passed over,
  // in row order; each run starts the list afresh.
  std::vector<PassedOverStation> PassedOverStations;

  // The slopes no row closes that the station recalculations left out since
  // a calculation command cleared the list, each once, in the order met.
  std::vector<UnclosedSlope> UnclosedSlopes;

  // True while the start-up sequence loads the data: a file error then ends
  // the program instead of keeping what was loaded before.
  bool startingUp = false;

  // Row categories already worked out, each kept with the values it was
  // worked out from (a cache of a pure function, hence mutable).
  mutable RowCategoryMemo categoryMemo;

  // The window, grid and recalculation services the data-file code calls;
  // tests may replace them with a recording double.
  AppServices* services;
};

}  // namespace sayanami
