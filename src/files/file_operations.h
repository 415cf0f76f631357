// The one entry for reading and writing the program's files, and its error
// policy:
//  - a missing file is silent; a missing settings file is created from the
//    current settings in the current directory;
//  - a bad value in the settings file shows one box ("環境ファイル　エラーNo( ")
//    and the reading goes on; a file without any setting line is refused
//    with a box of its own and changes nothing;
//  - a read error in a route document shows one box ("File読込　エラーNo( "),
//    ends the reading and keeps the rows read so far (the callers then take
//    the route as one without a name); a document that cannot be opened, or
//    one in which not a single route row could be read, shows that box and
//    changes nothing;
//  - a merge that fails puts the route back as it was before it;
//  - any other failure shows the "ファイルinout　エラーNo(" box. During the
//    start-up sequence the program then ends; afterwards the operation
//    returns Failed and the data in memory stays as it was (a catalogue or
//    quantity load keeps the previous table; a failed write leaves the old
//    file in place), so the user's unsaved route is never lost.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sayanami {

struct AppState;

enum FileOpMode : int32_t {
  kReadSettingsFile = 0,
  kReadMasterCatalogFile = 1,
  kReadRouteDocument = 2,
  kMergeRouteDocument = 3,
  kReadQuantityTableFile = 4,
  kWriteSettingsFile = 10,
  kWriteRouteDocument = 12,
};

enum class FileOpResult {
  Done,            // the operation ran (a settings read may have reported bad values)
  FileMissing,     // the file does not exist; nothing was read
  Failed,          // an error was reported; nothing in memory changed
  ReadWithErrors,  // a document read reported an error and kept what it read before it
};

// Runs the operation of the mode under the error policy above. Modes without
// an operation do nothing.
FileOpResult RunFileOperation(AppState& state, int32_t mode);

// DATAFILE := fileName, then loads the catalogue (mode 1). A failed load
// restores the previous DATAFILE with the previous catalogue.
FileOpResult LoadMasterCatalog(AppState& state, std::u16string fileName);

// QtyFileName := fileName, then loads the quantity table (mode 4). A failed
// load restores the previous name with the previous table.
FileOpResult LoadQuantityTable(AppState& state, std::u16string fileName);

// The data of a start, in order: the program folder (from the registry when
// a document was named on the command line, else empty: the current
// directory), the catalogue "鞘並図1.DAT", the settings-file name, the
// quantity table "鞘並数量.DAT", the defaults of every setting, the settings
// file, and the quantity table once more. A file error other than a missing
// file ends the program.
void LoadStartupData(AppState& state, bool documentNamed);

// Whether the file at DocPath now holds something other than what this
// window last read from it or wrote to it (DocStamp), so that writing over
// it would lose what another program put there. False when no file is
// there; true for a file this window has neither read nor written.
bool DocumentChangedOnDisk(const AppState& state);

// Splits the file chosen in the save dialog into DocPath (its folder, ending
// in the separator) and DocTitle (its title, without a ".SNM" extension in
// any case). With an empty title and a name, the name is taken as a folder
// and a file title separated by the first blank. Returns DocTitle (empty in
// the second case).
std::u16string SplitDialogPath(AppState& state, std::u16string_view fileName,
                               std::u16string_view fileTitle);

}  // namespace sayanami
