// The material table as tab-separated text: the block table, then every row
// of every block.
#pragma once

#include <ostream>

#include "model/material_table.h"

namespace sayanami::driver {

void PrintMaterialTable(const MaterialTable& table, std::ostream& out);

}  // namespace sayanami::driver
