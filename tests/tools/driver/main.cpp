// Headless driver: builds the program's state without a window, runs the
// steps named on the command line in order and prints what is asked for.
//
//   route_driver [step ...]
//     new                 an empty route (the state after a start)
//     load-data FOLDER    the start-up data loads from FOLDER (made the current
//                         directory): catalogue, settings file, quantity table
//     open FILE           opens a route document as the open command does: the
//                         rows are blanked, the document read and every row
//                         re-derived (FILE relative to the driver's start folder)
//     merge FILE          appends the rows of a route document to the open route
//     recalc-stations [ROW]
//                         the station calculation command from route row ROW
//                         (default 1): the station recalculation of the stretch
//                         from there; prints the stop row and the number of
//                         message boxes the step showed
//     ip-division ROW     the IP division of the span that starts at route row
//                         ROW; prints the row count after it, or that it was
//                         refused because the new rows do not fit
//     save FILE           saves the route document as FILE, as the save command
//                         does after a save as (FILE relative to the start folder)
//     print-route         the route table as tab-separated text
//     lengths             runs the row length pass over rows 1 .. RowCount+1
//     print-lengths       codes, legs, centre lengths and station distances per row
//     print-settings      the committed settings, one key a line
//     print-catalog       the master catalogue
//     print-quantities    the quantity-conversion table
#include <functional>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <filesystem>

#include "compute/core_services.h"
#include "compute/ip_division.h"
#include "compute/station_recalculation.h"
#include "files/file_operations.h"
#include "model/app_state.h"
#include "model/settings.h"
#include "platform/errors.h"
#include "platform/memory_settings_store.h"
#include "platform/runtime_text.h"
#include "tools/driver/data_printer.h"
#include "tools/driver/headless_platform.h"
#include "tools/driver/length_printer.h"
#include "tools/driver/route_printer.h"

using namespace sayanami;

namespace {

struct Driver {
  // Document paths on the command line are taken from here, whatever
  // folder a data load made current.
  std::filesystem::path startFolder = std::filesystem::current_path();
  driver::ConsoleMessageBoxes boxes;
  MemorySettingsStore store;
  driver::NoGrid grid;
  driver::ExitProcess process;
  Platform platform{boxes, store, grid, process};
  CoreServices services;
  AppState state{platform, services};
};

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

// The open command: blank rows, the drawing origin and frame reset, then the
// document read; the input counts as finished and unmodified.
void OpenDocument(Driver& d, const std::string& arg) {
  Settings& s = d.state.settings;
  for (int32_t r = 0; r <= kRouteRows.hi; ++r) ClearRow(d.state.route, r);
  SetGenten(s, 1);
  s.JWCYOKO = s.JWCTATE = s.JWCX = s.JWCY = 0;
  s.DocPath = DocumentPath(d, arg);
  RunFileOperation(d.state, kReadRouteDocument);
  d.state.flags.InputFinished = 1;
  d.state.flags.DataModified = 0;
}

void MergeDocument(Driver& d, const std::string& arg) {
  d.state.settings.MergePath = DocumentPath(d, arg);
  if (RunFileOperation(d.state, kMergeRouteDocument) == FileOpResult::Failed) return;
  d.state.flags.InputFinished = 1;
  d.state.flags.DataModified = 1;
  d.state.flags.CadExported = 0;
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

// The station calculation command from route row `row`: a text row hands the
// start to the row after it; a row that is no station row (or, past row 1, has
// no diameter) is refused with the command's box, as in the window.
void RecalcStations(Driver& d, int32_t row) {
  RouteTable& t = d.state.route;
  if (row < 1 || row > t.RowCount + 1)
    RaiseError(kErrInvalidArgument, u"recalc-stations: no such row");
  d.state.flags.DataModified = 1;
  const int32_t boxesBefore = d.boxes.shown;
  int32_t r = row;
  if (t.KindStatus[r] == 2) ++r;
  const bool stationRow =
      r == 1 || t.PipeKind[r - 1].empty() || t.StationNo[r] != 0 || t.PlusStation[r] != 0;
  if (!stationRow || (t.Diameter[r] == 0 && r != 1)) {
    d.state.flags.StationCalcDone = 1;
    d.state.platform.messageBoxes.Show(
        {u"測点計算が出来ません(「測点」「＋測点」欄にデータがある位置に移動してください)。",
         u"測点計算　エラー", MsgIcon::Exclamation, MsgButtons::Ok});
    std::cout << "recalc-stations " << row << ": refused, boxes " << d.boxes.shown - boxesBefore
              << '\n';
    return;
  }
  RecalculateStations(d.state, r);
  d.state.OpenSlopeBend.clear();
  std::cout << "recalc-stations " << row << ": stop row " << r << ", boxes "
            << d.boxes.shown - boxesBefore << '\n';
}

// The save command on a named document: DocPath and DocTitle name FILE, the
// document is written and counts as saved.
void SaveDocument(Driver& d, const std::string& arg) {
  Settings& s = d.state.settings;
  s.DocPath = DocumentPath(d, arg);
  s.DocTitle = FromUtf8(std::filesystem::path(arg).stem().string());
  if (RunFileOperation(d.state, kWriteRouteDocument) == FileOpResult::Failed)
    throw std::runtime_error("save: the document was not written");
  d.state.flags.CadExported = 0;
  d.state.flags.DataModified = 0;
}

// A step consumes its arguments from the list, starting at the index given.
using Step = std::function<void(Driver&, const Args&, size_t&)>;

const std::map<std::string, Step>& Steps() {
  static const std::map<std::string, Step> steps = {
      {"new",
       [](Driver& d, const Args&, size_t&) {
         ResetRoute(d.state.route);
         d.state.flags = DocumentFlags{};
       }},
      {"load-data",
       [](Driver& d, const Args& args, size_t& i) {
         if (i >= args.size()) RaiseError(kErrInvalidArgument, u"load-data needs a folder");
         std::filesystem::current_path(args[i++]);
         LoadStartupData(d.state, false);
       }},
      {"open",
       [](Driver& d, const Args& args, size_t& i) {
         OpenDocument(d, StepArgument(args, i, u"open needs a route document"));
       }},
      {"merge",
       [](Driver& d, const Args& args, size_t& i) {
         MergeDocument(d, StepArgument(args, i, u"merge needs a route document"));
       }},
      {"recalc-stations",
       [](Driver& d, const Args& args, size_t& i) {
         int32_t row = 1;
         OptionalNumber(args, i, row);
         RecalcStations(d, row);
       }},
      {"ip-division",
       [](Driver& d, const Args& args, size_t& i) {
         const std::string& row = StepArgument(args, i, u"ip-division needs a row");
         const bool done = CalculateIpDivision(d.state, std::stoi(row));
         std::cout << "ip-division " << row << ": "
                   << (done ? "rows " + std::to_string(d.state.route.RowCount)
                            : std::string("refused, no room"))
                   << '\n';
       }},
      {"save",
       [](Driver& d, const Args& args, size_t& i) {
         SaveDocument(d, StepArgument(args, i, u"save needs a file name"));
       }},
      {"print-settings",
       [](Driver& d, const Args&, size_t&) { driver::PrintSettings(d.state.settings, std::cout); }},
      {"print-catalog",
       [](Driver& d, const Args&, size_t&) { driver::PrintCatalog(d.state.catalog, std::cout); }},
      {"print-quantities", [](Driver& d, const Args&,
                              size_t&) { driver::PrintQuantities(d.state.quantities, std::cout); }},
      {"lengths", [](Driver& d, const Args&, size_t&) { driver::ComputeRouteLengths(d.state); }},
      {"print-lengths",
       [](Driver& d, const Args&, size_t&) { driver::PrintLengths(d.state.route, std::cout); }},
      {"print-route",
       [](Driver& d, const Args&, size_t&) { driver::PrintRouteTable(d.state.route, std::cout); }},
  };
  return steps;
}

void Usage() {
  std::cerr << "usage: route_driver [step ...]\nsteps:";
  for (const auto& [name, step] : Steps()) std::cerr << ' ' << name;
  std::cerr << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  Args args(argv + 1, argv + argc);
  if (args.empty()) {
    Usage();
    return 2;
  }
  Driver d;
  ApplySettingDefaults(d.state.settings, DefaultFoldersFromEnvironment());
  try {
    for (size_t i = 0; i < args.size();) {
      auto it = Steps().find(args[i]);
      if (it == Steps().end()) {
        std::cerr << "unknown step: " << args[i] << '\n';
        Usage();
        return 2;
      }
      ++i;
      it->second(d, args, i);
    }
  } catch (const RuntimeError& e) {
    std::cerr << "error " << e.number() << ": " << ToUtf8(e.description()) << '\n';
    return 1;
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
