// Routes typed from the item codes of every kind of the bundled catalogues
// (every 鞘並図*.DAT of the data folder), each row with a 曲点 code its cell
// takes, in every place of a stretch; and the check that 測点計算 gives every
// station row the first station of its stretch plus the plan distances of
// the rows before it, each row's distance measured in a route of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/master_catalog.h"
#include "tools/driver/driver_session.h"
#include "tools/random_edits/edit_session.h"

namespace sayanami::random_edits {

// A catalogue file of the data folder as the program's own loader reads it.
struct BundledCatalogue {
  // Its name, as the setting DATAFILE names it (UTF-8).
  std::string file;
  std::shared_ptr<const MasterCatalog> catalog;
};

// Every catalogue file of the current folder (the data folder, after
// load-data) whose name begins 鞘並図 and ends .DAT, by name, each read by
// the program's catalogue load into a session with `loaded`'s settings.
std::vector<BundledCatalogue> LoadBundledCatalogues(driver::DriverSession& loaded);

// The item codes of every kind of the catalogues, each as "FILE KIND CODE".
size_t CatalogueItemCount(const std::vector<BundledCatalogue>& catalogues);

// What a catalogue route needs of the session it is typed in.
struct CatalogueHost {
  // Runs an edit and records it in the plan; false when it ended the run
  // (the failure is then set).
  std::function<bool(const Step&)> type;
  // Runs a step of the check, not recorded; false when it ended the run.
  std::function<bool(const Step&)> run;
  std::function<AppState&()> state;
  // What the last step printed, and the boxes it showed.
  std::function<std::string()> output;
  std::function<std::string()> boxes;
  // Whether the boxes of a calculation are only warnings it shows after it
  // has given every row its station (no input error).
  std::function<bool(const std::string&)> onlyCalculationWarnings;
  // The data folder as the printed command lines name it.
  std::string data;
  // The catalogue the data load read (DATAFILE after load-data).
  std::string loadedCatalogue;
};

// The steps that make `file` the catalogue of the session (through the
// settings dialog), none when it is `loaded` already.
std::vector<Step> CatalogueSteps(const std::string& file, const std::string& loaded);

// Types a new route (the session has just run "new") from item codes drawn
// from one catalogue of `catalogues`, first making it the session's: one to
// three stretches (a section break 9998 between them, and 9999 after the
// last now and then), each with a typed first station and up to four drawn
// items, each item the first or the last row of its stretch, or after a
// straight pipe, a gate valve, a bend, an S-bend, another row of the same
// item or a row of another kind; each item (with what stands before it)
// typed only where 測点計算 of its stretch then shows no input error, tried
// first in a side session, else drawn again (six times at most), so that
// few stretches meet a joint the checks refuse. Then a 曲点 code on some rows, one the cell
// takes where the row stands (at most one beginning with U, D, S or O a
// stretch, so that no two codes pair: a pair's rows take the distances of
// its triangle or projection). `drawn` gets each item code drawn
// ("FILE KIND CODE"). False when a step ended the run.
bool TypeCatalogueRoute(const CatalogueHost& host, const std::vector<BundledCatalogue>& catalogues,
                        uint64_t seed, std::vector<std::string>& drawn);

// What the station-sum check found.
struct StationSums {
  // The stretches checked, those skipped because 測点計算 showed an input
  // error (a joint the checks refuse), and those skipped because a row of
  // them could not be measured in a route of its own (its own route showed
  // an input error, or did not keep the row as the stretch has it).
  int32_t stretches = 0;
  int32_t refused = 0;
  int32_t unmeasured = 0;
  // Empty when every station held; else a few words and the detail.
  std::string what;
  std::string detail;
};

// 測点計算 from the first row of each stretch of the route as it stands;
// then, in every stretch whose first row has a typed station and whose
// calculation showed no input error, every row that carries a station
// stands at the stretch's first station plus the plan distances of the rows
// before it, plus where its own station stands in the row (a tee's or a
// valve's centre), to the millimetre. A row's plan distance is what it adds
// between two straight pipes of its run in a route of its own (with the
// rows its code brings after it, a liner, which then stand after it in the
// stretch too). Where a row's distance rightly depends on what stands
// around it, the check takes that into account:
// - a slope or plane pair (U and D, or S and O, with the same text after
//   the letter) gives its rows the distances of its projection or triangle:
//   no row from the pair's first on is compared;
// - the stretch's first station, typed on its first row, stands at that
//   row's own point (a bend's intersection point, a tee's centre): the
//   first row is measured at the start of a run of its own with the station
//   typed on it;
// - a row that no route of its own holds between two pipes as the stretch
//   does (a code or an item a row takes only at a run's end) is measured at
//   a run's end when it is the stretch's last row; a stretch with another
//   such row is left out (unmeasured);
// - an S-bend's plan distance is its code's (the allowance under F, B, W, U
//   and D), which its own route measures with the same code;
// - a row that carries no station in its own route but one in the stretch
//   (a reducer, a pipe of another kind: the walk marks the change of size
//   or kind there) may stand at its start or at its end, both the sum of
//   the distances before it.
// False when a step ended the run (the failure is then set).
bool CheckStationSums(const CatalogueHost& host, StationSums& sums);

}  // namespace sayanami::random_edits
