// The route table as tab-separated text: a header of column names, then one
// line per data row (1 .. RowCount+1).
#pragma once

#include <ostream>

#include "model/route_table.h"

namespace sayanami::driver {

void PrintRouteTable(const RouteTable& table, std::ostream& out);

}  // namespace sayanami::driver
