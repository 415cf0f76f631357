// The loaded data set as tab-separated text: the settings (key and value,
// list items separated by ","), the master catalogue (kinds, then items with
// their values per size) and the quantity-conversion table.
#pragma once

#include <ostream>

#include "model/app_state.h"

namespace sayanami::driver {

void PrintSettings(const Settings& settings, std::ostream& out);
void PrintCatalog(const MasterCatalog& catalog, std::ostream& out);
void PrintQuantities(const QuantityTable& table, std::ostream& out);

}  // namespace sayanami::driver
