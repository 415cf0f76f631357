// The one entry for reading and writing the program's files, and its error
// policy:
//  - a missing file is silent; a missing settings file is created from the
//    current settings in the current directory;
//  - a file that cannot be read (an empty file, a picture, a file of another
//    kind, one cut short (a route document only in its header: one cut in
//    its rows opens as far as they are whole), a field that holds no number
//    or one too large, a file the system cannot read) shows one box that
//    names the file in full and says what is wrong with it, with the line
//    where there is one, and no error number (model/error_report.h,
//    FileReadMessage); nothing of it is taken: the settings, the route, the
//    catalogue and the quantity table stay as they were, at start-up too
//    (the start goes on with what it has);
//  - a failed write shows the "ファイルinout　エラーNo(" box and leaves the old
//    file in place; during the start-up sequence the program then ends.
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
  Done,         // the operation ran
  FileMissing,  // the file does not exist; nothing was read
  Failed,       // an error was reported; nothing in memory changed
  RowsMissing,  // a route document read in part: its records end before the
                // data rows its first record counts; the rows read whole
                // were read, with a new end row, and a warning said so. Also
                // one that holds more rows than it counts, read on: it is
                // not what its count says either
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
// file, and the quantity table once more (not when it failed the first
// time). A file that cannot be read is said as at any other time, and the
// start goes on without it (an empty catalogue or quantity table, the
// default settings); a failed write of the settings file ends the program.
void LoadStartupData(AppState& state, bool documentNamed);

// The station intervals the program counts in, as its messages name them
// ("0.001 ～ 99,999.999 ｍ").
std::u16string UsableStationIntervals();

// Warns that the file at path holds the station interval given, which the
// program cannot count in, and that the current one stays.
void WarnUnusableStationInterval(AppState& state, std::u16string_view path, double interval);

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
