// Reading the master catalogue from its data-set file (FILEDIR & DATAFILE):
// the kind count and the general help lines, then per kind its header, help
// lines and items, per item its header and two values per size.
#pragma once

#include <string_view>

namespace sayanami {

struct AppState;
struct MasterCatalog;

// Reads the catalogue fields from the text of a data-set file into the
// catalogue. Entries the file does not reach keep their values. Raises a
// FileReadError for a file that does not begin with its kind count
// (NotOurs), a count past 35 kinds, 270 items or 30 sizes or below 0
// (OutOfRange), a number field that holds no number (NotANumber) and a file
// that ends early (EndsEarly); the catalogue is then partly overwritten.
void ParseMasterCatalog(std::u16string_view text, MasterCatalog& catalog);

// File operation 1: reads the file into a copy of the catalogue and puts the
// copy in place only when the whole file was read; then, when the first
// material name is set, rebuilds the kind labels (row recomputation mode 10).
void ReadMasterCatalogFile(AppState& state);

}  // namespace sayanami
