// The quantity rows for the headless driver: a small material table read
// from a text file (the material-table builder's output, written by hand),
// and the rows printed group by group.
#pragma once

#include <filesystem>
#include <ostream>

#include "model/app_state.h"

namespace sayanami::driver {

// Reads a material table from a UTF-8 file of tab-separated lines
//   Name  Size  KindIndex  JointCode  PartText  ItemIndex  Unit  Quantity  Remark
// (trailing fields may be left off). An empty line closes a block and is
// its spacer row; lines starting with "#" are comments. Error 53 when the
// file cannot be read, 13 for a bad number, 9 when the rows do not fit.
void LoadMaterialTable(const std::filesystem::path& file, MaterialTable& table);

// "group g" and the rows 1 .. count of each group, tab-separated, after a
// header; units trimmed, quantities as plain numbers.
void PrintQuantityRows(const QuantityRows& rows, std::ostream& out);

}  // namespace sayanami::driver
