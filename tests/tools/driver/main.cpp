// Headless driver: builds the program's state without a window, runs the
// steps named on the command line in order and prints what is asked for.
// The steps run in this process too (driver_session.h); driver_main.cpp is
// the program.
//
//   route_driver [step ...]
//     new                 the command 新規入力: an empty route (after the save
//                         question while the route is modified or exported)
//     load-data FOLDER    the start-up data loads from FOLDER (made the current
//                         directory): catalogue, settings file, quantity table
//     answers LETTERS     answers of the next message boxes, one letter each:
//                         Y yes, N no, C cancel, O ok (other boxes take their
//                         default button); an error box that takes one was
//                         announced
//     expect-error        announces that the next step reports an error (an
//                         error box, critical icon); the run ends with status 4
//                         when it reports none
//     open FILE           the open command, its dialog choosing FILE (relative to
//                         the driver's start folder): the rows are blanked, the
//                         document read and every row re-derived
//     merge FILE          the merge command: appends the rows of a route document
//     recalc-stations [ROW]
//                         the command 測点計算 with the cursor on route row ROW
//                         (default 1): the station recalculation of the stretch
//                         from there; prints the stop row (or the refusal) and
//                         the number of message boxes the step showed
//     ip-division ROW     the command IP間計算 with the cursor on route row ROW:
//                         the IP division of the span that starts there, the
//                         lengths after it and the stations of 測点計算 from
//                         there; prints the row count after it, or why it was
//                         refused (not a station row, a passed-over start or
//                         end, not divided, no room, no pipe length, a row
//                         without name)
//     delete-row ROW, insert-row ROW, copy-row ROW, paste-row ROW
//                         the row commands of the 編集 menu (１行削除, １行挿入,
//                         １行コピー, １行貼り付け) with the cursor on route row
//                         ROW; each prints the row count after it
//     guidance COL LINE   the input guidance of grid column COL on grid line
//                         LINE (route row r is on lines 2r-1 and 2r): the
//                         legend, each colour item and the hint with its colour
//                         number, and the code lists, each when shown
//     save [FILE]         the save command (fails when the document was not saved);
//                         FILE: the file its save-as dialog chooses when the
//                         document has no name (else the dialog is cancelled)
//     save-as FILE        the save-as command, its dialog choosing FILE
//     print-document      DocPath, DocTitle, the document flags, SavedMark, RowCount
//     print-route         the route table as tab-separated text
//     lengths             runs the row length pass over rows 1 .. RowCount+1
//     print-lengths       codes, legs, centre lengths and station distances per row
//     print-settings      the committed settings, one key a line
//     print-catalog       the master catalogue
//     print-quantities    the quantity-conversion table
//     load-materials FILE a material table from a tab-separated text file
//                         (see quantity_rows_printer.h), in place of the builder
//     quantity-rows list|summary
//                         the quantity export's build in that mode: the quantity
//                         rows from the material table as it stands; prints
//                         whether it completed, the boxes shown and the rows
//     schedule-from FILE  material rows of one or more blocks from a fixture
//                         (see schedule_printer.h); builds the cut-pipe
//                         schedule of every block in order
//     materials list|summary [cad]
//                         builds the material table from the route in that
//                         mode (cad: as for the CAD conversion, MaterialsForCad 1),
//                         with the cut-pipe schedule of each of its blocks; a
//                         build refused with a message shows it and prints
//                         "materials MODE: refused"
//     print-input FROM TO [colour]
//                         the input-data printout of route rows FROM to TO
//                         (TO "last": RowCount + 1; in colour with "colour"),
//                         then the calls it made on the printer, one a line
//     print-material FROM TO
//                         the material-table printout of material rows FROM to
//                         TO (TO "last": the table's last row) from the table
//                         as it stands, then its printer calls
//     print-materials     the material table: the block table, then every row
//                         of every block, tab-separated
//     print-links         MaterialRow of every route row and of row 504, with
//                         its PipeKind and ItemName
//     print-schedule      the cut-pipe schedule: blocks, lines and rows, each
//                         piece with its joint label, and the work columns
//     draw-symbol KIND X P Y R XSIGN FLAGA FLAGB
//                         draws one figure of the symbol library against the
//                         route (kinds 30 to 34 directly as joint figures) with
//                         the drawing direction and the two end-shape flags
//                         given, and prints the lines it wrote to the CAD file
//     set KEY VALUE       sets a committed whole-number or decimal setting
//                         (KEY as in the settings file)
//     refresh [TOP]       rebuilds the input view (TOP: the line asked for on top;
//                         default 0, the top with the current cell on (1, 1))
//     total-length MODE   the total-length recalculation: 0 every stretch, 1 from
//                         the current route row, 2 only the redraw
//     print-grid          the grid: its size, top line and current cell, then one
//                         line per grid line: its number and, per column, the
//                         text in brackets followed by its colour (and "#" with
//                         the number of a drawn picture: a shape cell's part code)
//     settings-open       the menu 設定(&O): the settings dialog opens in its
//                         load state and loads the committed settings
//     settings-choose KEY VALUE
//                         picks choice VALUE of the option group (or sets the
//                         check box) of setting KEY, as a click does
//     settings-text KEY[:ITEM] TEXT
//                         types TEXT into the setting's text box (item ITEM of
//                         a list setting); DATAFILE and QtyFileName are the
//                         two combos
//     settings-ok | settings-cancel | settings-defaults
//                         the dialog's buttons OK, ｷｬﾝｾﾙ and 規定値 (answers
//                         scripted before them answer its questions)
//     settings-save FILE  保存, its dialog choosing FILE
//     settings-load FILE  設定読込, its dialog choosing FILE
//     draw-row DRAWER ROW X Y GAPA GAPB GAPC ACCA ACCB STATE XSIGN FLAGA FLAGB TEXTFLAG LABEL
//                         draws route row ROW with DRAWER (segment: the piece of
//                         drawn length GAPC in mode STATE with LABEL; joint-mark;
//                         bend; collar; fitting; run-start-1, -2 and -3, the
//                         run starts of those modes, which also print the rules
//                         that fired) from the drawing state given ("=" keeps
//                         the value the previous draw-row left; the flag-label
//                         queue carries on), and prints the lines it wrote and
//                         the state after it
//     material-row ROW M  links route row ROW to material-table row M
//     dimension ROW KIND X Y LENGTH
//                         draws dimension KIND of route row ROW at (X, Y) over
//                         LENGTH in the drawing of the draw-row steps; prints
//                         the lines it wrote, then x and LENGTH as it left them,
//                         DimCarry, BendLegFlag, the pending break pieces and
//                         the flag-label queue (row@x, * flagged)
//     export-input FILE [colour]
//                         fills the input-data workbook (with font colours
//                         when colour follows) and writes it to FILE as .xlsx
//     export-quantities FILE list|summary
//                         the quantity export's build in that mode, then its
//                         workbook written to FILE; prints whether the build
//                         completed
//     flags BASEY         draws the flag labels of the queue against the pipe
//                         line at BASEY and empties the queue
//     convert [FOLDER]    JWW変換, then 変換開始 of the settings dialog it opens
//                         (FOLDER, relative to the start folder, typed into
//                         its JWCDIR box when given); prints the path of the
//                         CAD file when the step wrote it (a file there that
//                         is new or replaced, as found on disk), else "none",
//                         then the boxes shown and CadExported; a dialog left
//                         open is cancelled
//     keys FILE           keystrokes into the in-cell editor of the input view
//                         (rebuilt from its top first), one a line, tab-separated:
//                         grid line, column, editor text, key (Enter, Esc,
//                         PageUp, PageDown, Home, Up, Down) and the modifier
//                         mask (Shift 1, Ctrl 2, Alt 4; may be left off);
//                         "#" starts a comment line. Boxes take the scripted
//                         answers. Prints the count of keys and boxes and
//                         where the cursor ended
//     key LINE COL TEXT KEY MASK
//                         one such keystroke, its line given on the command
//                         line (the view is not rebuilt first)
//     type LINE COL TEXT  TEXT typed over the value of grid line LINE, column
//                         COL, and no key after it: the typing waits in the
//                         editor for the next step (a step that puts the
//                         cursor on that route row leaves it where it is)
//     exit                the command 終了: the save question while the route
//                         is modified or exported, then the run ends with
//                         status 3
//
//   A document, settings or conversion step (new, load-data, open, merge,
//   save, save-as, settings-*, convert) that reports an error the command
//   line did not announce ends the run with status 4 after the box, so that
//   no later step runs on what the failed step left.
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <filesystem>

#include "cad/driver/cad_conversion.h"
#include "commands/editor/cell_editor.h"
#include "commands/editor/cell_entry.h"
#include "commands/grid/input_grid.h"
#include "commands/window/calc_commands.h"
#include "commands/window/column_guidance.h"
#include "commands/window/command_services.h"
#include "commands/window/document_commands.h"
#include "commands/window/edit_commands.h"
#include "commands/window/lifecycle.h"
#include "commands/window/output_commands.h"
#include "commands/window/settings_commit.h"
#include "commands/window/settings_dialog.h"
#include "commands/window/settings_dialog_layout.h"
#include "compute/ip_division.h"
#include "compute/station_recalculation.h"
#include "files/file_operations.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/settings.h"
#include "platform/errors.h"
#include "platform/memory_grid.h"
#include "platform/memory_settings_store.h"
#include "platform/paths.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "quantities/material_table/material_builder.h"
#include "quantities/quantity_rows/quantity_rows.h"
#include "reports/printouts.h"
#include "reports/spreadsheet_export.h"
#include "reports/workbook_forms.h"
#include "support/recording_settings_dialog.h"
#include "tools/driver/annotation_drawer.h"
#include "tools/driver/data_printer.h"
#include "tools/driver/driver_session.h"
#include "tools/driver/headless_platform.h"
#include "tools/driver/length_printer.h"
#include "tools/driver/link_printer.h"
#include "tools/driver/material_printer.h"
#include "tools/driver/quantity_rows_printer.h"
#include "tools/driver/route_printer.h"
#include "tools/driver/row_drawer.h"
#include "tools/driver/schedule_printer.h"
#include "tools/driver/symbol_drawer.h"

using namespace sayanami;

namespace sayanami::driver {

struct Driver {
  // Document paths on the command line are taken from here, whatever
  // folder a data load made current.
  std::filesystem::path startFolder = std::filesystem::current_path();
  driver::ConsoleMessageBoxes boxes;
  MemorySettingsStore store;
  MemoryGrid grid;
  driver::ExitProcess process;
  driver::MemoryWindow window;
  driver::ScriptedFileDialogs dialogs;
  driver::NoPrinter printer;
  driver::LinuxInfo info;
  driver::NoShell shell;
  testing::RecordingSettingsDialog settingsDialog;
  Platform platform{boxes,   store,   grid,    process, window, grid,
                    dialogs, printer, printer, info,    shell,  settingsDialog};
  CommandServices services;
  AppState state{platform, services};
  SettingsDialogHandlers settingsHandlers{state};
  // The drawing of the draw-row steps, kept from one row to the next.
  std::unique_ptr<DrawingState> drawing;
  // Set by expect-error for the step after it.
  bool expectError = false;
};

}  // namespace sayanami::driver

namespace {

using driver::Driver;

// The steps whose unannounced errors end the run: the document, settings
// and conversion commands.
bool ErrorsEndTheRun(const std::string& step) {
  static const std::set<std::string> steps = {"new",
                                              "load-data",
                                              "open",
                                              "merge",
                                              "save",
                                              "save-as",
                                              "settings-open",
                                              "settings-choose",
                                              "settings-text",
                                              "settings-ok",
                                              "settings-cancel",
                                              "settings-defaults",
                                              "settings-save",
                                              "settings-load",
                                              "convert"};
  return steps.contains(step);
}

// What is on disk at a path: whether a file is there and which one (a
// replaced file is a new one, since every save renames a new file over the
// old).
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  int64_t seconds = 0;
  int64_t nanoseconds = 0;
  off_t size = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::u16string& path) {
  struct stat st;
  if (path.empty() || ::stat(ToUtf8(NativePath(path)).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return {};
  return {true, st.st_dev, st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_size};
}

using Args = std::vector<std::string>;

std::u16string DocumentPath(const Driver& d, const std::string& arg) {
  std::filesystem::path p(arg);
  if (p.is_relative()) p = d.startFolder / p;
  return FromUtf8(p.string());
}

const std::string& StepArgument(const Args& args, size_t& i, const char16_t* missing) {
  if (i >= args.size()) RaiseError(kErrInvalidArgument, missing);
  return args[i++];
}

// A command whose dialog chooses FILE; a choice the command did not come to
// ask for is dropped.
template <class Command>
auto WithChosenFile(Driver& d, const std::string& arg, Command command) {
  d.dialogs.next = DocumentPath(d, arg);
  auto result = command(d.state);
  d.dialogs.next.reset();
  return result;
}

void ScriptAnswers(Driver& d, const std::string& letters) {
  for (char c : letters) {
    switch (c) {
      case 'Y': d.boxes.script.push_back(MsgAnswer::Yes); break;
      case 'N': d.boxes.script.push_back(MsgAnswer::No); break;
      case 'C': d.boxes.script.push_back(MsgAnswer::Cancel); break;
      case 'O': d.boxes.script.push_back(MsgAnswer::Ok); break;
      default: RaiseError(kErrInvalidArgument, u"answers: use the letters Y, N, C and O");
    }
  }
}

void PrintDocument(const AppState& state) {
  const DocumentFlags& f = state.flags;
  std::cout << "DocPath\t" << ToUtf8(state.settings.DocPath) << "\nDocTitle\t"
            << ToUtf8(state.settings.DocTitle) << "\nDataModified\t" << f.DataModified
            << "\nCadExported\t" << f.CadExported << "\nInputFinished\t" << f.InputFinished
            << "\nSavedMark\t" << (f.SavedMark ? "True" : "False") << "\nRowCount\t"
            << state.route.RowCount << '\n';
}

// An optional whole-number argument: taken when the next argument is one.
bool OptionalNumber(const Args& args, size_t& i, int32_t& value) {
  if (i >= args.size() || args[i].empty()) return false;
  const std::string& a = args[i];
  const size_t digitsFrom = a[0] == '-' ? 1 : 0;
  if (digitsFrom == a.size() || a.find_first_not_of("0123456789", digitsFrom) != std::string::npos)
    return false;
  value = std::stoi(a);
  ++i;
  return true;
}

// Puts the grid's cursor on route row `row` of the input view (its first
// line), shown afresh, as a user clicking the row would.
void PutCursor(Driver& d, int32_t row, int32_t col = 1) {
  if (row < 1 || row > d.state.route.RowCount + 1)
    RaiseError(kErrInvalidArgument, u"no such route row");
  // The user's typing on that row stays there for the command.
  if (EntryPending(d.state) && RouteRowOfLine(d.grid, d.grid.CurrentRow()) == row) return;
  RefreshInputGrid(d.state, 0);
  d.grid.SetCurrentCell(2 * row - 1, col);
}

// The station calculation command 測点計算 with the cursor on route row `row`.
void RecalcStations(Driver& d, int32_t row) {
  PutCursor(d, row);
  const int32_t boxesBefore = d.boxes.shown;
  const StationCalcResult result = StationCalcCommand(d.state);
  std::cout << "recalc-stations " << row << ": ";
  switch (result.outcome) {
    case CalcOutcome::Calculated: std::cout << "stop row " << result.stopRow; break;
    case CalcOutcome::Refused: std::cout << "refused"; break;
    case CalcOutcome::RowWithoutName: std::cout << "refused, a row without name"; break;
    case CalcOutcome::PassedOverStart: std::cout << "refused, a passed-over start"; break;
    case CalcOutcome::StoppedByInputError: std::cout << "stopped by an input error"; break;
    default: std::cout << "not run"; break;
  }
  std::cout << ", boxes " << d.boxes.shown - boxesBefore << '\n';
}

// IP間計算 with the cursor on route row `row`.
void IpDivision(Driver& d, int32_t row) {
  PutCursor(d, row);
  std::cout << "ip-division " << row << ": ";
  switch (IpCalcCommand(d.state)) {
    case CalcOutcome::Calculated: std::cout << "rows " << d.state.route.RowCount; break;
    case CalcOutcome::NoRoom: std::cout << "refused, no room"; break;
    case CalcOutcome::NoPipeLength: std::cout << "refused, no pipe length"; break;
    case CalcOutcome::Refused: std::cout << "refused, not a station row"; break;
    case CalcOutcome::RowWithoutName: std::cout << "refused, a row without name"; break;
    case CalcOutcome::PassedOverStart: std::cout << "refused, a passed-over start"; break;
    case CalcOutcome::PassedOverEnd: std::cout << "refused, a passed-over end"; break;
    case CalcOutcome::NotDivided: std::cout << "refused, not divided"; break;
    case CalcOutcome::StoppedByInputError: std::cout << "stopped by an input error"; break;
    default: std::cout << "not run"; break;
  }
  std::cout << '\n';
}

// A row command of the 編集 menu with the cursor on route row `row`.
void RowCommand(Driver& d, const char* name, void (*command)(AppState&), int32_t row) {
  PutCursor(d, row);
  command(d.state);
  std::cout << name << ' ' << row << ": rows " << d.state.route.RowCount << '\n';
}

// The guidance of column `col` on grid line `line`: the legend line, its
// coloured items, the hint and the code lists, each when shown.
void PrintGuidance(Driver& d, int32_t col, int32_t line) {
  RefreshInputGrid(d.state, 0);
  ShowColumnGuidance(d.state, col, line);
  std::cout << "guidance " << col << ' ' << line << '\n';
  const std::pair<HelpControl, const char*> controls[] = {
      {HelpControl::Legend, "legend"},  {HelpControl::Item1, "item"},
      {HelpControl::Item2, "item"},     {HelpControl::Item3, "item"},
      {HelpControl::Item4, "item"},     {HelpControl::Hint, "hint"},
      {HelpControl::CodeList, "codes"}, {HelpControl::NameList, "names"}};
  for (auto [control, name] : controls) {
    const driver::MemoryWindow::Help& h = d.window.help[control];
    if (!h.visible) continue;
    std::cout << name << '\t' << h.colour << '\t' << ToUtf8(h.text) << '\n';
  }
}

// One keystroke into the editor's key handler: the cursor is put on grid
// line fields[0], column fields[1], the editor holds fields[2], then key
// fields[3] arrives with the modifier mask fields[4] (0 when left off).
void TypeKey(Driver& d, const std::vector<std::string>& fields) {
  static const std::map<std::string, int16_t> keyCodes = {
      {"Enter", 13}, {"Esc", 27}, {"PageUp", 33}, {"PageDown", 34},
      {"Home", 36},  {"Up", 38},  {"Down", 40}};
  if (fields.size() < 4 || !keyCodes.contains(fields[3]))
    RaiseError(kErrInvalidArgument, u"keys: a line needs line, column, text, key and mask");
  d.grid.SetCurrentCell(std::stoi(fields[0]), std::stoi(fields[1]));
  d.window.SetEditorText(FromUtf8(fields[2]));
  int16_t key = keyCodes.at(fields[3]);
  int16_t mask = static_cast<int16_t>(fields.size() > 4 ? std::stoi(fields[4]) : 0);
  d.services.EditorKeyDown(d.state, key, mask);
}

// Keystrokes from a file into the editor's key handler.
void TypeKeys(Driver& d, const std::string& file) {
  std::ifstream in(std::filesystem::path(ToUtf8(DocumentPath(d, file))), std::ios::binary);
  if (!in) RaiseError(kErrFileNotFound, u"keys: no such file");
  RefreshInputGrid(d.state, 0);
  const int32_t boxesBefore = d.boxes.shown;
  int32_t keys = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    for (size_t from = 0;;) {
      const size_t tab = line.find('\t', from);
      fields.push_back(line.substr(from, tab == std::string::npos ? tab : tab - from));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    TypeKey(d, fields);
    ++keys;
  }
  std::cout << "keys " << file << ": " << keys << " keys, boxes " << d.boxes.shown - boxesBefore
            << ", cursor " << d.grid.CurrentRow() << ' ' << d.grid.CurrentCol() << '\n';
}

// The quantity export's menu command in list or summary mode sets the
// modes, then the rows are built from the material table.
// The window shows a material build's view over the input view and draws
// the input view afresh when it comes back to it; the driver keeps the input
// view, so it draws what the build changed there (the 総延長 texts read the
// material table).
void RedrawAfterMaterialBuild(Driver& d) { RedrawInputView(d.state); }

void BuildQuantities(Driver& d, const std::string& mode) {
  if (mode != "list" && mode != "summary")
    RaiseError(kErrInvalidArgument, u"quantity-rows needs list or summary");
  Settings& s = d.state.settings;
  s.SUURYOUKEISAN = s.ZAIRYOUITIRAN = s.CutListMode = mode == "list" ? 0 : 1;
  const int32_t boxesBefore = d.boxes.shown;
  const bool done = BuildQuantityRows(d.state);
  std::cout << "quantity-rows " << mode << ": " << (done ? "built" : "failed") << ", boxes "
            << d.boxes.shown - boxesBefore << '\n';
  driver::PrintQuantityRows(d.state.quantityRows, std::cout);
  RedrawAfterMaterialBuild(d);
}

// The spreadsheet exports' workbooks, written to a path of the command line.
void ExportInputData(Driver& d, const Args& args, size_t& i) {
  const std::u16string path = DocumentPath(d, StepArgument(args, i, u"export-input needs a file"));
  bool colour = false;
  if (i < args.size() && args[i] == "colour") {
    colour = true;
    ++i;
  }
  Workbook book;
  BuildInputDataForms(book);
  FillInputDataWorkbook(d.state, book, colour);
  XlsxWorkbookWriter().Write(book, path);
  std::cout << "export-input: written\n";
}

void ExportQuantities(Driver& d, const Args& args, size_t& i) {
  const std::u16string path =
      DocumentPath(d, StepArgument(args, i, u"export-quantities needs a file"));
  const std::string& mode = StepArgument(args, i, u"export-quantities needs list or summary");
  if (mode != "list" && mode != "summary")
    RaiseError(kErrInvalidArgument, u"export-quantities needs list or summary");
  Settings& s = d.state.settings;
  s.SUURYOUKEISAN = s.ZAIRYOUITIRAN = s.CutListMode = mode == "list" ? 0 : 1;
  if (!BuildQuantitiesForExport(d.state)) {
    std::cout << "export-quantities: the build failed\n";
    return;
  }
  Workbook book;
  BuildQuantityForms(book);
  FillQuantityWorkbook(d.state, book);
  XlsxWorkbookWriter().Write(book, path);
  std::cout << "export-quantities: written\n";
  RedrawAfterMaterialBuild(d);
}

// A material view's command: the mode, and MaterialsForCad as the view (0)
// or the CAD conversion (1) leaves it; then the build.
void BuildMaterials(Driver& d, const Args& args, size_t& i) {
  const std::string& mode = StepArgument(args, i, u"materials needs list or summary");
  if (mode != "list" && mode != "summary")
    RaiseError(kErrInvalidArgument, u"materials needs list or summary");
  d.state.flags.MaterialsForCad = 0;
  if (i < args.size() && args[i] == "cad") {
    d.state.flags.MaterialsForCad = 1;
    ++i;
  }
  d.state.settings.ZAIRYOUITIRAN = mode == "list" ? 0 : 1;
  // A table the build refuses with a message is shown as the window shows it:
  // a warning box, and the run goes on.
  try {
    BuildMaterialTable(d.state);
  } catch (const RuntimeError& e) {
    if (e.number() != kErrCalculationStopped) throw;
    ReportError(d.state, 0, e);
    std::cout << "materials " << mode << ": refused\n";
  }
  RedrawAfterMaterialBuild(d);
}

// The row range of a printout step; "last" as the last row stands for the
// highest row the print command offers.
std::pair<int32_t, int32_t> PrintRange(const Args& args, size_t& i, int32_t last) {
  int32_t from = 0;
  int32_t to = 0;
  if (!OptionalNumber(args, i, from))
    RaiseError(kErrInvalidArgument, u"a printout needs the first and the last row");
  if (i < args.size() && args[i] == "last") {
    ++i;
    to = last;
  } else if (!OptionalNumber(args, i, to)) {
    RaiseError(kErrInvalidArgument, u"a printout needs the first and the last row");
  }
  return {from, to};
}

// A printout over rows from..to as the print dialog leaves them, and the
// calls it made on the printer.
void RunPrintout(Driver& d, std::pair<int32_t, int32_t> range, void (*printout)(AppState&)) {
  d.state.print.PrintFromRow = range.first;
  d.state.print.PrintToRow = range.second;
  d.printer.ClearCalls();
  printout(d.state);
  for (const std::u16string& call : d.printer.Calls()) std::cout << ToUtf8(call) << '\n';
}

// Sets a committed scalar setting by its settings-file key.
void SetSetting(Driver& d, const std::string& key, const std::string& value) {
  const SettingDescriptor* desc = FindSetting(FromUtf8(key));
  if (desc == nullptr) RaiseError(kErrInvalidArgument, u"set: no such setting");
  SettingValues& v = d.state.settings;
  const double number = std::stod(value);
  std::visit(
      [&](auto member) {
        using Field = std::remove_reference_t<decltype(v.*member)>;
        if constexpr (std::is_arithmetic_v<Field>)
          v.*member = static_cast<Field>(number);
        else
          RaiseError(kErrInvalidArgument, u"set: not a number setting");
      },
      desc->member);
}

// One line per grid line: its number, then every column's text in brackets
// followed by its colour and, for a drawn picture, "#" and its number.
void PrintGrid(MemoryGrid& grid, std::ostream& out) {
  out << "grid\trows " << grid.Rows() << "\tcols " << grid.Cols() << "\ttop " << grid.TopRow()
      << "\tcurrent " << grid.CurrentRow() << ' ' << grid.CurrentCol() << '\n';
  for (int32_t r = 0; r < grid.Rows(); ++r) {
    out << r;
    for (int32_t c = 0; c < grid.Cols(); ++c) {
      const MemoryGrid::Cell& cell = grid.CellAt(r, c);
      out << "\t[" << ToUtf8(cell.text) << ']' << cell.colour;
      // A drawn picture (a shape cell's part) by its number.
      if (!cell.drawingKey.empty()) out << '#' << cell.picture;
    }
    out << '\n';
  }
}

// The conversion step (after the step table, whose names it tells apart
// from a folder).
void ConvertToCad(Driver& d, const Args& args, size_t& i);

// Settings-dialog steps through the dialog's double.
void ChooseSetting(Driver& d, const std::string& key, const std::string& value) {
  const std::u16string k = FromUtf8(key);
  const int32_t v = std::stoi(value);
  for (const DialogOptionLayout& g : OptionLayouts())
    if (g.key == k) return d.settingsDialog.Click(g.group, v);
  for (const DialogCheckLayout& c : CheckLayouts())
    if (c.key == k) return d.settingsDialog.Tick(c.box, v);
  RaiseError(kErrInvalidArgument, u"settings-choose: no option or check box for that setting");
}

void TypeSetting(Driver& d, const std::string& target, const std::string& text) {
  const size_t colon = target.find(':');
  const std::u16string key = FromUtf8(target.substr(0, colon));
  const int32_t item = colon == std::string::npos ? 0 : std::stoi(target.substr(colon + 1));
  if (key == u"DATAFILE")
    return d.settingsDialog.SetComboText(DialogCombo::DATAFILE, FromUtf8(text));
  if (key == u"QtyFileName")
    return d.settingsDialog.SetComboText(DialogCombo::QtyFileName, FromUtf8(text));
  for (int32_t i = 0; i < kDialogTextCount; ++i) {
    const auto box = static_cast<DialogText>(i);
    if (TextBoxKey(box) == key) return d.settingsDialog.SetText(box, item, FromUtf8(text));
  }
  RaiseError(kErrInvalidArgument, u"settings-text: no text box for that setting");
}

void ConnectSettingsDialog(Driver& d) {
  for (const DialogOptionLayout& g : OptionLayouts())
    for (const DialogChoice& c : g.Choices()) d.settingsDialog.choices[g.group].push_back(c.value);
  d.settingsDialog.events = &d.settingsHandlers;
}

// A step consumes its arguments from the list, starting at the index given.
using Step = std::function<void(Driver&, const Args&, size_t&)>;

const std::map<std::string, Step>& Steps() {
  static const std::map<std::string, Step> steps = {
      {"new", [](Driver& d, const Args&, size_t&) { NewInputCommand(d.state); }},
      {"expect-error", [](Driver& d, const Args&, size_t&) { d.expectError = true; }},
      {"answers",
       [](Driver& d, const Args& args, size_t& i) {
         ScriptAnswers(d, StepArgument(args, i, u"answers needs letters"));
       }},
      {"load-data",
       [](Driver& d, const Args& args, size_t& i) {
         if (i >= args.size()) RaiseError(kErrInvalidArgument, u"load-data needs a folder");
         std::filesystem::current_path(args[i++]);
         LoadStartupData(d.state, false);
       }},
      {"open",
       [](Driver& d, const Args& args, size_t& i) {
         WithChosenFile(d, StepArgument(args, i, u"open needs a route document"), [](AppState& s) {
           OpenDocumentCommand(s);
           return 0;
         });
       }},
      {"merge",
       [](Driver& d, const Args& args, size_t& i) {
         WithChosenFile(d, StepArgument(args, i, u"merge needs a route document"), [](AppState& s) {
           MergeCommand(s);
           return 0;
         });
       }},
      {"recalc-stations",
       [](Driver& d, const Args& args, size_t& i) {
         int32_t row = 1;
         OptionalNumber(args, i, row);
         RecalcStations(d, row);
       }},
      {"ip-division",
       [](Driver& d, const Args& args, size_t& i) {
         IpDivision(d, std::stoi(StepArgument(args, i, u"ip-division needs a row")));
       }},
      {"delete-row",
       [](Driver& d, const Args& args, size_t& i) {
         RowCommand(d, "delete-row", RowDeleteCommand,
                    std::stoi(StepArgument(args, i, u"delete-row needs a row")));
       }},
      {"insert-row",
       [](Driver& d, const Args& args, size_t& i) {
         RowCommand(d, "insert-row", RowInsertCommand,
                    std::stoi(StepArgument(args, i, u"insert-row needs a row")));
       }},
      {"copy-row",
       [](Driver& d, const Args& args, size_t& i) {
         RowCommand(d, "copy-row", RowCopyCommand,
                    std::stoi(StepArgument(args, i, u"copy-row needs a row")));
       }},
      {"paste-row",
       [](Driver& d, const Args& args, size_t& i) {
         RowCommand(d, "paste-row", RowPasteCommand,
                    std::stoi(StepArgument(args, i, u"paste-row needs a row")));
       }},
      {"guidance",
       [](Driver& d, const Args& args, size_t& i) {
         const int32_t col = std::stoi(StepArgument(args, i, u"guidance needs a column"));
         PrintGuidance(d, col, std::stoi(StepArgument(args, i, u"guidance needs a grid line")));
       }},
      {"save",
       [](Driver& d, const Args& args, size_t& i) {
         const bool saved = i < args.size() && Steps().count(args[i]) == 0
                                ? WithChosenFile(d, args[i++],
                                                 [](AppState& s) { return SaveCommand(s); })
                                : SaveCommand(d.state);
         if (!saved) throw std::runtime_error("save: the document was not saved");
       }},
      {"save-as",
       [](Driver& d, const Args& args, size_t& i) {
         if (!WithChosenFile(d, StepArgument(args, i, u"save-as needs a file name"), SaveAsCommand))
           throw std::runtime_error("save-as: the document was not saved");
       }},
      {"refresh",
       [](Driver& d, const Args& args, size_t& i) {
         int32_t top = 0;
         OptionalNumber(args, i, top);
         RefreshInputGrid(d.state, top);
       }},
      {"total-length",
       [](Driver& d, const Args& args, size_t& i) {
         const std::string& mode = StepArgument(args, i, u"total-length needs a mode");
         d.services.RecalcTotalLength(d.state, std::stoi(mode));
       }},
      {"print-grid", [](Driver& d, const Args&, size_t&) { PrintGrid(d.grid, std::cout); }},
      {"print-document", [](Driver& d, const Args&, size_t&) { PrintDocument(d.state); }},
      {"print-settings",
       [](Driver& d, const Args&, size_t&) { driver::PrintSettings(d.state.settings, std::cout); }},
      {"print-catalog",
       [](Driver& d, const Args&, size_t&) { driver::PrintCatalog(d.state.catalog, std::cout); }},
      {"print-quantities", [](Driver& d, const Args&,
                              size_t&) { driver::PrintQuantities(d.state.quantities, std::cout); }},
      {"load-materials",
       [](Driver& d, const Args& args, size_t& i) {
         const std::string& file = StepArgument(args, i, u"load-materials needs a file");
         driver::LoadMaterialTable(std::filesystem::path(ToUtf8(DocumentPath(d, file))),
                                   d.state.materials);
       }},
      {"quantity-rows",
       [](Driver& d, const Args& args, size_t& i) {
         BuildQuantities(d, StepArgument(args, i, u"quantity-rows needs list or summary"));
       }},
      {"lengths", [](Driver& d, const Args&, size_t&) { driver::ComputeRouteLengths(d.state); }},
      {"print-lengths",
       [](Driver& d, const Args&, size_t&) { driver::PrintLengths(d.state.route, std::cout); }},
      {"schedule-from",
       [](Driver& d, const Args& args, size_t& i) {
         const std::string& file = StepArgument(args, i, u"schedule-from needs a fixture");
         driver::BuildScheduleFromFixture(d.state, ToUtf8(DocumentPath(d, file)));
       }},
      {"materials", BuildMaterials},
      {"export-input", ExportInputData},
      {"export-quantities", ExportQuantities},
      {"print-input",
       [](Driver& d, const Args& args, size_t& i) {
         const auto range = PrintRange(args, i, d.state.route.RowCount + 1);
         d.state.flags.ColourOutput = 0;
         if (i < args.size() && args[i] == "colour") {
           ++i;
           d.state.flags.ColourOutput = 1;
         }
         RunPrintout(d, range, PrintInputData);
         d.state.flags.ColourOutput = 0;
       }},
      {"print-material",
       [](Driver& d, const Args& args, size_t& i) {
         const auto& blocks = d.state.materials.MaterialBlockStart;
         RunPrintout(d, PrintRange(args, i, blocks[blocks[0] + 1] - 2), PrintMaterialTable);
       }},
      {"print-materials",
       [](Driver& d, const Args&, size_t&) {
         driver::PrintMaterialTable(d.state.materials, std::cout);
       }},
      {"print-links",
       [](Driver& d, const Args&, size_t&) { driver::PrintLinks(d.state.route, std::cout); }},
      {"print-schedule",
       [](Driver& d, const Args&, size_t&) { driver::PrintSchedule(d.state, std::cout); }},
      {"print-route",
       [](Driver& d, const Args&, size_t&) { driver::PrintRouteTable(d.state.route, std::cout); }},
      {"draw-symbol",
       [](Driver& d, const Args& args, size_t& i) {
         std::cout << "draw-symbol";
         auto next = [&]() {
           const std::string& a = StepArgument(args, i, u"draw-symbol needs eight numbers");
           std::cout << ' ' << a;
           return std::stod(a);
         };
         driver::SymbolRequest q;
         q.kind = static_cast<int32_t>(next());
         q.x = next();
         q.p = next();
         q.y = next();
         q.r = next();
         q.xsign = next();
         q.endShapeFlagA = static_cast<int16_t>(next());
         q.endShapeFlagB = static_cast<int16_t>(next());
         std::cout << '\n';
         driver::DrawOneSymbol(d.state, q, std::cout);
       }},
      {"set",
       [](Driver& d, const Args& args, size_t& i) {
         const std::string& key = StepArgument(args, i, u"set needs a key");
         SetSetting(d, key, StepArgument(args, i, u"set needs a value"));
       }},
      {"material-row",
       [](Driver& d, const Args& args, size_t& i) {
         const int32_t row = std::stoi(StepArgument(args, i, u"material-row needs a row"));
         const int32_t m = std::stoi(StepArgument(args, i, u"material-row needs a material row"));
         d.state.route.MaterialRow[row] = CheckedInt16(m);
       }},
      {"dimension",
       [](Driver& d, const Args& args, size_t& i) {
         std::cout << "dimension";
         auto next = [&]() {
           const std::string& a =
               StepArgument(args, i, u"dimension needs a row, a kind, x, y and a length");
           std::cout << ' ' << a;
           return std::stod(a);
         };
         const int32_t row = static_cast<int32_t>(next());
         const double kind = next();
         const double x = next();
         const double y = next();
         const double length = next();
         std::cout << '\n';
         driver::DrawOneDimension(d.state, d.drawing, row, kind, x, y, length, std::cout);
       }},
      {"convert", [](Driver& d, const Args& args, size_t& i) { ConvertToCad(d, args, i); }},
      {"flags",
       [](Driver& d, const Args& args, size_t& i) {
         const std::string& a = StepArgument(args, i, u"flags needs the pipe line's y");
         std::cout << "flags " << a << '\n';
         driver::DrawQueuedFlags(d.state, d.drawing, std::stod(a), std::cout);
       }},
      {"keys", [](Driver& d, const Args& args,
                  size_t& i) { TypeKeys(d, StepArgument(args, i, u"keys needs a file")); }},
      {"type",
       [](Driver& d, const Args& args, size_t& i) {
         const int32_t line = std::stoi(StepArgument(args, i, u"type needs line, column and text"));
         const int32_t col = std::stoi(StepArgument(args, i, u"type needs line, column and text"));
         d.grid.SetCurrentCell(line, col);
         d.window.SetEditorText(FromUtf8(StepArgument(args, i, u"type needs line, column and text")));
       }},
      {"exit", [](Driver& d, const Args&, size_t&) { ExitCommand(d.state); }},
      {"key",
       [](Driver& d, const Args& args, size_t& i) {
         std::vector<std::string> fields;
         for (int field = 0; field < 5; ++field)
           fields.push_back(StepArgument(args, i, u"key needs line, column, text, key and mask"));
         TypeKey(d, fields);
       }},
      {"settings-open", [](Driver& d, const Args&, size_t&) { OptionsMenuCommand(d.state); }},
      {"settings-choose",
       [](Driver& d, const Args& args, size_t& i) {
         const std::string& key = StepArgument(args, i, u"settings-choose needs a key");
         ChooseSetting(d, key, StepArgument(args, i, u"settings-choose needs a value"));
       }},
      {"settings-text",
       [](Driver& d, const Args& args, size_t& i) {
         const std::string& key = StepArgument(args, i, u"settings-text needs a key");
         TypeSetting(d, key, StepArgument(args, i, u"settings-text needs a text"));
       }},
      {"settings-ok", [](Driver& d, const Args&, size_t&) { SettingsOkClick(d.state); }},
      {"settings-cancel", [](Driver& d, const Args&, size_t&) { SettingsCancelClick(d.state); }},
      {"settings-defaults",
       [](Driver& d, const Args&, size_t&) { SettingsDefaultsClick(d.state); }},
      {"settings-save",
       [](Driver& d, const Args& args, size_t& i) {
         WithChosenFile(d, StepArgument(args, i, u"settings-save needs a file"), [](AppState& s) {
           SettingsSaveClick(s);
           return 0;
         });
       }},
      {"settings-load",
       [](Driver& d, const Args& args, size_t& i) {
         WithChosenFile(d, StepArgument(args, i, u"settings-load needs a file"), [](AppState& s) {
           SettingsConvertClick(s);
           return 0;
         });
       }},
      {"draw-row",
       [](Driver& d, const Args& args, size_t& i) {
         std::cout << "draw-row";
         auto next = [&]() -> const std::string& {
           const std::string& a =
               StepArgument(args, i, u"draw-row needs a drawer, a row, 13 values and a label");
           std::cout << ' ' << a;
           return a;
         };
         auto number = [&]() -> std::optional<double> {
           const std::string& a = next();
           if (a == "=") return std::nullopt;
           return std::stod(a);
         };
         auto whole = [&]() -> std::optional<int32_t> {
           const std::optional<double> v = number();
           if (!v) return std::nullopt;
           return static_cast<int32_t>(*v);
         };
         auto flag = [&]() -> std::optional<int16_t> {
           const std::optional<int32_t> v = whole();
           if (!v) return std::nullopt;
           return static_cast<int16_t>(*v);
         };
         driver::RowRequest q;
         q.drawer = next();
         q.row = std::stoi(next());
         q.x = number();
         q.y = number();
         q.gapA = number();
         q.gapB = number();
         q.gapC = number();
         q.dimAccA = number();
         q.dimAccB = number();
         q.spacingState = whole();
         q.xsign = number();
         q.endShapeFlagA = flag();
         q.endShapeFlagB = flag();
         q.segmentTextFlag = flag();
         q.label = FromUtf8(next());
         std::cout << '\n';
         driver::DrawOneRow(d.state, d.drawing, q, std::cout);
       }},
  };
  return steps;
}

void ConvertToCad(Driver& d, const Args& args, size_t& i) {
  const int32_t boxesBefore = d.boxes.shown;
  JwwConvertCommand(d.state);
  if (i < args.size() && Steps().count(args[i]) == 0) {
    const std::u16string folder = WithTrailingSeparator(DocumentPath(d, args[i++]));
    d.settingsDialog.SetText(DialogText::JWCDIR, 0, folder);
  }
  // The file the conversion may write: under the settings as they stand, or
  // as its commit of the dialog leaves them. Each as it is on disk before.
  std::map<std::u16string, FileStamp> before;
  const std::u16string committed = CadOutputPath(d.state.settings);
  before[committed] = StampOf(committed);
  {
    Settings after = d.state.settings;
    after.JWCDIR = FolderFromText(d.settingsDialog.Text(DialogText::JWCDIR, 0));
    after.JWCFILENAME = after.pending.JWCFILENAME;
    const std::u16string path = CadOutputPath(after);
    before[path] = StampOf(path);
  }
  SettingsConvertClick(d.state);
  const std::u16string path = CadOutputPath(d.state.settings);
  const FileStamp now = StampOf(path);
  const auto earlier = before.find(path);
  const bool written = now.exists && (earlier == before.end() || !(earlier->second == now));
  std::cout << "convert: " << (written ? ToUtf8(path) : "none") << ", boxes "
            << d.boxes.shown - boxesBefore << ", CadExported " << d.state.flags.CadExported << '\n';
  if (d.settingsDialog.visible) SettingsCancelClick(d.state);
}

void Usage() {
  std::cerr << "usage: route_driver [step ...]\nsteps:";
  for (const auto& [name, step] : Steps()) std::cerr << ' ' << name;
  std::cerr << '\n';
}

}  // namespace

namespace sayanami::driver {

namespace {

// The steps of a command line on the state as it stands; the exit status of
// the run (see driver_session.h).
int RunSteps(Driver& d, const Args& args, std::ostream& err) {
  try {
    for (size_t i = 0; i < args.size();) {
      auto it = Steps().find(args[i]);
      if (it == Steps().end()) {
        err << "unknown step: " << args[i] << '\n';
        return 2;
      }
      const std::string& step = args[i++];
      const bool expected = std::exchange(d.expectError, false);
      const int32_t errorsBefore = d.boxes.errors;
      const int32_t unansweredBefore = d.boxes.unansweredErrors;
      it->second(d, args, i);
      if (step == "expect-error") continue;
      if (expected && d.boxes.errors == errorsBefore) {
        err << step << ": reported no error, though expect-error announced one\n";
        return 4;
      }
      if (!expected && d.boxes.unansweredErrors > unansweredBefore && ErrorsEndTheRun(step)) {
        err << step
            << ": reported an error that the command line did not announce"
               " (answers or expect-error)\n";
        return 4;
      }
    }
    if (d.expectError) {
      err << "expect-error: no step follows it\n";
      return 4;
    }
  } catch (const RuntimeError& e) {
    err << "error " << e.number() << ": " << ToUtf8(e.description()) << '\n';
    return 1;
  } catch (const std::exception& e) {
    err << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

DriverSession::DriverSession() : driver_(std::make_unique<Driver>()) {
  Driver& d = *driver_;
  d.grid.SetRedraw([&d] { d.services.RecalcTotalLength(d.state, 2); });
  // As the window's grid: each change of the current cell loads the editor.
  d.grid.SetCellEntryHandler([&d] { EnterCell(d.state); });
  ConnectSettingsDialog(d);
  ApplySettingDefaults(d.state.settings, DefaultFoldersFromEnvironment());
}

DriverSession::~DriverSession() = default;

int DriverSession::Run(const std::vector<std::string>& steps, std::ostream& err) {
  return RunSteps(*driver_, steps, err);
}

AppState& DriverSession::State() { return driver_->state; }

MemoryGrid& DriverSession::Grid() { return driver_->grid; }

int32_t DriverSession::ErrorBoxes() const { return driver_->boxes.errors; }

void DriverSession::DropAnswers() { driver_->boxes.script.clear(); }

int RunCommandLine(int argc, char** argv) {
  Args args(argv + 1, argv + argc);
  if (args.empty()) {
    Usage();
    return 2;
  }
  DriverSession session;
  const int status = session.Run(args, std::cerr);
  if (status == 2) Usage();
  return status;
}

}  // namespace sayanami::driver
